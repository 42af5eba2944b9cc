#include "opponents/RefereeController.h"

namespace KorvProject {

void RefereeController::SetStatus(RefereeStatus status) { currentStatus = status; }

}  // namespace KorvProject
