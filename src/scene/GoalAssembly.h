#pragma once

namespace KorvEngine {
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

class GoalController;
class SceneValues;
class TeamBController;
struct PitchValues;

// Builds the goal at the end of the pitch for the opposing side: the frame (posts tagged
// "FrameSide", the crossbar "FrameBar") and the net ("Left", "Right", "Center") on the
// "OutsideGoal" layer, the kick surface named "Goal" that a trail must end on, the "DetectBall"
// zone in front where the ball's look-ahead sees the shot coming, and the goalkeeper named
// "GoalKeeper" on the "GoalKeeper" layer. Shapes and speeds come from the scene values; the goal
// line stands at the pitch's goalZ. The goal is handed to the opposing side; the goal made.
GoalController& AssembleGoal(KorvEngine::Scene& scene, const SceneValues& values, const PitchValues& pitch,
                             TeamBController& teamB);

}  // namespace KorvProject
