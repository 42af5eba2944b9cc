/*
 * Tests the match HUD in a headless scene: how points become score and pop-up text, the
 * count-down, clock and banners, the ball marker, the shared button handler, the finger trail and
 * the back key. HudTest records the HUD's ScoreChange events and the "score" trace lines next to
 * the visible labels, so one action can be checked from several sides. Trail points pass from
 * SetTrailPosition through GetHeightOfTrail into the kick route. The back-key tests go from the
 * plain planning function to whole scenes where the quit question is answered.
 */
#include "screens/MainUIController.h"

#include "ScreensScene.h"
#include "platform/camera/Camera.h"
#include "platform/core/Trace.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiTrail.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTween.h"
#include "player/KorvRoute.h"
#include "screens/NoticeViewController.h"
#include "screens/PauseController.h"
#include "scene/GameSceneFixture.h"
#include "platform/ui/UiTweenPosition.h"
#include "platform/ui/UiTweenScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace KorvProject;
using KorvTest::ScreensScene;

namespace {

// A started game scene whose score table defines the points of each kind as a test says.
struct HudTest : ::testing::Test {
    HudTest() {
        // The first tick has to come before the HUD is used, because it starts the scene's
        // components.
        game.Tick();
        hud = game.hud;
        scoreChanges = hud->ScoreChange.Subscribe([this] { ++scoreChangeCount; });
        traceSubscription = game.scene.GetService<KorvEngine::Trace>().onRecord.Subscribe(
            [this](const KorvEngine::TraceRecord& record) {
                // Other kinds of records are dropped, so the indexes into scoreRecords match the
                // order of the score changes.
                if (record.kind == "score") scoreRecords.push_back(record);
            });
    }
    ~HudTest() override {
        // Both callbacks capture this fixture, so they are removed while it is still whole. The
        // scene is a member and is still alive in the destructor's body.
        hud->ScoreChange.Unsubscribe(scoreChanges);
        game.scene.GetService<KorvEngine::Trace>().onRecord.Unsubscribe(traceSubscription);
    }

    // Replaces the whole table, so a kind that is not listed has no entry at all, not an entry of
    // zero.
    void DefinePoints(std::map<EnemyDetectScore, int> points) { game.game->dicScoreDefine = std::move(points); }

    // Returns -1 for a missing field, a value none of the expected scores has. A field that holds
    // another type throws from std::get.
    static int64_t Field(const KorvEngine::TraceRecord& record, const char* key) {
        const KorvEngine::TraceValue* value = record.Find(key);
        return value ? std::get<int64_t>(value->value()) : -1;
    }

    ScreensScene game;
    MainUIController* hud = nullptr;
    int scoreChangeCount = 0;
    std::vector<KorvEngine::TraceRecord> scoreRecords;
    KorvEngine::EventHandle scoreChanges;
    KorvEngine::EventHandle traceSubscription;
};

constexpr KorvEngine::Color kWhite = MainUIController::kWhite;
constexpr KorvEngine::Color kYellow = MainUIController::kYellow;

// One scoring event as the HUD is told of it, and what it must show.
struct PointsCase {
    const char* name;
    EnemyDetectScore kind;
    GameScoreStatus scoreStatus;
    ItemType boost;
    std::optional<int> defined;  // the score table's points for the kind; none: no entry
    int added;                   // to the player's score
    const char* text;            // the pop-up text, or null when nothing is shown
    bool goalLabel;              // which label shows it
    KorvEngine::Color color;
};

// The text shows the points after the boost but before the double-score factor. For the near miss
// with both, 20 doubles to 40 for "Near Miss +40", and 40 doubles again to the 80 that are added.
// A kind without an entry counts as 1, which a fire ball turns into 2 for the wonderful goal.
const std::vector<PointsCase> kPointsCases = {
    {"pass in double score", EnemyDetectScore::Good, GameScoreStatus::Double, ItemType::HardMode, 10,
     20, "Pass +10", false, kWhite},
    {"pass with extra score", EnemyDetectScore::Good, GameScoreStatus::Normal, ItemType::ExtraScore, 10,
     20, "Pass +20", false, kWhite},
    {"pass with fire ball", EnemyDetectScore::Good, GameScoreStatus::Normal, ItemType::FireBall, 10,
     10, "Pass +10", false, kWhite},
    {"near miss, extra score, double", EnemyDetectScore::Perfect, GameScoreStatus::Double, ItemType::ExtraScore, 20,
     80, "Near Miss +40", false, kYellow},
    {"near miss without a table entry", EnemyDetectScore::Perfect, GameScoreStatus::Normal, ItemType::HardMode,
     std::nullopt, 1, "Near Miss +1", false, kYellow},
    {"perfect goal with fire ball", EnemyDetectScore::GoalPerfect, GameScoreStatus::Normal, ItemType::FireBall, 30,
     60, "Perfect +60", true, kYellow},
    {"perfect goal with extra score", EnemyDetectScore::GoalPerfect, GameScoreStatus::Normal, ItemType::ExtraScore, 30,
     30, "Perfect +30", true, kYellow},
    {"wonderful goal in double score", EnemyDetectScore::GoalGood, GameScoreStatus::Double, ItemType::HardMode, 15,
     30, "Wonderful +15", true, kWhite},
    {"wonderful goal without entry", EnemyDetectScore::GoalGood, GameScoreStatus::Normal, ItemType::FireBall,
     std::nullopt, 2, "Wonderful +2", true, kWhite},
    {"done", EnemyDetectScore::Done, GameScoreStatus::Double, ItemType::ExtraScore, 50, 0, nullptr, false, kWhite},
    {"none", EnemyDetectScore::None, GameScoreStatus::Normal, ItemType::FireBall, 50, 0, nullptr, false, kWhite},
};

}  // namespace

TEST_F(HudTest, PointsFollowTheTableTheMultiplierAndTheMatchingBoost) {
    for (const PointsCase& c : kPointsCases) {
        SCOPED_TRACE(c.name);
        std::map<EnemyDetectScore, int> defined;
        if (c.defined) defined[c.kind] = *c.defined;
        DefinePoints(defined);
        hud->DefaultScore();
        // Starting from 100 shows that points are added to the score and do not replace it.
        hud->SetPlayerScore(100);
        // Both labels are hidden first, or a pop-up left by the previous case could pass for the
        // new one.
        hud->lblTypeScore->gameObject().SetActive(false);
        hud->lblTypeGoalScore->gameObject().SetActive(false);
        // Reset after the setters above, since they raise ScoreChange as well.
        scoreChangeCount = 0;

        hud->PlayerPlusScore(c.kind, c.scoreStatus, c.boost);

        EXPECT_EQ(hud->playerScore(), 100 + c.added);
        EXPECT_EQ(hud->GetPlayerScore(), 100 + c.added);
        EXPECT_EQ(hud->enemyScore(), 0);
        // The kinds that pay nothing must not raise the event either, so listeners are not woken
        // for an unchanged score.
        EXPECT_EQ(scoreChangeCount, c.text ? 1 : 0);
        KorvEngine::Label& shown = c.goalLabel ? *hud->lblTypeGoalScore : *hud->lblTypeScore;
        KorvEngine::Label& other = c.goalLabel ? *hud->lblTypeScore : *hud->lblTypeGoalScore;
        // The two labels exclude each other: goals use one, passes and near misses the other.
        EXPECT_FALSE(other.gameObject().activeSelf());
        if (c.text == nullptr) {
            EXPECT_FALSE(shown.gameObject().activeSelf());
            continue;
        }
        EXPECT_TRUE(shown.gameObject().activeSelf());
        EXPECT_EQ(shown.text(), c.text);
        EXPECT_EQ(shown.color(), c.color);
    }
}

TEST(HudPointsTest, EventPointsDoubleOnlyWithTheBoostOfTheirKind) {
    // Extra score doubles passes and near misses, the fire ball doubles both goals: 7 becomes 14.
    // Crossing the two, or using Shield or HardMode, leaves 7.
    const std::vector<std::tuple<EnemyDetectScore, ItemType, int>> kCases = {
        {EnemyDetectScore::Good, ItemType::ExtraScore, 14},    {EnemyDetectScore::Perfect, ItemType::ExtraScore, 14},
        {EnemyDetectScore::GoalGood, ItemType::FireBall, 14},  {EnemyDetectScore::GoalPerfect, ItemType::FireBall, 14},
        {EnemyDetectScore::Good, ItemType::FireBall, 7},       {EnemyDetectScore::GoalGood, ItemType::ExtraScore, 7},
        {EnemyDetectScore::Perfect, ItemType::Shield, 7},      {EnemyDetectScore::GoalPerfect, ItemType::HardMode, 7},
    };
    for (const auto& [kind, boost, expected] : kCases) {
        EXPECT_EQ(MainUIController::EventPoints(kind, boost, 7), expected) << ToString(kind) << " " << ToString(boost);
    }
}

TEST_F(HudTest, GameScoringCountsEveryKindButPaysOnlyTheFourScoringOnes) {
    // Done and None get 50 points each here, so a score of 0 shows that these kinds are ignored
    // and not just missing from the table.
    DefinePoints({{EnemyDetectScore::Good, 10}, {EnemyDetectScore::Done, 50}, {EnemyDetectScore::None, 50}});
    game.player->AddBoot(ItemType::ExtraScore, 1);
    // Adding the boost makes it owned, using it arms it; the doubling below needs it armed.
    game.player->UseBoot(ItemType::ExtraScore);

    game.game->PlayerPlusScore(EnemyDetectScore::Done);
    game.game->PlayerPlusScore(EnemyDetectScore::None);
    EXPECT_EQ(game.game->dicScore[EnemyDetectScore::Done], 1);
    EXPECT_EQ(game.game->dicScore[EnemyDetectScore::None], 1);
    EXPECT_EQ(hud->playerScore(), 0);

    game.game->PlayerPlusScore(EnemyDetectScore::Good);  // spends an extra-score charge
    // The table's 10 doubled by the armed boost.
    EXPECT_EQ(hud->playerScore(), 20);
    EXPECT_EQ(hud->lblTypeScore->text(), "Pass +20");
}

TEST_F(HudTest, ScoreSettersRaiseScoreChangeAndTraceBothScores) {
    hud->SetPlayerScore(7);
    hud->SetEnemyScore(2);
    // A win gives the player one point and a loss gives the enemy one, so the scores go from 7 : 2
    // to 8 : 2 and then 8 : 3.
    hud->PlayerWinOrLose(true);
    hud->PlayerWinOrLose(false);
    hud->EnemyPlusScore(5);
    hud->DefaultScore();

    EXPECT_EQ(scoreChangeCount, 7);  // DefaultScore raises it twice
    // One pair for each event. The last two show that DefaultScore clears the player first, so
    // listeners briefly see 0 : 8.
    const std::vector<std::pair<int64_t, int64_t>> expected = {{7, 0}, {7, 2}, {8, 2}, {8, 3}, {8, 8}, {0, 8}, {0, 0}};
    // Checked fatally because the loop below indexes both lists.
    ASSERT_EQ(scoreRecords.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Field(scoreRecords[i], "player"), expected[i].first) << i;
        EXPECT_EQ(Field(scoreRecords[i], "enemy"), expected[i].second) << i;
    }
}

TEST_F(HudTest, APopUpRestartsTheTweensOfItsLabel) {
    DefinePoints({{EnemyDetectScore::Good, 10}, {EnemyDetectScore::GoalGood, 20}});
    hud->PlayerPlusScore(EnemyDetectScore::Good, GameScoreStatus::Normal, ItemType::HardMode);
    hud->PlayerPlusScore(EnemyDetectScore::GoalGood, GameScoreStatus::Normal, ItemType::HardMode);
    game.RunFor(3.0f);  // every pop-up tween has run to its end
    for (KorvEngine::Label* label : {hud->lblTypeScore.get(), hud->lblTypeGoalScore.get()}) {
        for (KorvEngine::UiTween* tween : KorvEngine::UiTween::FindAll(label->gameObject())) {
            EXPECT_FLOAT_EQ(tween->factor(), 1.0f);
            // A finished tween switches itself off, so a second pop-up has to enable it again as
            // well as rewind it.
            EXPECT_FALSE(tween->enabled());
        }
    }
    EXPECT_FLOAT_EQ(hud->lblTypeGoalScore->alpha(), 0.0f);                     // faded out
    EXPECT_EQ(hud->lblTypeScore->transform().localScale(), glm::vec3(0.0f));  // shrunk away

    hud->PlayerPlusScore(EnemyDetectScore::Good, GameScoreStatus::Normal, ItemType::HardMode);
    // No tick follows, so the checks below see the rewound state itself and not the first step of
    // the animation.
    hud->PlayerPlusScore(EnemyDetectScore::GoalGood, GameScoreStatus::Normal, ItemType::HardMode);
    for (KorvEngine::Label* label : {hud->lblTypeScore.get(), hud->lblTypeGoalScore.get()}) {
        const auto tweens = KorvEngine::UiTween::FindAll(label->gameObject());
        // Without this an empty list would let the loop pass with nothing checked.
        EXPECT_FALSE(tweens.empty());
        for (KorvEngine::UiTween* tween : tweens) {
            EXPECT_FLOAT_EQ(tween->factor(), 0.0f);
            EXPECT_TRUE(tween->enabled());
        }
    }
    EXPECT_FLOAT_EQ(hud->lblTypeGoalScore->alpha(), 1.0f);          // its fade starts again from opaque
    EXPECT_EQ(hud->lblTypeScore->transform().localScale(), glm::vec3(1.0f));  // its shrink starts again
}

// ---- Count-down, clock, banner and prompt -------------------------------------------------------

TEST_F(HudTest, TheCountDownSaysReadyUntilItsLastQuarterSecond) {
    // The limit is strict: exactly 0.25 still reads "Ready", 0.2499 reads "Go", and a time that
    // has run past zero stays at "Go".
    const std::vector<std::pair<float, const char*>> kCases = {
        {6.0f, "Ready"}, {0.26f, "Ready"}, {0.25f, "Ready"}, {0.2499f, "Go"}, {0.0f, "Go"}, {-1.0f, "Go"},
    };
    for (const auto& [left, text] : kCases) {
        hud->SetTimeStartup(left);
        EXPECT_EQ(hud->lblTimeStartup->text(), text) << left;
    }
}

TEST_F(HudTest, ShowingTheCountDownPopsItUpAgain) {
    EXPECT_FALSE(hud->lblTimeStartup->gameObject().activeSelf());  // hidden when the HUD is made
    auto* pop = hud->lblTimeStartup->GetComponent<KorvEngine::UiTweenScale>();
    ASSERT_NE(pop, nullptr);
    hud->EnableTimeStartup(true);
    // One second is enough for the pop to finish, which gives the restart below something to undo.
    game.RunFor(1.0f);
    EXPECT_FLOAT_EQ(pop->factor(), 1.0f);

    hud->EnableTimeStartup(false);
    EXPECT_FALSE(hud->lblTimeStartup->gameObject().activeSelf());
    hud->EnableTimeStartup(true);
    EXPECT_TRUE(hud->lblTimeStartup->gameObject().activeSelf());
    // Hiding and showing must rewind the tween; otherwise the next count-down would appear already
    // at full size.
    EXPECT_FLOAT_EQ(pop->factor(), 0.0f);
    EXPECT_TRUE(pop->enabled());
}

TEST_F(HudTest, SetTimePlayStoresTheTimeLeftAndRaisesTimeChange) {
    int changes = 0;
    float seen = -1.0f;
    KorvEngine::EventHandle handle = hud->TimeChange.Subscribe([&] {
        ++changes;
        // Reading the field inside the handler proves that the time is stored before the event is
        // raised.
        seen = hud->timePlayGame;
    });
    hud->SetTimePlay(29.99f);
    hud->SetTimePlay(0.0f);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(seen, 0.0f);
    hud->TimeChange.Unsubscribe(handle);
}

TEST_F(HudTest, TheTimeOutBannerRestartsItsTweensOnlyWhenItIsSwitchedOn) {
    KorvEngine::GameObject& banner = *hud->goTimeTimeOut;
    const auto tweens = KorvEngine::UiTween::FindAll(banner);
    ASSERT_FALSE(tweens.empty());
    EXPECT_FALSE(banner.activeSelf());

    hud->EnableTimeTimeOut(true);
    game.Tick(6);
    // Remembers a point partway through the animation, to compare with after the repeated call.
    const float reached = tweens.front()->factor();
    EXPECT_GT(reached, 0.0f);
    hud->EnableTimeTimeOut(true);  // called again every frame of TimeOut
    // Were the tweens restarted on each call, the banner would never get past its first frame
    // during TimeOut.
    EXPECT_FLOAT_EQ(tweens.front()->factor(), reached);

    hud->EnableTimeTimeOut(false);
    EXPECT_FALSE(banner.activeSelf());
    hud->EnableTimeTimeOut(true);
    // Switching it off and on again does count as a new showing, so here the animation starts
    // over.
    EXPECT_FLOAT_EQ(tweens.front()->factor(), 0.0f);
}

TEST_F(HudTest, ThePromptAndTheBallMarkerAreShownAndHiddenOnRequest) {
    EXPECT_FALSE(hud->tapToContinue->gameObject().activeSelf());  // hidden when the HUD is made
    EXPECT_FALSE(hud->ball->gameObject().activeSelf());
    hud->EnableTapToContinue(true);
    hud->EnableBall(true);
    EXPECT_TRUE(hud->tapToContinue->gameObject().activeSelf());
    EXPECT_TRUE(hud->ball->gameObject().activeSelf());
    game.game->SetStatus(GameStatus::Menu);  // the menu hides the prompt
    EXPECT_FALSE(hud->tapToContinue->gameObject().activeSelf());
    hud->EnableBall(false);
    EXPECT_FALSE(hud->ball->gameObject().activeSelf());
}

TEST_F(HudTest, TheBallMarkerSitsOverTheBallAsTheGameCameraShowsIt) {
    KorvEngine::GameObject& view = game.scene.CreateObject("MainCamera");
    // The tag marks this camera as the main one, the view the marker has to follow.
    view.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
    view.transform().SetPosition({0.0f, 3.0f, -6.0f});
    auto& camera = view.AddComponent<KorvEngine::Camera>();
    camera.UseDevice(game.device);
    KorvEngine::GameObject& ballBody = game.scene.CreateObject("Ball");
    ballBody.transform().SetPosition({0.0f, 3.0f, 10.0f});  // straight ahead: the middle of the screen
    // The HUD follows the ball through this collider, so the body's transform is what the test
    // moves.
    hud->ballCollider = &ballBody.AddComponent<KorvEngine::SphereCollider>();
    KorvEngine::Transform& marker = hud->ball->transform();

    marker.SetPosition({100.0f, 100.0f, 0.0f});
    game.Tick();
    EXPECT_EQ(marker.position(), glm::vec3(100.0f, 100.0f, 0.0f));  // hidden: left where it is

    hud->EnableBall(true);
    game.Tick();
    EXPECT_NEAR(marker.position().x, 0.0f, 1e-3f);
    // A ball in the middle of the game view lands on the origin of the interface's world, whatever
    // its depth.
    EXPECT_NEAR(marker.position().y, 0.0f, 1e-3f);

    ballBody.transform().SetPosition({2.0f, 1.0f, 20.0f});  // the ball flies on, right and low
    game.Tick();
    // Repeats the two conversions the marker needs: from the world to screen pixels with the game
    // camera, then from pixels to the interface's world with the interface camera.
    const glm::vec3 expected =
        game.gui->uICamera->ScreenToWorldPoint(camera.WorldToScreenPoint(ballBody.transform().position()));
    EXPECT_GT(expected.x, 0.0f);
    EXPECT_LT(expected.y, 0.0f);
    EXPECT_NEAR(marker.position().x, expected.x, 1e-3f);
    EXPECT_NEAR(marker.position().y, expected.y, 1e-3f);
    // The marker keeps z at 0; the ball's depth must not leak into the interface.
    EXPECT_EQ(marker.position().z, 0.0f);

    hud->EnableBall(false);
    ballBody.transform().SetPosition({-2.0f, 3.0f, 10.0f});
    game.Tick();
    // Once hidden, the marker keeps its last place on the right although the ball is now on the
    // left.
    EXPECT_NEAR(marker.position().x, expected.x, 1e-3f);
}

TEST_F(HudTest, TheTrailEffectFollowsTheFingerAndIsWipedWithTheTrail) {
    auto* effect = hud->rectTrailRenderer->GetComponent<KorvEngine::UiTrail>();
    ASSERT_NE(effect, nullptr);
    // One frame for each finger position, so the effect can place a dot for each of the three.
    for (glm::vec2 pixel : {glm::vec2{405, 200}, glm::vec2{420, 400}, glm::vec2{440, 600}}) {
        hud->SetTrailPosition(pixel);
        game.Tick();
    }
    ASSERT_EQ(effect->visibleDots(), 3);
    const glm::vec3 last = hud->listPosition.back();
    // Searches the whole set of dots, since their order need not follow the trail and unused dots
    // are inactive.
    bool dotOnLastPoint = false;
    for (const auto& dot : effect->dots()) {
        const glm::vec3 at = dot->transform().position();
        if (dot->gameObject().activeSelf() && std::abs(at.x - last.x) < 1e-3f && std::abs(at.y - last.y) < 1e-3f) {
            dotOnLastPoint = true;
        }
    }
    EXPECT_TRUE(dotOnLastPoint);
    hud->CleanPosList();  // a mission loads
    EXPECT_EQ(effect->visibleDots(), 0);
}

// ---- The shared button handler ------------------------------------------------------------------

namespace {

// Clicks a button of the given name wired to the HUD's handler, as a finger would.
void ClickHudButton(ScreensScene& game, const std::string& name) {
    // OnClick takes no argument, so the object's name is what tells one button from another. It
    // also finds the button on the canvas below, so no other object should share it.
    KorvEngine::GameObject& object = game.scene.CreateObject(name);
    auto& rect = object.AddComponent<KorvEngine::RectTransform>();
    rect.SetAnchoredPosition({0.0f, -600.0f});
    rect.SetSortOrder(100);  // above the screens
    object.AddComponent<KorvEngine::Image>();
    auto& button = object.AddComponent<KorvEngine::Button>();
    MainUIController* hud = game.hud;
    button.onClick.Subscribe([hud] { hud->OnClick(); });
    auto& ui = game.scene.GetService<KorvEngine::UiInput>();
    const glm::vec2 centre = *game.scene.GetService<KorvEngine::Canvas>().ScreenCentreOf(name);
    // Down and up with the same finger at the same spot make a click through the real input path,
    // so the button has to be reachable there.
    ui.HandleFingerDown({0, centre});
    ui.HandleFingerUp({0, centre, false});
    // Removed after the click so that the button cannot catch later touches.
    game.scene.Destroy(object);
}

}  // namespace

TEST_F(HudTest, TheHudButtonsResetTheScoresOrRestartTheMatch) {
    hud->SetPlayerScore(12);
    hud->SetEnemyScore(3);
    // A name the handler does not act on must leave the scores and the status alone.
    ClickHudButton(game, "Settings");
    EXPECT_EQ(hud->playerScore(), 12);
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Menu);

    ClickHudButton(game, "ResetScore");
    EXPECT_EQ(hud->playerScore(), 0);
    EXPECT_EQ(hud->enemyScore(), 0);
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Menu);

    hud->SetPlayerScore(12);
    ClickHudButton(game, "Revive");
    // Revive clears the score as well as starting the match, so nothing carries over from the old
    // one.
    EXPECT_EQ(hud->playerScore(), 0);
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::StartGame);
}

// ---- The kick trail -----------------------------------------------------------------------------

TEST_F(HudTest, TrailPointsAreCanvasUnitsClampedToTheScreen) {
    // The origin moves to the middle of the 810 × 1440 screen: pixel (202.5, 1080) gives 202.5 -
    // 405 = -202.5 and 1080 - 720 = 360. A point outside is cut to the edge first, so (900, 1500)
    // ends at (405, 720). The z value is 1 throughout.
    const std::vector<std::pair<glm::vec2, glm::vec3>> kCases = {
        {{405, 720}, {0, 0, 1}},       {{0, 0}, {-405, -720, 1}},     {{810, 1440}, {405, 720, 1}},
        {{900, 1500}, {405, 720, 1}},  {{-20, 360}, {-405, -360, 1}}, {{202.5f, 1080}, {-202.5f, 360, 1}},
    };
    for (const auto& [pixel, expected] : kCases) {
        hud->SetTrailPosition(pixel);
        EXPECT_EQ(hud->listPosition.back(), expected);
        EXPECT_EQ(hud->rectTrailRenderer->anchoredPosition(), glm::vec2(expected));
        EXPECT_FLOAT_EQ(hud->rectTrailRenderer->transform().localPosition().z, 1.0f);
    }
    // Points beyond the screen are moved to its edge but still recorded, never dropped.
    EXPECT_EQ(hud->listPosition.size(), kCases.size());
    hud->CleanPosList();
    EXPECT_TRUE(hud->listPosition.empty());
    // An empty trail gives an empty list, not two zero samples, so callers must not index the
    // result unchecked.
    EXPECT_TRUE(hud->GetHeightOfTrail().empty());
}

TEST_F(HudTest, TheTrailBendIsMeasuredAtItsQuarterAndHalfPoints) {
    struct BendCase {
        const char* name;
        std::vector<glm::vec2> pixels;  // screen points; one pixel is one canvas unit here
        glm::vec2 first;
        glm::vec2 second;
    };
    // The x values are the fixed places 1/3 and 2/3 along the kick; y is the sideways bend,
    // positive to the right. Here 120 units to the right give 5 and 240 to the left give -10, a
    // ratio of 24 to 1. A single point has no chord to stand away from and gives zero bends.
    const std::vector<BendCase> kCases = {
        {"straight up", {{405, 200}, {405, 450}, {405, 700}, {405, 950}, {405, 1200}}, {1.0f / 3, 0}, {2.0f / 3, 0}},
        {"quarter point 120 to the right", {{405, 200}, {525, 450}, {405, 700}, {405, 950}, {405, 1200}},
         {1.0f / 3, 5}, {2.0f / 3, 0}},
        {"balanced sides bow left", {{405, 200}, {165, 533}, {165, 866}, {405, 1200}}, {1.0f / 3, -10},
         {2.0f / 3, -10}},
        {"one point", {{300, 300}}, {1.0f / 3, 0}, {2.0f / 3, 0}},
    };
    for (const BendCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The HUD is shared by the cases, so points of the previous trail would otherwise shift
        // the quarter and half samples.
        hud->CleanPosList();
        for (glm::vec2 pixel : c.pixels) hud->SetTrailPosition(pixel);
        const std::vector<glm::vec2> bend = hud->GetHeightOfTrail();
        ASSERT_EQ(bend.size(), 2u);
        EXPECT_FLOAT_EQ(bend[0].x, c.first.x);
        EXPECT_NEAR(bend[0].y, c.first.y, 1e-4f);
        EXPECT_FLOAT_EQ(bend[1].x, c.second.x);
        EXPECT_NEAR(bend[1].y, c.second.y, 1e-4f);
    }
}

// A trail drawn on the HUD bends the kick's route: the bend samples push the route's two inner
// points sideways, a straight trail keeps it on the line from the ball to the target.
TEST_F(HudTest, TheTrailsBowDecidesWhichWayTheRouteBends) {
    struct Case {
        const char* name;
        float quarterOffset;  // pixels the trail's quarter and half points stand right of its chord
        int sideOfChord;      // +1 the route bends right, -1 left, 0 it stays on the chord
    };
    const std::vector<Case> kCases = {{"straight", 0.0f, 0}, {"bowed right", 150.0f, 1}, {"bowed left", -150.0f, -1}};
    const glm::vec3 ballAtFoot{0.0f, 0.2f, 120.0f};
    const glm::vec3 target{1.5f, 1.2f, 139.9f};
    KorvProject::KorvRoute& route = game.scene.CreateObject("KorvRoute").AddComponent<KorvProject::KorvRoute>();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        hud->CleanPosList();
        for (float y : {200.0f, 400.0f, 600.0f, 800.0f, 1000.0f, 1200.0f}) {
            // The first and last points stay at x = 405, so the chord is vertical and the offset
            // of the inner points is their distance from it.
            const bool inner = y > 200.0f && y < 1200.0f;
            hud->SetTrailPosition({405.0f + (inner ? c.quarterOffset : 0.0f), y});
        }
        route.SetOption(KorvProject::KorvRoute::KickPoints(ballAtFoot, target, hud->GetHeightOfTrail()));
        ASSERT_TRUE(route.isValid());
        // However strongly it bends, the route must begin at the ball and end at the target; the
        // trail shapes just the part between.
        EXPECT_LT(glm::distance(route.GetPositionOnRoute(0.0f), ballAtFoot), 1e-5f);
        EXPECT_LT(glm::distance(route.GetPositionOnRoute(1.0f), target), 1e-5f);
        const glm::vec3 chord = target - ballAtFoot;
        const glm::vec3 middle = route.GetPositionOnRoute(0.5f) - ballAtFoot;
        // The signed distance from the chord on the ground plane: the cross product of the two x-z
        // vectors over the chord's length. For a chord straight along +z, a middle point with x =
        // 2 gives +2, so positive means right.
        const float right = (middle.x * chord.z - middle.z * chord.x) / glm::length(glm::vec2(chord.x, chord.z));
        if (c.sideOfChord == 0) {
            EXPECT_NEAR(right, 0.0f, 1e-4f);
        } else {
            // Multiplying by the side turns a left bend positive, so one comparison demands more
            // than one unit of bend in the expected direction.
            EXPECT_GT(right * static_cast<float>(c.sideOfChord), 1.0f);
        }
    }
}

TEST(HudTrailTest, IsLeftTellsWhichSideOfTheDirectedLineAPointIs) {
    EXPECT_TRUE(MainUIController::isLeft({0, 0}, {0, 10}, {-1, 5}));
    EXPECT_FALSE(MainUIController::isLeft({0, 0}, {0, 10}, {1, 5}));
    EXPECT_FALSE(MainUIController::isLeft({0, 0}, {0, 10}, {0, 5}));  // on the line
    EXPECT_TRUE(MainUIController::isLeft({0, 10}, {0, 0}, {1, 5}));   // the direction counts
}

namespace {

// What the back key does, by status, the status the current one was opened from, and the blocker.
struct BackKeyCase {
    GameStatus status;
    GameStatus openedFrom;
    bool blockerUp;
    MainUIController::BackKeyPlan plan;
};

class BackKeyPlanTest : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKeyPlanTest, PlansByStatusOpenerAndBlocker) {
    const BackKeyCase& c = GetParam();
    // The plan is a static function of these three values, so the table needs no scene; the tests
    // below check that the plan is carried out.
    EXPECT_EQ(MainUIController::PlanBackKey(c.status, c.openedFrom, c.blockerUp), c.plan);
}

using Plan = MainUIController::BackKeyPlan;
// The blocker wins over the status in each of its rows. Setting has two rows without it because
// there the opener decides: from the pause it belongs to the match, from the menu to the menu.
INSTANTIATE_TEST_SUITE_P(
    Table, BackKeyPlanTest,
    ::testing::Values(BackKeyCase{GameStatus::Menu, GameStatus::None, false, Plan::AskQuitFromMenu},
                      BackKeyCase{GameStatus::Run, GameStatus::LoadMission, false, Plan::PauseAndAsk},
                      BackKeyCase{GameStatus::Pause, GameStatus::Run, false, Plan::PauseAndAsk},
                      BackKeyCase{GameStatus::Setting, GameStatus::Pause, false, Plan::PauseAndAsk},
                      // Settings opened from the menu act as the menu, whatever match was left before.
                      BackKeyCase{GameStatus::Setting, GameStatus::Menu, false, Plan::AskQuitFromMenu},
                      // An advert or a confirmation is running: the key does nothing.
                      BackKeyCase{GameStatus::Run, GameStatus::LoadMission, true, Plan::Ignore},
                      BackKeyCase{GameStatus::Menu, GameStatus::None, true, Plan::Ignore},
                      BackKeyCase{GameStatus::BoostShop, GameStatus::Menu, true, Plan::Ignore}));

TEST(BackKeyTest, PausesARunningMatchButNotBehindTheBlocker) {
    KorvTest::ScreensScene game;
    game.Tick();
    game.game->SetStatus(GameStatus::Run);
    game.Tick();
    // Raised by hand here, in place of an advert that would hold it up.
    game.gui->BlockTouchUi->SetActive(true);
    game.hud->OnBackKey();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Run);
    game.gui->BlockTouchUi->SetActive(false);
    game.hud->OnBackKey();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Pause);
}

TEST(BackKeyTest, ASecondPressWhilePausedStillResumesTheRunningMatch) {
    KorvTest::ScreensScene game;
    game.Tick();
    game.game->SetStatus(GameStatus::Run);
    game.Tick();
    game.hud->OnBackKey();
    game.Tick();
    // The second press comes while the match is already paused. If it recorded Pause as the status
    // to return to, Resume would no longer lead back to Run.
    game.hud->OnBackKey();
    game.Tick();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Pause);
    // The repeated press must not stack a second pause screen on the first.
    EXPECT_EQ(game.Count<KorvProject::PauseController>(), 1u);
    game.game->Resume();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Run);
}

TEST(BackKeyTest, SettingsOpenedFromTheMenuGoBackToTheMenuNotToALeftMatch) {
    KorvTest::ScreensScene game;
    game.Tick();
    // Run, Pause and then Menu leave an abandoned match behind, whose remembered status must not
    // decide where the answer leads.
    game.game->SetStatus(GameStatus::Run);
    game.game->SetStatus(GameStatus::Pause);
    game.game->SetStatus(GameStatus::Menu);
    game.game->SetStatus(GameStatus::Setting);
    game.Tick();
    game.hud->OnBackKey();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Setting) << "the question comes first";
    // Answering No from settings opened in the menu closes them and goes to the menu, not to the
    // old Run.
    NoticeViewController::instance()->CancelClick();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Menu);
}

// Where the back key is pressed, the answer to its "Quit game" question, and what follows.
struct QuitCase {
    const char* name;
    // Runs before the key press and brings the game to the place the case is about.
    std::function<void(KorvTest::GameSceneFixture&)> reach;  // from the started menu
    bool yes;
    GameStatus statusAfterKey;
    GameStatus statusAfterAnswer;
    bool quits;
    int shieldsOwnedChange;  // owned after the answer minus owned at the start (one may be armed)
};

// Names a case in the test's listing.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

// Using the boost in the shop moves one shield from owned to armed, and the replay then starts a
// match with it. This is why cases that pass through here can end with one shield fewer.
void ArmAShieldAndRun(KorvTest::GameSceneFixture& game) {
    game.gm().SetStatus(GameStatus::BoostShop);
    game.gm().UseBoot(ItemType::Shield);
    game.gm().PlayerReplay();
    // A fatal assertion in a helper returns from the helper alone; the calling test carries on and
    // fails at its own checks.
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
}
void StayInTheMenu(KorvTest::GameSceneFixture&) {}
void OpenTheSettingsFromTheMenu(KorvTest::GameSceneFixture& game) {
    ArmAShieldAndRun(game);
    game.gm().SetStatus(GameStatus::Pause);
    game.gm().SetStatus(GameStatus::Menu);  // a match left before: its Run is remembered
    game.gm().SetStatus(GameStatus::Setting);
    game.Tick();
}
// The match is still alive behind these settings, unlike in the helper above, so a No has
// something to resume.
void OpenTheSettingsFromThePause(KorvTest::GameSceneFixture& game) {
    ArmAShieldAndRun(game);
    game.gm().SetStatus(GameStatus::Pause);
    game.gm().SetStatus(GameStatus::Setting);
    game.Tick();
}

class QuitQuestionTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitQuestionTest, TheBackKeyAsksAndTheAnswerDecides) {
    const QuitCase& c = GetParam();
    KorvTest::GameSceneFixture game;
    game.Tick();
    // Counted before the case's steps run, so a shield armed on the way shows up as -1 in the
    // table.
    const int shieldsBefore = game.gm().GetAmountInvenBoot(ItemType::Shield);
    ASSERT_GE(shieldsBefore, 1) << "a first launch owns some of each boost";
    c.reach(game);
    // Drops the records made on the way, so the first notice found below was raised by the key.
    game.ClearTrace();

    game.hud().OnBackKey();
    game.Tick();
    EXPECT_EQ(game.status(), c.statusAfterKey);
    NoticeViewController& notice = *NoticeViewController::instance();
    ASSERT_TRUE(notice.IsShowing());
    const auto noticeRecord = std::find_if(game.trace().begin(), game.trace().end(),
                                           [](const KorvEngine::TraceRecord& r) { return r.kind == "notice"; });
    // Checked fatally, since the iterator is dereferenced right after.
    ASSERT_NE(noticeRecord, game.trace().end());
    EXPECT_EQ(*noticeRecord->Find("type")->text(), "Question");
    EXPECT_EQ(*noticeRecord->Find("title")->text(), "Quit game");
    EXPECT_EQ(*noticeRecord->Find("caption")->text(), "Do you want to quit game?");
    EXPECT_EQ(game.scene().FindObjectsOfType<PauseController>(true).size(),
              c.statusAfterKey == GameStatus::Pause ? 1u : 0u);

    if (c.yes) {
        notice.ApplyClick();
    } else {
        notice.CancelClick();
    }
    game.Tick();
    EXPECT_FALSE(notice.IsShowing());
    EXPECT_EQ(game.status(), c.statusAfterAnswer);
    // Quitting is a request noted by the device, so the scene keeps running and its status can
    // still be checked.
    EXPECT_EQ(game.engine().device().QuitRequested(), c.quits);
    EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::Shield), shieldsBefore + c.shieldsOwnedChange);
    if (c.statusAfterAnswer == GameStatus::Run) {
        EXPECT_FALSE(game.gm().IsStopped()) << "the match goes on";
        // One armed shield counts as 3 here: the active amount is in charges, while the owned
        // amount is in items.
        EXPECT_EQ(game.gm().GetAmountActiveBoot(ItemType::Shield), 3) << "still armed";
    }
}

// Yes quits from the menu and from settings opened there, but in a match it leads to the menu and
// gives the shield back, so the change is 0. The settings-from-menu rows keep -1 because that
// match was left by a plain status change, which returns nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, QuitQuestionTest,
    ::testing::Values(
        QuitCase{"MenuYesQuits", StayInTheMenu, true, GameStatus::Menu, GameStatus::Menu, true, 0},
        QuitCase{"MenuNoStays", StayInTheMenu, false, GameStatus::Menu, GameStatus::Menu, false, 0},
        QuitCase{"SettingsFromMenuNoBackToMenu", OpenTheSettingsFromTheMenu, false, GameStatus::Setting,
                 GameStatus::Menu, false, -1},
        QuitCase{"SettingsFromMenuYesQuits", OpenTheSettingsFromTheMenu, true, GameStatus::Setting, GameStatus::Setting,
                 true, -1},
        QuitCase{"MatchNoResumes", ArmAShieldAndRun, false, GameStatus::Pause, GameStatus::Run, false, -1},
        QuitCase{"MatchYesToMenuGivesTheShieldBack", ArmAShieldAndRun, true, GameStatus::Pause, GameStatus::Menu, false,
                 0},
        QuitCase{"SettingsFromPauseNoResumes", OpenTheSettingsFromThePause, false, GameStatus::Pause, GameStatus::Run,
                 false, -1}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// The question is not asked behind the touch blocker (an advert on screen).
TEST(QuitQuestionBlockerTest, NoQuestionBehindTheTouchBlocker) {
    KorvTest::GameSceneFixture game;
    game.Tick();
    // Stands in for an advert on screen, here with the full game fixture.
    GuiManager::instance()->BlockTouchUi->SetActive(true);
    game.ClearTrace();
    game.hud().OnBackKey();
    game.Tick();
    EXPECT_FALSE(NoticeViewController::instance()->IsShowing());
    // A question that was raised and closed again within the tick would pass the check above but
    // would leave a record here.
    EXPECT_TRUE(game.Values("notice").empty());
}

}  // namespace
