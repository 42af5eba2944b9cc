#include "screens/BoostViewController.h"

namespace KorvProject {

void BoostViewController::ShowMe(GameStatus) {}

}  // namespace KorvProject
