#include "screens/PauseController.h"

namespace KorvProject {

void PauseController::ShowMe(GameStatus) {}

}  // namespace KorvProject
