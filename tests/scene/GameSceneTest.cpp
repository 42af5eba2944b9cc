#include "scene/GameSceneFixture.h"

#include "core/SoundManager.h"
#include "opponents/GoalController.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/ObstructionController.h"
#include "opponents/TeamBController.h"
#include "opponents/WarningController.h"
#include "config/ConfigManager.h"
#include "config/ConfigMission.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SpawnPool.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "pitch/MapController.h"
#include "player/KorvRoute.h"
#include "player/MainCharacterController.h"
#include "screens/MainUIController.h"
#include "screens/TutorialManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using KorvProject::GameStatus;
using KorvProject::ItemType;
using KorvTest::GameSceneFixture;

int ObjectsNamed(const KorvEngine::Scene& scene, const std::string& name) {
    return static_cast<int>(std::count_if(scene.objects().begin(), scene.objects().end(),
                                          [&](const auto& object) { return object->name() == name; }));
}

TEST(GameSceneTest, EachObjectOfTheGameExistsOnceAndTheSingletonsAreTheScenes) {
    GameSceneFixture game;
    for (const char* name : {"GameManager", "KorvSystem", "SoundManager", "MainCharacter", "KorvRoute", "TeamB",
                             "Obstructions", "Items", "Map", "GuiManager", "TutorialManager"}) {
        EXPECT_EQ(ObjectsNamed(game.scene(), name), 1) << name;
    }
    EXPECT_EQ(KorvProject::GameManager::instance(), &game.gm());
    ASSERT_NE(KorvProject::GuiManager::instance(), nullptr);
    EXPECT_NE(KorvProject::GuiManager::instance()->mainUIController.get(), nullptr);
    EXPECT_NE(KorvProject::SoundManager::instance(), nullptr);
    EXPECT_NE(KorvProject::TutorialManager::instance(), nullptr);
    EXPECT_NE(KorvProject::KorvSystem::instance(), nullptr);
    EXPECT_NE(game.gm().mainCharacterController.get(), nullptr);
    EXPECT_NE(game.gm().teamBController.get(), nullptr);
    ASSERT_NE(game.gm().korvRoute.get(), nullptr);
    // The route lies from the kick line to the goal line of the pitch's layout until the first kick.
    const KorvProject::KorvRoute& route = *game.gm().korvRoute;
    const KorvProject::PitchValues& pitch = game.gm().mapController->pitch;
    ASSERT_TRUE(route.isValid());
    EXPECT_FLOAT_EQ(route.GetPositionOnRoute(0.0f).z, pitch.kickLineZ);
    EXPECT_FLOAT_EQ(route.GetPositionOnRoute(1.0f).z, pitch.goalZ);
}

// The opposing side fronts the goal at the end of the pitch; every mission load puts the
// goalkeeper back standing in it, which the trace shows as his idle event.
TEST(GameSceneTest, TheGoalStandsAtTheEndOfThePitchAndEachMissionLoadStandsItsGoalkeeperUp) {
    GameSceneFixture game;
    KorvProject::GoalController* goal = game.gm().teamBController->goalController.get();
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(goal->kickDetectCollider.get(), nullptr);
    EXPECT_EQ(goal->kickDetectCollider->gameObject().name(), "Goal");
    KorvProject::GoalkeeperController* keeper = goal->goalKeeperController.get();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->gameObject().name(), "GoalKeeper");
    EXPECT_EQ(ObjectsNamed(game.scene(), "DetectBall"), 1);

    game.Tick();
    game.StartMatch();
    EXPECT_EQ(keeper->currentStatus, KorvProject::GoalKeeperStatus::Stand);
    EXPECT_EQ(game.EventCount("GoalKeeperIdle"), 1);
}

// The game scene stands the goal on its field: the kick line at the scene file's kickLineZ, the
// floor and the out-of-play walls, and the layer matrix of the footballer and the ball.
TEST(GameSceneTest, TheFieldOfTheAttackLiesUnderTheGoalWithItsLayerMatrix) {
    GameSceneFixture::Options options;
    options.sceneValues = R"({"Pitch": {"kickLineZ": 100, "goalZ": 125}})";
    GameSceneFixture game(options);
    const KorvEngine::GameObject* line = game.scene().Find("KickLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->transform().position().z, 100.0f);
    EXPECT_NE(game.scene().Find("OverGoal"), nullptr);
    // The grass is the endless pitch's road: its first segment is laid on the first frame.
    game.Tick();
    EXPECT_NE(game.scene().Find("PitchFloor"), nullptr);
    const KorvEngine::Physics& physics = game.scene().GetService<KorvEngine::Physics>();
    const auto layer = [](const char* name) { return KorvEngine::Layers::NameToLayer(name); };
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(layer("Player"), layer("Kickline")));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(layer("Ball"), layer("Kickline")));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(layer("Ball"), layer("Enroll")));
}

// Everything is created before anything starts; the game manager's creation step (which resets
// the HUD scores and reads the saved inventory) runs after the player side's, and the menu shows
// at the first frame.
TEST(GameSceneTest, TheGameManagerIsCreatedLastAndStartsInTheFirstFrame) {
    GameSceneFixture game;
    const auto& boots = game.gm().mainCharacterController->dicBoots;
    EXPECT_EQ(boots.size(), 4u);
    EXPECT_EQ(game.status(), GameStatus::None);
    EXPECT_TRUE(game.Values("status").empty());

    const auto& trace = game.trace();
    const auto lastUnUse = std::find_if(trace.rbegin(), trace.rend(), [](const auto& record) {
        return record.Matches("event", "PlayerUnUseShield");
    });
    const auto lastScore = std::find_if(trace.rbegin(), trace.rend(),
                                        [](const auto& record) { return record.kind == "score"; });
    ASSERT_NE(lastUnUse, trace.rend());
    ASSERT_NE(lastScore, trace.rend());
    EXPECT_LT(lastScore - trace.rbegin(), lastUnUse - trace.rbegin());  // the manager's reset comes after

    game.Tick();
    EXPECT_EQ(game.status(), GameStatus::Menu);
    EXPECT_EQ(game.gm().mainCharacterController->dicBoots.at(ItemType::Shield), 3);
}

// With house adverts always filled, the banner asked for at start-up shows once it has loaded
// (the menu never hides it, nor does anything later), and the interface stands above it from the
// first frame: lifted by the banner's height with its margin, so the two never overlap.
TEST(GameSceneTest, TheStartUpBannerShowsOnceLoadedWithTheInterfaceAboveIt) {
    GameSceneFixture::Options options;
    options.adverts.fillRate = 1.0f;
    options.adverts.initializeSeconds = 0.5f;
    options.adverts.loadSeconds = 1.0f;
    options.adverts.bannerHeight = 50.0f;
    GameSceneFixture game(options);
    const auto& house = game.scene().GetService<KorvEngine::HouseAdvertSource>();

    game.Tick();
    ASSERT_EQ(game.status(), GameStatus::Menu);
    const KorvEngine::RectTransform* root = KorvProject::GuiManager::instance()->RootUiPanel();
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->offsetMin().y, 50.0f * 1.4f);  // one pixel per canvas unit headless
    EXPECT_FALSE(house.IsBannerVisible());               // still loading

    game.TickSeconds(2.0f);
    ASSERT_EQ(game.status(), GameStatus::Menu);
    EXPECT_TRUE(house.IsBannerVisible());
    const KorvEngine::GameObject* banner = game.scene().Find("HouseBanner");
    ASSERT_NE(banner, nullptr);
    const KorvEngine::UiRect bannerRect = banner->GetComponent<KorvEngine::RectTransform>()->WorldRect();
    const KorvEngine::UiRect interface = root->WorldRect();
    EXPECT_FLOAT_EQ(bannerRect.y, -720.0f);  // at the bottom of the screen, its full height
    EXPECT_FLOAT_EQ(bannerRect.height, 50.0f);
    EXPECT_LE(bannerRect.y + bannerRect.height, interface.y);
    EXPECT_FLOAT_EQ(interface.y, -720.0f + 70.0f);

    game.StartMatch();
    game.gm().SetStatus(GameStatus::Menu);
    game.Tick();
    EXPECT_TRUE(house.IsBannerVisible());  // a later menu leaves it too
    EXPECT_FLOAT_EQ(root->offsetMin().y, 70.0f);
}

}  // namespace

namespace {

std::string ShippedText(const std::string& file) {
    std::ifstream in(std::string(KORV_SOURCE_DATA_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The most rows one shipped mission has of a kind and template.
int MostRowsOfOneMission(KorvProject::EnemyType kind, int32_t poolIndex) {
    std::map<int32_t, int> rows;
    int most = 0;
    for (const KorvProject::ConfigMissionRecord& row : KorvProject::ConfigManager::instance().configMission()->records()) {
        if (row.enemyType == kind && row.poolIndex == poolIndex) most = std::max(most, ++rows[row.mission]);
    }
    return most;
}

// One pool of the scene, one template of it, and the most instances of it the data lets it hold.
struct PoolCase {
    const char* name;
    const KorvEngine::SpawnPool* pool;
    int templateIndex;
    int bound;
};

// 30 matches of the shipped missions loaded as a match loads them (each load after the last,
// the draw following the goals through every band), on the shipped scene values: no pool ever
// holds more of a template than one mission (or one stretch of road) needs.
TEST(GameSceneTest, ThirtyMatchesOfMissionLoadsLeaveEveryPoolBounded) {
    GameSceneFixture::Options options;
    options.tables["Config/ConfigMission"] = ShippedText("Config/ConfigMission.txt");
    options.sceneValues = ShippedText("Scene/Game.json");
    GameSceneFixture game(options);
    game.Tick();
    KorvProject::GameManager& gm = game.gm();
    const KorvProject::MapController& map = *gm.mapController;
    const auto segments = [&](std::size_t id) {
        return static_cast<int>(std::ceil((map.forwardLenght + map.behidLenght) / map.Lenght[id])) + 2;
    };
    const int defenders = MostRowsOfOneMission(KorvProject::EnemyType::Enemy, 0);
    ASSERT_GT(defenders, 0);
    const std::vector<PoolCase> pools = {
        {"defenders", gm.teamBController->spawnPool.get(), 0, defenders},
        {"referees", gm.teamBController->spawnPool.get(), 1, MostRowsOfOneMission(KorvProject::EnemyType::Enemy, 1)},
        {"water patches", gm.obstructionController->spawnPool.get(), 0, MostRowsOfOneMission(KorvProject::EnemyType::Obstruction, 0)},
        // One marker for good per defender instance, on top of those parked at start-up.
        {"warning markers", game.hud().warningController->spawnPool.get(), 0,
         std::max(KorvProject::WarningController::kParkedMarkers, defenders)},
        {"road", map.spawnPool.get(), static_cast<int>(KorvProject::MapController::kRoad), segments(KorvProject::MapController::kRoad)},
        {"fence", map.spawnPool.get(), static_cast<int>(KorvProject::MapController::kFence), segments(KorvProject::MapController::kFence)},
    };
    for (const PoolCase& pool : pools) ASSERT_NE(pool.pool, nullptr) << pool.name;
    const auto held = [](const PoolCase& pool) { return pool.pool->SpawnedCount(pool.templateIndex) + pool.pool->WaitingCount(pool.templateIndex); };
    for (int match = 0; match < 30; ++match) {
        for (int step = 0; step < 8; ++step) {
            gm.goalNumber = step;
            gm.GenMissionID();
            gm.SetStatus(GameStatus::LoadMission);
            game.Tick();
            for (const PoolCase& pool : pools) {
                EXPECT_LE(held(pool), pool.bound) << pool.name << ", match " << match << ", step " << step;
            }
        }
    }
    EXPECT_EQ(gm.teamBController->spawnPool->SpawnedCount(0) + gm.teamBController->spawnPool->SpawnedCount(1),
              gm.teamBController->LiveCount());
}

}  // namespace

namespace {

// Every picture of the interface built with the scene names a sprite the game draws: a name
// nobody drew shows as a plain white square.
TEST(GameSceneTest, EveryPictureOfTheInterfaceNamesADrawnSprite) {
    GameSceneFixture game;
    const auto& sprites = game.scene().GetService<KorvEngine::SpriteLibrary>();
    std::vector<KorvEngine::Image*> images;
    game.scene().FindObjectsOfType<KorvEngine::Image>(images, true);
    ASSERT_FALSE(images.empty());
    for (const KorvEngine::Image* image : images) {
        if (image->sprite().empty()) continue;
        EXPECT_NE(sprites.Find(image->sprite()), nullptr)
            << image->gameObject().name() << " shows '" << image->sprite() << "', which nobody drew";
    }
}

}  // namespace
