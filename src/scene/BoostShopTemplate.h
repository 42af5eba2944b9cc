#pragma once

#include "platform/scene/Template.h"

namespace KorvProject {

// The boost shop's template ("Prefabs/Gui/BoostViewController"): a title, one row per boost
// (named after its ItemType, with icon, name, description, owned count and the Use, Used and Buy
// buttons, and an info button with its open and close tweens), and the Back and Play buttons.
KorvEngine::Template BoostShopTemplate();

}  // namespace KorvProject
