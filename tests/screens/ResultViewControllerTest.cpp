#include "screens/ResultViewController.h"

#include "ScreensScene.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KorvProject;

namespace {

// The game scene at the end of a match with these events, points and final score.
struct ResultScene : KorvTest::ScreensScene {
    ResultScene() { Tick(); }

    ResultViewController& Show() {
        game->SetStatus(GameStatus::Result);
        ResultViewController* view = Find<ResultViewController>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static std::string Text(const KorvEngine::Ref<KorvEngine::Label>& label) { return label->text(); }
};

struct BreakDownCase {
    const char* name;
    std::map<EnemyDetectScore, int> events;
    std::vector<ItemType> armed;
    const char* score;
    const char* goalPoints;
    const char* good;
    const char* goodPoints;
    const char* perfect;
    const char* perfectPoints;
};

TEST(ResultViewControllerTest, TheBreakDownCountsEachCategoryAndItsBoostDoublesItsPoints) {
    const std::map<EnemyDetectScore, int> points = {{EnemyDetectScore::GoalGood, 10},
                                                    {EnemyDetectScore::GoalPerfect, 20},
                                                    {EnemyDetectScore::Good, 5},
                                                    {EnemyDetectScore::Perfect, 15}};
    const std::vector<BreakDownCase> cases = {
        {"fire ball doubles the goals",
         {{EnemyDetectScore::GoalGood, 2}, {EnemyDetectScore::GoalPerfect, 1}},
         {ItemType::FireBall},
         "3 - 0", "80", "Pass X 0", "0", "Near miss X 0", "0"},
        {"no events", {}, {}, "0 - 0", "0", "Pass X 0", "0", "Near miss X 0", "0"},
        {"extra score doubles passes and near misses",
         {{EnemyDetectScore::GoalGood, 1}, {EnemyDetectScore::Good, 3}, {EnemyDetectScore::Perfect, 2}},
         {ItemType::ExtraScore},
         "1 - 0", "10", "Pass X 3", "30", "Near miss X 2", "60"},
    };
    for (const BreakDownCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResultScene game;
        for (ItemType boost : c.armed) {
            game.player->AddBoot(boost, 1);
            game.player->UseBoot(boost);
        }
        game.game->dicScore = c.events;
        game.game->dicScoreDefine = points;
        ResultViewController& view = game.Show();
        EXPECT_EQ(ResultScene::Text(view.lbScore), c.score);
        EXPECT_EQ(ResultScene::Text(view.lbGoal), "goal");
        EXPECT_EQ(ResultScene::Text(view.lbGoalPoint), c.goalPoints);
        EXPECT_EQ(ResultScene::Text(view.lbGood), c.good);
        EXPECT_EQ(ResultScene::Text(view.lbGoodPoint), c.goodPoints);
        EXPECT_EQ(ResultScene::Text(view.lbPerfect), c.perfect);
        EXPECT_EQ(ResultScene::Text(view.lbPerfectPoint), c.perfectPoints);
    }
}

TEST(ResultViewControllerTest, AKindMissingFromThePointsTableCountsNothing) {
    ResultScene game;
    game.game->dicScore = {{EnemyDetectScore::Good, 4}};
    game.game->dicScoreDefine = {};
    ResultViewController& view = game.Show();
    EXPECT_EQ(ResultScene::Text(view.lbGood), "Pass X 0");
    EXPECT_EQ(ResultScene::Text(view.lbGoodPoint), "0");
}

TEST(ResultViewControllerTest, TheCountUpEndsOnTheFinalScoreWithTheBestScoresAndTheDoubleMarker) {
    ResultScene game;
    game.game->currentScore = 85;
    game.game->userData.bestScore = 120;
    ResultViewController::bestScoreOld = 120;
    ResultViewController& view = game.Show();
    EXPECT_FALSE(view.goX2->activeSelf());  // no double score at the end of this match
    game.RunFor(view.countUpSeconds + 0.2f);
    EXPECT_FLOAT_EQ(view.curScore, 85.0f);
    EXPECT_EQ(ResultScene::Text(view.lbFinalScore), "85");
    EXPECT_EQ(ResultScene::Text(view.lbBestScore), "120");
    EXPECT_EQ(ResultScene::Text(view.lbBestScoreNew), "120");
}

// The count-up, frame by frame: from below zero it climbs without ever going down or past the
// final score, the final score's text never shows a number below 0 nor other than the
// count-up's value, and it ends on the final score within its time.
TEST(ResultViewControllerTest, TheCountUpClimbsFromBelowZeroToTheFinalScoreAndStops) {
    for (int finalScore : {0, 7, 85, 1400}) {
        SCOPED_TRACE(finalScore);
        ResultScene game;
        game.game->currentScore = finalScore;
        ResultViewController& view = game.Show();
        EXPECT_FLOAT_EQ(view.curScore, ResultViewController::kCountUpStart);
        float before = view.curScore;
        const int frames = static_cast<int>(view.countUpSeconds / KorvTest::ScreensScene::kFrame) + 2;
        for (int frame = 0; frame < frames; ++frame) {
            game.Tick();
            EXPECT_GE(view.curScore, before);
            EXPECT_LE(view.curScore, static_cast<float>(finalScore));
            const int shown = std::stoi(ResultScene::Text(view.lbFinalScore));
            EXPECT_EQ(shown, std::max(0, static_cast<int>(view.curScore)));
            before = view.curScore;
        }
        EXPECT_FLOAT_EQ(view.curScore, static_cast<float>(finalScore));
        EXPECT_EQ(ResultScene::Text(view.lbFinalScore), std::to_string(finalScore));
        game.RunFor(1.0f);  // it stays there
        EXPECT_FLOAT_EQ(view.curScore, static_cast<float>(finalScore));
    }
}

// Half way through the count-up the cup icons follow the value counted so far, not the final
// score: a score that ends in the silver cup passes the lower cups on its way.
TEST(ResultViewControllerTest, TheCupIconsFollowTheCountUp) {
    ResultScene game;
    game.game->currentScore = 900;
    ResultViewController& view = game.Show();
    std::vector<std::string> icons;
    for (int frame = 0; frame < 200; ++frame) {
        game.Tick();
        const std::string icon = view.spIconCup->sprite();
        if (icons.empty() || icons.back() != icon) icons.push_back(icon);
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"TrophyNone", "TrophySteel", "TrophyBronze", "TrophySilver"}));
}

// The cup table: no cup yet from 0, steel from 150, bronze from 400, silver from 800, gold from 1400.
struct CupCase {
    int score;
    const char* icon;
    const char* next;
    float fill;
};

TEST(ResultViewControllerTest, TheCupIconsShowTheCupReachedAndFillTheNextOne) {
    const std::vector<CupCase> cases = {
        {85, "TrophyNone", "TrophySteel", 85.0f / 150.0f},
        {150, "TrophySteel", "TrophyBronze", 0.0f},
        {600, "TrophyBronze", "TrophySilver", 0.5f},
        {2000, "TrophyGold", "TrophyGold", 1.0f},
    };
    ResultScene game;
    ResultViewController& view = game.Show();
    for (const CupCase& c : cases) {
        SCOPED_TRACE(c.score);
        view.ShowEffCup(c.score);
        EXPECT_EQ(view.spIconCup->sprite(), c.icon);
        EXPECT_EQ(view.spIconCup->gameObject().transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(view.spIconCupNew->sprite(), c.next);
        EXPECT_NEAR(view.spIconCupNew->fillAmount(), c.fill, 1e-5f);
    }
}

TEST(ResultViewControllerTest, AScoreBelowEveryCupHidesTheCupButStillFillsTheNextOne) {
    ResultScene game;
    ResultViewController& view = game.Show();
    view.ShowEffCup(-5);
    EXPECT_EQ(view.spIconCup->gameObject().transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(view.spIconCupNew->sprite(), "TrophySteel");
    // From −10 (no cup) half way to the first row at 0.
    EXPECT_NEAR(view.spIconCupNew->fillAmount(), 0.5f, 1e-5f);
}

// The new best's tweens are the ones with a group number.
int PlayingNewBestTweens(KorvEngine::GameObject& root) {
    int playing = 0;
    for (const KorvEngine::UiTween* tween : KorvEngine::UiTween::FindAll(root)) {
        if (tween->tweenGroup() != 0 && tween->enabled()) ++playing;
    }
    return playing;
}

TEST(ResultViewControllerTest, TheNewBestEffectPlaysOnceWhenTheCountUpReachesTheFinalScore) {
    ResultScene game;
    game.game->currentScore = 300;
    game.game->userData.bestScore = 300;
    ResultViewController::bestScoreOld = 200;
    ResultViewController& view = game.Show();
    view.curScore = 299.9f;  // truncates to 299: not there yet
    view.UpdateUI();
    EXPECT_EQ(PlayingNewBestTweens(*view.goUI), 0);
    EXPECT_EQ(ResultViewController::bestScoreOld, 200);
    view.curScore = 301.0f;  // past the final score: nothing
    view.UpdateUI();
    EXPECT_EQ(PlayingNewBestTweens(*view.goUI), 0);
    view.curScore = 300.0f;
    view.UpdateUI();
    EXPECT_GT(PlayingNewBestTweens(*view.goUI), 0);
    EXPECT_EQ(ResultViewController::bestScoreOld, 300);
}

// Leaving before the count-up ends must not leave the old best behind: the next result would
// show this match's best as the previous one was and call it new again.
TEST(ResultViewControllerTest, LeavingBeforeTheCountUpEndsStillTakesTheNewBestAsThePreviousOne) {
    ResultScene game;
    game.game->currentScore = 300;
    game.game->userData.bestScore = 300;
    ResultViewController::bestScoreOld = 200;
    game.Show();
    game.Tick(3);
    game.scene.Find("ButtonMenu")->GetComponent<KorvEngine::Button>()->OnUiClick();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Menu);
    EXPECT_EQ(ResultViewController::bestScoreOld, 300);
}

struct ButtonCase {
    const char* button;
    GameStatus status;
};

TEST(ResultViewControllerTest, NewGoesToTheBoostShopAndMenuToTheMenu) {
    for (const ButtonCase& c : {ButtonCase{"ButtonNew", GameStatus::BoostShop}, ButtonCase{"ButtonMenu", GameStatus::Menu}}) {
        SCOPED_TRACE(c.button);
        ResultScene game;
        game.Show();
        game.scene.Find(c.button)->GetComponent<KorvEngine::Button>()->OnUiClick();
        EXPECT_EQ(game.game->GetCurrentStatus(), c.status);
        game.Tick();
        EXPECT_EQ(game.Count<ResultViewController>(), 0u);
    }
}

// A pause taken on the result screen, with the settings opened from it: the back button of the
// settings returns to the pause, and resuming comes back to the same result screen as it was,
// not one filled again from the match's figures.
TEST(ResultViewControllerTest, APauseAndItsSettingsTakenOnTheResultComeBackToTheSameResult) {
    ResultScene game;
    game.game->currentScore = 85;
    game.game->dicScore = {{EnemyDetectScore::Good, 2}};
    game.game->dicScoreDefine = {{EnemyDetectScore::Good, 5}};
    const KorvEngine::Ref<ResultViewController> view = &game.Show();
    game.RunFor(view->countUpSeconds + 0.2f);
    const auto click = [&game](const char* name) {
        KorvEngine::GameObject* button = game.scene.Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<KorvEngine::Button>()->OnUiClick();
        game.Tick();
    };

    game.game->SetStatus(GameStatus::Pause);  // the back key on the result screen
    game.Tick();
    game.game->dicScore = {{EnemyDetectScore::Good, 9}};  // figures that must not reach the screen
    game.game->currentScore = 1;
    click("ButtonSetting");
    ASSERT_EQ(game.game->GetCurrentStatus(), GameStatus::Setting);
    click("ButtonExit");
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Pause);
    ASSERT_TRUE(view) << "the result stays under the pause and its settings";
    click("ButtonResume");
    game.Tick();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Result);
    ASSERT_TRUE(view);
    EXPECT_EQ(game.Count<ResultViewController>(), 1u);
    EXPECT_TRUE(view->gameObject().activeInHierarchy());
    EXPECT_EQ(ResultScene::Text(view->lbGood), "Pass X 2");
    EXPECT_EQ(ResultScene::Text(view->lbFinalScore), "85");
}

struct DateCase {
    std::tm local;
    const char* text;
};

TEST(ResultViewControllerTest, TheDateIsTheFullDateAndTheShortTime) {
    std::tm morning{};
    morning.tm_year = 126, morning.tm_mon = 11, morning.tm_mday = 26, morning.tm_wday = 6, morning.tm_hour = 8,
    morning.tm_min = 5;
    std::tm midnight{};
    midnight.tm_year = 125, midnight.tm_mon = 0, midnight.tm_mday = 1, midnight.tm_wday = 3, midnight.tm_hour = 0;
    std::tm afternoon = morning;
    afternoon.tm_hour = 12, afternoon.tm_min = 30;
    const std::vector<DateCase> cases = {{morning, "Saturday, December 26, 2026 8:05 AM"},
                                         {midnight, "Wednesday, January 1, 2025 12:00 AM"},
                                         {afternoon, "Saturday, December 26, 2026 12:30 PM"}};
    for (const DateCase& c : cases) EXPECT_EQ(ResultViewController::FormatDate(c.local), c.text);
}

// The leaderboard, achievements and rate buttons log their click and leave the rest to the
// game hub: its cues, each once (the rating has none), and its notice.
TEST(ResultViewControllerTest, TheSocialButtonsGoThroughTheGameHub) {
    struct Case {
        const char* button;
        std::vector<std::string> events;
        const char* caption;
    };
    const Case cases[] = {
        {"ButtonScore", {"ButtonScore"}, "Failed to connect to Google."},
        {"ButtonAchi", {"ButtonSettingScoreTable", "ButtonScore"}, "Failed to connect to Google."},
        {"ButtonRate", {}, "Please rate and review to help us make a better game for you."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ResultScene game;
        game.Show();
        game.Tick();
        std::vector<std::string> events;
        std::vector<std::string> captions;
        game.scene.GetService<KorvEngine::Trace>().onRecord.Subscribe([&](const KorvEngine::TraceRecord& record) {
            if (record.kind == "event") events.push_back(*record.Find("value")->text());
            if (record.kind == "notice") captions.push_back(*record.Find("caption")->text());
        });
        KorvEngine::LogCapture log;
        game.scene.Find(c.button)->GetComponent<KorvEngine::Button>()->OnUiClick();
        EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Info, std::string(c.button).substr(6) + "Click"), 1);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(captions, std::vector<std::string>{c.caption});
        EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Result);
    }
}

}  // namespace
