#include "scene/ScreenTemplates.h"

#include "GameSceneFixture.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/NoticeViewController.h"
#include "services/AdMediationManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using KorvProject::GameStatus;
using KorvProject::KorvMessageType;

namespace {

// A phone screen: its size in pixels and the part of it the game's buttons must keep to.
struct PhoneScreen {
    const char* name;
    int width;
    int height;
    KorvEngine::Device::Rect safeArea;  // pixels, origin at the bottom left
};

// The window's default size, a 1080 × 1920 phone, and phones with a notch above and a gesture
// bar below (the canvas stands between bars on the taller one; on the 16:9 one the insets cut
// into the canvas).
const std::vector<PhoneScreen> kScreens{
    {"405x720", 405, 720, {0.0f, 0.0f, 405.0f, 720.0f}},
    {"1080x1920", 1080, 1920, {0.0f, 0.0f, 1080.0f, 1920.0f}},
    {"1080x2340 notched", 1080, 2340, {0.0f, 48.0f, 1080.0f, 2340.0f - 48.0f - 260.0f}},
    {"1080x1920 notched", 1080, 1920, {0.0f, 48.0f, 1080.0f, 1920.0f - 48.0f - 96.0f}},
};

// How one screen is brought up on a game that shows its menu.
struct ScreenVisit {
    const char* name;
    std::function<void(KorvTest::GameSceneFixture&)> show;
};

void ShowNotice(KorvMessageType type) {
    KorvProject::NoticeViewController::instance()->ShowMe(type, "Title", "Caption", {}, {});
}

const std::vector<ScreenVisit> kVisits{
    {"menu", [](KorvTest::GameSceneFixture&) {}},
    {"boost shop", [](KorvTest::GameSceneFixture& game) { game.gm().SetStatus(GameStatus::BoostShop); }},
    {"running HUD", [](KorvTest::GameSceneFixture& game) { game.StartMatch(); }},
    {"pause",
     [](KorvTest::GameSceneFixture& game) {
         game.StartMatch();
         game.gm().SetStatus(GameStatus::Pause);
     }},
    {"settings",
     [](KorvTest::GameSceneFixture& game) {
         game.StartMatch();
         game.gm().SetStatus(GameStatus::Pause);
         game.gm().SetStatus(GameStatus::Setting);
     }},
    {"result",
     [](KorvTest::GameSceneFixture& game) {
         game.StartMatch();
         ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
         game.gm().PlayerLose();
         ASSERT_TRUE(game.TickUntil(GameStatus::Result));
     }},
    {"notice information", [](KorvTest::GameSceneFixture&) { ShowNotice(KorvMessageType::Information); }},
    {"notice question", [](KorvTest::GameSceneFixture&) { ShowNotice(KorvMessageType::Question); }},
    {"notice ok", [](KorvTest::GameSceneFixture&) { ShowNotice(KorvMessageType::OKBtnOnly); }},
};

// Every active button of the scene whose rect on the screen leaves the safe area or reaches
// down onto the banner, with where it is.
std::vector<std::string> ButtonsOutside(KorvTest::GameSceneFixture& game, const KorvEngine::Device::Rect& safe,
                                        float bannerPixels) {
    KorvEngine::Canvas& canvas = game.scene().GetService<KorvEngine::Canvas>();
    canvas.LayOut();
    std::vector<std::string> outside;
    for (KorvEngine::Button* button : game.scene().FindObjectsOfType<KorvEngine::Button>()) {
        const KorvEngine::RectTransform* rect = button->gameObject().GetComponent<KorvEngine::RectTransform>();
        if (rect == nullptr) continue;
        const KorvEngine::UiRect world = rect->WorldRect();
        const glm::vec2 low = canvas.camera().CanvasToScreen(world.min());
        const glm::vec2 high = canvas.camera().CanvasToScreen(world.max());
        constexpr float kRounding = 0.5f;
        const bool inside = low.x >= safe.x - kRounding && high.x <= safe.x + safe.width + kRounding &&
                            low.y >= safe.y + bannerPixels - kRounding && high.y <= safe.y + safe.height + kRounding;
        if (!inside) {
            outside.push_back(button->gameObject().name() + " at (" + std::to_string(low.x) + ", " +
                              std::to_string(low.y) + ")–(" + std::to_string(high.x) + ", " + std::to_string(high.y) + ")");
        }
    }
    return outside;
}

}  // namespace

// Every button of every screen lies whole inside the screen's safe area and above the banner,
// on the default window, on a 1080 × 1920 phone and on a taller one with a notch.
TEST(ScreenTemplatesLayoutTest, EveryButtonOfEveryScreenIsInsideTheSafeAreaAndAboveTheBanner) {
    for (const PhoneScreen& screen : kScreens) {
        for (const ScreenVisit& visit : kVisits) {
            SCOPED_TRACE(std::string(screen.name) + ", " + visit.name);
            KorvTest::GameSceneFixture game;
            game.engine().device().SetScreenSize(screen.width, screen.height);
            game.engine().device().SetSafeAreaOverride(screen.safeArea);
            game.Tick();
            ASSERT_EQ(game.status(), GameStatus::Menu);
            visit.show(game);
            game.TickSeconds(2.0f);  // the screens' entrance tweens have ended
            const float banner = KorvProject::KorvSystem::instance()->adMediationManager->GetBannerHeight();
            ASSERT_GT(banner, 0.0f);
            const std::vector<KorvEngine::Button*> buttons = game.scene().FindObjectsOfType<KorvEngine::Button>();
            EXPECT_FALSE(buttons.empty()) << "the screen has buttons to check";
            for (const std::string& button : ButtonsOutside(game, screen.safeArea, banner)) ADD_FAILURE() << button;
        }
    }
}
