#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace KorvEngine {
class Animation;
class GameObject;
}

namespace KorvArt {

// Shows an object only while one clip plays (the referee's card in his hand while he books the
// footballer).
class ShowWhilePlaying : public KorvEngine::Component {
public:
    // The clip player it watches, the clip, and the object it shows.
    ShowWhilePlaying(KorvEngine::Animation& clips, std::string clip, KorvEngine::GameObject& shown);

protected:
    void Update(float dt) override;

private:
    KorvEngine::Ref<KorvEngine::Animation> _clips;
    std::string _clip;
    KorvEngine::Ref<KorvEngine::GameObject> _shown;
};

}  // namespace KorvArt
