#pragma once

#include <filesystem>
#include <string>

namespace KorvProject {

// The numbers the player bot plays by: how far ahead it reads the pitch, how quickly it answers
// a threat at the lowest and the highest skill, how it aims and how long it waits on the screens.
// Read once from Bot/Bot.json in the data folder; every value left out keeps its default here.
struct BotTuning {
    // Reading the pitch.
    float lookAhead = 14.0f;         // how far ahead of the footballer a lane must be clear
    float blockHalfWidth = 1.6f;     // a hazard this close sideways to a lane's middle blocks it
    float slideSpeedRatio = 1.3f;    // a defender this much faster than his run is sliding
    float runSpeed = 24.0f;          // how fast the footballer runs, to time a slide's arrival
    float lanePenalty = 1.5f;        // units of clear pitch one lane change is worth giving up
    float laneChangeRun = 2.5f;      // how far the footballer runs while moving over by one lane
    float nearMissBonus = 2.0f;      // units of clear pitch a lane beside a still hazard is worth
    // Answering threats: the chance of answering in time, and the delay, at skill 0 and skill 1.
    float reactChanceAtZero = 0.0f;
    float reactChanceAtOne = 0.99f;
    float reactDelayAtZero = 0.35f;  // the longest delay at skill 0, in seconds
    float reactDelayAtOne = 0.02f;   // the longest delay at skill 1
    float nearMissSkill = 0.5f;      // from this skill on it passes beside hazards for near misses
    // The kick.
    float kickWaitAtZero = 1.5f;     // seconds from the wind-up to the drag at skill 0
    float kickWaitAtOne = 0.3f;      // …and at skill 1
    float aimErrorAtZero = 1.5f;     // how far off its aim it may land, units, at skill 0
    float aimErrorAtOne = 0.15f;     // …and at skill 1
    float postMargin = 0.45f;        // how far inside the posts and the bar it aims at most
    float dragSeconds = 0.3f;        // how long the drawn trail takes
    float bowChance = 0.5f;          // the chance of a bowed trail instead of a straight one
    float bowCanvas = 40.0f;         // how far a bowed trail's middle stands off its chord, canvas units
    float kickRetrySeconds = 1.5f;   // a drawn trail that kicked nothing is drawn again after this
    // The screens.
    float menuWait = 0.5f;           // seconds on the menu before Play
    float shopWait = 0.4f;           // seconds in the shop before a boost or Play
    float boostChance = 0.3f;        // the chance of using one owned boost in the shop
    float resultWait = 1.0f;         // seconds on the result before the next match
    float noticeWait = 0.5f;         // seconds before answering a notice
    float advertCloseWait = 1.0f;    // seconds an interstitial stays before it is closed
    float hintWait = 0.4f;           // seconds before doing what a tutorial hint shows
    float skipStepChance = 0.5f;     // the chance of tapping the wait after a step away
    float skipStepWait = 0.5f;       // seconds after the step ends before that tap

    // The tuning read from this file; a file that is missing or broken gives one error line in
    // the log and the defaults (`problem` says why, empty when it was read).
    static BotTuning Load(const std::filesystem::path& file, std::string& problem);
    // The tuning of the game's data folder (Bot/Bot.json), the defaults when it cannot be read.
    static BotTuning LoadShipped();
};

}  // namespace KorvProject
