#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace KorvProject {

// The sound ids the game plays: the id column of Config/ConfigEff, as the sound cue table
// (SoundProgress) and the sound service (SoundManager) ask for them.
struct SoundIds {
    static constexpr int32_t kMusic = 2;
    static constexpr int32_t kAttackStart = 3;
    static constexpr int32_t kLaneChange = 4;
    static constexpr int32_t kKick = 6;
    static constexpr int32_t kPlayerDown = 7;
    static constexpr int32_t kRefereeDown = 8;
    static constexpr int32_t kCardWhistle = 9;
    static constexpr int32_t kGoalCheer = 10;
    static constexpr int32_t kFrameHit = 11;
    static constexpr int32_t kAttackLost = 12;
    static constexpr int32_t kBump = 13;
    static constexpr int32_t kTimeUp = 14;
    static constexpr int32_t kGoalFanfare = 15;
    static constexpr int32_t kButtonMoveOn = 16;
    static constexpr int32_t kButtonPanel = 17;
    static constexpr int32_t kNearMissRoar = 18;
    static constexpr int32_t kComboChime = 20;  // its pitch rises within one mission

    // A sound id and what the game plays it for.
    struct Use {
        int32_t id;
        std::string_view use;
    };

    // Every sound the game plays.
    static constexpr std::array<Use, 17> kPlayed = {{
        {kMusic, "background music"},       {kAttackStart, "attack start"},   {kLaneChange, "lane change"},
        {kKick, "kick"},                    {kPlayerDown, "player goes down"}, {kRefereeDown, "referee knocked over"},
        {kCardWhistle, "card whistle"},     {kGoalCheer, "goal cheer"},       {kFrameHit, "ball hits the frame"},
        {kAttackLost, "attack lost"},       {kBump, "bump"},                  {kTimeUp, "time up"},
        {kGoalFanfare, "goal fanfare"},     {kButtonMoveOn, "moving-on button"}, {kButtonPanel, "panel button"},
        {kNearMissRoar, "near-miss crowd roar"}, {kComboChime, "rising combo chime"},
    }};
};

}  // namespace KorvProject
