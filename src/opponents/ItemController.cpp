#include "opponents/ItemController.h"

// The pitch items are not on the pitch yet: no item is ever shown.
namespace KorvProject {

void ItemController::ApplyNewPercents() {}

void ItemController::PlayerReplay() {}

void ItemController::LoadMission() {}

}  // namespace KorvProject
