#pragma once

#include "platform/device/Device.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace KorvEngine {

class RectTransform;
class Scene;

// The surface the game's interface is laid out on: 810 × 1440 reference units, x −405…405 and
// y −720…720, origin at the centre, whatever the screen's size. Reached through
// scene.GetService<Canvas>().
//
// Fit to the screen: the canvas is shown as large as it fits whole and undistorted, centred:
// pixels per unit = min(screen width / 810, screen height / 1440). A 9:16 screen (810 × 1440
// headless, 405 × 720 or 1080 × 1920 windows) is covered exactly; a wider screen shows bars
// left and right, a taller one above and below, and nothing of the interface is cut off.
//
// The screen size and safe area come from the engine's Device when the scene is the engine's,
// else from a device of the canvas's own (810 × 1440), or from the one given to UseDevice.
// Rect transforms without a parent rect are laid out on the canvas rectangle; once a frame, at
// the input phase, the canvas lays out the rects that changed since (new rects, new parents:
// a rect's own values lay it out at once, and queries of a rect do it for themselves at any
// time). A still interface costs nothing to lay out, however many rects it has.
class Canvas : public SceneService, public FrameSystem {
public:
    // Canvas width in reference units.
    static constexpr float kWidth = 810.0f;
    // Canvas height in reference units.
    static constexpr float kHeight = 1440.0f;

    // Made by scene.GetService<Canvas>(): shows the canvas on the engine's screen or its own.
    explicit Canvas(Scene& scene);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Reads the screen size and safe area from this device from now on (not owned; it must
    // outlive the canvas or be replaced).
    void UseDevice(const Device& device) { _device = &device; }
    // The device the screen is read from.
    const Device& device() const { return *_device; }
    // The screen's size in pixels.
    glm::vec2 ScreenSize() const;
    // How many screen pixels one canvas unit covers.
    float PixelsPerUnit() const;
    // Where the canvas lies on the screen, in pixels (origin bottom left).
    UiRect PixelRect() const;
    // The canvas rectangle in canvas units: (−405, −720) to (405, 720).
    static UiRect CanvasRect() { return {-kWidth * 0.5f, -kHeight * 0.5f, kWidth, kHeight}; }
    // The camera that shows the canvas (screen pixels to canvas units and back).
    const UiCamera& camera() const { return _camera; }

    // Fits a panel to an area of the screen given in pixels (the device's safe area): its
    // anchors cover that part of the canvas and its offsets become zero. Meant for a panel whose
    // parent rect is the whole canvas; the part of the area beside the canvas is left out.
    void FitToArea(RectTransform& panel, const Device::Rect& screenArea) const;
    // Fits a panel to the device's safe area in the same way.
    void FitToSafeArea(RectTransform& panel) const { FitToArea(panel, _device->SafeArea()); }

    // The screen pixel at the centre of the first active interface object with this name
    // (what a scripted click taps); empty when no such object is on the canvas. A name with
    // slashes is a path: "Row/Button" is a Button whose parent is named Row (and so on up).
    std::optional<glm::vec2> ScreenCentreOf(std::string_view objectName) const;
    // Brings the placement of every rect of the interface up to date now (lays out the ones
    // that changed).
    void LayOut();
    // How many rects wait for the next layout.
    size_t PendingLayouts() const { return _pending.size(); }
    // Lays the interface out for the frame (the scene calls it at the input phase).
    void Step(Scene& scene, float dt) override;

private:
    friend class RectTransform;

    void Add(RectTransform& rect);
    void Remove(RectTransform& rect);
    void Queue(const RectTransform& rect);

    Scene& _scene;
    Device _ownDevice;
    const Device* _device = &_ownDevice;
    UiCamera _camera{*this};
    std::vector<RectTransform*> _rects;
    std::vector<const RectTransform*> _pending;  // rects to lay out at the next layout
};

}  // namespace KorvEngine
