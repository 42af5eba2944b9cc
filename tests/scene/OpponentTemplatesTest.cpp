/*
 * Checks the defender and the referee on the assembled game scene: their order in the pool,
 * colliders and layers, materials, shadow and card. A new scene is built for each test from a
 * small mission table and the shipped character data. Most tests take characters straight from the
 * team controller's pool by index, 0 for the defender and 1 for the referee. One loads missions
 * over and over instead and watches the pool and scene counts, so its limits follow from the
 * mission table and must change with it.
 */
#include "scene/OpponentTemplates.h"

#include "opponents/EnemyController.h"
#include "opponents/RefereeController.h"
#include "opponents/RefereeControllerClips.h"
#include "platform/animation/Animation.h"
#include "opponents/TeamBController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SpawnPool.h"
#include "scene/GameSceneFixture.h"
#include "support/MissionData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

using namespace KorvProject;

namespace {

// Missions of several sizes: the most defenders in one mission is 4 (102), the most referees 2 (101).
std::string SizedMissions() {
    // The second cell is the mission number and the third its type; a 1 in the fourth makes the
    // row a water patch, a 1 in the fifth a referee, and otherwise it is a defender. So 10101 to
    // 10103 are mission 101 with two referees and one defender, and 10201 to 10204 are mission 102
    // with four defenders.
    return std::string(KorvTest::kMissionHeader) +
           "1\t0\t-1\t0\t0\t2\t0\t0\t35\t8\t3\t5\t0\n"
           "101\t1\t0\t0\t0\t3\t2.25\t0\t30\t10\t4\t6\t0\n"
           "102\t1\t0\t0\t0\t3\t-2.25\t0\t50\t10\t4\t6\t0\n"
           "103\t1\t0\t0\t1\t0\t4.5\t0\t70\t0\t0\t0\t0\n"
           "201\t2\t0\t0\t0\t3\t0\t0\t40\t10\t4\t6\t0\n"
           "10101\t101\t1\t0\t1\t0\t0\t0\t30\t0\t0\t0\t0\n"
           "10102\t101\t1\t0\t1\t0\t4.5\t0\t60\t0\t0\t0\t0\n"
           "10103\t101\t1\t0\t0\t3\t-4.5\t0\t80\t10\t4\t6\t0\n"
           "10201\t102\t1\t0\t0\t3\t-6.75\t0\t30\t10\t4\t6\t0\n"
           "10202\t102\t1\t0\t0\t3\t-2.25\t0\t45\t10\t4\t6\t0\n"
           "10203\t102\t1\t0\t0\t3\t2.25\t0\t60\t10\t4\t6\t0\n"
           "10204\t102\t1\t0\t0\t3\t6.75\t0\t75\t10\t4\t6\t0\n"
           "20101\t201\t2\t1\t0\t0\t0\t0\t40\t0\t0\t0\t0\n"
           "20201\t202\t2\t0\t1\t0\t2.25\t0\t50\t0\t0\t0\t0\n";
}

// The shipped text of a data file, for the fixture's data folder.
std::string Shipped(std::string_view resourcePath) {
    // The path comes without its extension, which is added here. A file that cannot be opened
    // gives an empty string rather than an error, so the failure would only show later in the
    // scene.
    std::ifstream in(std::string(KORV_SOURCE_DATA_DIR) + "/" + std::string(resourcePath) + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct OpponentTemplatesTest : ::testing::Test {
    static KorvTest::GameSceneFixture::Options Options() {
        KorvTest::GameSceneFixture::Options options;
        options.tables["Config/ConfigMission"] = SizedMissions();
        // The characters' rig, clips and drawing data as shipped.
        for (std::string_view path : {"Animation/Rig", "Animation/Clips", "Animation/Motion", "Art/Kits", "Art/Looks", "Art/Body"}) {
            // The table key is the path without ".txt", the same form that Shipped takes.
            options.tables[std::string(path)] = Shipped(path);
        }
        return options;
    }

    // Must be declared before teamB: members are initialised in order, and teamB is bound to an
    // object this scene owns.
    KorvTest::GameSceneFixture game{Options()};
    TeamBController& teamB = *game.gm().teamBController;

    // Instances of a template the pool holds, out or waiting.
    int Held(int poolIndex) const {
        // Waiting instances count too, so a pool that made new ones instead of reusing those put
        // back would show here even with few of them out.
        const KorvEngine::SpawnPool& pool = *teamB.spawnPool;
        return pool.SpawnedCount(poolIndex) + pool.WaitingCount(poolIndex);
    }
};

// The other tests pass 0 and 1 to Spawn and Held and rely on this order.
TEST_F(OpponentTemplatesTest, ThePoolHoldsTheDefenderAndTheRefereeInPoolItemsOrder) {
    // Stops the test on a wrong size, since the next lines index both items.
    ASSERT_EQ(teamB.poolItems.size(), 2u);
    EXPECT_EQ(teamB.poolItems[0].name(), OpponentTemplates::kDefenderPath);
    EXPECT_EQ(teamB.poolItems[1].name(), OpponentTemplates::kRefereePath);
    EXPECT_TRUE(game.scene().templates().Contains(OpponentTemplates::kDefenderPath));
    EXPECT_TRUE(game.scene().templates().Contains(OpponentTemplates::kRefereePath));
}

// The defender's contact collider is on a child in "Enemy" (the forward sensor takes the
// defender from its parent), the referee's on his own object in "Referee"; both meet the sensor.
TEST_F(OpponentTemplatesTest, TheContactCollidersLieWhereTheForwardSensorLooksForThem) {
    KorvEngine::GameObject* defender = teamB.Spawn(0, {0.0f, 0.0f, 30.0f});
    KorvEngine::GameObject* referee = teamB.Spawn(1, {2.25f, 0.0f, 40.0f});
    ASSERT_NE(defender, nullptr);
    ASSERT_NE(referee, nullptr);
    const auto* contact = defender->GetComponentInChildren<KorvEngine::CapsuleCollider>();
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(KorvEngine::Layers::LayerToName(contact->gameObject().layer()), "Enemy");
    // The parent has to exist before the next line follows it to the EnemyController, which must
    // sit exactly one level above the collider.
    ASSERT_NE(contact->transform().parent(), nullptr);
    EXPECT_NE(contact->transform().parent()->gameObject().GetComponent<EnemyController>(), nullptr);
    const auto* refereeContact = referee->GetComponent<KorvEngine::CapsuleCollider>();
    ASSERT_NE(refereeContact, nullptr);
    EXPECT_EQ(KorvEngine::Layers::LayerToName(referee->layer()), "Referee");
    EXPECT_NE(referee->GetComponent<RefereeController>(), nullptr);
    const KorvEngine::Physics& physics = game.scene().GetService<KorvEngine::Physics>();
    const int player = KorvEngine::Layers::NameToLayer("Player");
    // The right layers are not enough: a pair set to be ignored would never report a contact.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(player, KorvEngine::Layers::NameToLayer("Enemy")));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(player, KorvEngine::Layers::NameToLayer("Referee")));
}

TEST_F(OpponentTemplatesTest, DefendersShareOneKitMaterialWithThreeKitsAndTheRefereeWearsBlack) {
    KorvEngine::GameObject* first = teamB.Spawn(0, {0.0f, 0.0f, 30.0f});
    KorvEngine::GameObject* second = teamB.Spawn(0, {2.25f, 0.0f, 30.0f});
    const auto* a = first->GetComponent<EnemyController>();
    const auto* b = second->GetComponent<EnemyController>();
    EXPECT_EQ(a->textures.size(), 3u);
    // Compares the material objects themselves, not their look, so two equal copies would fail.
    // The next line holds the far body to the same one.
    EXPECT_EQ(a->myRenderer->sharedMaterial(), b->myRenderer->sharedMaterial());
    EXPECT_EQ(a->myRenderer->sharedMaterial(), a->myLoDRenderer->sharedMaterial());
    KorvEngine::GameObject* referee = teamB.Spawn(1, {2.25f, 0.0f, 40.0f});
    const auto* body = referee->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    const auto& kit = body->gameObject().GetComponent<KorvEngine::SkinnedMeshRenderer>()->sharedMaterial()->mainTexture();
    ASSERT_NE(kit, nullptr);
    // The middle pixel of the kit texture stands for the shirt. The sum of its three channels must
    // stay under 0.3, so 0.05 each passes and 0.2 each, 0.6 in all, fails.
    const KorvEngine::Color shirt = kit->Pixel(kit->width() / 2, kit->height() / 2);
    EXPECT_LT(shirt.r + shirt.g + shirt.b, 0.3f);
}

// 30 matches of six mission loads each, drawn through every band: the pool never holds more of a
// template than the largest mission needs, and the scene stops growing once each size was seen.
TEST_F(OpponentTemplatesTest, ThirtyMatchesOfMissionLoadsLeaveTheLiveObjectsBounded) {
    size_t objectsAfterFirstMatches = 0;
    for (int match = 0; match < 30; ++match) {
        for (int step = 0; step < 6; ++step) {
            // The goal count is set before the draw, because the band a mission is drawn from
            // depends on it; the load then uses the mission just drawn.
            game.gm().goalNumber = step;
            game.gm().GenMissionID();
            teamB.LoadMission();
            game.Tick();
            // Four is mission 102 with its four defenders; mission 101 puts out only three
            // characters.
            EXPECT_LE(teamB.LiveCount(), 4);
        }
        // Taken at the end of the fifth match, after 30 loads, to give the pool time to reach its
        // full size. The 25 later matches must match it exactly, so one object more or less fails.
        if (match == 4) objectsAfterFirstMatches = game.scene().objects().size();
        if (match > 4) {
            EXPECT_EQ(game.scene().objects().size(), objectsAfterFirstMatches) << "match " << match;
        }
    }
    // Four defenders from mission 102 and two referees from mission 101, waiting ones included.
    EXPECT_LE(Held(0), 4);
    EXPECT_LE(Held(1), 2);
    EXPECT_EQ(teamB.spawnPool->SpawnedCount(0) + teamB.spawnPool->SpawnedCount(1), teamB.LiveCount());
}

// The referee holds his card only while he shows it; each defender stands on his blob shadow with
// his far body waiting switched off.
TEST_F(OpponentTemplatesTest, TheRefereesCardShowsOnlyWhileHeBooksAndDefendersCastShadows) {
    KorvEngine::GameObject* referee = teamB.Spawn(1, {2.25f, 0.0f, 40.0f});
    KorvEngine::GameObject* card = referee->FindDescendant("card");
    ASSERT_NE(card, nullptr);
    game.Tick();
    EXPECT_FALSE(card->activeSelf());
    // A fade of zero length switches to the card clip at once, and the tick after it lets the card
    // follow before it is checked.
    referee->GetComponent<KorvEngine::Animation>()->CrossFade(RefereeControllerClips::kCard, 0.0f);
    game.Tick();
    EXPECT_TRUE(card->activeSelf());
    // The card is drawn as a skinned mesh, so its first bone must point to a live object for it to
    // follow the referee.
    EXPECT_NE(card->GetComponent<KorvEngine::SkinnedMeshRenderer>()->bones().front().get(), nullptr);
    KorvEngine::GameObject* defender = teamB.Spawn(0, {0.0f, 0.0f, 30.0f});
    ASSERT_NE(defender->FindDescendant("Shadow"), nullptr);
    ASSERT_NE(defender->FindDescendant("Hips"), nullptr);
    // Fails only when the near and the far body are both switched on, which would draw the
    // defender twice.
    EXPECT_FALSE(defender->FindDescendant("BodyFar")->activeSelf() && defender->FindDescendant("Body")->activeSelf());
}

}  // namespace
