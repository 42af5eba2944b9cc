// The social buttons' operations of the game hub, on a real game scene: their cues, the notices
// they show with their button sets, and what the notices' buttons do.
#include "core/GameManager.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "scene/GameSceneFixture.h"
#include "services/GameServicesManager.h"
#include "services/KorvSystem.h"
#include "screens/NoticeViewController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace KorvProject;
using KorvTest::GameSceneFixture;

namespace {

constexpr const char* kNoConnection = "Failed to connect to Google.";
constexpr const char* kSignIn = "You have to login google first. Do you want to login google?";
constexpr const char* kRate = "Please rate and review to help us make a better game for you.";

// What one notice record of the trace says.
struct NoticeRecord {
    std::string type;
    std::string title;
    std::string caption;
    bool operator==(const NoticeRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const NoticeRecord& notice) {
    return out << notice.type << " '" << notice.title << "' '" << notice.caption << "'";
}

// A started game scene in the menu whose device answers reachability as told, whose links go
// to a small program that writes them to a file, and whose games service is the shell.
class SocialScene {
public:
    explicit SocialScene(const std::string& network) {
        KorvEngine::Log::SetConsoleEnabled(false);
        ServicesConfig services;
        services.network = network;
        services.app.packageId = "org.example.social";
        KorvSystem::instance()->UseConfig(services);
        const std::filesystem::path opener = folder / "opener.sh";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (folder / "opened.txt").string() << ".part'\n"
                              << "mv '" << (folder / "opened.txt").string() << ".part' '"
                              << (folder / "opened.txt").string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        game.engine().device().SetLinkOpener(opener.string());
        game.Tick();
        game.ClearTrace();
    }
    ~SocialScene() { KorvEngine::Log::SetConsoleEnabled(true); }

    GameManager& gm() { return game.gm(); }
    NoticeViewController& notice() { return *NoticeViewController::instance(); }

    // The button events raised since the trace was last cleared.
    std::vector<std::string> Events() const { return game.Values("event"); }
    // The notices shown since the trace was last cleared.
    std::vector<NoticeRecord> Notices() const {
        std::vector<NoticeRecord> notices;
        for (const KorvEngine::TraceRecord& record : game.trace()) {
            if (record.kind != "notice") continue;
            notices.push_back({*record.Find("type")->text(), *record.Find("title")->text(),
                               *record.Find("caption")->text()});
        }
        return notices;
    }
    // The buttons of the dialog's button set on screen.
    std::vector<std::string> ShownButtons() {
        std::vector<std::string> shown;
        for (const char* name : {"ButtonOk", "ButtonBack", "ButtonApply", "ButtonCancel"}) {
            if (game.engine().scene().Find(name) != nullptr) shown.push_back(name);
        }
        return shown;
    }
    // Taps the dialog's button of that name.
    void Click(const std::string& name) {
        KorvEngine::GameObject* button = game.engine().scene().Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<KorvEngine::Button>()->OnUiClick();
    }
    // The link the opener got, waiting up to two seconds for it (it runs on its own).
    std::string OpenedLink() const {
        const std::filesystem::path file = folder / "opened.txt";
        for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    KorvTest::TempDir folder{"korv-social"};
    GameSceneFixture game;
};

struct ButtonCase {
    const char* name;
    const char* network;
    std::function<void(GameManager&)> press;
    std::vector<std::string> events;
    NoticeRecord notice;
    std::vector<std::string> buttons;
};

// Each button raises its own cues (the rating none) and asks with the button set of its notice.
TEST(GameManagerSocialTest, EachButtonRaisesItsCuesAndShowsItsNoticeWithItsButtons) {
    const auto achievements = [](GameManager& g) { g.ShowAchievements(); };
    const auto leaderboard = [](GameManager& g) { g.ShowLeaderBoard(); };
    const auto rate = [](GameManager& g) { g.RateUs(); };
    const std::vector<std::string> both = {"ButtonSettingScoreTable", "ButtonScore"};
    const std::vector<std::string> okOnly = {"ButtonOk"};
    const std::vector<std::string> yesNo = {"ButtonApply", "ButtonCancel"};
    const ButtonCase cases[] = {
        {"achievements offline", "unreachable", achievements, both, {"OKBtnOnly", "Notice", kNoConnection}, okOnly},
        {"leaderboard offline", "unreachable", leaderboard, {"ButtonScore"}, {"OKBtnOnly", "Notice", kNoConnection},
         okOnly},
        {"achievements online", "reachable", achievements, both, {"Question", "Notice", kSignIn}, yesNo},
        {"leaderboard online", "reachable", leaderboard, {"ButtonScore"}, {"Question", "Notice", kSignIn}, yesNo},
        {"rate offline", "unreachable", rate, {}, {"Question", "", kRate}, yesNo},
        {"rate online", "reachable", rate, {}, {"Question", "", kRate}, yesNo},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        SocialScene social(c.network);
        ASSERT_FALSE(social.notice().IsShowing());
        KorvEngine::LogCapture log;
        c.press(social.gm());
        EXPECT_EQ(social.Events(), c.events);
        EXPECT_EQ(social.Notices(), std::vector<NoticeRecord>{c.notice});
        EXPECT_TRUE(social.notice().IsShowing());
        EXPECT_EQ(social.ShownButtons(), c.buttons);
        const bool rating = c.notice.caption == std::string(kRate);
        EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, kRate), rating ? 1 : 0);
        EXPECT_EQ(log.Count(KorvEngine::LogLevel::Error), rating ? 1 : 0);
    }
}

// The no-connection notice's OK only closes it.
TEST(GameManagerSocialTest, TheNoConnectionNoticeClosesOnItsOk) {
    SocialScene social("unreachable");
    social.gm().ShowLeaderBoard();
    social.Click("ButtonOk");
    EXPECT_FALSE(social.notice().IsShowing());
    social.game.Tick(4);
    EXPECT_EQ(social.Notices().size(), 1u);
    EXPECT_EQ(social.gm().currentStatus(), GameStatus::Menu);
}

// Yes to the sign-in question signs nobody in: the dialog closes, and the next press asks again;
// No just closes it.
TEST(GameManagerSocialTest, YesToTheSignInQuestionChangesNothingAndTheNextPressAsksAgain) {
    SocialScene social("reachable");
    GameServicesManager& games = *KorvSystem::instance()->gameServicesManager;
    social.gm().ShowAchievements();
    KorvEngine::LogCapture log;
    social.Click("ButtonApply");
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Info, "Sign-in"), 1) << "Yes asks the games service";
    EXPECT_FALSE(social.notice().IsShowing());
    EXPECT_FALSE(games.IsSignedIn());
    social.game.Tick(4);
    EXPECT_EQ(social.gm().currentStatus(), GameStatus::Menu);

    social.gm().ShowLeaderBoard();
    social.gm().ShowAchievements();
    const std::vector<NoticeRecord> asked(3, NoticeRecord{"Question", "Notice", kSignIn});
    EXPECT_EQ(social.Notices(), asked);
    social.Click("ButtonCancel");
    EXPECT_FALSE(social.notice().IsShowing());
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Info, "Sign-in"), 1) << "No asks nothing";
}

// Yes to the rating opens the game's store page and shows the thanks, which stay on screen
// until their own OK closes them.
TEST(GameManagerSocialTest, YesToTheRatingOpensTheStorePageAndTheThanksStayUntilTheirOk) {
    SocialScene social("unreachable");
    social.gm().RateUs();
    social.game.ClearTrace();
    social.Click("ButtonApply");
    EXPECT_EQ(social.OpenedLink(), "https://play.google.com/store/apps/details?id=org.example.social");
    EXPECT_EQ(social.Notices(), (std::vector<NoticeRecord>{NoticeRecord{"OKBtnOnly", "", "Thank you."}}));
    EXPECT_TRUE(social.notice().IsShowing());
    EXPECT_EQ(social.ShownButtons(), std::vector<std::string>{"ButtonOk"});
    EXPECT_EQ(social.Events(), std::vector<std::string>{"ButtonResume"}) << "only the dialog's own click";
    social.game.Tick(20);
    EXPECT_TRUE(social.notice().IsShowing()) << "the thanks wait for their OK";
    social.Click("ButtonOk");
    EXPECT_FALSE(social.notice().IsShowing());
    EXPECT_EQ(social.Notices().size(), 1u);
}

TEST(GameManagerSocialTest, NoToTheRatingOnlyClosesTheQuestion) {
    SocialScene social("reachable");
    social.gm().RateUs();
    social.game.ClearTrace();
    social.Click("ButtonCancel");
    EXPECT_FALSE(social.notice().IsShowing());
    social.game.Tick(4);
    EXPECT_TRUE(social.Notices().empty());
    EXPECT_FALSE(std::filesystem::exists(social.folder / "opened.txt"));
}

}  // namespace
