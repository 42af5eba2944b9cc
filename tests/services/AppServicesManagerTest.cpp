#include "services/AppServicesManager.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>

using namespace KorvEngine;
using KorvProject::AppServicesManager;
using KorvProject::AppServicesSettings;

namespace {

struct AppServicesManagerTest : ::testing::Test {
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Starts the manager with the device's answer on the first frame, as the start-up does.
    void InitWith(const std::string& status) {
        AppServicesSettings settings;
        settings.dependencyStatus = status;
        scene.Tick(0.1f);
        manager.Configure(settings);
        manager.Init();
    }

    Scene scene;
    AppServicesManager& manager = scene.CreateObject("KorvSystem").AddComponent<AppServicesManager>();
};

// The answer comes on the frame after the question: nothing is known while Init returns.
TEST_F(AppServicesManagerTest, AvailableKeepsTheDefaultAppOnceTheCheckAnswers) {
    LogCapture log;
    InitWith("Available");
    EXPECT_FALSE(manager.App().has_value()) << "Init does not wait for the check";
    EXPECT_EQ(scene.GetService<AppServicesSdk>().PendingChecks(), 1u);
    scene.Tick(0.1f);
    ASSERT_TRUE(manager.App().has_value());
    EXPECT_EQ(*manager.App(), scene.GetService<AppServicesSdk>().DefaultApp());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Any other answer: one error line naming it, no app, and the game goes on.
TEST_F(AppServicesManagerTest, AnyOtherStatusWritesOneErrorLineNamingItAndKeepsNoApp) {
    for (const std::string status : {"UnavailableMissing", "available", "Services need an update"}) {
        SCOPED_TRACE(status);
        Scene fresh;
        AppServicesManager& other = fresh.CreateObject("KorvSystem").AddComponent<AppServicesManager>();
        AppServicesSettings settings;
        settings.dependencyStatus = status;
        LogCapture log;
        fresh.Tick(0.1f);
        other.Configure(settings);
        other.Init();
        for (int i = 0; i < 5; ++i) fresh.Tick(0.1f);
        EXPECT_FALSE(other.App().has_value());
        EXPECT_FALSE(fresh.GetService<AppServicesSdk>().DefaultApp().has_value());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, status), 1);
    }
}

// A manager removed before the answer comes is not called back.
TEST_F(AppServicesManagerTest, AnAnswerAfterTheManagerIsGoneIsDropped) {
    LogCapture log;
    InitWith("UnavailableMissing");
    scene.Destroy(manager.gameObject());
    scene.FlushDestroyed();
    scene.Tick(0.1f);
    EXPECT_EQ(scene.GetService<AppServicesSdk>().PendingChecks(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
