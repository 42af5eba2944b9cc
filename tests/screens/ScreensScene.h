#pragma once

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "player/MainCharacterController.h"
#include "scene/ScreenTemplates.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"
#include "screens/TutorialManager.h"
#include "screens/TutorialViewController.h"

#include <cstddef>

namespace KorvTest {

// A headless game scene with what the screens need: the interface (GuiManager, HUD, tutorial
// overlay, TutorialManager), the screen templates (unless left out), a main character and the
// GameManager, built in one load batch like the game scene. Nothing has started until Tick.
struct ScreensScene {
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ScreensScene(bool withTemplates = true) {
        scene.GetService<KorvEngine::Canvas>().UseDevice(device);
        if (withTemplates) KorvProject::RegisterScreenTemplates(scene);
        KorvEngine::Scene::LoadBatch batch(scene);
        gui = &KorvProject::BuildGameInterface(scene);
        hud = gui->mainUIController.get();
        player = &scene.CreateObject("MainCharacter").AddComponent<KorvProject::MainCharacterController>();
        game = &scene.CreateObject("GameManager").AddComponent<KorvProject::GameManager>();
        game->mainCharacterController = player;
    }

    // Runs frames of 1/60 s.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }
    // Runs frames for about this many seconds.
    void RunFor(float seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5f)); }

    // How many live screens of this kind the scene holds (one asked to be destroyed counts as gone).
    template <typename Screen>
    size_t Count() const {
        return scene.FindObjectsOfType<Screen>(true).size();
    }
    // The first live screen of this kind, or null.
    template <typename Screen>
    Screen* Find() const {
        return scene.FindObjectOfType<Screen>(true);
    }

    // Keeps the console quiet while the scene lives: without a settings store the GameManager
    // warns at every start and at teardown.
    struct QuietConsole {
        QuietConsole() { KorvEngine::Log::SetConsoleEnabled(false); }
        ~QuietConsole() { KorvEngine::Log::SetConsoleEnabled(true); }
    } quiet;
    KorvEngine::Device device;  // outlives the scene, whose canvas reads it
    KorvEngine::Scene scene;
    KorvProject::GuiManager* gui = nullptr;
    KorvProject::MainUIController* hud = nullptr;
    KorvProject::MainCharacterController* player = nullptr;
    KorvProject::GameManager* game = nullptr;
};

}  // namespace KorvTest
