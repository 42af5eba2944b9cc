/*
 * Builds a small scene and checks what PitchView reads from it: the footballer, the threats, the
 * goal mouth and the goalkeeper. Look takes one picture at a given time, and speeds and slides
 * come from comparing it with the picture before, so tests move an object and look again with a
 * later time. Forget drops that memory, while Goal and KeeperX answer here without a look.
 */
#include "bot/PitchView.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using KorvEngine::GameObject;
using KorvProject::BotTuning;
using KorvProject::PitchThreat;
using KorvProject::PitchView;

namespace {

// A pitch as the bot sees it: the footballer in lane 1, two defenders, a referee, a water patch
// taken off the pitch, and a goal 9 × 3 on its line with the goalkeeper left of the middle.
class PitchViewTest : public ::testing::Test {
protected:
    PitchViewTest() {
        runner = &scene.CreateObject("Player");
        runner->transform().SetPosition({2.25f, 0.0f, 10.0f});
        defender = &scene.CreateObject("Defender");
        defender->transform().SetPosition({0.0f, 0.0f, 30.0f});
        other = &scene.CreateObject("Defender");
        other->transform().SetPosition({4.5f, 0.0f, 40.0f});
        scene.CreateObject("Referee").transform().SetPosition({-2.25f, 0.0f, 50.0f});
        GameObject& water = scene.CreateObject("WaterPatch");
        water.transform().SetPosition({0.0f, 0.0f, 60.0f});
        water.SetActive(false);
        GameObject& frame = scene.CreateObject("GoalFrame");
        frame.transform().SetPosition({0.0f, 0.0f, 140.0f});
        GameObject& goal = scene.CreateObject("Goal", &frame);
        // The object sits at the middle of its box: with a height of 3, the bottom edge is 1.5 -
        // 1.5 = 0, which is the bottomY the goal test expects.
        goal.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        goal.AddComponent<KorvEngine::BoxCollider>().SetSize({9.0f, 3.0f, 0.1f});
        GameObject& keeper = scene.CreateObject("GoalKeeper", &frame);
        keeper.transform().SetLocalPosition({-0.8f, 0.0f, -0.6f});
    }

    // Finds a threat by its exact x. This works because the tests leave x alone and move defenders
    // along z only. The pointer leads into the view's list, so ask again after another Look
    // instead of keeping it.
    const PitchThreat* Seen(float x) const {
        const auto& threats = view.threats();
        const auto found = std::find_if(threats.begin(), threats.end(), [x](const PitchThreat& t) { return t.at.x == x; });
        return found == threats.end() ? nullptr : &*found;
    }

    KorvEngine::Scene scene;
    GameObject* runner = nullptr;
    GameObject* defender = nullptr;
    GameObject* other = nullptr;
    // Made before the constructor body fills the scene, so the view has to find its objects later,
    // when it is asked. It stands after scene because it is built from it, and is destroyed first.
    PitchView view{scene, BotTuning{}};
};

TEST_F(PitchViewTest, SeesTheFootballerAndWhatIsOnThePitchNotWhatWasTakenOff) {
    view.Look(1.0);
    ASSERT_TRUE(view.runner().has_value());
    EXPECT_EQ(view.runner()->lane, 1);
    EXPECT_FLOAT_EQ(view.runner()->z, 10.0f);
    EXPECT_EQ(view.threats().size(), 3u) << "two defenders and the referee; the patch is off the pitch";
    ASSERT_NE(Seen(-2.25f), nullptr);
    EXPECT_EQ(Seen(-2.25f)->kind, PitchThreat::Kind::Referee);
    EXPECT_FALSE(view.RunnerAdvancing()) << "one look shows no running yet";
    runner->transform().SetPosition({2.25f, 0.0f, 10.4f});
    // The footballer has gone 0.4 units in a sixtieth of a second, 24 units a second.
    view.Look(1.0 + 1.0 / 60.0);
    EXPECT_TRUE(view.RunnerAdvancing());
}

// From one look to the next a defender's motion is seen; one who goes much faster than he first
// ran is sliding, and stays seen so.
TEST_F(PitchViewTest, SeesHowADefenderMovesAndWhenHeSlides) {
    const double dt = 0.1;
    view.Look(0.0);
    defender->transform().SetPosition({0.0f, 0.0f, 29.5f});  // runs at 5 units a second
    view.Look(dt);
    ASSERT_NE(Seen(0.0f), nullptr);
    EXPECT_NEAR(Seen(0.0f)->velocity.y, -5.0f, 1e-3f);
    EXPECT_FALSE(Seen(0.0f)->sliding);
    const int id = Seen(0.0f)->id;
    defender->transform().SetPosition({0.0f, 0.0f, 28.5f});  // now at 10
    // The defender went 1 unit in 0.1 s, twice the 5 units a second he first ran at, and that jump
    // is what marks the slide.
    view.Look(2 * dt);
    EXPECT_TRUE(Seen(0.0f)->sliding);
    EXPECT_EQ(Seen(0.0f)->id, id) << "the same defender keeps his id";
    EXPECT_FLOAT_EQ(Seen(4.5f)->velocity.y, 0.0f);
    EXPECT_NE(Seen(4.5f)->id, id);

    // Without this the defender would still count as sliding, although he does not move before the
    // next look.
    view.Forget();
    view.Look(3 * dt);
    EXPECT_FALSE(Seen(0.0f)->sliding) << "a new attack: what was seen is forgotten";
}

TEST_F(PitchViewTest, SeesTheGoalMouthAndTheGoalkeeper) {
    const std::optional<KorvProject::GoalMouth> mouth = view.Goal();
    ASSERT_TRUE(mouth.has_value());
    EXPECT_FLOAT_EQ(mouth->centreX, 0.0f);
    EXPECT_FLOAT_EQ(mouth->bottomY, 0.0f);
    EXPECT_FLOAT_EQ(mouth->width, 9.0f);
    EXPECT_FLOAT_EQ(mouth->height, 3.0f);
    EXPECT_FLOAT_EQ(mouth->z, 140.0f);
    ASSERT_TRUE(view.KeeperX().has_value());
    EXPECT_FLOAT_EQ(*view.KeeperX(), -0.8f);
    EXPECT_FALSE(view.ScreenPoint({0.0f, 1.0f, 140.0f}).has_value()) << "no camera, no screen point";
}

}  // namespace
