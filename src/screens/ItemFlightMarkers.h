#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <array>

namespace KorvProject {

class ItemObjectController;

// Keeps the HUD's three boost-kind markers over the pitch items they stand for: a marker is
// active while its item is out on the pitch in front of the camera, and stands on the item's
// point of the screen, so an item flight starts where the player saw the item.
class ItemFlightMarkers : public KorvEngine::Component {
public:
    // One pitch item and the HUD marker that follows it.
    struct Pair {
        KorvEngine::Ref<ItemObjectController> item;
        KorvEngine::Ref<KorvEngine::GameObject> marker;
    };

    std::array<Pair, 3> pairs;  // extra score, fire ball, shield

protected:
    void Update(float dt) override;

private:
    void Follow(const Pair& pair);
};

}  // namespace KorvProject
