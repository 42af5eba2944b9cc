#pragma once

#include "bot/BotTuning.h"

#include <glm/glm.hpp>

namespace KorvProject {

// The goal mouth as the bot sees it from the kick line, in world units.
struct GoalMouth {
    float centreX = 0.0f;
    float bottomY = 0.0f;
    float width = 9.0f;
    float height = 3.0f;
    float z = 140.0f;
};

// What decides one shot: where the goalkeeper stands and the bot's aim for this shot.
struct ShotChoice {
    float keeperX = 0.0f;
    float reach = 1.0f;      // 0 aims at the goalkeeper, 1 into the far corner
    float error = 0.0f;      // how far the shot may land from the aim, units
    float errorX = 0.0f;     // this shot's draws of the error, each in [-1, 1]
    float errorY = 0.0f;
    int row = 2;             // 0 the bottom row of the goal, 1 the middle, 2 the top
    float sideDraw = 0.0f;   // which side when the goalkeeper stands in the middle: < 0 left
};

// Chooses the point of the goal mouth a shot is aimed at: the corner away from the goalkeeper,
// reached as far as the bot's skill allows from the goalkeeper's own spot, in the row it picked,
// moved by its aiming error and kept inside the posts and under the bar.
class KickPlanner {
public:
    explicit KickPlanner(const BotTuning& tuning) : _tuning(tuning) {}

    // The world point (on the goal's plane) the trail is released over.
    glm::vec3 Target(const GoalMouth& goal, const ShotChoice& shot) const;

    // The height of the middle of this row of the goal (0 bottom, 1 middle, 2 top).
    float RowHeight(const GoalMouth& goal, int row) const;

private:
    BotTuning _tuning;
};

}  // namespace KorvProject
