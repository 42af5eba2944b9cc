/*
 * Checks that a rig's bones end up where a clip's motion should put them. The first part poses a
 * four-bone leg from inline text and compares its joints with positions worked out by hand. The
 * rest reads the game's rig, clip table and motion once for each suite, poses the rig at a chosen
 * time and tests facts about the result, such as a foot meeting the ball or one clip starting
 * where another ends. The clip table gives lengths and event times, the motion library gives the
 * keys, and RigPose joins rig and keys into positions.
 */
#include "platform/animation/RigPose.h"

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/ClipMotionLibrary.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Forward kinematics on a small leg ----------------------------------------------------------

constexpr std::string_view kLegRig = R"(
Hips   -     0 1 0
Thigh  Hips  0 -0.1 0
Shin   Thigh 0 -0.5 0
Foot   Shin  0 -0.4 0
)";
// The shin's +90 is relative to the thigh, so in Kick it cancels the thigh's -90 and the shin
// hangs straight down again. Splay turns only the thigh; the shin has no key and follows its
// parent. The Hips keys in Lift replace the rest offset of 1, they are not added to it.
constexpr std::string_view kLegMotion = R"(
clip Kick
  Thigh  0  rot  -90 0 0
  Shin   0  rot   90 0 0
clip Lift
  Hips   0  pos   0 2 0
  Hips   1  pos   0 3 0
clip Splay
  Thigh  0  rot   0 0 90
)";

struct LegCase {
    const char* clip;
    float time;
    glm::vec3 shin;  // where the knee is
    glm::vec3 foot;  // where the ankle is
};

class RigPoseLeg : public ::testing::TestWithParam<LegCase> {};

// A thigh swung forward carries the knee ahead and the bent shin back down; a root moved by its
// keys carries the whole leg; a bone a clip leaves alone keeps its rest offset.
TEST_P(RigPoseLeg, PlacesEveryBoneFromItsParent) {
    LogCapture logs;
    AnimationRig rig;
    ASSERT_TRUE(rig.Read(kLegRig, "Rig.txt").empty());
    ClipMotionLibrary motions;
    ASSERT_TRUE(motions.Read(kLegMotion, "Motion.txt").empty());
    RigPose pose(rig);
    const LegCase& leg = GetParam();
    // When the clip name has no characters no motion is applied, and the checks see the rig as the
    // constructor leaves it.
    if (leg.clip[0] != '\0') pose.Pose(*motions.Find(leg.clip), leg.time);
    ExpectNear(pose.Position("Shin"), leg.shin);
    ExpectNear(pose.Position("Foot"), leg.foot);
    // A point in a bone's frame is turned by the bone's rotation and then moved to its position.
    // In Kick the foot's turns cancel out, so the point lies at (0, 0.5, 0.7).
    ExpectNear(pose.PointOf("Foot", {0.0f, 0.0f, 0.2f}), leg.foot + pose.Rotation("Foot") * glm::vec3(0.0f, 0.0f, 0.2f));
}

// Kick traced: the hips at y 1 put the thigh at 0.9; the thigh's -90 about x swings the shin's
// offset (0, -0.5, 0) to (0, 0, 0.5), giving the knee (0, 0.9, 0.5), and the foot hangs 0.4 below
// it. Lift at 0.5 s has the hips at 2.5, so the knee is at 2.5 - 0.1 - 0.5 = 1.9.
INSTANTIATE_TEST_SUITE_P(Clips, RigPoseLeg,
                         ::testing::Values(LegCase{"", 0.0f, {0, 0.4f, 0}, {0, 0, 0}},
                                           LegCase{"Kick", 0.0f, {0, 0.9f, 0.5f}, {0, 0.5f, 0.5f}},
                                           LegCase{"Lift", 0.5f, {0, 1.9f, 0}, {0, 1.5f, 0}},
                                           LegCase{"Splay", 0.0f, {0.5f, 0.9f, 0}, {0.9f, 0.9f, 0}}),
                         [](const auto& info) { return info.param.clip[0] != '\0' ? std::string(info.param.clip) : std::string("Rest"); });

// Asking for an unknown bone does not fail; it gives the zero vector, so Has is the way to tell a
// missing bone from one at the origin.
TEST(RigPose, ABoneTheRigLacksIsTheOrigin) {
    LogCapture logs;
    AnimationRig rig;
    rig.Read(kLegRig, "Rig.txt");
    const RigPose pose(rig);
    EXPECT_FALSE(pose.Has("Tail"));
    EXPECT_TRUE(pose.Has("Foot"));
    ExpectNear(pose.Position("Tail"), glm::vec3(0.0f));
}

// ---- The shipped poses --------------------------------------------------------------------------

// The game's rig, clips and motion, read once from the shipped files.
class ShippedPoses : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The data directory is global state. It is remembered here and put back after loading, so
        // that other tests see the one they expect.
        const std::filesystem::path previous = Resources::DataDir();
        Resources::SetDataDir(KORV_SOURCE_DATA_DIR);
        LogCapture logs;
        // gtest runs this set-up once for each suite built on the fixture, so the pointers are
        // filled anew after the tear-down of the suite before.
        rig = new AnimationRig;
        clips = new AnimationClipLibrary;
        motions = new ClipMotionLibrary;
        rig->Load();
        clips->Load();
        motions->Load();
        Resources::SetDataDir(previous);
    }
    static void TearDownTestSuite() {
        delete rig;
        delete clips;
        delete motions;
    }

    // The clip's poses, with the clip's length and events.
    static const ClipMotion& Motion(const std::string& clip) {
        const auto motion = motions->Find(clip);
        if (!motion) throw std::runtime_error("no motion for " + clip);
        return *motion;
    }
    static float Length(const std::string& clip) { return clips->Find(clip)->length; }
    static float EventTime(const std::string& clip, const std::string& message) {
        for (const AnimationEvent& event : clips->Find(clip)->events) {
            if (event.message == message) return event.time;
        }
        throw std::runtime_error(clip + " has no event " + message);
    }
    static RigPose At(const std::string& clip, float time) {
        RigPose pose(*rig);
        pose.Pose(Motion(clip), time);
        return pose;
    }

    // Static, because gtest calls the suite's set-up before it creates a fixture object.
    static AnimationRig* rig;
    static AnimationClipLibrary* clips;
    static ClipMotionLibrary* motions;
};

AnimationRig* ShippedPoses::rig = nullptr;
AnimationClipLibrary* ShippedPoses::clips = nullptr;
ClipMotionLibrary* ShippedPoses::motions = nullptr;

// Points of a character that must stay out of the grass, in their bones' frames.
struct BodyPoint {
    const char* label;
    const char* bone;
    glm::vec3 local;
};
constexpr BodyPoint kBodyPoints[] = {
    {"left ankle", "LeftFoot", {0, 0, 0}},          {"right ankle", "RightFoot", {0, 0, 0}},
    {"left toe", "LeftFoot", {0, -0.01f, 0.15f}},   {"right toe", "RightFoot", {0, -0.01f, 0.15f}},
    {"left knee", "LeftLowerLeg", {0, 0, 0}},       {"right knee", "RightLowerLeg", {0, 0, 0}},
    {"left fingers", "LeftHand", {0, -0.08f, 0}},   {"right fingers", "RightHand", {0, -0.08f, 0}},
    {"top of the head", "Head", {0, 0.12f, 0}},
};
constexpr float kGrassTolerance = 0.03f;  // a foot may press this far into the turf
constexpr float kFrame = 1.0f / 30.0f;

// Every character clip, sampled frame by frame: no foot, knee, hand or head goes into the grass,
// between the keys as well as at them.
TEST_F(ShippedPoses, NoCharacterGoesIntoTheGrass) {
    int characterClips = 0;
    for (const auto& motion : motions->motions()) {
        if (motion->Find("Hips") == nullptr) continue;
        ++characterClips;
        const float length = Length(motion->clip);
        RigPose pose(*rig);
        // The sum of many 1/30 steps is slightly off, so the small margin keeps the frame at the
        // clip's very end in the loop.
        for (float time = 0.0f; time <= length + 1e-4f; time += kFrame) {
            pose.Pose(*motion, time);
            for (const BodyPoint& point : kBodyPoints) {
                const float height = pose.PointOf(point.bone, point.local).y;
                // The ground is y = 0. The check does not stop the test, so one run lists each
                // clip, time and body point that is too low.
                EXPECT_GE(height, -kGrassTolerance) << motion->clip << " at " << time << " s: the " << point.label;
            }
        }
    }
    // Without this the test would pass if no motion were loaded or none had Hips.
    EXPECT_GE(characterClips, 40);
}

// Where the ball's spot sits at the footballer's foot (the ball's look is moved from it): 0.45 m to
// his right, 0.55 m ahead, at the ball's radius.
constexpr glm::vec3 kBallSpot{0.45f, 0.22f, 0.55f};
// Equal to the height of kBallSpot, so the ball rests on the ground there.
constexpr float kBallRadius = 0.22f;

// A fact about a clip's pose at a moment: its start, its end, one of its events, or at some
// frame of it (a reach at its peak).
struct PoseRule {
    // Also the test's name, so it has to be unique and made of letters, digits and underscores.
    const char* label;
    const char* clip;
    const char* when;  // "start", "end", "some frame" or an event's message
    // A std::function, because Reaches returns a lambda with captured values, which a plain
    // function pointer cannot hold.
    std::function<bool(const RigPose&)> holds;
};

std::ostream& operator<<(std::ostream& out, const PoseRule& rule) { return out << rule.label; }

glm::vec3 Fingers(const RigPose& pose, const char* side) { return pose.PointOf(std::string(side) + "Hand", {0, -0.08f, 0}); }
glm::vec3 HeadTop(const RigPose& pose) { return pose.PointOf("Head", {0, 0.12f, 0}); }
glm::vec3 Toe(const RigPose& pose, const char* side) { return pose.PointOf(std::string(side) + "Foot", {0, -0.01f, 0.15f}); }
// Both limits are needed: someone sitting has low hips too, but his head is well above 0.55 m.
bool Lying(const RigPose& pose) { return pose.Position("Hips").y < 0.35f && HeadTop(pose).y < 0.55f; }
bool BothHands(const RigPose& pose, const std::function<bool(const glm::vec3&)>& test) {
    return test(Fingers(pose, "Left")) && test(Fingers(pose, "Right"));
}

bool Strikes(const RigPose& pose) {
    // The toe may be up to 0.22 + 0.12 = 0.34 m from the ball's centre, that is 0.12 m off its
    // surface. The right foot must also be ahead of the hips and the left ankle near the ground,
    // so a pose that is merely close to the ball does not pass.
    return glm::distance(Toe(pose, "Right"), kBallSpot) < kBallRadius + 0.12f &&
           pose.Position("RightFoot").z > pose.Position("Hips").z + 0.15f && pose.Position("LeftFoot").y < 0.1f;
}
// The strike reversed: the right foot is behind the hips and raised while the left one stands.
bool WindsUp(const RigPose& pose) {
    return pose.Position("RightFoot").z < pose.Position("Hips").z - 0.1f && pose.Position("RightFoot").y > 0.25f &&
           pose.Position("LeftFoot").y < 0.1f;
}
// A side dive: both hands out past the post-side of his body (side +1: +x), high or low.
std::function<bool(const RigPose&)> Reaches(float side, bool high) {
    return [side, high](const RigPose& pose) {
        // Multiplying by side lets one test serve both directions: with side -1 a hand at x = -0.9
        // counts as 0.9.
        const bool out = BothHands(pose, [side](const glm::vec3& hand) { return hand.x * side > 0.7f; });
        const float top = std::max(Fingers(pose, "Left").y, Fingers(pose, "Right").y);
        const float bottom = std::min(Fingers(pose, "Left").y, Fingers(pose, "Right").y);
        return out && (high ? top > 1.9f : bottom < 0.8f);
    };
}

// Labels that say left mean +x for the keeper but -x for the footballer. Rows with an event's
// message follow that event when its time in the clip table changes.
const PoseRule kPoseRules[] = {
    {"TackledFootballerEndsOnTheGrass", "Player01_Bidonnga_01_Phai", "end", Lying},
    {"SlippingFootballerEndsOnTheGrass", "Player01_Truotte_01", "end", Lying},
    {"KnockedRefereeEndsOnTheGrass", "Referee01_Te_01", "end", Lying},
    {"RefereeGetsUpFromTheGrass", "Referee01_Phatthedo_01", "start", Lying},
    {"SlideTackleGoesInFeetFirstAlongTheGrass", "Soccer01_Donchan_03", "end",
     [](const RigPose& pose) {
         return pose.Position("Hips").y < 0.35f && pose.Position("RightFoot").z > pose.Position("Hips").z + 0.6f &&
                pose.Position("RightFoot").y < 0.25f;
     }},
    {"Kick1StrikesTheBall", "Player01_Sut_01", "KickDone", Strikes},
    {"Kick2StrikesTheBall", "Player01_Sut_02", "KickDone", Strikes},
    {"Kick3StrikesTheBall", "Player01_Sut_03", "KickDone", Strikes},
    {"Kick4StrikesTheBall", "Player01_Sut_04", "KickDone", Strikes},
    {"Kick5StrikesTheBall", "Player01_Sut_05", "KickDone", Strikes},
    {"Kick1WindsUp", "Player01_Sut_01", "BeginKick", WindsUp},
    {"Kick2WindsUp", "Player01_Sut_02", "BeginKick", WindsUp},
    {"Kick3WindsUp", "Player01_Sut_03", "BeginKick", WindsUp},
    {"Kick4WindsUp", "Player01_Sut_04", "BeginKick", WindsUp},
    {"Kick5WindsUp", "Player01_Sut_05", "BeginKick", WindsUp},
    {"StepLeftReachesTowardsMinusX", "Player01_QuaTrai_01", "some frame",
     [](const RigPose& pose) { return pose.Position("LeftFoot").x < -0.25f && pose.Position("Chest").x < -0.03f; }},
    {"StepRightReachesTowardsPlusX", "Player01_QuaPhai_01", "some frame",
     [](const RigPose& pose) { return pose.Position("RightFoot").x > 0.25f && pose.Position("Chest").x > 0.03f; }},
    {"BallIsCarriedToTheLeftLane", "Player01@Player01_QuaTrai_01", "some frame",
     [](const RigPose& pose) { return pose.Position("BallModel").x < -0.3f; }},
    {"BallIsCarriedToTheRightLane", "Player01@Player01_QuaPhai_01", "some frame",
     [](const RigPose& pose) { return pose.Position("BallModel").x > 0.1f; }},
    {"KeeperReachesTheTopLeftCorner", "GoalKeeper01_Chupgoctrentrai_01", "some frame", Reaches(1.0f, true)},
    {"KeeperReachesTheTopRightCorner", "GoalKeeper01_Chupgoctrenphai_01", "some frame", Reaches(-1.0f, true)},
    {"KeeperReachesLowLeft", "GoalKeeper01_Chupgocduoitrai_01", "some frame", Reaches(1.0f, false)},
    {"KeeperReachesLowRight", "GoalKeeper01_Chupgocduoiphai_01", "some frame", Reaches(-1.0f, false)},
    {"KeeperLandsFromTheTopLeftDive", "GoalKeeper01_Chupgoctrentrai_01", "end", Lying},
    {"KeeperLandsFromTheLowRightDive", "GoalKeeper01_Chupgocduoiphai_01", "end", Lying},
    {"KeeperReachesUnderTheBar", "GoalKeeper01_Chupgiuatren_01", "some frame",
     [](const RigPose& pose) { return BothHands(pose, [](const glm::vec3& hand) { return hand.y > 2.3f && std::abs(hand.x) < 0.4f; }); }},
    {"KeeperGathersAtHisBelly", "GoalKeeper01_Chupngangbung_01", "end",
     [](const RigPose& pose) { return BothHands(pose, [](const glm::vec3& hand) { return hand.y > 0.7f && hand.y < 1.3f && hand.z > 0.15f; }); }},
    {"KeeperSmothersOnTheGrass", "GoalKeeper01_Chupsatdat_01", "end",
     [](const RigPose& pose) { return BothHands(pose, [](const glm::vec3& hand) { return hand.y < 0.3f && hand.z > 0.6f; }); }},
    {"RefereeWhistlesWithTheCardHigh", "Referee01_Phatthedo_01", "Toot",
     [](const RigPose& pose) {
         return Fingers(pose, "Right").y > HeadTop(pose).y + 0.2f && glm::distance(Fingers(pose, "Left"), pose.Position("Head")) < 0.25f;
     }},
    {"FootballerCheersWithHisArmsUp", "Player01_ChienThang_01", "end",
     [](const RigPose& pose) { return BothHands(pose, [&](const glm::vec3& hand) { return hand.y > HeadTop(pose).y; }); }},
    {"NetBulgesWhereTheBallHitsLeft", "khung thanh_trai_01", "some frame", [](const RigPose& pose) { return pose.Position("NetLeft").z > 0.4f; }},
    {"NetBulgesWhereTheBallHitsRight", "khung thanh_phai_01", "some frame", [](const RigPose& pose) { return pose.Position("NetRight").z > 0.4f; }},
};

// ShippedPoses already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShippedPoseRule : public ShippedPoses, public ::testing::WithParamInterface<PoseRule> {};

TEST_P(ShippedPoseRule, Holds) {
    const PoseRule& rule = GetParam();
    const std::string when = rule.when;
    const float length = Length(rule.clip);
    if (when == "some frame") {
        bool seen = false;
        for (float time = 0.0f; time <= length + 1e-4f && !seen; time += kFrame) seen = rule.holds(At(rule.clip, time));
        EXPECT_TRUE(seen) << "at no frame of " << rule.clip;
        return;
    }
    // What is neither start nor end is taken as an event's message, and EventTime throws if the
    // clip has no such event.
    const float time = when == "start" ? 0.0f : when == "end" ? length : EventTime(rule.clip, when);
    EXPECT_TRUE(rule.holds(At(rule.clip, time))) << rule.clip << " at " << time << " s";
}

INSTANTIATE_TEST_SUITE_P(Clips, ShippedPoseRule, ::testing::ValuesIn(kPoseRules), [](const auto& info) { return std::string(info.param.label); });

// A clip that follows another starts where that one ends, so the fade between them does not
// jump: the footballer runs on after a kick or a bump, the referee gets up where he fell.
struct Handover {
    const char* before;
    const char* after;
};

class ShippedHandover : public ShippedPoses, public ::testing::WithParamInterface<Handover> {};

TEST_P(ShippedHandover, StartsWhereTheClipBeforeEnds) {
    const RigPose end = At(GetParam().before, Length(GetParam().before));
    const RigPose start = At(GetParam().after, 0.0f);
    for (const AnimationRig::Bone& bone : rig->bones()) {
        // Only bones the second clip has keys for are compared. The distance is between final
        // positions, so a turned parent counts as well.
        if (Motion(GetParam().after).Find(bone.name) == nullptr) continue;
        EXPECT_LT(glm::distance(end.Position(bone.name), start.Position(bone.name)), 0.06f) << bone.name;
    }
}

// A clip paired with itself must end in its own first pose, which lets it repeat without a jump.
INSTANTIATE_TEST_SUITE_P(Clips, ShippedHandover,
                         ::testing::Values(Handover{"Referee01_Te_01", "Referee01_Phatthedo_01"},
                                           Handover{"Player01_Dungtrongtai_01", "Player01_Chay_01"},
                                           Handover{"Player01_Sut_01", "Player01_Chay_01"}, Handover{"Player01_Sut_02", "Player01_Chay_01"},
                                           Handover{"Player01_Sut_03", "Player01_Chay_01"}, Handover{"Player01_Sut_04", "Player01_Chay_01"},
                                           Handover{"Player01_Sut_05", "Player01_Chay_01"},
                                           Handover{"Player01_Chay_01", "Player01_Chay_01"},
                                           Handover{"GoalKeeper01_Buoctrai_01", "GoalKeeper01_Buoctrai_01"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.before) + "_" + info.param.after;
                             // gtest accepts only letters, digits and underscores in test names,
                             // so an '@' in a clip name is replaced.
                             std::replace(name.begin(), name.end(), '@', '_');
                             return name;
                         });

// The flight of a kick starts at the ball's spot: at the strike the ball's look is on it.
TEST_F(ShippedPoses, EveryKickHasTheBallOnItsSpotAtTheStrike) {
    for (const char* kick : {"Player01_Sut_01", "Player01_Sut_02", "Player01_Sut_03", "Player01_Sut_04", "Player01_Sut_05"}) {
        // The strike's time comes from the footballer's clip, while the pose comes from the ball's
        // clip, whose name has the Player01@ prefix.
        const RigPose ball = At(std::string("Player01@") + kick, EventTime(kick, "KickDone"));
        // The origin of this motion stands for the ball's spot, so the offset has to stay under 1
        // cm.
        EXPECT_LT(glm::length(ball.Position("BallModel")), 0.01f) << kick;
    }
}

}  // namespace
