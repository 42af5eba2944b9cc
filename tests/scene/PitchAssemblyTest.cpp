#include "scene/PitchAssembly.h"

#include "core/KorvDefine.h"
#include "opponents/TeamBController.h"
#include "pitch/PitchValues.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "scene/GameScene.h"
#include "scene/GoalAssembly.h"
#include "scene/PitchTemplates.h"
#include "pitch/MapController.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace KorvProject;

namespace {

constexpr float kStep = 1.0f / 50.0f;
constexpr float kBallRadius = 0.2f;
const glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

// Remembers every object its own one met, with the layer and the physics step of the meeting.
class Meetings : public KorvEngine::Component {
public:
    struct Meeting {
        std::string name;
        std::string layer;
        uint64_t step = 0;
        float z = 0.0f;  // where the receiving object stood
    };
    std::vector<Meeting> met;

    // The first meeting with that layer, or null.
    const Meeting* First(std::string_view layer) const {
        const auto found = std::find_if(met.begin(), met.end(), [&](const Meeting& m) { return m.layer == layer; });
        return found == met.end() ? nullptr : &*found;
    }

protected:
    void OnTriggerEnter(KorvEngine::Collider& other) override { Remember(other); }
    void OnCollisionEnter(const KorvEngine::Collision& collision) override { Remember(collision.collider()); }

private:
    void Remember(const KorvEngine::Collider& other) {
        met.push_back({other.gameObject().name(), other.layerName(), scene().GetService<KorvEngine::Physics>().stepCount(),
                       transform().position().z});
    }
};

// The velocity that carries a ball under gravity from one point to another in that many seconds.
glm::vec3 Aim(const glm::vec3& from, const glm::vec3& to, float seconds) {
    return (to - from) / seconds - 0.5f * kGravity * seconds;
}

// The field and the goal of one attack in a real scene on real Bullet, with the shipped
// defaults: kick line at z 120, goal line at 140, side lines at x ±12; the grass is the endless
// pitch's road, laid out in full for a player standing at the start.
struct PitchAssemblyTest : ::testing::Test {
    KorvEngine::Scene scene;
    KorvEngine::Physics& physics = scene.GetService<KorvEngine::Physics>();
    PitchValues pitch;

    PitchAssemblyTest() {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        physics.SetFixedDeltaTime(kStep);
        {
            KorvEngine::Scene::LoadBatch batch(scene);
            TeamBController& teamB = scene.CreateObject("TeamB").AddComponent<TeamBController>();
            const SceneValues values;
            AssembleGoal(scene, values, pitch, teamB);
            AssemblePitch(scene, values, pitch);
            MapController& map = scene.CreateObject("Map").AddComponent<MapController>();
            map.pitch = pitch;
            AssembleMap(scene, values, map, scene.CreateObject("Player"));
        }
        // One road segment a frame, until the road reaches forwardLenght ahead.
        for (int frame = 0; frame < 20; ++frame) scene.Tick(0.0f);
    }

    // A dynamic ball body on the ball's layer, set going.
    Meetings& Ball(const glm::vec3& from, const glm::vec3& velocity) {
        KorvEngine::GameObject& ball = scene.CreateObject("Player@Player_skin");
        ball.SetLayer(std::string_view("Ball"));
        ball.transform().SetPosition(from);
        ball.AddComponent<KorvEngine::SphereCollider>().SetRadius(kBallRadius);
        auto& body = ball.AddComponent<KorvEngine::Rigidbody>();
        body.SetMass(0.45f);
        body.SetVelocity(velocity);
        return ball.AddComponent<Meetings>();
    }

    void Simulate(int steps) {
        for (int i = 0; i < steps; ++i) physics.Simulate(kStep);
    }

    const KorvEngine::GameObject& Named(const char* name) const {
        const KorvEngine::GameObject* found = scene.Find(name);
        if (found == nullptr) throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
};

TEST_F(PitchAssemblyTest, TheLayerMatrixLetsOnlyTheSensorsReadingsAndTheBallsContactsMeet) {
    struct Pair {
        const char* a;
        const char* b;
        bool meets;
    };
    const Pair pairs[] = {
        {"Player", "Enemy", true},       {"Player", "Water", true},       {"Player", "Referee", true},
        {"Player", "Kickline", true},    {"Ball", "Ground", true},        {"Ball", "Enroll", true},
        {"Ball", "GoalKeeper", true},    {"Ball", "OutsideGoal", true},   {"Default", "Ball", true},
        {"Default", "Player", true},     {"Default", "Enroll", true},     {"Ball", "Kickline", false},
        {"Ball", "Player", false},       {"Ball", "Enemy", false},        {"Ball", "Water", false},
        {"Ball", "Referee", false},      {"Ball", "Ball", false},         {"Player", "Player", false},
        {"Player", "Ground", false},     {"Player", "Enroll", false},     {"Player", "GoalKeeper", false},
        {"Player", "OutsideGoal", false}, {"Kickline", "Ground", false},  {"Enroll", "Ground", false},
        {"Enemy", "Ground", false},      {"Water", "Ground", false},      {"Referee", "Ground", false},
        {"Enemy", "Enemy", false},       {"GoalKeeper", "OutsideGoal", false}, {"GoalKeeper", "Ground", false},
        {"Ball", "Item", true},          {"Player", "Item", false},       {"Ground", "Item", false},
        {"Enroll", "Item", false},       {"Item", "Item", false},
        {"OutsideGoal", "Enroll", false}, {"Kickline", "Enroll", false},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
        const int a = KorvEngine::Layers::NameToLayer(pair.a);
        const int b = KorvEngine::Layers::NameToLayer(pair.b);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(physics.GetIgnoreLayerCollision(a, b), !pair.meets);
        EXPECT_EQ(physics.GetIgnoreLayerCollision(b, a), !pair.meets);
    }
}

TEST_F(PitchAssemblyTest, TheFloorIsGroundTheWallsAreEnrollAndTheKickLineIsATrigger) {
    const KorvEngine::GameObject& floor = Named("PitchFloor");
    EXPECT_EQ(KorvEngine::Layers::LayerToName(floor.layer()), "Ground");
    ASSERT_NE(floor.GetComponent<KorvEngine::Collider>(), nullptr);
    EXPECT_FALSE(floor.GetComponent<KorvEngine::Collider>()->isTrigger());
    for (const char* wall : {"SideLineLeft", "SideLineRight", "BesideGoalLeft", "BesideGoalRight", "OverGoal",
                             "BehindGoal", "BehindStart", "Lid"}) {
        SCOPED_TRACE(wall);
        const KorvEngine::GameObject& object = Named(wall);
        EXPECT_EQ(KorvEngine::Layers::LayerToName(object.layer()), "Enroll");
        const auto* collider = object.GetComponent<KorvEngine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
    }
    const KorvEngine::GameObject& line = Named("KickLine");
    EXPECT_EQ(KorvEngine::Layers::LayerToName(line.layer()), "Kickline");
    EXPECT_EQ(line.transform().position(), glm::vec3(0.0f, 0.0f, pitch.kickLineZ));
    const auto* trigger = line.GetComponent<KorvEngine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // It begins on the line and reaches past it, across the whole pitch.
    EXPECT_TRUE(trigger->ContainsPoint({0.0f, 1.0f, pitch.kickLineZ + 0.05f}));
    EXPECT_TRUE(trigger->ContainsPoint({pitch.halfWidth - 0.1f, 1.0f, pitch.kickLineZ + pitch.kickLineDepth - 0.1f}));
    EXPECT_FALSE(trigger->ContainsPoint({0.0f, 1.0f, pitch.kickLineZ - 0.05f}));
}

// Every way out of play ends on an out-of-play wall within three seconds: over the bar (also a
// ball skied over everything), wide of the posts, and along the ground off the pitch.
TEST_F(PitchAssemblyTest, ABallThatLeavesPlayMeetsAnOutOfPlayWall) {
    struct Shot {
        const char* what;
        glm::vec3 from;
        glm::vec3 velocity;
    };
    const Shot shots[] = {
        {"over the bar in the middle", {0.0f, kBallRadius, 122.0f}, Aim({0, kBallRadius, 122}, {0, 4.2f, 140}, 0.7f)},
        {"just over the bar", {0.0f, kBallRadius, 125.0f}, Aim({0, kBallRadius, 125}, {1, 3.5f, 140}, 0.6f)},
        {"over the bar at a corner", {3.0f, kBallRadius, 122.0f}, Aim({3, kBallRadius, 122}, {-4, 3.8f, 140}, 0.6f)},
        {"lobbed over the bar onto the net", {0.0f, kBallRadius, 130.0f}, Aim({0, kBallRadius, 130}, {0, 3.6f, 141}, 0.9f)},
        {"skied over everything", {0.0f, kBallRadius, 130.0f}, {0.0f, 40.0f, 8.0f}},
        {"wide of the right post", {0.0f, kBallRadius, 122.0f}, Aim({0, kBallRadius, 122}, {6, 1.5f, 140}, 0.7f)},
        {"wide of the left post, low", {-2.0f, kBallRadius, 125.0f}, Aim({-2, kBallRadius, 125}, {-5.5f, 0.3f, 140}, 0.5f)},
        {"far wide, into the side", {0.0f, kBallRadius, 122.0f}, Aim({0, kBallRadius, 122}, {14, 2, 135}, 0.7f)},
        {"rolling wide of the post", {8.0f, kBallRadius, 125.0f}, {0.0f, 0.0f, 15.0f}},
        {"rolling off the right side", {5.0f, kBallRadius, 60.0f}, {15.0f, 0.0f, 0.0f}},
        {"rolling off the left side", {-3.0f, kBallRadius, 10.0f}, {-12.0f, 0.0f, 3.0f}},
        {"rolling back past the start", {0.0f, kBallRadius, -5.0f}, {0.0f, 0.0f, -15.0f}},
    };
    constexpr int kSteps = 150;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.what);
        const uint64_t kicked = physics.stepCount();
        Meetings& ball = Ball(shot.from, shot.velocity);
        Simulate(kSteps);
        const Meetings::Meeting* out = ball.First("Enroll");
        ASSERT_NE(out, nullptr) << "the ball never left play";
        EXPECT_LE(out->step - kicked, static_cast<uint64_t>(kSteps));
        // The goalkeeper did not turn it out: he is met, if at all, only on the rebound.
        const Meetings::Meeting* keeper = ball.First("GoalKeeper");
        if (keeper != nullptr) {
            EXPECT_GE(keeper->step, out->step);
        }
        scene.Destroy(ball.gameObject());
        scene.Tick(0.0f);
    }
}

// Shots into the goal and balls resting on the grass never touch an out-of-play wall: the
// walls stand only where play has ended.
TEST_F(PitchAssemblyTest, ABallInTheGoalOrOnTheGrassMeetsNoOutOfPlayWall) {
    struct Shot {
        const char* what;
        glm::vec3 from;
        glm::vec3 velocity;
        const char* meets;  // the layer it must reach
    };
    const Shot shots[] = {
        {"into the net beside the goalkeeper", {0.0f, kBallRadius, 122.0f}, Aim({0, kBallRadius, 122}, {2.5f, 1.5f, 141}, 0.7f),
         "OutsideGoal"},
        {"into the top corner", {2.0f, kBallRadius, 122.0f}, Aim({2, kBallRadius, 122}, {-4, 2.6f, 140.5f}, 0.7f),
         "OutsideGoal"},
        {"rolled into the goal", {1.0f, kBallRadius, 130.0f}, {0.0f, 0.0f, 12.0f}, "OutsideGoal"},
        {"dropped on the pitch", {0.0f, 2.0f, 60.0f}, {0.0f, 0.0f, 0.0f}, "Ground"},
        {"dropped inside the goal", {0.0f, 1.5f, 141.0f}, {0.0f, 0.0f, 0.0f}, "Ground"},
        {"dropped by the side line", {11.5f, 1.0f, 30.0f}, {0.0f, 0.0f, 0.0f}, "Ground"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.what);
        Meetings& ball = Ball(shot.from, shot.velocity);
        Simulate(150);
        EXPECT_NE(ball.First(shot.meets), nullptr);
        EXPECT_EQ(ball.First("Enroll"), nullptr) << ball.First("Enroll")->name;
        scene.Destroy(ball.gameObject());
        scene.Tick(0.0f);
    }
}

// The grass holds a dropped ball: it comes to rest on the floor, not through it.
TEST_F(PitchAssemblyTest, TheGroundHoldsABall) {
    Meetings& ball = Ball({2.0f, 3.0f, 80.0f}, {0.0f, 0.0f, 0.0f});
    Simulate(200);
    ASSERT_NE(ball.First("Ground"), nullptr);
    EXPECT_EQ(ball.First("Ground")->name, "PitchFloor");
    const auto* body = ball.GetComponent<KorvEngine::Rigidbody>();
    EXPECT_NEAR(body->position().y, kBallRadius, 0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
}

// A sensor on the footballer's layer running through the kick line touches it once, on the
// line or just past it, whatever the frame length; on another layer it passes unseen.
TEST_F(PitchAssemblyTest, TheKickLineTouchesASensorOnThePlayersLayerRunningThroughIt) {
    struct Run {
        const char* layer;
        float dt;
        float speed;
        bool touches;
    };
    const Run runs[] = {
        {"Player", 1.0f / 60.0f, 24.0f, true},
        {"Player", 0.1f, 30.0f, true},
        {"Player", 0.25f, 24.0f, true},
        {"Ball", 1.0f / 60.0f, 24.0f, false},
    };
    constexpr float kSensorDepth = 1.0f;
    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(run.layer) + " at " + std::to_string(run.dt));
        KorvEngine::GameObject& sensor = scene.CreateObject("ForwardSensor");
        sensor.SetLayer(std::string_view(run.layer));
        sensor.transform().SetPosition({4.5f, 0.0f, 100.0f});
        auto& box = sensor.AddComponent<KorvEngine::BoxCollider>();
        box.SetSize({1.0f, 1.8f, kSensorDepth});
        box.SetCenter({0.0f, 0.9f, 0.0f});
        box.SetTrigger(true);
        sensor.AddComponent<KorvEngine::Rigidbody>().SetKinematic(true);
        Meetings& meetings = sensor.AddComponent<Meetings>();
        while (sensor.transform().position().z < pitch.goalZ - 10.0f) {
            scene.Tick(run.dt);
            glm::vec3 position = sensor.transform().position();
            position.z += run.speed * run.dt;
            sensor.transform().SetPosition(position);
        }
        const auto lines = std::count_if(meetings.met.begin(), meetings.met.end(),
                                         [](const Meetings::Meeting& m) { return m.name == "KickLine"; });
        EXPECT_EQ(lines, run.touches ? 1 : 0);
        if (run.touches && lines == 1) {
            const Meetings::Meeting& met = *meetings.First("Kickline");
            EXPECT_GE(met.z + kSensorDepth * 0.5f, pitch.kickLineZ);
            EXPECT_LE(met.z, pitch.kickLineZ + pitch.kickLineDepth);
        }
        scene.Destroy(sensor);
        scene.Tick(0.0f);
    }
}

// The ball's look-ahead ray, cast against everything once the ball has crossed the kick line
// (inside the kick line's trigger or past it), still meets the goal's detection zone first: no
// wall, lid or trigger of the field stands in front of it.
TEST_F(PitchAssemblyTest, TheLookAheadRayOfAShotPastTheKickLineMeetsTheDetectionZoneFirst) {
    scene.Tick(1.0f / 60.0f);
    for (const float z : {pitch.kickLineZ + 0.1f, pitch.kickLineZ + 4.0f, pitch.kickLineZ + pitch.kickLineDepth + 1.0f}) {
        for (const glm::vec3 target : {glm::vec3(0.0f, 1.0f, 140.0f), glm::vec3(-4.2f, 2.7f, 140.0f),
                                       glm::vec3(4.2f, 0.3f, 140.0f)}) {
            const glm::vec3 from(KorvDefine::LaneX(KorvDefine::MAX_LANE), kBallRadius, z);
            SCOPED_TRACE(std::to_string(z) + " to " + std::to_string(target.x));
            KorvEngine::RaycastHit hit;
            ASSERT_TRUE(physics.Raycast({from, glm::normalize(target - from)}, hit, 20.0f));
            EXPECT_EQ(hit.collider->tag(), "DetectBall") << hit.collider->gameObject().name();
        }
    }
}

// Walls set lower than the goal's crossbar would cut the goal off; they are raised above it.
TEST(PitchAssemblyValuesTest, WallsBelowTheCrossbarAreRaisedAboveIt) {
    for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
    KorvEngine::Scene scene;
    KorvEngine::LogCapture log;
    PitchValues pitch;
    pitch.boundaryHeight = 2.0f;
    const SceneValues values;
    {
        KorvEngine::Scene::LoadBatch batch(scene);
        TeamBController& teamB = scene.CreateObject("TeamB").AddComponent<TeamBController>();
        AssembleGoal(scene, values, pitch, teamB);
        AssemblePitch(scene, values, pitch);
    }
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Warning, "Pitch.boundaryHeight"), 1);
    const KorvEngine::GameObject* line = scene.Find("KickLine");
    ASSERT_NE(line, nullptr);
    // The kick line curtain reaches as high as the walls: above the 3-unit goal.
    EXPECT_TRUE(line->GetComponent<KorvEngine::Collider>()->ContainsPoint({0.0f, 3.5f, pitch.kickLineZ + 1.0f}));
    const KorvEngine::GameObject* over = scene.Find("OverGoal");
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->GetComponent<KorvEngine::Collider>()->ContainsPoint({0.0f, 3.6f, pitch.goalZ + 1.0f}));
    EXPECT_FALSE(over->GetComponent<KorvEngine::Collider>()->ContainsPoint({0.0f, 2.9f, pitch.goalZ + 1.0f}));
}

}  // namespace
