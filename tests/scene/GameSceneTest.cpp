#include "scene/GameSceneFixture.h"

#include "core/SoundManager.h"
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
    EXPECT_NE(game.gm().korvRoute.get(), nullptr);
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

}  // namespace
