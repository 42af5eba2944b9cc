/*
 * Loads missions from a small table and checks which patches the spawner lays, where they stand
 * and how they go back to the pool. The fixture writes the table, reloads ConfigManager and then
 * assembles the hazards, and only after that do the tests call LoadMission. They read the
 * spawner's list of live patches next to the pool's spawned and waiting counts, which have to
 * agree after a load.
 */
#include "opponents/ObstructionController.h"

#include "config/ConfigManager.h"
#include "config/ConfigTestSupport.h"
#include "opponents/ObstructionObjectController.h"
#include "opponents/WarningController.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "player/MainCharacterController.h"
#include "scene/GameScene.h"
#include "scene/HazardTemplates.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvProject;

namespace {

// Mission 3: two water patches around a defender; mission 5: defenders and a referee only;
// mission 9: a patch whose poolIndex names no template between two that do.
constexpr const char* kMissions =
    "iD\tmission\tmType\ttype\tpoolIndex\tspeed\tpX\tpY\tpZ\trangeAttack\trangeSlide\tspeedSlide\talphaZSlide\n"
    "301\t3\t0\t1\t0\t0\t0\t0\t30\t0\t0\t0\t0\n"
    "302\t3\t0\t0\t0\t3.5\t2.25\t0\t55\t11\t4\t6.5\t0.5\n"
    "303\t3\t0\t1\t0\t0\t-4.5\t0\t80\t0\t0\t0\t0\n"
    "501\t5\t0\t0\t0\t3.5\t0\t0\t30\t11\t4\t6.5\t0.5\n"
    "502\t5\t0\t0\t1\t0\t4.5\t0\t55\t0\t0\t0\t0\n"
    "901\t9\t0\t1\t0\t0\t2.25\t0\t30\t0\t0\t0\t0\n"
    "902\t9\t0\t1\t4\t0\t0\t0\t50\t0\t0\t0\t0\n"
    "903\t9\t0\t1\t0\t0\t-2.25\t0\t70\t0\t0\t0\t0\n";

// The obstruction spawner with the game's own water patch template and pool (default scene
// values), and the mission table above.
struct ObstructionControllerTest : ::testing::Test {
    KorvTest::ConfigDataDir data;
    KorvEngine::Scene scene;
    ObstructionController* obstructions = nullptr;
    KorvEngine::SpawnPool* pool = nullptr;

    ObstructionControllerTest() {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        data.Write("Config/ConfigMission", kMissions);
        {
            KorvEngine::LogCapture quiet;  // the other five tables are missing here
            // Has to follow the write above, or the new table would not be picked up. The
            // enclosing block then ends the capture, so a test that counts errors starts with its
            // own.
            ConfigManager::instance().Reload();
        }
        KorvEngine::Scene::LoadBatch batch(scene);
        obstructions = &scene.CreateObject("Obstructions").AddComponent<ObstructionController>();
        auto& warnings = scene.CreateObject("Warnings").AddComponent<WarningController>();
        auto& mainCharacter = scene.CreateObject("MainCharacter").AddComponent<MainCharacterController>();
        AssembleHazards(scene, SceneValues(), *obstructions, warnings, mainCharacter);
        // Fetched after AssembleHazards has fitted out the spawner, which keeps ownership; this
        // pointer only watches.
        pool = obstructions->spawnPool.get();
    }
    // ConfigManager is one shared instance that outlives the fixture, so without this the mission
    // table would stay loaded for the next test.
    ~ObstructionControllerTest() override { ConfigManager::instance().UnLoad(); }

    // Where the live patches stand, in spawn order.
    std::vector<glm::vec3> PatchSpots() const {
        std::vector<glm::vec3> spots;
        for (const auto& patch : obstructions->obstructionObjectSpawned) spots.push_back(patch->transform().position());
        return spots;
    }
};

TEST_F(ObstructionControllerTest, EachWaterRowLaysAPatchOnTheWaterLayerAtItsSpotAndOtherRowsAreLeftAlone) {
    obstructions->LoadMission(3);
    // Rows 301 and 303 have type 1 and become patches; row 302 has type 0 and leaves none at
    // (2.25, 0, 55). Exact comparison works because these coordinates have exact float values.
    EXPECT_EQ(PatchSpots(), (std::vector<glm::vec3>{{0.0f, 0.0f, 30.0f}, {-4.5f, 0.0f, 80.0f}}));
    // The row that spawned nothing is still kept as a record.
    EXPECT_EQ(obstructions->missionRecords.size(), 3u);
    for (const auto& patch : obstructions->obstructionObjectSpawned) {
        const KorvEngine::GameObject& object = patch->gameObject();
        EXPECT_TRUE(object.activeInHierarchy());
        EXPECT_EQ(KorvEngine::Layers::LayerToName(object.layer()), "Water");
        const auto* trigger = object.GetComponent<KorvEngine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_EQ(patch->currentEnemyDetectScore, EnemyDetectScore::None);
    }
}

TEST_F(ObstructionControllerTest, AMissionWithoutWaterRowsLeavesNoPatchOfTheMissionBefore) {
    obstructions->LoadMission(3);
    // Makes sure there are two patches to clear; with none out, the empty checks below would prove
    // nothing.
    ASSERT_EQ(pool->SpawnedCount(0), 2);
    obstructions->LoadMission(5);
    EXPECT_TRUE(obstructions->obstructionObjectSpawned.empty());
    EXPECT_EQ(pool->SpawnedCount(0), 0);
    EXPECT_EQ(pool->WaitingCount(0), 2);
}

TEST_F(ObstructionControllerTest, ALoadAgainReusesThePooledPatchesWithTheirNearMissesCleared) {
    obstructions->LoadMission(3);
    // Leaves a finished near miss on one patch, which the second load has to reset when the patch
    // is used again.
    obstructions->obstructionObjectSpawned.front()->currentEnemyDetectScore = EnemyDetectScore::Done;
    const size_t objects = scene.objects().size();
    obstructions->LoadMission(3);
    // An unchanged object count shows that the second load created nothing new.
    EXPECT_EQ(scene.objects().size(), objects);
    EXPECT_EQ(pool->SpawnedCount(0), 2);
    for (const auto& patch : obstructions->obstructionObjectSpawned) {
        EXPECT_EQ(patch->currentEnemyDetectScore, EnemyDetectScore::None);
    }
}

TEST_F(ObstructionControllerTest, ARowNamingNoPatchTemplateIsSkippedWithOneErrorLineAndTheRestOfTheMissionLoads) {
    KorvEngine::LogCapture log;
    obstructions->LoadMission(9);
    // Row 902 asks for pool index 4 and would stand at z 50. Row 903 comes after it, so its patch
    // at z 70 shows that loading goes on past the bad row.
    EXPECT_EQ(PatchSpots(), (std::vector<glm::vec3>{{2.25f, 0.0f, 30.0f}, {-2.25f, 0.0f, 70.0f}}));
    EXPECT_EQ(log.Count(KorvEngine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, "mission 9 row 902"), 1);
}

}  // namespace
