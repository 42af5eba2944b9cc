#include "player/KickTarget.h"

#include "platform/camera/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using KorvProject::KickTarget;

namespace {

// The view at the kick line: the camera behind and above the footballer, looking down the pitch
// at the goal's kick-detection surface (a thin box across the goal mouth, 7 wide and 2.4 high).
struct KickTargetTest : ::testing::Test {
    KorvEngine::Scene scene;
    KorvEngine::Camera& camera = MakeCamera();
    KorvEngine::BoxCollider& goal = MakeGoal();

    static constexpr glm::vec3 kGoalCentre{0.0f, 1.2f, 40.0f};

    KorvEngine::Camera& MakeCamera() {
        KorvEngine::GameObject& view = scene.CreateObject("MainCamera");
        view.transform().SetPosition({0.0f, 3.0f, 20.0f});
        view.transform().SetRotation(glm::quat(glm::radians(glm::vec3(5.0f, 0.0f, 0.0f))));
        return view.AddComponent<KorvEngine::Camera>();
    }
    KorvEngine::BoxCollider& MakeGoal() {
        KorvEngine::GameObject& surface = scene.CreateObject("Goal");
        surface.transform().SetPosition(kGoalCentre);
        auto& box = surface.AddComponent<KorvEngine::BoxCollider>();
        box.SetSize({7.0f, 2.4f, 0.2f});
        box.SetTrigger(true);
        return box;
    }
    glm::vec2 ScreenPointOf(const glm::vec3& world) const { return glm::vec2(camera.WorldToScreenPoint(world)); }
};

}  // namespace

TEST_F(KickTargetTest, AReleaseOverTheGoalAimsAtThePointOfTheSurfaceUnderIt) {
    const struct {
        const char* name;
        glm::vec3 aim;  // the point of the goal mouth the finger is released over
    } cases[] = {
        {"centre", kGoalCentre},
        {"top left corner", kGoalCentre + glm::vec3(-3.3f, 1.1f, 0.0f)},
        {"bottom right corner", kGoalCentre + glm::vec3(3.3f, -1.1f, 0.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 target = KickTarget::UnderScreenPoint(&camera, &goal, ScreenPointOf(c.aim));
        // The ray meets the surface's front face, just before the aimed point.
        EXPECT_NEAR(target.z, kGoalCentre.z - 0.1f, 1e-3f);
        EXPECT_NEAR(target.x, c.aim.x, 0.02f);
        EXPECT_NEAR(target.y, c.aim.y, 0.02f);
    }
}

TEST_F(KickTargetTest, AReleaseBesideOrAboveTheGoalAimsAtNothing) {
    for (const glm::vec3& beside : {kGoalCentre + glm::vec3(3.8f, 0.0f, 0.0f), kGoalCentre + glm::vec3(-5.0f, 0.5f, 0.0f),
                                    kGoalCentre + glm::vec3(0.0f, 1.5f, 0.0f)}) {
        EXPECT_EQ(KickTarget::UnderScreenPoint(&camera, &goal, ScreenPointOf(beside)), glm::vec3(0.0f));
    }
}

TEST_F(KickTargetTest, OnlyTheGoalSurfaceWithinReachCounts) {
    // A defender standing in the line of the shot does not hide the goal.
    KorvEngine::GameObject& defender = scene.CreateObject("Defender");
    defender.transform().SetPosition({0.0f, 1.0f, 30.0f});
    defender.AddComponent<KorvEngine::BoxCollider>().SetSize({2.0f, 4.0f, 1.0f});
    const glm::vec2 centre = ScreenPointOf(kGoalCentre);
    EXPECT_NEAR(KickTarget::UnderScreenPoint(&camera, &goal, centre).z, kGoalCentre.z - 0.1f, 1e-3f);

    // A goal out of reach, or no camera or surface, gives nothing.
    goal.transform().SetPosition({0.0f, 1.2f + 0.0f, 20.0f + KickTarget::kReach + 50.0f});
    const glm::vec2 farCentre = ScreenPointOf(goal.transform().position());
    EXPECT_EQ(KickTarget::UnderScreenPoint(&camera, &goal, farCentre), glm::vec3(0.0f));
    EXPECT_EQ(KickTarget::UnderScreenPoint(nullptr, &goal, centre), glm::vec3(0.0f));
    EXPECT_EQ(KickTarget::UnderScreenPoint(&camera, nullptr, centre), glm::vec3(0.0f));
}
