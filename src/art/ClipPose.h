#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace KorvEngine {
class Animation;
}

namespace KorvArt {

// Leans a character's whole body while one of its clips that has no motion of its own plays (a
// referee falling over backwards, a defender sliding feet first), so that the body still shows
// what it is doing. It turns its own object about x towards the lean of the first listed clip that
// is playing (upright when none is, or when that clip has motion that poses the bones), at a fixed
// rate.
class ClipPose : public KorvEngine::Component {
public:
    // A clip and how far the body leans while it plays, degrees about x (positive: forward).
    struct Lean {
        std::string clip;
        float degrees = 0.0f;
    };

    // The clip player it watches and the leans of its clips.
    ClipPose(KorvEngine::Animation& clips, std::vector<Lean> leans) : _clips(&clips), _leans(std::move(leans)) {}

    // How fast the body turns towards its lean, degrees a second.
    static constexpr float kDegreesPerSecond = 360.0f;

    // The lean the body turns towards now.
    float TargetLean() const;

protected:
    void Update(float dt) override;

private:
    KorvEngine::Ref<KorvEngine::Animation> _clips;
    std::vector<Lean> _leans;
    float _lean = 0.0f;
};

}  // namespace KorvArt
