/*
 * Moves the game through its statuses and checks which screen object exists, is active or is
 * destroyed after each change. It then covers how the root panel is fitted to the safe area and
 * lifted above a banner. SetStatus swaps the screens during the call, but a screen that is left
 * lives on, marked as destroyed, until the frame ends, so the tests look both before and after a
 * Tick. Ref handles make that visible, since they turn false once the object is gone. The status
 * tables feed several tests, and each case builds a fresh scene.
 */
#include "screens/GuiManager.h"

#include "ScreensScene.h"
#include "platform/core/Log.h"
#include "platform/device/AdvertSource.h"
#include "platform/scene/Template.h"
#include "platform/ui/RectTransform.h"
#include "screens/BoostViewController.h"
#include "screens/MenuController.h"
#include "screens/PauseController.h"
#include "screens/ResultViewController.h"
#include "screens/ScoreTableController.h"
#include "screens/SettingController.h"
#include "services/AdMediationManager.h"
#include "services/KorvSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KorvProject;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;
using KorvTest::ScreensScene;

namespace {

// Compares whole lines, so the error of one screen is never counted for another one.
int ErrorLinesEqualTo(const LogCapture& capture, const std::string& text) {
    const auto& lines = capture.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const KorvEngine::LogLine& line) {
        return line.level == LogLevel::Error && line.text == text;
    }));
}

// Which screen a status shows, the path of its template and the error line when it is missing.
struct ScreenCase {
    GameStatus status;
    const char* path;
    const char* error;
};

// The texts are matched in full, so their mixed capitals are part of what the tests check. The
// score table is the entry that belongs to Run.
const std::vector<ScreenCase> kScreenCases = {
    {GameStatus::Result, "Prefabs/Gui/Result", "Can't instantiate gui ResultViewController."},
    {GameStatus::Menu, "Prefabs/Gui/Menu", "Can't instantiate gui menuController."},
    {GameStatus::Setting, "Prefabs/Gui/Setting", "Can't instantiate gui settingController."},
    {GameStatus::Run, "Prefabs/Gui/ScoreTable", "Can't instantiate gui ScoreTableController."},
    {GameStatus::Pause, "Prefabs/Gui/Pause", "Can't instantiate gui pauseController."},
    {GameStatus::BoostShop, "Prefabs/Gui/BoostViewController", "Can't instantiate gui boostViewController."},
};

}  // namespace

TEST(GuiManagerTemplateTest, AMissingTemplateLogsItsErrorAndTheStatusChangeGoesOn) {
    for (const ScreenCase& c : kScreenCases) {
        SCOPED_TRACE(c.path);
        // Built with false, the scene has no usable template for any of the listed paths, which is
        // what brings out the errors.
        ScreensScene game(false);
        game.Tick();
        // The capture starts after the first tick because the game begins in the menu; that failed
        // show would otherwise add a second line to the Menu case.
        LogCapture capture;
        game.game->SetStatus(c.status);
        EXPECT_EQ(ErrorLinesEqualTo(capture, c.error), 1);
        EXPECT_EQ(game.game->GetCurrentStatus(), c.status);
        // The next show tries again.
        capture.Clear();
        // Setting the status that is already current must still try to show the screen, so a
        // failed attempt is not remembered as done.
        game.game->SetStatus(c.status);
        EXPECT_EQ(ErrorLinesEqualTo(capture, c.error), 1);
    }
}

TEST(GuiManagerTemplateTest, ATemplateWithoutItsScreenComponentLogsTheSameError) {
    for (const ScreenCase& c : kScreenCases) {
        SCOPED_TRACE(c.path);
        ScreensScene game;
        // The template itself can be built, but its object carries no screen component, so the
        // failure comes after instantiation and not at the lookup.
        const auto notAScreen = [](KorvEngine::Scene& scene) -> KorvEngine::GameObject& {
            return scene.CreateObject("NotAScreen");
        };
        // This takes the place of the screen's template at the same path, and must happen before
        // the tick that shows the first menu.
        game.scene.templates().Register(KorvEngine::Template(c.path, notAScreen));
        game.Tick();
        LogCapture capture;
        game.game->SetStatus(c.status);
        EXPECT_EQ(ErrorLinesEqualTo(capture, c.error), 1);
        EXPECT_EQ(game.game->GetCurrentStatus(), c.status);
    }
}

TEST(GuiManagerTemplateTest, EachStatusShowsItsScreenUnderTheRootPanel) {
    ScreensScene game;
    game.Tick();  // GameManager starts in Menu
    MenuController* menu = game.Find<MenuController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->transform().parent(), &game.gui->RootUiPanel()->transform());

    game.game->SetStatus(GameStatus::BoostShop);
    // There is no tick in between: a screen that was left must stop being counted within the same
    // frame.
    EXPECT_EQ(game.Count<MenuController>(), 0u);
    EXPECT_EQ(game.Count<BoostViewController>(), 1u);
    game.game->SetStatus(GameStatus::Run);
    EXPECT_EQ(game.Count<ScoreTableController>(), 1u);
    game.game->SetStatus(GameStatus::Pause);
    EXPECT_EQ(game.Count<PauseController>(), 1u);
    game.game->SetStatus(GameStatus::Result);
    EXPECT_EQ(game.Count<ResultViewController>(), 1u);
    EXPECT_EQ(game.Count<PauseController>(), 0u);
}

TEST(GuiManagerScreenTest, ShowingTheScoreTableAgainReusesItAndHidesItsTimeOutMarker) {
    ScreensScene game;
    game.Tick();
    game.game->SetStatus(GameStatus::Run);
    ScoreTableController* table = game.Find<ScoreTableController>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->obTimeOut);
    // Puts the table in the wrong state on both counts, marker shown and table hidden, so that
    // reuse has to repair both.
    table->obTimeOut->SetActive(true);
    table->gameObject().SetActive(false);
    game.Tick();

    // The way from one step to the next: finish, load, run. The same object must survive it, which
    // the pointer comparison proves.
    for (GameStatus next : {GameStatus::FinishStep, GameStatus::LoadMission, GameStatus::Run}) {
        game.game->SetStatus(next);
        EXPECT_EQ(game.Count<ScoreTableController>(), 1u);
        EXPECT_EQ(game.Find<ScoreTableController>(), table);
    }
    EXPECT_TRUE(table->gameObject().activeSelf());
    EXPECT_FALSE(table->obTimeOut->activeSelf());
}

TEST(GuiManagerScreenTest, GoingToTheMenuAndBackMakesANewScoreTable) {
    // Both timings matter. After a frame the old table is gone, but in the same frame it still
    // exists and must not be taken for a table that can be reused.
    for (bool frameBetween : {true, false}) {
        SCOPED_TRACE(frameBetween ? "a frame in the menu" : "back in the same frame");
        ScreensScene game;
        game.Tick();
        game.game->SetStatus(GameStatus::Run);
        // A Ref instead of a plain pointer, because the test goes on asking about the table after
        // it has been destroyed.
        KorvEngine::Ref<ScoreTableController> first = game.Find<ScoreTableController>();
        ASSERT_TRUE(first);

        game.game->SetStatus(GameStatus::Menu);
        EXPECT_TRUE(first->IsDestroyed());
        if (frameBetween) {
            game.Tick();
            EXPECT_FALSE(first);
        }
        game.game->SetStatus(GameStatus::Run);
        ScoreTableController* second = game.Find<ScoreTableController>();
        ASSERT_NE(second, nullptr);
        // In the same-frame case the old table is still in memory, so a different address proves
        // that a new one was made.
        EXPECT_NE(second, first.get());
        EXPECT_EQ(game.Count<ScoreTableController>(), 1u);
    }
}

TEST(GuiManagerScreenTest, TheScoreTableStaysThroughPauseAndSettingsAndGoesAtTheResult) {
    ScreensScene game;
    game.Tick();
    game.game->SetStatus(GameStatus::Run);
    KorvEngine::Ref<ScoreTableController> table = game.Find<ScoreTableController>();
    // Setting is entered from Pause and left to Pause again, so the table has to outlive two
    // different screens before play resumes.
    for (GameStatus status : {GameStatus::Pause, GameStatus::Setting, GameStatus::Pause, GameStatus::Resume}) {
        game.game->SetStatus(status);
        game.Tick();
        EXPECT_TRUE(table) << ToString(status);
    }
    game.game->SetStatus(GameStatus::Result);
    // Unlike the full-screen screens, which turn inactive as soon as their status is left, the
    // table stays visible for the rest of this frame.
    EXPECT_TRUE(table->gameObject().activeSelf());  // it goes at the end of the frame
    game.Tick();
    EXPECT_FALSE(table);
}

TEST(GuiManagerScreenTest, SettingsOpenedFromThePauseScreenGoBackToAPauseScreen) {
    ScreensScene game;
    game.Tick();
    game.game->SetStatus(GameStatus::Run);
    game.game->SetStatus(GameStatus::Pause);
    KorvEngine::Ref<PauseController> pause = game.Find<PauseController>();
    game.game->SetStatus(GameStatus::Setting);
    SettingController* setting = game.Find<SettingController>();
    ASSERT_NE(setting, nullptr);
    // The settings screen records the status it was opened from, and that value is the way back,
    // as used further down.
    EXPECT_EQ(setting->sttBefore, GameStatus::Pause);
    EXPECT_FALSE(pause->gameObject().activeSelf());  // left at once
    game.Tick();
    EXPECT_FALSE(pause);

    game.game->SetStatus(setting->sttBefore);
    EXPECT_EQ(game.Count<SettingController>(), 0u);
    // The first pause screen is already gone, so the one counted here must be a new object.
    EXPECT_EQ(game.Count<PauseController>(), 1u);
}

TEST(GuiManagerScreenTest, SettingsOpenedFromTheMenuGoBackToANewMenu) {
    ScreensScene game;
    game.Tick();
    KorvEngine::Ref<MenuController> menu = game.Find<MenuController>();
    game.game->SetStatus(GameStatus::Setting);
    EXPECT_EQ(game.Find<SettingController>()->sttBefore, GameStatus::Menu);
    game.Tick();
    EXPECT_FALSE(menu);
    game.game->SetStatus(GameStatus::Menu);
    // The Ref to the first menu turned false above, so this is a second menu and not the old one
    // shown again.
    ASSERT_EQ(game.Count<MenuController>(), 1u);
    EXPECT_EQ(game.Count<SettingController>(), 0u);
}

namespace {

// Passes null through, so that a screen that was not found shows up as a failed assertion in the
// test and not as a crash here.
template <typename Screen>
KorvEngine::GameObject* ObjectOf(Screen* screen) {
    return screen ? &screen->gameObject() : nullptr;
}

// The object of the full-screen screen that belongs to a status, or null.
KorvEngine::GameObject* ScreenObjectOf(const ScreensScene& game, GameStatus status) {
    // The score table is left out on purpose of this mapping's use: Run gives null, because that
    // table does not go at once when its status is left.
    switch (status) {
        case GameStatus::Menu: return ObjectOf(game.Find<MenuController>());
        case GameStatus::BoostShop: return ObjectOf(game.Find<BoostViewController>());
        case GameStatus::Pause: return ObjectOf(game.Find<PauseController>());
        case GameStatus::Setting: return ObjectOf(game.Find<SettingController>());
        case GameStatus::Result: return ObjectOf(game.Find<ResultViewController>());
        default: return nullptr;
    }
}

}  // namespace

TEST(GuiManagerScreenTest, AFullScreenScreenGoesAtOnceWhenItsStatusIsLeft) {
    // Each pair is the status that owns a screen and the status that replaces it. StartGame and
    // Resume bring up no full-screen screen of this table, so leaving must work without a
    // successor too.
    const std::vector<std::pair<GameStatus, GameStatus>> kLeaving = {
        {GameStatus::Menu, GameStatus::BoostShop},  {GameStatus::BoostShop, GameStatus::StartGame},
        {GameStatus::Pause, GameStatus::Resume},    {GameStatus::Setting, GameStatus::Menu},
        {GameStatus::Result, GameStatus::BoostShop},
    };
    for (const auto& [own, next] : kLeaving) {
        SCOPED_TRACE(std::string(ToString(own)) + " to " + std::string(ToString(next)));
        ScreensScene game;
        game.Tick();
        game.game->SetStatus(own);
        // One frame passes before the handle is taken, so the screen watched is the settled one
        // and not one on its way out.
        game.Tick();
        KorvEngine::Ref<KorvEngine::GameObject> screen = ScreenObjectOf(game, own);
        ASSERT_TRUE(screen);
        game.game->SetStatus(next);
        // Three stages are checked: hidden and marked as destroyed during the call, then really
        // gone after the tick.
        EXPECT_FALSE(screen->activeSelf());
        EXPECT_TRUE(screen->IsDestroyed());
        game.Tick();
        EXPECT_FALSE(screen);
    }
}

// ---- Safe area and banner ----------------------------------------------------------------------

namespace {

// The safe area is given in pixels, the expected anchors as fractions of the canvas from 0 to 1.
struct SafeAreaCase {
    const char* name;
    int width;
    int height;
    KorvEngine::Device::Rect safeArea;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

}  // namespace

TEST(GuiManagerSafeAreaTest, TheSafeAreaPanelHangsOnTheSafeAreaAsFractionsOfTheCanvas) {
    // With the notch, the area starts at 60 and is 1320 high, so it ends at 1380 and the anchors
    // are 60 / 1440 and 1380 / 1440. On the larger screen the right edge is (30 + 1020) / 1080.
    const std::vector<SafeAreaCase> kCases = {
        {"full screen", 810, 1440, {0, 0, 810, 1440}, {0, 0}, {1, 1}},
        {"notch and home bar", 810, 1440, {0, 60, 810, 1320}, {0, 60.0f / 1440}, {1, 1380.0f / 1440}},
        {"larger screen", 1080, 1920, {30, 90, 1020, 1740}, {30.0f / 1080, 90.0f / 1920},
         {1050.0f / 1080, 1830.0f / 1920}},
        // Beside a canvas narrower than the screen the safe area is cut to the canvas.
        {"wide screen, full", 1440, 1440, {0, 0, 1440, 1440}, {0, 0}, {1, 1}},
    };
    for (const SafeAreaCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ScreensScene game;
        game.device.SetScreenSize(c.width, c.height);
        // Size and safe area are set before the first tick, because the panel is placed and its
        // rectangle logged during that tick.
        game.device.SetSafeAreaOverride(c.safeArea);
        LogCapture capture;
        game.Tick();
        // The safe-area panel is reached as the parent of the root panel. The two are separate so
        // that the banner can lift the root without touching these anchors.
        const auto* panel = game.gui->RootUiPanel()->parentRect();
        ASSERT_NE(panel, nullptr);
        ExpectNear(panel->anchorMin(), c.anchorMin);
        ExpectNear(panel->anchorMax(), c.anchorMax);
        // With zero offsets the panel's edges lie exactly on its anchors, so the fractions alone
        // decide its size.
        EXPECT_EQ(panel->offsetMin(), glm::vec2(0.0f));
        EXPECT_EQ(panel->offsetMax(), glm::vec2(0.0f));
        const std::string rect = fmt::format("x {}, y {}, width {}, height {}", c.safeArea.x, c.safeArea.y,
                                             c.safeArea.width, c.safeArea.height);
        EXPECT_EQ(capture.CountContaining(LogLevel::Info, rect), 1);
    }
}

namespace {

// An advert source of our own whose banner is a fixed height and that never has an advert.
class FixedBannerSource : public KorvEngine::AdvertSource {
public:
    explicit FixedBannerSource(float height) : _height(height) {}
    void SetSdkKey(std::string_view) override {}
    void Initialize() override {}
    void Load(KorvEngine::AdvertKind, const std::string&) override {}
    bool IsReady(KorvEngine::AdvertKind, const std::string&) const override { return false; }
    void Show(KorvEngine::AdvertKind, const std::string&) override {}
    void CreateBanner(const std::string&, KorvEngine::BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, KorvEngine::Color) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    // Gives the same height whatever it is asked for, so the expected lift depends on the table
    // and the screen scale alone.
    float AdaptiveBannerHeight(float) const override { return _height; }

private:
    float _height;
};

struct BannerCase {
    const char* name;
    int width;
    int height;
    float sourceBanner;   // what the advert source reports, in pixels
    float expectedLift;   // canvas units: the wrapper's height (source × 1.4) over pixels per unit
};

}  // namespace

TEST(GuiManagerSafeAreaTest, TheRootPanelIsLiftedAboveTheBannerOnlyAtItsBottomEdge) {
    // A source height of 50 becomes 50 × 1.4 = 70 pixels. At one pixel per unit that is a lift of
    // 70; at 405 × 720 a unit covers half a pixel, so it is 70 / 0.5 = 140.
    const std::vector<BannerCase> kCases = {
        {"no banner", 810, 1440, 0.0f, 0.0f},
        {"banner, one pixel per unit", 810, 1440, 50.0f, 70.0f},
        {"banner, half a pixel per unit", 405, 720, 50.0f, 140.0f},
    };
    for (const BannerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Declared before the scene so that it is destroyed after it; the advert manager is given
        // a reference to it.
        FixedBannerSource source(c.sourceBanner);
        ScreensScene game;
        game.device.SetScreenSize(c.width, c.height);
        {
            // The components are configured and linked inside the batch, whose scope closes before
            // the first tick.
            KorvEngine::Scene::LoadBatch batch(game.scene);
            KorvEngine::GameObject& holder = game.scene.CreateObject("KorvSystem");
            auto& adverts = holder.AddComponent<AdMediationManager>();
            adverts.UseAdvertSource(source);
            auto& system = holder.AddComponent<KorvSystem>();
            system.UseConfig(ServicesConfig{});
            system.adMediationManager = &adverts;
        }
        game.Tick();
        const KorvEngine::RectTransform* root = game.gui->RootUiPanel();
        EXPECT_NEAR(root->offsetMin().x, 0.0f, 1e-4f);
        // The bottom offset alone may move. The other edges stay at zero, so the panel gets
        // shorter and does not shift upwards.
        EXPECT_NEAR(root->offsetMin().y, c.expectedLift, 1e-3f);
        EXPECT_EQ(root->offsetMax(), glm::vec2(0.0f));
        EXPECT_EQ(root->anchorMin(), glm::vec2(0.0f));
    }
}

TEST(GuiManagerTest, TheSceneReferencesAreFilledFromTheInterface) {
    ScreensScene game;
    game.Tick();
    EXPECT_EQ(GuiManager::instance(), game.gui);
    EXPECT_EQ(game.gui->uICamera, &game.scene.GetService<KorvEngine::Canvas>().camera());
    ASSERT_TRUE(game.gui->mainUIController);
    ASSERT_TRUE(game.gui->BlockTouchUi);
    // The blocker has to start hidden, since the back key is ignored while it is up.
    EXPECT_FALSE(game.gui->BlockTouchUi->activeSelf());
}
