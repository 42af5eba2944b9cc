#pragma once

#include "bot/BotTuning.h"
#include "platform/core/Random.h"

#include <cstdint>

namespace KorvProject {

// How well the bot plays, from 0 (answers nothing in time, shoots at the goalkeeper) to 1
// (answers nearly everything at once, aims into the far corner): the chances and delays of its
// answers and the precision of its aim, drawn from its own generator seeded from the run's seed,
// so the game's own draws stay as they are and a seed always plays the same.
class BotSkill {
public:
    // The skill level (clamped to 0…1) with this tuning, its draws seeded from the run's seed.
    BotSkill(float skill, const BotTuning& tuning, uint64_t seed);

    // The skill level, 0…1.
    float level() const { return _skill; }
    // The chance that a threat is answered in time.
    float ReactChance() const;
    // The longest delay of an answer, in seconds.
    float LongestDelay() const;
    // How far from its aim a shot may land, in world units.
    float AimError() const;
    // How much of the way from the goalkeeper to the far corner it aims (0 at him, 1 the corner).
    float AimReach() const { return _skill; }
    // Seconds from the wind-up to the drawn trail.
    float KickWait() const;
    // Whether it passes beside hazards on purpose to score near misses.
    bool SeeksNearMisses() const { return _skill >= _tuning.nearMissSkill; }

    // Draws whether the next threat is answered in time.
    bool DrawReacts() { return _random.Chance(ReactChance()); }
    // Draws the delay of an answer, in seconds.
    float DrawDelay() { return _random.Range(0.0f, LongestDelay()); }
    // Draws a number in [-1, 1) for a sideways or upwards aiming error.
    float DrawSigned() { return _random.Range(-1.0f, 1.0f); }
    // Draws true with this chance.
    bool DrawChance(float chance) { return _random.Chance(chance); }
    // Draws a whole number from min to max, both included.
    int DrawIndex(int min, int max) { return _random.RangeInclusive(min, max); }

    // What the seed of the bot's generator is made from the run's seed, so the two differ.
    static uint64_t SeedFor(uint64_t runSeed);

private:
    float Blend(float atZero, float atOne) const { return atZero + (atOne - atZero) * _skill; }

    float _skill;
    BotTuning _tuning;
    KorvEngine::Random _random;
};

}  // namespace KorvProject
