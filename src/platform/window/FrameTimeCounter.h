#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace KorvEngine {

class GameObject;
class Label;
class Scene;

// The developer's frame-time counter: F3 shows or hides "16.7 ms  60 fps" in the top-left
// corner of the screen, the average of the frames of the last quarter second (wall clock, so
// it shows what frames really cost), refreshed four times a second. It lives on an engine
// object of its own above the game's interface; touches pass through it.
class FrameTimeCounter : public Component {
public:
    // How often the text is refreshed, in wall-clock seconds.
    static constexpr double kRefreshSeconds = 0.25;
    // The drawing order of its panel among the interface's top rects (above the game's screens).
    static constexpr int kSortOrder = 30000;

    // Adds the counter and its panel (hidden until F3) to the scene.
    static FrameTimeCounter& AddTo(Scene& scene);

    // Whether the counter is on the screen.
    bool shown() const;
    // Shows or hides the counter (what F3 does).
    void SetShown(bool shown);
    // The label the counter writes to.
    const Label& label() const { return *_label; }

    // The counter's text for this many frames in this many seconds: "16.7 ms  60 fps".
    static std::string Describe(int frames, double seconds);

protected:
    void Update(float dt) override;

private:
    void Restart();

    GameObject* _panel = nullptr;
    Label* _label = nullptr;
    int _frames = 0;
    double _since = 0.0;  // realtimeSinceStartup when the frames began to count
};

}  // namespace KorvEngine
