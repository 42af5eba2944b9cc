#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace KorvProject {

// The numbers the player bot plays by: how far ahead it reads the pitch, how quickly it answers
// a threat at the lowest and the highest skill, how it aims and how long it waits on the screens.
// Read once from Bot/Bot.json in the data folder; every value left out keeps its default here.
struct BotTuning {
    // Reading the pitch: the bot foresees the next moments of the run, trying each lane it
    // could swipe to, with what it has learnt of how things move and how big they are.
    float lookAhead = 0.6f;          // how far ahead it foresees, seconds
    float lookStep = 0.0166667f;     // the step of that foresight, seconds
    float runSpeed = 24.0f;          // how fast the footballer runs, units per second
    float laneSpeed = 21.6f;         // how fast he moves over between lanes, units per second
    float swipeLatency = 0.035f;     // from the finger going down to his first sideways step, seconds
    float sensorAhead = 0.7f;        // how far in front of him what he runs into is met
    float sensorHalfWidth = 0.5f;    // half the width of that front
    float sensorHalfDepth = 0.2f;    // half its depth
    float bodyRadius = 0.4f;         // the half width of a defender or a referee
    float waterHalfWidth = 1.0f;     // half the width of a water patch
    float waterHalfDepth = 2.0f;     // half its length
    float safetyMargin = 0.1f;       // how much room it keeps beyond touching
    float chaseRange = 14.0f;        // a standing defender runs at the footballer from about this close
    float chaseSpeed = 5.0f;         // …about this fast
    float slideRange = 5.0f;         // a running defender slides from about this close
    float slideSpeedRatio = 1.6f;    // …about this many times faster than he ran
    float aimAhead = 1.0f;           // how far in front of the footballer defenders aim
    float slideSeenRatio = 1.3f;     // a defender moving this many times faster than his run is sliding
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
    float topRowChance = 0.5f;       // the chance, at skill 1, of aiming at the top row (over the goalkeeper)
    float dragSeconds = 0.3f;        // how long the drawn trail takes
    float bowChance = 0.5f;          // the chance of a bowed trail instead of a straight one
    float bowCanvas = 40.0f;         // how far a bowed trail's middle stands off its chord, canvas units
    float kickRetrySeconds = 1.5f;   // a drawn trail that kicked nothing is drawn again after this
    // The screens.
    float menuWait = 0.5f;           // seconds on the menu before Play
    float shopWait = 0.4f;           // seconds in the shop before a boost or Play
    float boostChance = 0.3f;        // the chance of using one owned boost in the shop, at skill 1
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
    // The names of the values the file may set.
    static std::vector<std::string_view> Keys();
};

}  // namespace KorvProject
