/*
 * Checks which command ScreenTapper gives for a moment of the game: a click on a named button, a
 * swipe, a tap at a point, or nothing. A moment carries the status, advert, notice and hint with
 * the times they came up, and Next compares these with the clock and with the buttons on screen.
 * The tapper also remembers what it has answered, so the tests after the table keep one tapper
 * through several calls and tell it of taps and status changes.
 */
#include "bot/ScreenTapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using KorvProject::BotSkill;
using KorvProject::BotTuning;
using KorvProject::ScreenMoment;
using KorvProject::ScreenTapper;

namespace {

// A tuning with sure chances, so each case gives one answer.
BotTuning Sure(float boostChance, float skipStepChance) {
    BotTuning tuning;
    // The tests pass 0 or 1 here, so a case does not hang on what the seed happens to draw.
    tuning.boostChance = boostChance;
    tuning.skipStepChance = skipStepChance;
    return tuning;
}

struct TapCase {
    const char* what;
    ScreenMoment moment;
    std::vector<std::string> onScreen;
    // Empty when the bot should leave the screen alone at this moment.
    std::optional<std::string> tap;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

// Sets the status and the clock and leaves the advert, notice and hint as a new ScreenMoment has
// them; the helpers below add one of these each.
ScreenMoment InStatus(const char* status, double since, double now) {
    ScreenMoment moment;
    moment.status = status;
    moment.statusSince = since;
    moment.now = now;
    return moment;
}

ScreenMoment WithAdvert(double since, bool rewarded, double now) {
    // The status began at 0, long before, so in these cases it is the advert's own start time that
    // decides whether the wait is over.
    ScreenMoment moment = InStatus("ShowAds", 0.0, now);
    moment.advertSince = since;
    moment.advertRewarded = rewarded;
    return moment;
}

ScreenMoment WithNotice(double since, double now) {
    ScreenMoment moment = InStatus("Menu", 0.0, now);
    moment.noticeSince = since;
    return moment;
}

ScreenMoment WithHint(const char* hint, double since, double now) {
    ScreenMoment moment = InStatus("Run", 0.0, now);
    moment.hint = hint;
    moment.hintSince = since;
    return moment;
}

class ScreenTapperTest : public ::testing::TestWithParam<TapCase> {};

// A wait runs from the time the screen came up: the menu shown at 10.0 is left alone at 10.2,
// since 0.2 is under 0.5, and is answered at 10.6. The button must also be on screen, or nothing
// is tapped.
TEST_P(ScreenTapperTest, TapsWhatAPlayerTapsOnTheScreen) {
    const TapCase& c = GetParam();
    const BotTuning tuning = Sure(0.0f, 0.0f);
    BotSkill skill(0.8f, tuning, 1);
    ScreenTapper tapper(tuning, skill);
    // Stands in for the game's own look-up of buttons: a name counts as visible when the case
    // lists it.
    const auto visible = [&c](std::string_view name) {
        return std::find(c.onScreen.begin(), c.onScreen.end(), name) != c.onScreen.end();
    };
    EXPECT_EQ(tapper.Next(c.moment, visible, "405 720"), c.tap);
}

// Waits in the default tuning: menu 0.5 s, result 1 s, advert 1 s, notice 0.5 s, hint 0.4 s.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTapperTest,
    ::testing::Values(
        TapCase{"the menu, just shown: not yet", InStatus("Menu", 10.0, 10.2), {"ButtonPlay"}, std::nullopt},
        TapCase{"the menu a while: Play", InStatus("Menu", 10.0, 10.6), {"ButtonPlay"}, "click ButtonPlay"},
        TapCase{"the shop: Play", InStatus("BoostShop", 10.0, 10.6), {"ButtonPlay", "Shield/ButtonUse"}, "click ButtonPlay"},
        TapCase{"the result a while: the next match", InStatus("Result", 3.0, 4.1), {"ButtonNew", "ButtonMenu"}, "click ButtonNew"},
        TapCase{"the result without its button on screen: nothing", InStatus("Result", 3.0, 4.1), {}, std::nullopt},
        TapCase{"the pause screen: resume", InStatus("Pause", 3.0, 4.0), {"ButtonResume"}, "click ButtonResume"},
        TapCase{"a running match: no tap", InStatus("Run", 3.0, 9.0), {"ButtonPause"}, std::nullopt},
        TapCase{"an interstitial up a second: closed", WithAdvert(5.0, false, 6.1), {"HouseAdvertClose"}, "click HouseAdvertClose"},
        TapCase{"an interstitial just up: not yet", WithAdvert(5.0, false, 5.5), {"HouseAdvertClose"}, std::nullopt},
        TapCase{"a rewarded advert runs to its end", WithAdvert(5.0, true, 9.0), {"HouseAdvertClose"}, std::nullopt},
        TapCase{"an advert over the menu comes first", WithAdvert(5.0, false, 6.1), {"HouseAdvertClose", "ButtonPlay"},
                "click HouseAdvertClose"},
        TapCase{"a question: No", WithNotice(2.0, 2.6), {"Question/ButtonCancel", "Question/ButtonApply", "ButtonPlay"},
                "click Question/ButtonCancel"},
        TapCase{"a message: OK", WithNotice(2.0, 2.6), {"OKBtnOnly/ButtonOk", "ButtonPlay"}, "click OKBtnOnly/ButtonOk"},
        TapCase{"the first hint: swipe left", WithHint("Tutorial/Hint0", 8.0, 8.5), {}, "swipe left"},
        TapCase{"the second hint: swipe right", WithHint("Tutorial/Hint1", 8.0, 8.5), {}, "swipe right"},
        TapCase{"a hint just up: not yet", WithHint("Tutorial/Hint0", 8.0, 8.1), {}, std::nullopt},
        TapCase{"the kick's hint: the kick answers it", WithHint("Tutorial/Hint2", 8.0, 9.0), {}, std::nullopt}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return "case" + std::to_string(info.index); });

TEST(ScreenTapperStateTest, AHintIsAnsweredOnce) {
    const BotTuning tuning;
    BotSkill skill(1.0f, tuning, 1);
    ScreenTapper tapper(tuning, skill);
    const auto none = [](std::string_view) { return false; };
    ScreenMoment moment = WithHint("Tutorial/Hint0", 8.0, 8.5);
    EXPECT_EQ(tapper.Next(moment, none, "405 720"), "swipe left");
    // The hint's wait of 0.4 s is long over, so the silence comes from the tapper remembering that
    // it has answered.
    moment.now = 9.0;
    EXPECT_EQ(tapper.Next(moment, none, "405 720"), std::nullopt);
}

// With a sure boost chance a skilled bot arms an owned boost first, then plays after the wait;
// at skill 0 it never arms one.
TEST(ScreenTapperStateTest, ABoostIsArmedBeforePlayByASkilledBotOnly) {
    const BotTuning tuning = Sure(1.0f, 0.0f);
    const auto shop = [](std::string_view name) { return name == "ButtonPlay" || name == "FireBall/ButtonUse"; };
    BotSkill skilled(1.0f, tuning, 1);
    ScreenTapper tapper(tuning, skilled);
    // Exactly 0.5 s after the shop came up: a wait that has just run out counts as over.
    ScreenMoment moment = InStatus("BoostShop", 1.0, 1.5);
    EXPECT_EQ(tapper.Next(moment, shop, "405 720"), "click FireBall/ButtonUse");
    // Tells the tapper when its tap was carried out; the next wait is counted from here.
    tapper.Tapped(1.5);
    // The shop has been up for 0.6 s by now, so it is the 0.1 s since the tap that holds the bot
    // back.
    moment.now = 1.6;
    EXPECT_EQ(tapper.Next(moment, shop, "405 720"), std::nullopt) << "waits after a tap";
    moment.now = 2.0;
    // The boost's button is still on screen, so the tapper has to remember that it has armed one,
    // or it would click there again.
    EXPECT_EQ(tapper.Next(moment, shop, "405 720"), "click ButtonPlay");

    BotSkill clumsy(0.0f, tuning, 1);
    ScreenTapper never(tuning, clumsy);
    // The boost chance in the tuning is still 1 here: skill 0 alone keeps the bot from arming.
    EXPECT_EQ(never.Next(InStatus("BoostShop", 1.0, 1.5), shop, "405 720"), "click ButtonPlay");
}

TEST(ScreenTapperStateTest, TheWaitAfterAStepIsTappedAwayOncePerStepWhenDrawnSo) {
    const auto none = [](std::string_view) { return false; };
    const BotTuning taps = Sure(0.0f, 1.0f);
    BotSkill skill(0.5f, taps, 1);
    ScreenTapper tapper(taps, skill);
    // The step began at 20.0: at 20.2 it is too early, at 20.6 the tap comes, and at 21.6 the same
    // step gets no second one.
    EXPECT_EQ(tapper.Next(InStatus("FinishStep", 20.0, 20.2), none, "405 720"), std::nullopt);
    EXPECT_EQ(tapper.Next(InStatus("FinishStep", 20.0, 20.6), none, "405 720"), "tap 405 720");
    EXPECT_EQ(tapper.Next(InStatus("FinishStep", 20.0, 21.6), none, "405 720"), std::nullopt);
    // Ends the memory of the tapped step. Without this call the step that starts at 30.0 would
    // look like one already answered.
    tapper.StatusChanged();
    EXPECT_EQ(tapper.Next(InStatus("FinishStep", 30.0, 30.6), none, "405 720"), "tap 405 720");

    const BotTuning waits = Sure(0.0f, 0.0f);
    // A second tapper is needed since the first holds the tuning with the sure chance.
    ScreenTapper patient(waits, skill);
    EXPECT_EQ(patient.Next(InStatus("FinishStep", 20.0, 21.0), none, "405 720"), std::nullopt);
}

}  // namespace
