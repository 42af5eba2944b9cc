/*
 * Maps a canvas of fixed size onto whatever screen the device reports, and keeps the rects on it
 * laid out. Screen figures are computed afresh on each call, so a changed size needs no notice.
 * Rects register in _rects and wait in _pending until LayOut, run by the scene's input phase,
 * refreshes them and empties the list.
 */
#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace KorvEngine {
namespace {

// The device of the engine when this scene is the engine's, else null.
const Device* EngineDeviceFor(Scene& scene) {
    Engine* engine = Engine::Current();
    if (engine == nullptr || &engine->scene() != &scene) return nullptr;
    return &engine->device();
}

// Whether the object's name and the names of its parents end with the parts of the path
// ("Row/Button": named Button, its parent named Row).
bool MatchesPath(const GameObject& object, std::string_view path) {
    // For "Grid/Row/Button" the object must be Button, its parent Row and the next one up Grid.
    // Running out of parents fails; ancestors above the path are not looked at.
    const Transform* link = &object.transform();
    while (true) {
        const size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (link == nullptr || link->gameObject().name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        link = link->parent();
    }
}

}  // namespace

Canvas::Canvas(Scene& scene) : _scene(scene) {
    // For other scenes _device keeps pointing at the canvas's own device.
    if (const Device* engineDevice = EngineDeviceFor(scene)) _device = engineDevice;
    _scene.AddFrameSystem(FramePhase::Input, *this);
}

// Undoes the constructor's registration, so the scene does not step a destroyed canvas.
Canvas::~Canvas() { _scene.RemoveFrameSystem(FramePhase::Input, *this); }

glm::vec2 Canvas::ScreenSize() const {
    return {static_cast<float>(_device->ScreenWidth()), static_cast<float>(_device->ScreenHeight())};
}

float Canvas::PixelsPerUnit() const {
    const glm::vec2 screen = ScreenSize();
    // The smaller ratio keeps both sides on screen: 1920 × 1080 gives min(2.37, 0.75) = 0.75.
    return std::min(screen.x / kWidth, screen.y / kHeight);
}

UiRect Canvas::PixelRect() const {
    const glm::vec2 screen = ScreenSize();
    const glm::vec2 shown = glm::vec2(kWidth, kHeight) * PixelsPerUnit();
    // Half the leftover goes to each side: at 1920 × 1080 the canvas is 607.5 wide and starts at x
    // 656.25, y 0.
    const glm::vec2 corner = (screen - shown) * 0.5f;
    return {corner.x, corner.y, shown.x, shown.y};
}

void Canvas::FitToArea(RectTransform& panel, const Device::Rect& screenArea) const {
    // Written as negated comparisons so that NaN sizes are turned away too.
    if (!(screenArea.width > 0.0f) || !(screenArea.height > 0.0f)) {
        Log::Warning("Cannot fit '{}' to a screen area of {} x {} pixels; it keeps its anchors", panel.name(),
                     screenArea.width, screenArea.height);
        return;
    }
    const UiRect canvas = CanvasRect();
    const auto anchorAt = [&](glm::vec2 pixel) {
        // Canvas units become anchor fractions: x -405 gives 0, 0 gives 0.5 and 405 gives 1.
        // Clamping drops what lies in the bars.
        const glm::vec2 fraction = (_camera.ScreenToCanvas(pixel) - canvas.min()) / canvas.size();
        return glm::clamp(fraction, glm::vec2(0.0f), glm::vec2(1.0f));
    };
    const glm::vec2 lowerLeft{screenArea.x, screenArea.y};
    const glm::vec2 upperRight = lowerLeft + glm::vec2(screenArea.width, screenArea.height);
    panel.SetAnchors(anchorAt(lowerLeft), anchorAt(upperRight));
    panel.SetOffsetMin(glm::vec2(0.0f));
    panel.SetOffsetMax(glm::vec2(0.0f));
}

void Canvas::LayOut() {
    // Laying a rect out queues nothing: the list stays as it is while it is walked.
    for (const RectTransform* rect : _pending) {
        rect->_queued = false;
        rect->Refresh();
    }
    _pending.clear();
}

void Canvas::Step(Scene&, float) { LayOut(); }

std::optional<glm::vec2> Canvas::ScreenCentreOf(std::string_view objectName) const {
    for (const RectTransform* rect : _rects) {
        const GameObject& object = rect->gameObject();
        // Names may repeat, so an inactive or destroyed match is passed over and the search goes
        // on in order of registration.
        if (!MatchesPath(object, objectName) || !object.activeInHierarchy() || object.IsDestroyed()) continue;
        return _camera.CanvasToScreen(rect->WorldRect().center());
    }
    return std::nullopt;
}

void Canvas::Add(RectTransform& rect) {
    if (std::find(_rects.begin(), _rects.end(), &rect) == _rects.end()) _rects.push_back(&rect);
}

// Both lists hold plain pointers, so a rect must leave both before it dies, or LayOut would reach
// a dead object.
void Canvas::Remove(RectTransform& rect) {
    std::erase(_rects, &rect);
    std::erase(_pending, &rect);
}

// Unlike Add, this does not look for duplicates; a rect queued twice would be refreshed twice.
void Canvas::Queue(const RectTransform& rect) { _pending.push_back(&rect); }

}  // namespace KorvEngine
