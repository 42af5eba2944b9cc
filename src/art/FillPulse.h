#pragma once

#include "platform/scene/Component.h"

namespace KorvArt {

// Fills the image on its object up and empties it again, smoothly, once every period (a power
// bar charging).
class FillPulse : public KorvEngine::Component {
public:
    explicit FillPulse(float periodSeconds = 3.0f) : _period(periodSeconds) {}

    // The fill amount this many seconds into the run (0 at the start, full at half a period).
    float FillAt(float seconds) const;

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void Apply();

    float _period;
    float _elapsed = 0.0f;
};

}  // namespace KorvArt
