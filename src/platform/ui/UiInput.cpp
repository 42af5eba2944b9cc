/*
 * Turns the finger gestures of Input into presses, clicks and drag notices for interface
 * components. A finger down fills that finger's Press with its target and click handler, a drag
 * begin adds the drag receiver, and a finger up removes the Press and may click. TopmostTarget
 * tests the registered graphics, and NearestHandler climbs from the hit object to a component that
 * takes the gesture. Blockers are checked again on drags and releases, so one that appears midway
 * stops them too. A drag end must come before the finger up, which erases the Press it needs.
 */
#include "platform/ui/UiInput.h"

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TouchBlocker.h"
#include "platform/ui/UiClickHandler.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiGraphic.h"

#include <algorithm>
#include <tuple>

namespace KorvEngine {
namespace {

// The first active, enabled component of the object or its nearest ancestor that is a Handler.
template <typename Handler>
Component* NearestHandler(GameObject* target) {
    if (target == nullptr) return nullptr;
    // The walk starts at the target itself, so its own handler wins over an ancestor's. Disabled
    // handlers are passed over and the search goes on upwards.
    for (const Transform* link = &target->transform(); link != nullptr; link = link->parent()) {
        for (const auto& component : link->gameObject().components()) {
            if (component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
            if (dynamic_cast<Handler*>(component.get()) != nullptr) return component.get();
        }
    }
    return nullptr;
}

}  // namespace

UiInput::UiInput(Scene& scene) : _scene(scene), _input(scene.GetService<Input>()) {
    // The lambdas capture this, so the handles are kept for the destructor to end the
    // subscriptions.
    _fingerDownSubscription = _input.onFingerDown.Subscribe([this](const FingerDownGesture& g) { HandleFingerDown(g); });
    _dragBeginSubscription = _input.onDragBegin.Subscribe([this](const DragBeginGesture& g) { HandleDragBegin(g); });
    _dragMoveSubscription = _input.onDragMove.Subscribe([this](const DragMoveGesture& g) { HandleDragMove(g); });
    _dragEndSubscription = _input.onDragEnd.Subscribe([this](const DragEndGesture& g) { HandleDragEnd(g); });
    _fingerUpSubscription = _input.onFingerUp.Subscribe([this](const FingerUpGesture& g) { HandleFingerUp(g); });
}

// The Input service was made before this one, so it is still there.
UiInput::~UiInput() {
    _input.onFingerDown.Unsubscribe(_fingerDownSubscription);
    _input.onDragBegin.Unsubscribe(_dragBeginSubscription);
    _input.onDragMove.Unsubscribe(_dragMoveSubscription);
    _input.onDragEnd.Unsubscribe(_dragEndSubscription);
    _input.onFingerUp.Unsubscribe(_fingerUpSubscription);
}

void UiInput::HandleFingerDown(const FingerDownGesture& gesture) {
    Press& press = PressOf(gesture.finger);
    // Clears whatever an earlier touch with the same finger number left behind, above all
    // dragTaken, which would suppress the new click.
    press = Press{};
    press.sequence = ++_pressCount;
    if (ActiveBlocker() != nullptr) return;  // swallowed: the finger presses nothing
    GameObject* target = TopmostTarget(gesture.position);
    press.target = target;
    press.clickHandler = ClickHandlerAt(target);
}

void UiInput::HandleDragBegin(const DragBeginGesture& gesture) {
    Press& press = PressOf(gesture.finger);
    if (ActiveBlocker() != nullptr) return;
    // The finger has already moved by now, so the search uses the place where it went down, not
    // where it is.
    Component* receiver = DragHandlerAt(TopmostTarget(gesture.startPosition));
    if (receiver == nullptr) return;
    press.dragHandler = receiver;
    // Set before the receiver is told, and never cleared by the drag's end, so the later finger up
    // still knows that it is no click.
    press.dragTaken = true;
    Notify(press, &UiDragHandler::OnBeginDrag, "OnBeginDrag",
           DragEvent(gesture.finger, gesture.position, gesture.position - gesture.startPosition));
}

void UiInput::HandleDragMove(const DragMoveGesture& gesture) {
    const auto found = _presses.find(gesture.finger);
    if (found == _presses.end()) return;
    Notify(found->second, &UiDragHandler::OnDrag, "OnDrag", DragEvent(gesture.finger, gesture.position, gesture.delta));
}

void UiInput::HandleDragEnd(const DragEndGesture& gesture) {
    const auto found = _presses.find(gesture.finger);
    if (found == _presses.end()) return;
    Notify(found->second, &UiDragHandler::OnEndDrag, "OnEndDrag",
           DragEvent(gesture.finger, gesture.position, glm::vec2(0.0f)));
    // Only the receiver is forgotten; the Press stays until the finger up.
    found->second.dragHandler.reset();
}

void UiInput::HandleFingerUp(const FingerUpGesture& gesture) {
    const auto found = _presses.find(gesture.finger);
    if (found == _presses.end()) return;
    // The Press is copied and erased before the click runs, so a click handler no longer sees this
    // finger in HoveredObject.
    const Press press = found->second;
    _presses.erase(found);
    if (ActiveBlocker() != nullptr || press.dragTaken) return;
    Component* pressed = press.clickHandler.get();
    if (pressed == nullptr) return;
    // Handlers are compared, not targets: going down on a button's label and coming up on its
    // image still clicks the button.
    if (ClickHandlerAt(TopmostTarget(gesture.position)) == pressed) Click(*pressed);
}

GameObject* UiInput::Raycast(glm::vec2 screenPixel) const {
    if (TouchBlocker* blocker = ActiveBlocker()) return &blocker->gameObject();
    return TopmostTarget(screenPixel);
}

GameObject* UiInput::HoveredObject() const {
    if (_presses.empty()) return nullptr;
    if (TouchBlocker* blocker = ActiveBlocker()) return &blocker->gameObject();
    const Press* latest = nullptr;
    for (const auto& [finger, press] : _presses) {
        const GameObject* target = press.target.get();
        // A finger whose target is gone or inactive is skipped, so an earlier finger can supply
        // the hovered object. With sequences 1 and 2 down, 2 wins while its target is active,
        // otherwise 1.
        if (target == nullptr || !target->activeInHierarchy()) continue;
        if (latest == nullptr || press.sequence > latest->sequence) latest = &press;
    }
    return latest ? latest->target.get() : nullptr;
}

// The list is in enabling order, so the back is the blocker enabled last; when it goes, the one
// before it takes over.
TouchBlocker* UiInput::ActiveBlocker() const { return _blockers.empty() ? nullptr : _blockers.back(); }

void UiInput::AddGraphic(UiGraphic& graphic) {
    if (std::find(_graphics.begin(), _graphics.end(), &graphic) == _graphics.end()) _graphics.push_back(&graphic);
}

void UiInput::RemoveGraphic(UiGraphic& graphic) { std::erase(_graphics, &graphic); }

void UiInput::AddBlocker(TouchBlocker& blocker) {
    if (std::find(_blockers.begin(), _blockers.end(), &blocker) == _blockers.end()) _blockers.push_back(&blocker);
}

void UiInput::RemoveBlocker(TouchBlocker& blocker) { std::erase(_blockers, &blocker); }

UiInput::Press& UiInput::PressOf(int finger) {
    Press& press = _presses[finger];
    // The counter is raised before use, so real sequences start at 1 and 0 marks a Press just
    // made.
    if (press.sequence == 0) press.sequence = ++_pressCount;  // a drag whose finger down was not seen
    return press;
}

GameObject* UiInput::TopmostTarget(glm::vec2 screenPixel) const {
    // World rects of the interface are in canvas units, so the pixel is converted once before the
    // loop.
    const glm::vec2 point = _scene.GetService<Canvas>().camera().ScreenToCanvas(screenPixel);
    GameObject* topmost = nullptr;
    UiDrawOrder topmostKey;
    for (const UiGraphic* graphic : _graphics) {
        if (!graphic->raycastTarget() || graphic->IsDestroyed() || !graphic->isActiveAndEnabled()) continue;
        const RectTransform* rect = graphic->rectTransform();
        if (rect == nullptr || !rect->WorldRect().Contains(point)) continue;
        GameObject& object = graphic->gameObject();
        UiDrawOrder key = UiDrawOrder::Of(object);
        // The comparison is strict, so the graphic found first stays when two keys are equal, as
        // for two graphics on one object.
        if (topmost == nullptr || topmostKey < key) {
            topmost = &object;
            topmostKey = std::move(key);
        }
    }
    return topmost;
}

Component* UiInput::ClickHandlerAt(GameObject* target) { return NearestHandler<UiClickHandler>(target); }

Component* UiInput::DragHandlerAt(GameObject* target) { return NearestHandler<UiDragHandler>(target); }

UiDragEvent UiInput::DragEvent(int finger, glm::vec2 position, glm::vec2 delta) const {
    const UiCamera& camera = _scene.GetService<Canvas>().camera();
    return {finger, position, delta, camera.ScreenToCanvas(position), camera.ScreenToCanvasMovement(delta)};
}

// Tells the finger's drag receiver of one step of its drag, while it is active and enabled and
// no blocker swallows the touch.
void UiInput::Notify(Press& press, DragNotice notice, std::string_view noticeName, const UiDragEvent& drag) {
    Component* receiver = press.dragHandler.get();
    // A skipped notice leaves dragHandler set, so a receiver that is enabled again during the drag
    // gets the later steps. The end notice can be missed in the same way.
    if (receiver == nullptr || !receiver->isActiveAndEnabled() || ActiveBlocker() != nullptr) return;
    // The cast finds the interface, since HandleDragBegin stores only components that
    // DragHandlerAt matched as a UiDragHandler.
    auto* handler = dynamic_cast<UiDragHandler*>(receiver);
    _scene.Guard(*receiver, noticeName, [&] { (handler->*notice)(drag); });
}

void UiInput::Click(Component& handler) {
    auto* clickable = dynamic_cast<UiClickHandler*>(&handler);
    // A refused click ends here: it is not passed to an ancestor, and the previous selection
    // stays.
    if (clickable == nullptr || !clickable->AcceptsClick()) return;
    _selected = &handler.gameObject();
    // The name is copied now because the handler may destroy its object, after which the name
    // could no longer be read from it.
    _selectedName = handler.gameObject().name();
    _scene.Guard(handler, "OnUiClick", [&] { clickable->OnUiClick(); });
}

}  // namespace KorvEngine
