#pragma once

#include "platform/core/Log.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "services/AdMediationManager.h"

#include <cmath>
#include <string>

namespace KorvTest {

// House adverts that start in 0.5 s, load in 1 s and stay on screen for 3 s.
inline KorvEngine::HouseAdvertSettings QuickHouseAdverts(float fillRate) {
    KorvEngine::HouseAdvertSettings house;
    house.fillRate = fillRate;
    house.initializeSeconds = 0.5f;
    house.loadSeconds = 1.0f;
    house.displaySeconds = 3.0f;
    house.bannerHeight = 50.0f;
    return house;
}

// A scene with an advert wrapper on the scene's house adverts, run in frames of 0.1 s.
struct AdvertScene {
    static constexpr float kFrame = 0.1f;

    explicit AdvertScene(const KorvEngine::HouseAdvertSettings& house) {
        KorvProject::AdvertSettings settings;
        settings.house = house;
        adverts.Configure(settings);
    }

    // Runs frames for about this many seconds.
    void RunFor(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }
    // Starts a show task as its callers do.
    KorvEngine::TaskHandle<bool> Start(KorvEngine::Task<bool> task) { return tasks.Start(std::move(task), "show"); }

    KorvEngine::Scene scene;
    KorvEngine::TaskScheduler& tasks = scene.GetService<KorvEngine::TaskScheduler>();
    KorvEngine::HouseAdvertSource& house = scene.GetService<KorvEngine::HouseAdvertSource>();
    KorvProject::AdMediationManager& adverts =
        scene.CreateObject("KorvSystem").AddComponent<KorvProject::AdMediationManager>();
};

}  // namespace KorvTest
