#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace KorvEngine {

class Image;

// A fading trail of dots left behind an interface object as it moves (a finger's stroke drawn
// on the screen). Every frame on which its object stands somewhere new, a dot is laid there;
// a dot fades out and shrinks over trailTime seconds. The dots are a fixed set of images made
// beside the object (under its parent) on its first frame and reused oldest first, so a long
// stroke costs nothing once they exist. The object itself draws nothing.
class UiTrail : public Component {
public:
    // The look of the dots; change it before the trail's first frame.
    struct Look {
        int dotCount = 24;           // how many dots the trail has at most
        float dotSize = 28.0f;       // a new dot's size in canvas units
        Color color = Color::White();
        std::string sprite;          // empty: a plain tinted square
    };

    // How the dots look (used when they are made).
    const Look& look() const { return _look; }
    // Changes how the dots look; refused with a warning once the dots are made or when the
    // count or the size is not positive.
    void SetLook(const Look& look);
    // How long a dot stays, in seconds.
    float trailTime() const { return _trailTime; }
    // Changes how long a dot stays; not positive is refused with a warning.
    void SetTrailTime(float seconds);
    // Hides every dot at once; the next move starts a new trail.
    void Clear();
    // How many dots are showing.
    int visibleDots() const;
    // The dot images, made on the trail's first frame (empty before).
    const std::vector<Ref<Image>>& dots() const { return _dots; }

protected:
    void Update(float dt) override;

private:
    void MakeDots();
    void AgeDots(float dt);
    void LayDot(const glm::vec3& position);
    void ShowDot(Image& dot, float age) const;

    Look _look;
    float _trailTime = 0.35f;
    std::vector<Ref<Image>> _dots;
    std::vector<float> _ages;  // seconds since each dot was laid; ≥ trailTime: hidden
    size_t _next = 0;          // the dot laid next (the oldest)
    glm::vec3 _lastPosition{0.0f};
    bool _placed = false;      // whether _lastPosition holds where the object stood
};

}  // namespace KorvEngine
