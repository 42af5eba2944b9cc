#pragma once

#include "config/ConfigManager.h"
#include "config/ConfigTestSupport.h"
#include "core/KorvEnums.h"
#include "opponents/EnemyController.h"
#include "opponents/OpponentPartners.h"
#include "opponents/RefereeController.h"
#include "opponents/TeamBController.h"
#include "opponents/WarningObjectController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "scene/GameScene.h"
#include "scene/OpponentTemplates.h"
#include "scene/SceneValues.h"
#include "support/MissionData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace KorvTest {

// The match as the opponents see it, played by the test: where the footballer is, whether he is
// running free or carded, and every cue, score, whistle and marker the opponents ask for.
struct RecordingOpponentPartners : KorvProject::OpponentPartners {
    void SetAllStatus(KorvEngine::Scene&, KorvProject::AllStatus status) override { events.push_back(status); }
    void PlayerPlusScore(KorvEngine::Scene&, KorvProject::EnemyDetectScore kind) override { scores.push_back(kind); }
    bool PlayerAlive(KorvEngine::Scene&) override { return alive; }
    bool PlayerInAmercement(KorvEngine::Scene&) override { return amercement; }
    void Revet(KorvEngine::Scene&) override { ++revets; }
    std::optional<glm::vec3> PlayerPosition(KorvEngine::Scene&) override { return player; }
    std::optional<float> MainCharacterZ(KorvEngine::Scene&) override { return player.z; }
    KorvProject::WarningObjectController* SpawnWarningObject(KorvEngine::Scene&, KorvProject::Warning) override {
        return marker;
    }
    int32_t Mission(KorvEngine::Scene&) override { return mission; }
    KorvProject::DefenderModifiers Modifiers(KorvEngine::Scene&) override { return modifiers; }

    // How many times this cue was raised.
    int Count(KorvProject::AllStatus status) const {
        return static_cast<int>(std::count(events.begin(), events.end(), status));
    }

    std::vector<KorvProject::AllStatus> events;
    std::vector<KorvProject::EnemyDetectScore> scores;
    bool alive = true;
    bool amercement = false;
    int revets = 0;
    glm::vec3 player{0.0f};
    KorvProject::WarningObjectController* marker = nullptr;
    int32_t mission = 1;
    KorvProject::DefenderModifiers modifiers;
};

// The opposing side as the game scene builds it (the real templates, pool and clips of the clip
// file), on a mission table the test writes, with the match played by RecordingOpponentPartners.
struct OpponentFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;

    KorvEngine::Scene scene;
    RecordingOpponentPartners match;
    KorvProject::TeamBController* teamB = nullptr;
    ConfigDataDir data;

    explicit OpponentFixture(const KorvProject::SceneValues& values = KorvProject::SceneValues()) {
        for (const char* layer : KorvProject::GameScene::kLayers) KorvEngine::Layers::Define(layer);
        std::ifstream clipFile(std::string(KORV_SOURCE_DATA_DIR) + "/Animation/Clips.txt");
        const std::string clipText{std::istreambuf_iterator<char>(clipFile), std::istreambuf_iterator<char>()};
        scene.GetService<KorvEngine::AnimationSystem>().clips().Read(clipText, "Clips.txt");
        {
            KorvEngine::Scene::LoadBatch batch(scene);
            teamB = &scene.CreateObject("TeamB").AddComponent<KorvProject::TeamBController>();
            KorvProject::OpponentTemplates::Assemble(scene, values, *teamB);
        }
        teamB->SetPartners(&match);
        teamB->Init();
    }
    ~OpponentFixture() override { KorvProject::ConfigManager::instance().UnLoad(); }

    // Loads a mission table of these rows (after the header).
    void Missions(std::string_view rows) {
        data.Write("Config/ConfigMission", std::string(kMissionHeader) + std::string(rows));
        KorvProject::ConfigManager::instance().Reload();
    }
    // Runs frames of kFrame seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(kFrame);
    }
    // The live defenders and referees, oldest first.
    template <typename T>
    std::vector<T*> Live() const {
        std::vector<T*> found;
        for (const auto& member : teamB->teamBSpawned) {
            if (auto* typed = dynamic_cast<T*>(member.get())) found.push_back(typed);
        }
        return found;
    }
    // How many instances of the pool are out now, every template together.
    int SpawnedInPool() const {
        const KorvEngine::SpawnPool& pool = *teamB->spawnPool;
        int count = 0;
        for (int index = 0; index < pool.TemplateCount(); ++index) count += pool.SpawnedCount(index);
        return count;
    }
    // Every defender or referee object of the scene that is active.
    template <typename T>
    int ActiveInScene() const {
        return static_cast<int>(scene.FindObjectsOfType<T>(false).size());
    }
};

}  // namespace KorvTest
