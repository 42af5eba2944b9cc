// The back key's "Quit game" question in a match, answered No and then Yes, in a headless run
// driven only by taps on buttons by name and the back key, read back from the trace.
#include "platform/Engine.h"
#include "platform/device/SettingsStore.h"
#include "support/RunKorv.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using KorvTest::Find;
using KorvTest::Records;

// A headless run of the script from a profile whose tutorial is done; its trace records.
Records RunFromAPlayedProfile(const KorvTest::TempDir& folder, const std::string& script) {
    std::filesystem::create_directories(folder / "profile");
    KorvEngine::SettingsStore profile(folder / "profile" / KorvEngine::Engine::kSettingsFileName);
    profile.SetInt("isTutorialDone", 1);
    EXPECT_TRUE(profile.Save());
    std::ofstream(folder / "script.txt") << script;
    const KorvTest::Finished run =
        KorvTest::RunKorv("--headless --seed 5 --profile-dir " + (folder / "profile").string() + " --script " +
                          (folder / "script.txt").string() + " --trace " + (folder / "trace.jsonl").string());
    EXPECT_EQ(run.status, 0) << run.output;
    return KorvTest::TraceOf(folder / "trace.jsonl");
}

// The first record at or after `from` of this kind whose field has this value.
std::optional<size_t> FindWith(const Records& records, size_t from, const std::string& kind, const std::string& field,
                               const std::string& value) {
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i]["kind"] == kind && records[i].contains(field) && records[i][field] == value) return i;
    }
    return std::nullopt;
}

// Menu → Play → shop, a shield armed → Play → the match; the back key asks, No goes on with the
// match; the back key again, Yes goes to the menu and the shield is given back: the shop offers
// it to arm again, and the next match starts with it.
TEST(QuitQuestionRunTest, NoGoesOnWithTheMatchAndYesLeavesItGivingTheShieldBack) {
    KorvTest::TempDir folder{"korv-quit-question-run"};
    const Records records = RunFromAPlayedProfile(folder,
                                                  "at 0.5 click ButtonPlay\n"
                                                  "+0.3 click Shield/ButtonUse\n"
                                                  "+0.3 click ButtonPlay\n"
                                                  "when status Run key Escape\n"
                                                  "+0.5 click ButtonCancel\n"
                                                  "+1 key Escape\n"
                                                  "+0.5 click ButtonApply\n"
                                                  "+0.5 click ButtonPlay\n"
                                                  "+0.3 click Shield/ButtonUse\n"
                                                  "+0.3 click ButtonPlay\n"
                                                  "when status Run quit\n");
    EXPECT_FALSE(Find(records, 0, "error")) << "every button was there to tap";

    const std::optional<size_t> start = Find(records, 0, "status", "StartGame");
    ASSERT_TRUE(start);
    const std::optional<size_t> armed = Find(records, *start, "event", "PlayerUsedShield");
    ASSERT_TRUE(armed) << "the match starts with the shield";
    const std::optional<size_t> running = Find(records, *armed, "status", "Run");
    ASSERT_TRUE(running);

    // The back key: the match pauses and the question shows over it.
    const std::optional<size_t> paused = Find(records, *running, "status", "Pause");
    ASSERT_TRUE(paused);
    const std::optional<size_t> asked = Find(records, *paused, "notice");
    ASSERT_TRUE(asked);
    EXPECT_EQ(records[*asked]["type"], "Question");
    EXPECT_EQ(records[*asked]["title"], "Quit game");
    EXPECT_EQ(records[*asked]["caption"], "Do you want to quit game?");
    EXPECT_TRUE(FindWith(records, *paused, "screen", "name", "Pause")) << "the pause screen is under the question";

    // No: the match runs again from the pause, the shield still armed.
    const std::optional<size_t> resumed = Find(records, *asked, "status");
    ASSERT_TRUE(resumed);
    EXPECT_EQ(records[*resumed]["value"], "Run");
    EXPECT_EQ(records[*resumed]["before"], "Pause");
    const std::optional<size_t> pausedAgain = Find(records, *resumed, "status", "Pause");
    ASSERT_TRUE(pausedAgain);
    const std::optional<size_t> unUsed = Find(records, *armed, "event", "PlayerUnUseShield");
    EXPECT_TRUE(!unUsed || *unUsed > *pausedAgain) << "No keeps the shield armed";
    const std::optional<size_t> leftToMenu = Find(records, *armed, "status", "Menu");
    EXPECT_TRUE(!leftToMenu || *leftToMenu > *pausedAgain);

    // The back key again, Yes: the menu, and the shield goes back to the stock.
    const std::optional<size_t> askedAgain = Find(records, *pausedAgain, "notice");
    ASSERT_TRUE(askedAgain);
    EXPECT_EQ(records[*askedAgain]["title"], "Quit game");
    const std::optional<size_t> menu = Find(records, *askedAgain, "status", "Menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(records[*menu]["before"], "Pause");
    const std::optional<size_t> givenBack = Find(records, *askedAgain, "event", "PlayerUnUseShield");
    ASSERT_TRUE(givenBack);
    EXPECT_LT(*givenBack, *menu);
    EXPECT_FALSE(Find(records, *askedAgain, "event", "PlayerUnUseExtraScore"))
        << "given back one by one, not dropped with the pause screen's Exit";

    // The shield is in the stock again: Use is offered and the next match has it.
    const std::optional<size_t> nextStart = Find(records, *menu, "status", "StartGame");
    ASSERT_TRUE(nextStart);
    EXPECT_TRUE(Find(records, *nextStart, "event", "PlayerUsedShield"));
}

}  // namespace
