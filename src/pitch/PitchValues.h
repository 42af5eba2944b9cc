#pragma once

namespace KorvProject {

// Where things stand along the pitch of one attack, in world units of z (the player starts each
// attack at z 0 and runs towards +z). Set in the scene (Scene/Game.json, "Pitch"); the endless
// pitch lays itself out by them and the mission rows must keep to them.
struct PitchValues {
    float kickLineZ = 120.0f;       // the line where the footballer stops and kicks
    float goalZ = 140.0f;           // the goal line
    float firstRowZ = 20.0f;        // the nearest spot a mission row may stand on
    float lastRowZ = 105.0f;        // the farthest one, clear of the kick line
    float laneChangeDepth = 2.5f;   // how far the player runs while moving over by one lane
    float blockHalfDepth = 3.0f;    // a character or water patch blocks its lane this far before and after its spot
    float halfWidth = 12.0f;        // the side lines stand this far left and right of the middle lane's centre
    float boundaryHeight = 12.0f;   // how high the out-of-play walls reach; the lid over the pitch lies there
    float floorBehindStart = 20.0f; // the floor begins this far behind the start of an attack
    float endBehindGoal = 4.0f;     // the pitch ends this far behind the goal line, where the wall behind the goal stands
    float kickLineDepth = 8.0f;     // how far past the kick line its trigger reaches
    float itemZ = 131.0f;           // where the bonus items float, between the kick line and the goal
    float itemHeight = 0.9f;        // how high they float: where a kicked ball passes
};

}  // namespace KorvProject
