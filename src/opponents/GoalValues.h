#pragma once

namespace KorvProject {

// The shape of the goal at the end of every attack and where its parts stand, in world units.
// Set in the scene (Scene/Game.json, "Goal"); the goal's line is the Pitch's goalZ, its mouth
// faces the runner and its net lies behind the line.
struct GoalValues {
    float mouthWidth = 9.0f;          // inside width between the posts
    float mouthHeight = 3.0f;         // inside height under the crossbar
    float netDepth = 2.0f;            // how far the net reaches behind the goal line
    float postRadius = 0.12f;         // thickness of the posts and the crossbar (half of it)
    float keeperDistance = 0.6f;      // how far in front of the goal line the goalkeeper stands
    float keeperHeight = 1.9f;        // the goalkeeper's height
    float keeperRadius = 0.45f;       // half the goalkeeper's width
    float detectBallDistance = 3.0f;  // how far in front of the goal line the shot is seen coming
};

}  // namespace KorvProject
