#pragma once

#include "platform/core/Event.h"
#include "platform/device/AdvertSource.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>

namespace KorvEngine {

class Canvas;
class GameObject;
class HouseAdvertSource;
class Image;
class Input;
class Label;
class RectTransform;
class Scene;

// Shows the full-screen house advert where a player sees it: a panel over the whole interface
// (above every screen and the touch blocker) with the advert's own picture and words, a bar and
// a count of the seconds it stays, and a close button in its corner. Touches on the panel go no
// further; a tap on the close button closes the advert at once (a rewarded advert closed early
// grants nothing). It follows the house adverts every frame.
class HouseAdvertPanel : public Component {
public:
    // The drawing order of the panel among the interface's top rects (above the banner).
    static constexpr int kSortOrder = 20010;

    // Adds the panel (hidden until a full-screen house advert shows) to the scene.
    static HouseAdvertPanel& CreateIn(Scene& scene, std::string name);

    // Whether the panel is drawn now.
    bool IsDrawn() const;
    // The headline shown now.
    const std::string& headline() const;
    // The count of seconds shown now ("Closes in 3").
    const std::string& countdown() const;
    // The close button's rect.
    RectTransform& closeRect() const { return *_closeRect; }

protected:
    void Update(float dt) override;
    void OnDestroy() override;

private:
    static void BuildPitch(Scene& scene, GameObject& card);
    void Follow();
    void ShowWordsFor(AdvertKind kind);
    void ShowSecondsLeft(double seconds);
    void OnFingerUp(const FingerUpGesture& gesture);

    HouseAdvertSource* _house = nullptr;
    Input* _input = nullptr;  // a scene service: outlives this component
    const Canvas* _canvas = nullptr;
    GameObject* _panel = nullptr;
    Label* _tag = nullptr;
    Label* _headline = nullptr;
    Label* _caption = nullptr;
    Label* _callToAction = nullptr;
    Label* _countdown = nullptr;
    Image* _bar = nullptr;
    RectTransform* _closeRect = nullptr;
    EventHandle _fingerUp;
    std::optional<AdvertKind> _wordsFor;  // the kind whose words are shown; none before the first advert
    int _secondsShown = -1;
    double _showingLength = 0.0;  // seconds the advert on screen stays in all
};

}  // namespace KorvEngine
