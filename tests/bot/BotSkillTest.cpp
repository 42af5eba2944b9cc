/*
 * Checks how one skill number turns a BotTuning into chances, delays and errors, and how the
 * random draws follow from the run seed. The getters give blended values that can be compared
 * directly. The Draw methods step a sequence inside the object, so two bots stay alike only while
 * they are asked for the same draws in the same order.
 */
#include "bot/BotSkill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using KorvProject::BotSkill;
using KorvProject::BotTuning;

namespace {

struct SkillCase {
    float skill;
    float reactChance;
    float longestDelay;
    float aimError;
    float kickWait;
    bool seeksNearMisses;
};

// With the default tuning: answers from never to 99 % in time, delays from 0.35 s to 0.02 s,
// aim from 1.5 units off to 0.15.
TEST(BotSkillTest, TheSkillBlendsTheTuningFromSkillZeroToSkillOne) {
    // At skill 0.5 each value lies half way: the delay is 0.35 + 0.5 × (0.02 - 0.35) = 0.185 and
    // the kick wait is 1.5 + 0.5 × (0.3 - 1.5) = 0.9. Skills of -2 and 7 are held to 0 and 1, and
    // a NaN counts as skill 0.
    const BotTuning tuning;
    for (const SkillCase& c : {SkillCase{0.0f, 0.0f, 0.35f, 1.5f, 1.5f, false}, SkillCase{0.5f, 0.495f, 0.185f, 0.825f, 0.9f, true},
                               SkillCase{1.0f, 0.99f, 0.02f, 0.15f, 0.3f, true}, SkillCase{-2.0f, 0.0f, 0.35f, 1.5f, 1.5f, false},
                               SkillCase{7.0f, 0.99f, 0.02f, 0.15f, 0.3f, true},
                               SkillCase{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.35f, 1.5f, 1.5f, false}}) {
        SCOPED_TRACE(c.skill);
        const BotSkill skill(c.skill, tuning, 1);
        EXPECT_NEAR(skill.ReactChance(), c.reactChance, 1e-5f);
        EXPECT_NEAR(skill.LongestDelay(), c.longestDelay, 1e-5f);
        EXPECT_NEAR(skill.AimError(), c.aimError, 1e-5f);
        EXPECT_NEAR(skill.KickWait(), c.kickWait, 1e-5f);
        EXPECT_EQ(skill.SeeksNearMisses(), c.seeksNearMisses);
    }
}

TEST(BotSkillTest, AtSkillZeroNothingIsAnsweredInTimeAndAtSkillOneNearlyEverything) {
    const BotTuning tuning;
    BotSkill never(0.0f, tuning, 3);
    BotSkill best(1.0f, tuning, 3);
    int answered = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(never.DrawReacts());
        answered += best.DrawReacts() ? 1 : 0;
        const float delay = best.DrawDelay();
        EXPECT_GE(delay, 0.0f);
        EXPECT_LT(delay, tuning.reactDelayAtOne);
    }
    // A chance of 0.99 gives about 990 of 1000, with a spread near 3, so 970 leaves wide room; the
    // fixed seed makes the count repeat.
    EXPECT_GT(answered, 970);
}

TEST(BotSkillTest, TheSameRunSeedDrawsTheSameAndAnotherDrawsOtherwise) {
    const BotTuning tuning;
    BotSkill first(0.6f, tuning, 42);
    BotSkill again(0.6f, tuning, 42);
    BotSkill other(0.6f, tuning, 43);
    int differs = 0;
    for (int i = 0; i < 50; ++i) {
        const float a = first.DrawSigned();
        EXPECT_EQ(a, again.DrawSigned());
        // The draw is kept in a variable because another call would step the sequence.
        differs += a != other.DrawSigned() ? 1 : 0;
    }
    EXPECT_GT(differs, 40);
    EXPECT_NE(BotSkill::SeedFor(42), 42u) << "the bot's draws are not the game's";
}

}  // namespace
