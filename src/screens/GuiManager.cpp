/*
 * Makes the full-screen screens on demand and fits the interface to the device. Every Show method
 * goes through ScreenFor, which returns the cached screen while it lives or makes a new one with
 * InstanGui under the root panel; if that fails, the error is logged and nothing is shown. Awake
 * fills in the canvas and camera that the scene did not set, and Start relies on them for the safe
 * area and the banner.
 */
#include "screens/GuiManager.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/BoostViewController.h"
#include "screens/MainUIController.h"
#include "screens/MenuController.h"
#include "screens/PauseController.h"
#include "screens/ResultViewController.h"
#include "screens/ScoreTableController.h"
#include "screens/SettingController.h"
#include "services/AdMediationManager.h"
#include "services/KorvSystem.h"

namespace KorvProject {

void GuiManager::ShowResult(GameStatus parentStt) {
    if (auto* screen = ScreenFor(resultViewController, kResultPath, "Can't instantiate gui ResultViewController.")) {
        screen->ShowMe(parentStt);
    }
}

void GuiManager::ShowMainMenu(GameStatus parentStt) {
    if (auto* screen = ScreenFor(menuController, kMenuPath, "Can't instantiate gui menuController.")) {
        screen->ShowMe(parentStt);
    }
}

void GuiManager::ShowSetting(GameStatus parentStt) {
    if (auto* screen = ScreenFor(settingController, kSettingPath, "Can't instantiate gui settingController.")) {
        // Settings gets no ShowMe call; it is only told which status it was opened from.
        screen->sttBefore = parentStt;
    }
}

void GuiManager::ShowScoreTable(GameStatus parentStt) {
    if (auto* screen =
            ScreenFor(scoreTableController, kScoreTablePath, "Can't instantiate gui ScoreTableController.")) {
        screen->ShowMe(parentStt);
    }
}

void GuiManager::ShowPause(GameStatus parentStt) {
    if (auto* screen = ScreenFor(pauseController, kPausePath, "Can't instantiate gui pauseController.")) {
        screen->ShowMe(parentStt);
    }
}

void GuiManager::ShowBoost(GameStatus parentStt) {
    if (auto* screen = ScreenFor(boostViewController, kBoostPath, "Can't instantiate gui boostViewController.")) {
        screen->ShowMe(parentStt);
    }
}

KorvEngine::GameObject* GuiManager::InstanGui(std::string_view path) {
    // Before the root panel is set, the template is instantiated with a null parent.
    KorvEngine::GameObject* parent = rootUiPanel ? &rootUiPanel->gameObject() : nullptr;
    return scene().Instantiate(path, parent);
}

void GuiManager::ApplySafeArea() {
    // Both the canvas and the panel are needed. The warning names the canvas when it is missing,
    // even if the panel is missing too.
    if (mainCanvas == nullptr || !safeAreaPanel) {
        KorvEngine::Log::Warning("GuiManager has no {} to fit to the safe area",
                                 mainCanvas ? "safe-area panel" : "canvas");
        return;
    }
    const KorvEngine::Device::Rect area = mainCanvas->device().SafeArea();
    KorvEngine::Log::Info("Safe area: x {}, y {}, width {}, height {}", area.x, area.y, area.width, area.height);
    mainCanvas->FitToArea(*safeAreaPanel, area);
}

void GuiManager::SetSafeAreaPanel(KorvEngine::RectTransform& panel) { safeAreaPanel = &panel; }

void GuiManager::SetRootUiPanel(KorvEngine::RectTransform& panel) { rootUiPanel = &panel; }

KorvEngine::RectTransform* GuiManager::RootUiPanel() const { return rootUiPanel.get(); }

void GuiManager::Awake() {
    // The canvas must be settled first, because the default camera is taken from it. Values the
    // scene has already set are kept.
    if (mainCanvas == nullptr) mainCanvas = &scene().GetService<KorvEngine::Canvas>();
    if (uICamera == nullptr) uICamera = &mainCanvas->camera();
    if (!mainUIController) mainUIController = gameObject().GetComponentInChildren<MainUIController>(true);
}

void GuiManager::Start() {
    ApplySafeArea();
    LiftAboveBanner();
}

template <typename Screen>
Screen* GuiManager::ScreenFor(KorvEngine::Ref<Screen>& cached, std::string_view path, std::string_view errorText) {
    // A screen whose destroy has been asked for counts as gone: it removed itself.
    if (Screen* screen = cached.get(); screen != nullptr && !screen->IsDestroyed()) return screen;
    // Cleared before the new one is made, so a failure does not leave a destroyed screen in the
    // cache.
    cached.reset();
    KorvEngine::GameObject* instance = InstanGui(path);
    // The screen component may sit on a child of the template's root. A missing template and a
    // template without the component both end in the error below.
    Screen* screen = instance ? instance->GetComponentInChildren<Screen>(true) : nullptr;
    if (screen == nullptr) {
        KorvEngine::Log::Error(errorText);
        return nullptr;
    }
    cached = screen;
    return screen;
}

void GuiManager::LiftAboveBanner() {
    if (!rootUiPanel) {
        KorvEngine::Log::Warning("GuiManager has no root panel to lift above the banner");
        return;
    }
    const KorvSystem* system = scene().FindObjectOfType<KorvSystem>(true);
    AdMediationManager* adverts = system ? system->adMediationManager.get() : nullptr;
    // With no advert service the banner counts as 0 pixels high, and the panel reaches the bottom.
    const float bannerPixels = adverts ? adverts->GetBannerHeight() : 0.0f;
    // The banner's height is in screen pixels; the panel's offsets are in canvas units.
    const float pixelsPerUnit = mainCanvas ? mainCanvas->PixelsPerUnit() : 1.0f;
    // A banner of 100 pixels at 2 pixels per unit lifts the panel's lower edge by 50 units. The
    // left offset is set to 0 as well.
    rootUiPanel->SetOffsetMin({0.0f, bannerPixels / pixelsPerUnit});
}

}  // namespace KorvProject
