#include "opponents/ObstructionController.h"

// The water patches are not on the pitch yet: a mission load lays none.
namespace KorvProject {

void ObstructionController::Init() {}

void ObstructionController::LoadMission() {}

}  // namespace KorvProject
