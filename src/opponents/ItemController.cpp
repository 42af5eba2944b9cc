#include "opponents/ItemController.h"

// The pitch items come with their own issue; until then no item is ever shown.
namespace KorvProject {

void ItemController::ApplyNewPercents() {}

void ItemController::PlayerReplay() {}

void ItemController::LoadMission() {}

}  // namespace KorvProject
