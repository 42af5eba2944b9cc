/*
 * Tests how AttributionManager is wired to the attribution SDK of a scene: which key, app id and
 * receiver Init hands over, where the callbacks' text ends up, and what is left when the manager
 * is removed. Configure comes before Init in each test that drives the manager by hand, and the
 * results are read from the SDK service of the same scene or from a LogCapture. One test builds a
 * second scene with the full set of service components and searches the log of a whole start-up
 * for pieces of the developer key.
 */
#include "services/AttributionManager.h"

#include "AdvertTestScene.h"
#include "platform/core/Log.h"
#include "platform/device/AttributionSdk.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/AppServicesManager.h"
#include "services/KorvSystem.h"
#include "services/SecretText.h"
#include "services/ServicesConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace KorvEngine;
using KorvProject::AttributionManager;
using KorvProject::SecretText;

namespace {

constexpr const char* kKey = "Kq7ZpW3xLm9RtY2vBn4sHc";  // 22 letters and digits

struct AttributionManagerTest : ::testing::Test {
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    Scene scene;
    // The scene has to be declared before these two references, since both are initialised from it
    // in declaration order.
    AttributionManager& manager = scene.CreateObject("KorvSystem").AddComponent<AttributionManager>();
    AttributionSdk& sdk = scene.GetService<AttributionSdk>();
};

TEST_F(AttributionManagerTest, InitSetsTheSdkUpWithTheKeyTheAppAndItselfThenStartsIt) {
    manager.Configure(SecretText(kKey), "org.example.run");
    EXPECT_FALSE(sdk.IsInitialized()) << "configuring starts nothing";
    manager.Init();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.IsStarted());
    EXPECT_TRUE(sdk.HasDeveloperKey());
    EXPECT_EQ(sdk.AppId(), "org.example.run");
    EXPECT_EQ(sdk.receiver(), &manager);
}

// Each callback's text goes to the SDK's log under the callback's name, one line each.
TEST_F(AttributionManagerTest, EachCallbackPassesItsTextToTheSdkLogTaggedWithItsName) {
    struct Case {
        const char* tag;
        std::function<void(AttributionSdk::Receiver&, std::string_view)> call;
    };
    const Case cases[] = {
        {"ConversionDataReceived", [](AttributionSdk::Receiver& r, std::string_view t) { r.ConversionDataReceived(t); }},
        {"ConversionDataFailed", [](AttributionSdk::Receiver& r, std::string_view t) { r.ConversionDataFailed(t); }},
        {"AppOpenAttributionReceived",
         [](AttributionSdk::Receiver& r, std::string_view t) { r.AppOpenAttributionReceived(t); }},
        {"AppOpenAttributionFailed",
         [](AttributionSdk::Receiver& r, std::string_view t) { r.AppOpenAttributionFailed(t); }},
    };
    manager.Configure(SecretText(kKey), "org.example.run");
    manager.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new capture for each case, so the count of one line below covers this callback alone.
        LogCapture log;
        const std::string text = std::string("media_source=") + c.tag;
        // Goes through the receiver the SDK holds and not through manager, so the registration
        // made by Init is tested along with the callback.
        c.call(*sdk.receiver(), text);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "Attribution [" + std::string(c.tag) + "]: " + text);
    }
}

// From the services settings through the whole start-up and the callbacks, no log line shows
// the developer key or any eight characters of it.
TEST_F(AttributionManagerTest, TheDeveloperKeyNeverAppearsInAnyLogLine) {
    // A scene of its own, because the fixture's scene holds only the attribution manager and this
    // test needs the other services on the same object.
    Scene game;
    GameObject& object = game.CreateObject("KorvSystem");
    auto& attribution = object.AddComponent<AttributionManager>();
    object.AddComponent<KorvProject::AppServicesManager>();
    auto& adverts = object.AddComponent<KorvProject::AdMediationManager>();
    auto& system = object.AddComponent<KorvProject::KorvSystem>();
    system.adMediationManager = adverts;
    KorvProject::ServicesConfig config;
    config.attributionKey = SecretText(kKey);
    config.app.packageId = "org.example.run";
    config.adverts.house = KorvTest::QuickHouseAdverts(1.0f);
    system.UseConfig(config);

    LogCapture log;
    // Thirty frames of 0.1 s are 3 s of game time, more than the 0.5 s to initialise and 1 s to
    // load that the house adverts are set to.
    for (int i = 0; i < 30; ++i) game.Tick(0.1f);
    attribution.ConversionDataReceived("install from a campaign");
    attribution.ConversionDataFailed("no answer");
    attribution.AppOpenAttributionReceived("opened from a link");
    attribution.AppOpenAttributionFailed("no link");
    // These two checks keep the search below from passing on nothing: the SDK must really hold a
    // key, and the log must have lines to search. The four callbacks write one line each, so six
    // lines need at least two more from the rest of the run.
    ASSERT_TRUE(game.GetService<AttributionSdk>().HasDeveloperKey());
    ASSERT_GE(log.CountContaining(LogLevel::Info, "Attribution"), 6);
    const std::string key = kKey;
    for (const LogLine& line : log.Lines()) {
        // Slides a window of eight characters over the key: with 22 characters, at runs from 0 to
        // 14, which gives 15 pieces. A line with the whole key would contain these pieces too, so
        // it needs no search of its own. Adding 8 on the left avoids an unsigned subtraction that
        // would wrap for a shorter key.
        for (size_t at = 0; at + 8 <= key.size(); ++at) {
            EXPECT_EQ(line.text.find(key.substr(at, 8)), std::string::npos) << line.text;
        }
    }
}

// The SDK belongs to the scene and outlives the manager, so the pointer it holds must be cleared
// or a later callback would reach a dead object. Only the receiver goes: the SDK stays started.
// After the flush the test reads nothing but sdk, because manager then refers to a removed
// component.
TEST_F(AttributionManagerTest, ARemovedManagerIsNoLongerTheSdksReceiver) {
    manager.Configure(SecretText(), "org.example.run");
    manager.Init();
    ASSERT_EQ(sdk.receiver(), &manager);
    scene.Destroy(manager.gameObject());
    scene.FlushDestroyed();
    EXPECT_EQ(sdk.receiver(), nullptr);
    EXPECT_TRUE(sdk.IsStarted());
}

}  // namespace
