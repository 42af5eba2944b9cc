#pragma once

#include "platform/scene/Component.h"

namespace KorvProject {

// The endless pitch: lays road and fence segments ahead of the player, releases them behind him
// and keeps the stadium backdrop ahead.
class MapController : public KorvEngine::Component {};

}  // namespace KorvProject
