/*
 * Builds a small panel with a label and writes the average frame time into it while it is shown.
 * The component sits on the owner object and only the panel below is switched off, so Update goes
 * on listening for F3 while nothing is visible. Frames are counted against the real-time clock,
 * and each refresh starts a new count.
 */
#include "platform/window/FrameTimeCounter.h"

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>

namespace KorvEngine {
namespace {

// The panel: top left of the canvas, a little in from the corner, in canvas units.
constexpr glm::vec2 kPanelSize{330.0f, 60.0f};
// Measured from the top-left corner: 16 units to the right and, as y points up, 16 down.
constexpr glm::vec2 kPanelInset{16.0f, -16.0f};
constexpr int kFontSize = 34;
constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kTextColor{1.0f, 1.0f, 0.6f, 1.0f};

GameObject& MakePanel(Scene& scene, GameObject& owner) {
    GameObject& panel = scene.CreateObject("FrameTimePanel", &owner);
    auto& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta(kPanelSize);
    rect.SetAnchoredPosition(kPanelInset);
    rect.SetSortOrder(FrameTimeCounter::kSortOrder);
    auto& background = panel.AddComponent<Image>();
    background.SetColor(kPanelColor);
    background.SetRaycastTarget(false);
    return panel;
}

Label& MakeText(Scene& scene, GameObject& panel) {
    GameObject& text = scene.CreateObject("FrameTimeText", &panel);
    auto& rect = text.AddComponent<RectTransform>();
    // Stretched over the whole panel, with a margin of 12 units at the left and right.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({12.0f, 0.0f});
    rect.SetOffsetMax({-12.0f, 0.0f});
    auto& label = text.AddComponent<Label>();
    label.SetFontSize(kFontSize);
    label.SetAlignment(TextAlignment::MiddleLeft);
    label.SetColor(kTextColor);
    return label;
}

}  // namespace

FrameTimeCounter& FrameTimeCounter::AddTo(Scene& scene) {
    GameObject& owner = scene.CreateObject("FrameTimeCounter");
    GameObject& panel = MakePanel(scene, owner);
    Label& label = MakeText(scene, panel);
    panel.SetActive(false);
    auto& counter = owner.AddComponent<FrameTimeCounter>();
    // The other methods use both pointers without a null check, so a counter has to be made
    // through here.
    counter._panel = &panel;
    counter._label = &label;
    return counter;
}

bool FrameTimeCounter::shown() const { return _panel->activeSelf(); }

void FrameTimeCounter::SetShown(bool shown) {
    // Showing a counter that is already shown must not throw away the frames counted so far.
    if (shown == this->shown()) return;
    _panel->SetActive(shown);
    if (shown) {
        _label->SetText("…");
        // Without a new start, the time spent hidden would count as frame time.
        Restart();
    }
}

std::string FrameTimeCounter::Describe(int frames, double seconds) {
    // Written as a negation so that a NaN time is caught too.
    if (frames <= 0 || !(seconds > 0.0)) return "-- ms  -- fps";
    // 15 frames in 0.25 s give 16.7 ms and 60 fps.
    const double frameSeconds = seconds / frames;
    return fmt::format("{:.1f} ms  {:.0f} fps", frameSeconds * 1000.0, std::round(1.0 / frameSeconds));
}

void FrameTimeCounter::Update(float) {
    if (Input* input = scene().FindService<Input>(); input != nullptr && input->GetKeyDown(Key::F3)) {
        SetShown(!shown());
        return;  // the frames count from the next one
    }
    if (!shown()) return;
    ++_frames;
    const double elapsed = time().realtimeSinceStartup() - _since;
    // The whole elapsed time is used, even beyond the interval: a single frame of 0.5 s reads
    // 500.0 ms and 2 fps.
    if (elapsed < kRefreshSeconds) return;
    _label->SetText(Describe(_frames, elapsed));
    Restart();
}

void FrameTimeCounter::Restart() {
    _frames = 0;
    _since = time().realtimeSinceStartup();
}

}  // namespace KorvEngine
