#include "opponents/ObstructionController.h"

// The water patches come with their own issue; until then a mission load lays none.
namespace KorvProject {

void ObstructionController::Init() {}

void ObstructionController::LoadMission() {}

}  // namespace KorvProject
