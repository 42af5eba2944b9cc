/*
 * Checks that a secondary advert wrapper does nothing but log. The fixture puts the component on
 * an object in a fresh scene and silences the console; each test then calls the component directly
 * and reads back what a log capture collected. One test expects a single info line from each
 * handler, the other expects no line at all from the requests.
 */
#include "services/SecondaryAdManager.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;
using KorvProject::SecondaryAdManager;

namespace {

struct SecondaryAdManagerTest : ::testing::Test {
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    Scene scene;
    // Must stay declared after scene: members are built in declaration order, and this one creates
    // its object in that scene.
    SecondaryAdManager& adverts = scene.CreateObject("KorvSystem").AddComponent<SecondaryAdManager>();
};

// Each of the service's event handlers writes its own one line.
TEST_F(SecondaryAdManagerTest, EachEventHandlerWritesItsLine) {
    struct Case {
        void (SecondaryAdManager::*handler)();
        const char* line;
    };
    // The texts are compared exactly, so the full stop that only the two Loaded lines carry is
    // part of what is expected.
    const Case cases[] = {
        {&SecondaryAdManager::HandleAdLoaded, "HandleAdLoaded event received."},
        {&SecondaryAdManager::HandleAdOpened, "HandleAdOpened event received"},
        {&SecondaryAdManager::HandleAdClosing, "HandleAdClosing event received"},
        {&SecondaryAdManager::HandleAdClosed, "HandleAdClosed event received"},
        {&SecondaryAdManager::HandleAdLeftApplication, "HandleAdLeftApplication event received"},
        {&SecondaryAdManager::HandleInterstitialLoaded, "HandleInterstitialLoaded event received."},
        {&SecondaryAdManager::HandleInterstitialOpened, "HandleInterstitialOpened event received"},
        {&SecondaryAdManager::HandleInterstitialClosing, "HandleInterstitialClosing event received"},
        {&SecondaryAdManager::HandleInterstitialClosed, "HandleInterstitialClosed event received"},
        {&SecondaryAdManager::HandleInterstitialLeftApplication, "HandleInterstitialLeftApplication event received"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new capture for each case keeps the count below to the lines of one handler.
        LogCapture log;
        (adverts.*c.handler)();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
}

// The requests do nothing and the wrapper never has a banner, whatever was asked of it.
TEST_F(SecondaryAdManagerTest, RequestsDoNothingAndThereIsNeverABanner) {
    LogCapture log;
    EXPECT_FALSE(adverts.isHasBanner());
    adverts.RequestBanner();
    adverts.ShowBanner();
    EXPECT_FALSE(adverts.isHasBanner());
    adverts.RequestInterstitial();
    adverts.ShowInterstitial();
    adverts.HideBanner();
    // Ten ticks of 0.1 add up to one second of scene time, in which a merely postponed effect of
    // the requests could show.
    for (int i = 0; i < 10; ++i) scene.Tick(0.1f);
    EXPECT_FALSE(adverts.isHasBanner());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
