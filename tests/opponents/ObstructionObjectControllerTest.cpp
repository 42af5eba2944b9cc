#include "opponents/ObstructionObjectController.h"

#include "opponents/WaterPatchValues.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvProject;

namespace {

using Score = EnemyDetectScore;

// Where the footballer stands in one frame, and whether he is running then.
struct Step {
    float x;
    float z;
    bool alive = true;
};

// A straight stretch of steps 0.4 units apart (a frame of running), from z `from` to z `to` in
// the lane at x.
std::vector<Step> Stretch(float x, float from, float to, bool alive = true, float stride = 0.4f) {
    std::vector<Step> steps;
    for (float z = from; z <= to + 1e-4f; z += stride) steps.push_back({x, z, alive});
    return steps;
}

std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A water patch at z 30 in the middle lane with the game's default near-miss values (Good
// within 4, Perfect within 3, a cone of 70°), and the main character with the footballer
// under him; what the patch pays is written down.
struct ObstructionObjectControllerTest : ::testing::Test {
    KorvEngine::Scene scene;
    MainCharacterController* mainCharacter = nullptr;
    KorvEngine::GameObject* footballer = nullptr;
    ObstructionObjectController* patch = nullptr;
    std::vector<Score> paid;

    ObstructionObjectControllerTest() {
        KorvEngine::Scene::LoadBatch batch(scene);
        KorvEngine::GameObject& root = scene.CreateObject("MainCharacter");
        mainCharacter = &root.AddComponent<MainCharacterController>();
        footballer = &scene.CreateObject("Player", &root);
        mainCharacter->playerController = &footballer->AddComponent<PlayerController>();
        KorvEngine::GameObject& water = scene.CreateObject("WaterPatch");
        water.transform().SetPosition({0.0f, 0.0f, 30.0f});
        patch = &water.AddComponent<ObstructionObjectController>();
        patch->SetMainCharacter(mainCharacter);
        patch->SetScoreSink([this](Score score) { paid.push_back(score); });
    }

    // Puts the footballer at each step in turn and runs a frame there.
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            mainCharacter->transform().SetPosition({0.0f, 0.0f, step.z});
            footballer->transform().SetLocalPosition({step.x, 0.0f, 0.0f});
            mainCharacter->SetStatus(step.alive ? MainCharacterStatus::Alive : MainCharacterStatus::Slide);
            scene.Tick(1.0f / 60.0f);
        }
    }
};

struct PassCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Score> paid;
    Score after;  // the patch's near-miss progress at the end
};

TEST_F(ObstructionObjectControllerTest, APassIsPaidOnceByHowCloseItCameInFrontOfThePatch) {
    const std::vector<PassCase> cases = {
        {"the next lane, straight past", Stretch(2.25f, 20.0f, 40.0f), {Score::Perfect}, Score::Done},
        {"two lanes away", Stretch(4.5f, 20.0f, 40.0f), {}, Score::None},
        {"the next lane, away before it came closest", Then(Stretch(2.25f, 20.0f, 27.0f), Stretch(4.5f, 27.4f, 40.0f)),
         {Score::Good}, Score::Done},
        // Level with the patch, then over into the next lane: he is close only behind it.
        {"close only on the far side of the cone", Then(Stretch(4.5f, 20.0f, 30.4f), Stretch(2.25f, 30.8f, 40.0f)), {}, Score::None},
        {"sliding while he draws level", Then(Stretch(2.25f, 20.0f, 29.6f), Stretch(2.25f, 30.0f, 40.0f, false)), {}, Score::Perfect},
        // A near miss still pending when he runs again past the patch is paid then.
        {"running again after a stumble beside it",
         Then(Then(Stretch(2.25f, 20.0f, 29.6f), Stretch(2.25f, 30.0f, 31.0f, false)), Stretch(2.25f, 31.4f, 33.0f)),
         {Score::Perfect}, Score::Done},
    };
    for (const PassCase& pass : cases) {
        SCOPED_TRACE(pass.name);
        patch->Init();
        paid.clear();
        Play(pass.steps);
        EXPECT_EQ(paid, pass.paid);
        EXPECT_EQ(patch->currentEnemyDetectScore, pass.after);
    }
}

TEST_F(ObstructionObjectControllerTest, TheConeOpensBackDownThePitchByItsHalfAngle) {
    EXPECT_TRUE(ObstructionObjectController::InCone({0.0f, 0.0f, -3.0f}, 0.0f));
    EXPECT_TRUE(ObstructionObjectController::InCone({1.0f, 0.0f, -1.0f}, 45.0f));
    EXPECT_FALSE(ObstructionObjectController::InCone({1.0f, 0.0f, -0.9f}, 45.0f));
    EXPECT_FALSE(ObstructionObjectController::InCone({2.25f, 0.0f, 0.0f}, 70.0f));
    EXPECT_TRUE(ObstructionObjectController::InCone({2.25f, 0.0f, 0.0f}, 90.0f));
    EXPECT_FALSE(ObstructionObjectController::InCone({0.0f, 0.0f, 1.0f}, 179.0f));
}

TEST_F(ObstructionObjectControllerTest, APerfectPassPaysOnlyPerfectAndNothingMoreHoweverLongHeStaysNear) {
    Play(Then(Stretch(2.25f, 20.0f, 31.0f), std::vector<Step>(120, Step{2.25f, 31.0f})));
    EXPECT_EQ(paid, (std::vector<Score>{Score::Perfect}));
}

// The shipped values make both grades reachable at the footballer's shipped run speed, whatever
// the frame rate and wherever his frames fall: a pass in the next lane is Perfect, and leaving
// that lane once Good is reached keeps it Good.
TEST_F(ObstructionObjectControllerTest, WithTheShippedValuesANextLanePassIsPerfectAndAnEarlyTurnAwayIsGood) {
    const std::filesystem::path previous = KorvEngine::Resources::DataDir();
    KorvEngine::Resources::SetDataDir(KORV_SOURCE_DATA_DIR);
    const SceneValues shipped = SceneValues::Load();
    KorvEngine::Resources::SetDataDir(previous);
    WaterPatchValues values;
    shipped.ApplyTo(values);
    PlayerController runner;
    shipped.ApplyTo(runner);
    patch->rangeGood = values.rangeGood;
    patch->rangePerfect = values.rangePerfect;
    patch->angle = values.angle;
    for (const float framesPerSecond : {30.0f, 60.0f}) {
        const float stride = runner.speed / framesPerSecond;
        for (const float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
            SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, phase " << phase);
            const float start = 10.0f + phase * stride;
            patch->Init();
            paid.clear();
            Play(Stretch(2.25f, start, 40.0f, true, stride));
            EXPECT_EQ(paid, (std::vector<Score>{Score::Perfect}));
            // Away to two lanes off as soon as the pass is Good.
            patch->Init();
            paid.clear();
            for (const Step& step : Stretch(2.25f, start, 40.0f, true, stride)) {
                const bool good = patch->currentEnemyDetectScore != Score::None;
                Play({Step{good ? 4.5f : 2.25f, step.z}});
            }
            EXPECT_EQ(paid, (std::vector<Score>{Score::Good}));
        }
    }
}

}  // namespace
