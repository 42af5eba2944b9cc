/*
 * Derives the bot's chances, times and errors from one skill number, on a straight line between
 * the tuning's values at 0 and 1, then bounds them so that no tuning gives a negative time.
 */
#include "bot/BotSkill.h"

#include <algorithm>
#include <cmath>

namespace KorvProject {

// NaN would pass through clamp, so a non-finite skill becomes 0.
BotSkill::BotSkill(float skill, const BotTuning& tuning, uint64_t seed)
    : _skill(std::isfinite(skill) ? std::clamp(skill, 0.0f, 1.0f) : 0.0f), _tuning(tuning), _random(SeedFor(seed)) {}

float BotSkill::ReactChance() const {
    return std::clamp(Blend(_tuning.reactChanceAtZero, _tuning.reactChanceAtOne), 0.0f, 1.0f);
}

float BotSkill::LongestDelay() const { return std::max(0.0f, Blend(_tuning.reactDelayAtZero, _tuning.reactDelayAtOne)); }

float BotSkill::AimError() const { return std::max(0.0f, Blend(_tuning.aimErrorAtZero, _tuning.aimErrorAtOne)); }

float BotSkill::KickWait() const { return std::max(0.0f, Blend(_tuning.kickWaitAtZero, _tuning.kickWaitAtOne)); }

uint64_t BotSkill::SeedFor(uint64_t runSeed) { return runSeed ^ 0xB07B07B07B07B07Bull; }

}  // namespace KorvProject
