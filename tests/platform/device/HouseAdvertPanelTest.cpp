#include "platform/core/Log.h"
#include "platform/device/HouseAdvertPanel.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

const std::string kUnit = "0a1b2c3d4e5f6071";

// House adverts that start in 0.5 s, load in 1 s and stay on screen for 3 s, with the panel
// that shows them; frames of 0.1 s.
struct HouseAdvertPanelTest : ::testing::Test {
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        HouseAdvertSettings settings;
        settings.fillRate = 1.0f;
        settings.initializeSeconds = 0.5f;
        settings.loadSeconds = 1.0f;
        settings.displaySeconds = 3.0f;
        house.Configure(settings);
        hidden = house.events(AdvertKind::Interstitial).hidden.Subscribe([this](const std::string&) { ++hides; });
        rewardHidden = house.events(AdvertKind::Rewarded).hidden.Subscribe([this](const std::string&) { ++hides; });
        reward = house.events(AdvertKind::Rewarded).rewardReceived.Subscribe([this](const std::string&) { ++rewards; });
        house.Initialize();
        RunFor(0.6);
    }
    void TearDown() override {
        house.events(AdvertKind::Interstitial).hidden.Unsubscribe(hidden);
        house.events(AdvertKind::Rewarded).hidden.Unsubscribe(rewardHidden);
        house.events(AdvertKind::Rewarded).rewardReceived.Unsubscribe(reward);
        Log::SetConsoleEnabled(true);
    }
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) scene.Tick(0.1f);
    }
    // Loads an advert of the kind and puts it on screen.
    void Show(AdvertKind kind) {
        house.Load(kind, kUnit);
        RunFor(1.1);
        ASSERT_TRUE(house.IsReady(kind, kUnit));
        house.Show(kind, kUnit);
        scene.Tick(0.1f);
    }
    // A tap at a point of the canvas.
    void TapAt(glm::vec2 canvasPoint) {
        const glm::vec2 pixel = scene.GetService<Canvas>().camera().CanvasToScreen(canvasPoint);
        Input& input = scene.GetService<Input>();
        input.PushPointer({PointerSample::Phase::Down, 0, pixel});
        input.PushPointer({PointerSample::Phase::Up, 0, pixel});
        scene.Tick(0.1f);
    }

    Scene scene;
    HouseAdvertSource& house = scene.GetService<HouseAdvertSource>();
    HouseAdvertPanel& panel = HouseAdvertPanel::CreateIn(scene, "HouseAdvert");
    EventHandle hidden;
    EventHandle rewardHidden;
    EventHandle reward;
    int hides = 0;
    int rewards = 0;
};

// The panel is drawn while a full-screen advert is on screen, with the words of its kind and
// the whole seconds it has left, and goes when the advert closes by itself.
TEST_F(HouseAdvertPanelTest, ThePanelShowsTheAdvertOfItsKindWithTheSecondsLeft) {
    struct Case {
        AdvertKind kind;
        const char* headline;
        const char* countdownAtStart;
        const char* countdownAtEnd;
        int rewards;
    };
    const Case cases[] = {
        {AdvertKind::Interstitial, "CUP NIGHT", "Closes in 3", "Closes in 1", 0},
        {AdvertKind::Rewarded, "FREE BOOST", "Reward in 3", "Reward in 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        EXPECT_FALSE(panel.IsDrawn());
        const int hidesBefore = hides;
        const int rewardsBefore = rewards;
        Show(c.kind);
        EXPECT_TRUE(panel.IsDrawn());
        EXPECT_EQ(panel.headline(), c.headline);
        EXPECT_EQ(panel.countdown(), c.countdownAtStart);
        RunFor(2.2);
        EXPECT_TRUE(panel.IsDrawn());
        EXPECT_EQ(panel.countdown(), c.countdownAtEnd);
        RunFor(0.8);
        EXPECT_FALSE(panel.IsDrawn());
        EXPECT_EQ(hides, hidesBefore + 1);
        EXPECT_EQ(rewards, rewardsBefore + c.rewards);
    }
}

// A tap on the close button closes the advert at once, and a rewarded advert closed before its
// end grants nothing; a tap elsewhere on the panel closes nothing.
TEST_F(HouseAdvertPanelTest, TheCloseButtonClosesTheAdvertEarlyWithoutAReward) {
    for (const AdvertKind kind : {AdvertKind::Interstitial, AdvertKind::Rewarded}) {
        SCOPED_TRACE(kind == AdvertKind::Rewarded ? "rewarded" : "interstitial");
        const int hidesBefore = hides;
        Show(kind);
        TapAt({0.0f, 0.0f});
        RunFor(0.5);
        EXPECT_TRUE(panel.IsDrawn()) << "a tap beside the close button";
        EXPECT_EQ(hides, hidesBefore);

        TapAt(panel.closeRect().WorldRect().center());
        scene.Tick(0.1f);
        EXPECT_FALSE(panel.IsDrawn());
        EXPECT_FALSE(house.IsShowingFullScreen());
        EXPECT_EQ(hides, hidesBefore + 1);
        EXPECT_EQ(rewards, 0);
        RunFor(3.0);
        EXPECT_EQ(hides, hidesBefore + 1) << "closed once";
    }
}

// Closing with nothing on screen does nothing, and the next advert shows its full time.
TEST_F(HouseAdvertPanelTest, ACloseWithNothingOnScreenChangesNothing) {
    house.CloseFullScreen();
    TapAt(panel.closeRect().WorldRect().center());
    Show(AdvertKind::Rewarded);
    RunFor(2.5);
    EXPECT_TRUE(panel.IsDrawn());
    RunFor(0.5);
    EXPECT_FALSE(panel.IsDrawn());
    EXPECT_EQ(rewards, 1);
}

}  // namespace
