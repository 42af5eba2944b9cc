// Every button of every screen plays its click: headless runs that tap each button by name and
// read from the trace that the button's cue was raised and a click sound started with it.
#include "platform/Engine.h"
#include "platform/device/SettingsStore.h"
#include "support/RunKorv.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "support/ShortMatch.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using KorvTest::Records;

// One line of a script and the button cue its tap must raise ("" for a line that is no tap).
struct Step {
    std::string line;
    std::string cue;
};

// The game's data with a match of four seconds of running, so one attack reaches the result.
class ButtonCueRunTest : public ::testing::Test {
protected:
    ButtonCueRunTest() {
        std::filesystem::copy(KORV_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
        KorvTest::SetTimePlay(data, 4);
    }

    // Marks the profile's tutorial as done, so the first match is an ordinary one.
    void TutorialDone() {
        std::filesystem::create_directories(folder / "profile");
        KorvEngine::SettingsStore profile(folder / "profile" / KorvEngine::Engine::kSettingsFileName);
        profile.SetInt("isTutorialDone", 1);
        EXPECT_TRUE(profile.Save());
    }

    // Runs the steps with no network to reach, so the social buttons show their OK-only notice.
    Records Run(const std::vector<Step>& steps) {
        KorvTest::ScopedServicesFile services(folder / "config", R"({"network": "unreachable"})");
        std::ofstream script(folder / "script.txt");
        for (const Step& step : steps) script << step.line << "\n";
        script.close();
        const KorvTest::Finished run = KorvTest::RunKorv(
            "--headless --frames 6000 --seed 7 --data-dir " + data.string() + " --profile-dir " +
            (folder / "profile").string() + " --script " + (folder / "script.txt").string() + " --trace " +
            (folder / "trace.jsonl").string());
        EXPECT_EQ(run.status, 0) << run.output;
        return KorvTest::TraceOf(folder / "trace.jsonl");
    }

    // Each script line ran (one input record each, no error), and each tap raised its cue before
    // the next line ran, with a button click sound starting on the cue's frame.
    static void ExpectEveryTapCued(const Records& records, const std::vector<Step>& steps) {
        std::vector<size_t> inputs;
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i]["kind"] == "input") inputs.push_back(i);
            EXPECT_NE(records[i]["kind"], "error") << records[i];
        }
        ASSERT_EQ(inputs.size(), steps.size()) << "every line ran";
        for (size_t s = 0; s < steps.size(); ++s) {
            if (steps[s].cue.empty()) continue;
            SCOPED_TRACE(steps[s].line);
            const size_t end = s + 1 < inputs.size() ? inputs[s + 1] : records.size();
            const std::optional<size_t> cue = KorvTest::Find(records, inputs[s], "event", steps[s].cue);
            ASSERT_TRUE(cue && *cue < end) << "the tap raises " << steps[s].cue;
            EXPECT_TRUE(ClickSoundOnFrame(records, records[*cue]["frame"]));
        }
    }

    static bool ClickSoundOnFrame(const Records& records, const nlohmann::json& frame) {
        for (const auto& record : records) {
            if (record["kind"] != "sound" || record["frame"] != frame) continue;
            const std::string clip = record["clip"];
            if (clip == "Sounds/ButtonConfirm" || clip == "Sounds/ButtonTap") return true;
        }
        return false;
    }

    KorvTest::TempDir folder{"korv-button-cue-run"};
    std::filesystem::path data = folder / "data";
};

// The menu with its settings and quit question, the shop with its rows and the notice of the
// state button, the score table's pause button, the pause screen and its settings.
TEST_F(ButtonCueRunTest, MenuSettingsNoticeShopAndPauseButtons) {
    TutorialDone();
    const std::vector<Step> steps = {
        {"at 0.5 click ButtonSetting", "ButtonSetting"},
        {"+0.3 click ToggleMusic", "ButtonSound"},
        {"+0.3 click ToggleMusic", "ButtonSound"},
        {"+0.3 click ButtonExit", "ButtonSettingBack"},
        {"+0.3 click ButtonScore", "ButtonScore"},
        {"+0.3 click ButtonOk", "ButtonResume"},
        {"+0.3 click ButtonAchi", "ButtonSettingScoreTable"},
        {"+0.3 click ButtonOk", "ButtonResume"},
        {"+0.3 key Escape", ""},
        {"+0.3 click ButtonCancel", "ButtonSettingBack"},
        {"+0.3 click ButtonPlay", "ButtonPlay"},
        {"+0.3 click Shield/ButtonInfo", "ButtonSetting"},
        {"+0.5 click Shield/ButtonInfo", "ButtonSettingBack"},
        {"+0.5 click HardMode/ButtonBtnStt", "ButtonSound"},
        {"+0.3 click ButtonApply", "ButtonResume"},
        {"+0.3 click Shield/ButtonUse", "ButtonSound"},
        {"+0.3 click Shield/ButtonUsed", "ButtonSound"},
        {"+0.3 click Shield/ButtonBtnStt", "ButtonSound"},
        {"+0.3 click ExtraScore/ButtonBuy", "ButtonSetting"},
        {"+0.3 click ButtonBack", "ButtonSettingBack"},
        {"+0.3 click ButtonPlay", "ButtonPlay"},
        {"+0.3 click ButtonPlay", "ButtonPlay"},
        {"when status Run click ButtonPause", "ButtonPause"},
        {"+0.3 click ButtonSetting", "ButtonPauseSetting"},
        {"+0.3 click ButtonExit", "ButtonSettingBack"},
        {"+0.3 click ButtonResume", "ButtonResume"},
        {"+0.3 click ButtonPause", "ButtonPause"},
        {"+0.3 click ButtonExit", "ButtonExitRound"},
        {"+0.3 quit", ""},
    };
    const Records records = Run(steps);
    ExpectEveryTapCued(records, steps);
    // The state button of a boost the player has none of asks whether to buy a pack.
    std::optional<size_t> confirm = KorvTest::Find(records, 0, "notice");
    while (confirm && records[*confirm]["title"] != "Quit game") confirm = KorvTest::Find(records, *confirm + 1, "notice");
    ASSERT_TRUE(confirm);
    const std::optional<size_t> purchase = KorvTest::Find(records, *confirm + 1, "notice");
    ASSERT_TRUE(purchase);
    EXPECT_EQ(records[*purchase]["title"], "Confirm");
    EXPECT_EQ(records[*purchase]["caption"], "Buy 1 boost Hard Mode for 0.99 $ ?");
}

// The tutorial match to its result screen (swipe left, swipe right, a shot into the goal).
const std::vector<Step> kTutorialMatch = {
    {"at 1 key Space", ""},
    {"when event ButtonPause swipe left", ""},
    {"when event ButtonPause swipe right", ""},
    {"when event PlayerBeginKick drag @Player @Goal+0,40 0.3", ""},
};

// The result screen's buttons, each leaving in its own run: New through the shop (whose Back
// then goes to the menu), Menu straight to the menu.
TEST_F(ButtonCueRunTest, ResultButtons) {
    struct Case {
        const char* name;
        std::vector<Step> afterResult;
    };
    const std::vector<Case> cases = {
        {"new match",
         {{"when status Result click ButtonScore", "ButtonScore"},
          {"+0.3 click ButtonOk", "ButtonResume"},
          {"+0.3 click ButtonAchi", "ButtonSettingScoreTable"},
          {"+0.3 click ButtonOk", "ButtonResume"},
          {"+0.3 click ButtonRate", ""},
          {"+0.3 click ButtonCancel", "ButtonSettingBack"},
          {"+0.3 click ButtonNew", "ButtonPlay"},
          {"+0.3 click ButtonBack", "ButtonSettingBack"},
          {"+0.3 quit", ""}}},
        {"menu", {{"when status Result click ButtonMenu", "ButtonExitRound"}, {"+0.3 quit", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder / "profile");
        std::vector<Step> steps = kTutorialMatch;
        steps.insert(steps.end(), c.afterResult.begin(), c.afterResult.end());
        const Records records = Run(steps);
        ASSERT_TRUE(KorvTest::Find(records, 0, "status", "Result"));
        ExpectEveryTapCued(records, steps);
        const std::optional<size_t> menu = KorvTest::Find(records, *KorvTest::Find(records, 0, "status", "Result"),
                                                          "status", "Menu");
        EXPECT_TRUE(menu) << "both ways end in the menu";
    }
}

}  // namespace
