#include "scene/GameSceneFixture.h"

#include "core/SoundManager.h"
#include "opponents/GoalController.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/TeamBController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/ui/RectTransform.h"
#include "pitch/MapController.h"
#include "player/KorvRoute.h"
#include "player/MainCharacterController.h"
#include "screens/TutorialManager.h"

#include <gtest/gtest.h>

#include <algorithm>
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
