#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneSingleton.h"

#include <string_view>

namespace KorvEngine {
class Canvas;
class GameObject;
class RectTransform;
class UiCamera;
}  // namespace KorvEngine

namespace KorvProject {

class BoostViewController;
class MainUIController;
class MenuController;
class PauseController;
class ResultViewController;
class ScoreTableController;
class SettingController;

// The interface of the game scene: the UI camera, the match HUD, the touch blocker, and the
// full-screen screens (result, menu, settings, score table, pause, boost shop), each made from
// its template the first time its status asks for it. A screen removes itself when the status
// leaves it, so the next show makes a new one. At start the interface is fitted into the safe
// area of the screen and lifted above the banner advert.
class GuiManager : public KorvEngine::SceneSingleton<GuiManager> {
public:
    // Resource paths of the screen templates.
    static constexpr std::string_view kResultPath = "Prefabs/Gui/Result";
    static constexpr std::string_view kMenuPath = "Prefabs/Gui/Menu";
    static constexpr std::string_view kSettingPath = "Prefabs/Gui/Setting";
    static constexpr std::string_view kScoreTablePath = "Prefabs/Gui/ScoreTable";
    static constexpr std::string_view kPausePath = "Prefabs/Gui/Pause";
    static constexpr std::string_view kBoostPath = "Prefabs/Gui/BoostViewController";

    // The camera that shows the interface (screen pixels to canvas units); the canvas's camera
    // unless the scene sets another.
    const KorvEngine::UiCamera* uICamera = nullptr;
    // The match HUD and kick-trail collector; set in the scene (else the one under this object).
    KorvEngine::Ref<MainUIController> mainUIController;
    // The touch blocker: while active it swallows every touch (an advert on its way).
    KorvEngine::Ref<KorvEngine::GameObject> BlockTouchUi;

    // Shows the result screen at the end of a match.
    void ShowResult(GameStatus parentStt);
    // Shows the main menu.
    void ShowMainMenu(GameStatus parentStt);
    // Shows the settings screen, which goes back to parentStt when closed.
    void ShowSetting(GameStatus parentStt);
    // Shows the in-match score table (the same one for the whole match).
    void ShowScoreTable(GameStatus parentStt);
    // Shows the pause screen.
    void ShowPause(GameStatus parentStt);
    // Shows the boost shop before a match.
    void ShowBoost(GameStatus parentStt);

    // Makes one instance of the screen template at a resource path under the root panel;
    // null when there is no such template.
    KorvEngine::GameObject* InstanGui(std::string_view path);
    // Fits the safe-area panel to the screen's safe area.
    void ApplySafeArea();

    // Scene setup: the panel fitted to the safe area.
    void SetSafeAreaPanel(KorvEngine::RectTransform& panel);
    // Scene setup: the panel every screen is made under, lifted above the banner.
    void SetRootUiPanel(KorvEngine::RectTransform& panel);
    // Scene setup: the canvas whose pixel rectangle the safe area is measured on.
    void SetMainCanvas(KorvEngine::Canvas& canvas) { mainCanvas = &canvas; }
    // The panel every screen is made under (empty until the scene sets it).
    KorvEngine::RectTransform* RootUiPanel() const;

protected:
    void Awake() override;
    void Start() override;

private:
    // Finds the cached screen, or makes it from its template and caches it; null (with the
    // screen's error line) when that fails.
    template <typename Screen>
    Screen* ScreenFor(KorvEngine::Ref<Screen>& cached, std::string_view path, std::string_view errorText);
    void LiftAboveBanner();

    KorvEngine::Ref<ResultViewController> resultViewController;
    KorvEngine::Ref<SettingController> settingController;
    KorvEngine::Ref<PauseController> pauseController;
    KorvEngine::Ref<ScoreTableController> scoreTableController;
    KorvEngine::Ref<MenuController> menuController;
    KorvEngine::Ref<BoostViewController> boostViewController;
    KorvEngine::Ref<KorvEngine::RectTransform> safeAreaPanel;
    KorvEngine::Ref<KorvEngine::RectTransform> rootUiPanel;
    KorvEngine::Canvas* mainCanvas = nullptr;  // a scene service: outlives this component
};

}  // namespace KorvProject
