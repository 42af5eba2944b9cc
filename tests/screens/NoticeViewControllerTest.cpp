/*
 * Exercises the notice dialog inside the full game scene, from a ShowMe request to the button
 * click that ends it. A request picks a button set, fills in the texts and holds the actions that
 * the buttons run. A click raises a cue on the game manager, runs its action if it has one, and
 * closes the dialog. The tests reach the buttons by object name, and watch the texts, the game
 * status and the trace records for the outcome.
 */
#include "screens/NoticeViewController.h"

#include "ScreensScene.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvProject;
using KorvTest::ScreensScene;

namespace {

// The game scene with its notice dialog, started, in the menu.
struct NoticeScene : ScreensScene {
    // The dialog is looked up after the first frame, because nothing in the scene has started
    // before it.
    NoticeScene() {
        Tick();
        notice = NoticeViewController::instance();
    }

    // Clicks the active button of that name under the dialog, as a tap on it does.
    void Click(const std::string& name) {
        KorvEngine::GameObject* button = scene.Find(name);
        // A failed ASSERT returns from Click alone, not from the calling test, so the checks after
        // a missing button still run.
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<KorvEngine::Button>()->OnUiClick();
    }
    // Relies on the scene's Find passing over inactive objects: the button sets that are not shown
    // still exist, and count as inactive because Find returns null for them.
    bool Active(const std::string& name) const { return scene.Find(name) != nullptr; }

    NoticeViewController* notice = nullptr;
};

struct ButtonSetCase {
    KorvMessageType type;
    const char* shownSet;
    std::vector<const char*> buttons;
};

TEST(NoticeViewControllerTest, EachMessageKindShowsOnlyItsButtonSet) {
    const std::vector<ButtonSetCase> cases = {
        {KorvMessageType::Information, "Information", {"ButtonOk", "ButtonBack"}},
        {KorvMessageType::Question, "Question", {"ButtonApply", "ButtonCancel"}},
        {KorvMessageType::OKBtnOnly, "OKBtnOnly", {"ButtonOk"}},
    };
    NoticeScene game;
    ASSERT_NE(game.notice, nullptr);
    EXPECT_FALSE(game.notice->IsShowing());
    for (const ButtonSetCase& c : cases) {
        SCOPED_TRACE(c.shownSet);
        game.notice->ShowMe(c.type, "Title", "Caption", nullptr, nullptr);
        EXPECT_TRUE(game.notice->IsShowing());
        // All three sets are checked for each kind, since the dialog is not closed between the
        // cases: a set left on from the case before would show up here.
        for (const char* set : {"Information", "Question", "OKBtnOnly"}) {
            EXPECT_EQ(game.Active(set), std::string(set) == c.shownSet) << set;
        }
        for (const char* button : c.buttons) EXPECT_TRUE(game.Active(button)) << button;
    }
}

TEST(NoticeViewControllerTest, ButtonsRunTheirActionsAndClose) {
    NoticeScene game;
    int yes = 0;
    int no = 0;
    // Asked twice, because each click closes the dialog and the next one needs it open again.
    const auto ask = [&] {
        game.notice->ShowMe(KorvMessageType::Question, "Quit game", "Do you want to quit game?", [&] { ++yes; },
                            [&] { ++no; });
    };
    ask();
    game.Click("ButtonCancel");
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(game.notice->IsShowing());
    ask();
    game.Click("ButtonApply");
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(game.notice->IsShowing());
    // Back on an information notice closes it without running either action, so both counters stay
    // at 1 from the two questions before.
    game.notice->ShowMe(KorvMessageType::Information, "Info", "Caption", [&] { ++yes; }, [&] { ++no; });
    game.Click("ButtonBack");
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(game.notice->IsShowing());
}

// Each button plays its click before its action: Yes and Ok the moving-on cue, No and Back the
// closing one.
TEST(NoticeViewControllerTest, EachButtonRaisesItsClickCueBeforeItsAction) {
    struct Case {
        KorvMessageType type;
        const char* button;
        AllStatus cue;
    };
    const std::vector<Case> cases = {
        {KorvMessageType::Question, "ButtonApply", AllStatus::ButtonResume},
        {KorvMessageType::Question, "ButtonCancel", AllStatus::ButtonSettingBack},
        {KorvMessageType::Information, "ButtonOk", AllStatus::ButtonResume},
        {KorvMessageType::Information, "ButtonBack", AllStatus::ButtonSettingBack},
        {KorvMessageType::OKBtnOnly, "ButtonOk", AllStatus::ButtonResume},
    };
    NoticeScene game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared for each case, so the cue found after the click must come from that click.
        game.game->currentAllSatus = AllStatus::None;
        AllStatus heardByTheAction = AllStatus::None;
        // Takes down the cue as it stands when the action runs. If the action ran before the cue
        // was raised, or did not run at all, this would stay None and the check below would fail.
        const auto action = [&] { heardByTheAction = game.game->currentAllSatus; };
        game.notice->ShowMe(c.type, "Title", "Caption", action, action);
        game.Click(c.button);
        EXPECT_EQ(game.game->currentAllSatus, c.cue);
        // Back runs no action, so there is nothing heard to compare for it.
        if (std::string(c.button) != "ButtonBack") {
            EXPECT_EQ(heardByTheAction, c.cue) << "the click comes first";
        }
    }
}

// A notice without a title (the rating question, its thanks) shows no empty title bar.
// Without a title the bar goes and the message moves up into its room; with one both are back.
TEST(NoticeViewControllerTest, TheTitleBarShowsOnlyWithATitle) {
    NoticeScene game;
    const KorvEngine::RectTransform& caption = *game.notice->txtCaption->gameObject().GetComponent<KorvEngine::RectTransform>();
    // Makes sure the two places differ, with the untitled one higher; if they were equal, the
    // position check below would pass even when the message never moved.
    ASSERT_GT(game.notice->captionPlaceUntitled.y, game.notice->captionPlace.y);
    // Going from no title to a title and back covers both directions, so a bar or caption that
    // changes only once is caught.
    for (const char* title : {"", "Notice", ""}) {
        SCOPED_TRACE(title);
        const bool titled = std::string(title) != "";
        game.notice->ShowMe(KorvMessageType::OKBtnOnly, title, "Thank you.", nullptr, nullptr);
        EXPECT_EQ(game.Active("TitleBar"), titled);
        EXPECT_EQ(caption.anchoredPosition(), titled ? game.notice->captionPlace : game.notice->captionPlaceUntitled);
    }
}

TEST(NoticeViewControllerTest, CancelWithoutANoActionJustCloses) {
    NoticeScene game;
    // Null actions are allowed: the click has to skip the missing one and still close the dialog.
    game.notice->ShowMe(KorvMessageType::Question, "Confirm", "Sure?", nullptr, nullptr);
    game.Click("ButtonCancel");
    EXPECT_FALSE(game.notice->IsShowing());
}

TEST(NoticeViewControllerTest, AYesThatOpensANewNoticeLeavesTheNewOneShowing) {
    NoticeScene game;
    int thanked = 0;
    // The Yes action calls ShowMe while the click on the first notice is still being handled. A
    // dialog that closed itself after running the action would take the new notice down with it,
    // so the closing has to come first.
    game.notice->ShowMe(
        KorvMessageType::Question, "Rate us", "Do you like the game?",
        [&] { game.notice->ShowMe(KorvMessageType::OKBtnOnly, "Rate us", "Thank you.", [&] { ++thanked; }, nullptr); },
        nullptr);
    game.Click("ButtonApply");
    EXPECT_TRUE(game.notice->IsShowing());
    EXPECT_TRUE(game.Active("OKBtnOnly"));
    EXPECT_EQ(game.notice->txtCaption->text(), "Thank you.");
    game.Click("ButtonOk");
    EXPECT_EQ(thanked, 1);
    EXPECT_FALSE(game.notice->IsShowing());
}

TEST(NoticeViewControllerTest, ANewRequestReplacesTheShownOneAndItsActions) {
    NoticeScene game;
    int first = 0;
    int second = 0;
    // This longer form takes a second title line before the caption. The shorter form used next
    // has none and must empty that line, or "Two" would stay above the new message.
    game.notice->ShowMe(KorvMessageType::Question, "One", "Two", "First", [&] { ++first; }, [&] { ++first; });
    EXPECT_EQ(game.notice->txtTitle2->text(), "Two");
    game.notice->ShowMe(KorvMessageType::Question, "Again", "Second", [&] { ++second; }, nullptr);
    EXPECT_EQ(game.notice->txtTitle1->text(), "Again");
    EXPECT_EQ(game.notice->txtTitle2->text(), "");
    EXPECT_EQ(game.notice->txtCaption->text(), "Second");
    game.Click("ButtonApply");
    // The replaced request's actions are dropped without being run, neither when the new request
    // arrives nor on the click.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(NoticeViewControllerTest, GoingToTheMenuClosesTheDialog) {
    NoticeScene game;
    // Leaves the menu first, so that the last step is a real change into it. The change to
    // StartGame in between shows that the dialog does not close on just any status.
    game.game->SetStatus(GameStatus::BoostShop);
    game.notice->ShowMe(KorvMessageType::Question, "Quit game", "Do you want to quit game?", nullptr, nullptr);
    game.game->SetStatus(GameStatus::StartGame);
    EXPECT_TRUE(game.notice->IsShowing());
    game.game->SetStatus(GameStatus::Menu);
    EXPECT_FALSE(game.notice->IsShowing());
}

TEST(NoticeViewControllerTest, ShowingRecordsTheKindTitleAndCaption) {
    NoticeScene game;
    std::vector<KorvEngine::TraceRecord> notices;
    // Other kinds of record can pass through the same trace, so only the notices are kept.
    game.scene.GetService<KorvEngine::Trace>().onRecord.Subscribe([&](const KorvEngine::TraceRecord& record) {
        if (record.kind == "notice") notices.push_back(record);
    });
    game.notice->ShowMe(KorvMessageType::Question, "Quit game", "Do you want to quit game?", nullptr, nullptr);
    // Fatal on purpose, as the lines below index the first record.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(*notices[0].Find("type"), KorvEngine::TraceValue("Question"));
    EXPECT_EQ(*notices[0].Find("title"), KorvEngine::TraceValue("Quit game"));
    EXPECT_EQ(*notices[0].Find("caption"), KorvEngine::TraceValue("Do you want to quit game?"));
}

}  // namespace
