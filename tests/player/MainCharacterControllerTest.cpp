/*
 * Checks the main character in two parts: its boost bookkeeping, then its input handling, forward
 * run and part in the match. Boosts move from an inventory map to a map of armed kinds with
 * charges, are used up charge by charge, and are given back or dropped; a fixture records the
 * status events and change notices raised on the way. The second part puts a footballer, a camera
 * and recorded partners around the character, and feeds it drags, keys and frames. The last tests
 * run the whole game scene, where a key or a touch moves the match on. Records made during setup
 * have to be cleared before a test counts its own.
 */
#include "player/MainCharacterController.h"

#include "platform/camera/Camera.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "player/PlayerFixture.h"
#include "scene/GameSceneFixture.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace KorvProject;
using KorvEngine::Scene;

namespace {

// The charge count that stands for a whole match. It is an ordinary number that still goes down by
// one with each use.
constexpr int kWholeMatch = INT_MAX;

using Events = std::vector<AllStatus>;
// Event lists are compared in order, so this sequence is part of the expectation. Hard mode has no
// entry because it has no such event.
const Events kAllUnUse{AllStatus::PlayerUnUseExtraScore, AllStatus::PlayerUnUseFireBall, AllStatus::PlayerUnUseShield};

// A main character in a bare scene whose game events and boost changes are recorded.
class MainCharacterControllerTest : public ::testing::Test {
protected:
    MainCharacterControllerTest() {
        // The recorders are attached while the batch is open, so the events raised as the
        // character starts up are caught too; the creation test relies on finding them.
        Scene::LoadBatch batch(scene);
        player = &scene.CreateObject("MainCharacter").AddComponent<MainCharacterController>();
        player->SetAllStatusSink([this](AllStatus status) { events.push_back(status); });
        player->BoostChange.Subscribe([this] { ++boostChanges; });
    }

    // Forgets what was recorded so far.
    void ResetRecords() {
        events.clear();
        boostChanges = 0;
    }

    // Gives the player the boosts, then forgets the records of doing so.
    void Own(std::vector<std::pair<ItemType, int>> owned) {
        // Adding raises a change notice per call, so without the reset below a test would count
        // its own setup.
        for (const auto& [kind, count] : owned) player->AddBoot(kind, count);
        ResetRecords();
    }

    Scene scene;
    MainCharacterController* player = nullptr;
    Events events;
    int boostChanges = 0;
};

TEST_F(MainCharacterControllerTest, CreationStartsWithNothingArmedAndHidesEveryBoostEffect) {
    EXPECT_TRUE(player->dicUsedBoots.empty());
    EXPECT_TRUE(player->dicBoots.empty());
    EXPECT_EQ(events, kAllUnUse);
    EXPECT_EQ(boostChanges, 0);
}

TEST_F(MainCharacterControllerTest, AddBootAddsToTheStockAndKeepsTheFirstOrder) {
    ResetRecords();
    player->AddBoot(ItemType::Shield, 2);
    player->AddBoot(ItemType::ExtraScore, 1);
    player->AddBoot(ItemType::Shield, 3);

    // The second shield entry adds to the first, 2 + 3 = 5, and does not replace it. A kind that
    // was never added reads as 0.
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 5);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::ExtraScore), 1);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::FireBall), 0);
    // Shield stays in front because it was added first; topping it up later does not move it.
    EXPECT_EQ(player->dicBoots.begin()->first, ItemType::Shield);
    EXPECT_EQ(boostChanges, 3);
    EXPECT_TRUE(events.empty());
}

// One starting state and its expected outcome. The optionals keep a missing map entry apart from
// an entry that holds 0, which matters for spent boosts.
struct ArmCase {
    const char* name;
    ItemType kind;
    std::optional<int> owned;         // inventory entry before arming (none: no entry)
    std::optional<int> chargesBefore;  // armed entry before arming (none: not armed)
    std::optional<int> chargesAfter;   // armed entry after (none: not armed)
    int ownedAfter;
    int boostChanges;
};
// Names the case in test listings.
void PrintTo(const ArmCase& c, std::ostream* os) { *os << c.name; }

class MainCharacterArmTest : public MainCharacterControllerTest, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(MainCharacterArmTest, ArmsOneOwnedBoostWithItsCharges) {
    const ArmCase& c = GetParam();
    // The maps are written directly, so a case can start from any state, such as a spent shield,
    // without playing through the hits that lead there.
    if (c.owned) player->dicBoots[c.kind] = *c.owned;
    if (c.chargesBefore) player->dicUsedBoots[c.kind] = *c.chargesBefore;
    ResetRecords();

    player->UseBoot(c.kind);

    const auto armed = player->dicUsedBoots.find(c.kind);
    // A missing entry is turned into nullopt, so "not armed" cannot pass for "armed with 0
    // charges".
    EXPECT_EQ(armed == player->dicUsedBoots.end() ? std::nullopt : std::optional<int>(armed->second), c.chargesAfter);
    EXPECT_EQ(player->GetAmountInvenBoot(c.kind), c.ownedAfter);
    EXPECT_EQ(boostChanges, c.boostChanges);
    EXPECT_TRUE(events.empty());
}

// Arming takes one boost from the stock and raises one change notice, and it is refused when
// nothing is owned or charges remain. The shield with 2 owned and 2 charges stays as it is, while
// the one with 2 owned and 0 charges ends with 1 owned and 3 charges.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainCharacterArmTest,
    ::testing::Values(ArmCase{"ExtraScoreForTheWholeMatch", ItemType::ExtraScore, 2, std::nullopt, kWholeMatch, 1, 1},
                      ArmCase{"FireBallForTheWholeMatch", ItemType::FireBall, 1, std::nullopt, kWholeMatch, 0, 1},
                      ArmCase{"HardModeForTheWholeMatch", ItemType::HardMode, 1, std::nullopt, kWholeMatch, 0, 1},
                      ArmCase{"ShieldForThreeCharges", ItemType::Shield, 1, std::nullopt, 3, 0, 1},
                      ArmCase{"NoneOwned", ItemType::Shield, 0, std::nullopt, std::nullopt, 0, 0},
                      ArmCase{"NeverOwned", ItemType::FireBall, std::nullopt, std::nullopt, std::nullopt, 0, 0},
                      ArmCase{"AlreadyArmedWithCharges", ItemType::Shield, 2, 2, 2, 2, 0},
                      ArmCase{"SpentShieldIsArmedAgain", ItemType::Shield, 2, 0, 3, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCharacterControllerTest, AShieldStopsThreeHitsAndTheThirdHidesIt) {
    Own({{ItemType::Shield, 1}});
    player->UseBoot(ItemType::Shield);
    ResetRecords();

    // These are the events recorded in total after each hit, not the new ones per hit. The list
    // stays empty until the charges go 3, 2, 1, 0.
    const std::vector<Events> eventsAfterHit{{}, {}, {AllStatus::PlayerUnUseShield}};
    for (int hit = 0; hit < 3; ++hit) {
        EXPECT_TRUE(player->ActiveBoot(ItemType::Shield)) << "hit " << hit;
        EXPECT_EQ(player->GetAmountActiveBoot(ItemType::Shield), 2 - hit);
        EXPECT_EQ(events, eventsAfterHit[hit]) << "hit " << hit;
        EXPECT_EQ(boostChanges, hit + 1);
    }

    // With 0 charges the use is refused and neither an event nor a change notice follows.
    EXPECT_FALSE(player->ActiveBoot(ItemType::Shield));  // the fourth hit is not prevented
    EXPECT_EQ(events, Events{AllStatus::PlayerUnUseShield});
    EXPECT_EQ(boostChanges, 3);
    // A spent kind keeps its entry with 0 charges, so being in the map does not mean being active;
    // GetListActiveBoot leaves it out.
    EXPECT_TRUE(player->dicUsedBoots.contains(ItemType::Shield));
    EXPECT_TRUE(player->GetListActiveBoot().empty());
}

TEST_F(MainCharacterControllerTest, WholeMatchBoostsDoNotRunOutWithinAMatch) {
    Own({{ItemType::ExtraScore, 1}});
    player->UseBoot(ItemType::ExtraScore);
    ResetRecords();

    // A fatal check, so a failure stops at the first refused use instead of being reported up to
    // 1000 times.
    for (int nearMiss = 0; nearMiss < 1000; ++nearMiss) ASSERT_TRUE(player->ActiveBoot(ItemType::ExtraScore));

    // The uses are really subtracted from INT_MAX; the boost lasts because no match comes near
    // that many uses.
    EXPECT_EQ(player->GetAmountActiveBoot(ItemType::ExtraScore), kWholeMatch - 1000);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(boostChanges, 1000);
}

TEST_F(MainCharacterControllerTest, ASpentWholeMatchBoostRaisesItsUnUseEvent) {
    // Starting at one charge lets a single use reach 0, which could not be played out from
    // INT_MAX.
    player->dicUsedBoots[ItemType::FireBall] = 1;
    player->dicUsedBoots[ItemType::HardMode] = 1;
    ResetRecords();

    EXPECT_TRUE(player->ActiveBoot(ItemType::FireBall));
    EXPECT_TRUE(player->ActiveBoot(ItemType::HardMode));  // hard mode has no event of its own

    EXPECT_EQ(events, Events{AllStatus::PlayerUnUseFireBall});
    EXPECT_EQ(boostChanges, 2);
}

TEST_F(MainCharacterControllerTest, AnUnarmedBoostDoesNotApply) {
    // Owning a boost is not enough: the use looks at the armed map and leaves the stock of 3
    // alone.
    Own({{ItemType::FireBall, 3}});
    EXPECT_FALSE(player->ActiveBoot(ItemType::FireBall));
    EXPECT_EQ(player->GetAmountActiveBoot(ItemType::FireBall), 0);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::FireBall), 3);
    EXPECT_EQ(boostChanges, 0);
    EXPECT_TRUE(events.empty());
}

// One armed kind with its remaining charges, and the events that disarming it has to raise.
struct DisarmCase {
    const char* name;
    ItemType kind;
    int chargesLeft;
    Events events;
};
// Names the case in test listings.
void PrintTo(const DisarmCase& c, std::ostream* os) { *os << c.name; }

class MainCharacterDisarmTest : public MainCharacterControllerTest,
                                public ::testing::WithParamInterface<DisarmCase> {};

TEST_P(MainCharacterDisarmTest, GivesBackExactlyOneBoostWhateverChargesWereLeft) {
    const DisarmCase& c = GetParam();
    Own({{c.kind, 1}});
    // The entry is set without UseBoot, so the stock keeps its one boost and disarming brings it
    // to 1 + 1 = 2.
    player->dicUsedBoots[c.kind] = c.chargesLeft;
    ResetRecords();

    player->UnUseBoot(c.kind);

    // Disarming removes the entry altogether, unlike spending the last charge, which leaves it at
    // 0.
    EXPECT_FALSE(player->dicUsedBoots.contains(c.kind));
    EXPECT_EQ(player->GetAmountInvenBoot(c.kind), 2);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(boostChanges, 1);
}

// The charges run from 0 to the whole-match count to show that they never affect the refund: a
// spent shield returns one boost, just as a fresh one does.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainCharacterDisarmTest,
    ::testing::Values(DisarmCase{"FreshShield", ItemType::Shield, 3, {AllStatus::PlayerUnUseShield}},
                      DisarmCase{"SpentShield", ItemType::Shield, 0, {AllStatus::PlayerUnUseShield}},
                      DisarmCase{"FireBall", ItemType::FireBall, kWholeMatch, {AllStatus::PlayerUnUseFireBall}},
                      DisarmCase{"ExtraScore", ItemType::ExtraScore, 7, {AllStatus::PlayerUnUseExtraScore}},
                      DisarmCase{"HardModeHasNoEvent", ItemType::HardMode, kWholeMatch, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCharacterControllerTest, DisarmingAKindThatIsNotArmedChangesNothing) {
    Own({{ItemType::Shield, 1}});
    // One shield is owned but none is armed. A refund here would create a boost from nothing, so
    // the stock must stay at 1.
    player->UnUseBoot(ItemType::Shield);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(boostChanges, 0);
}

TEST_F(MainCharacterControllerTest, ArmingAndDisarmingInTheShopLeavesTheStockAsItWas) {
    Own({{ItemType::Shield, 1}});
    player->UseBoot(ItemType::Shield);
    // The stock goes 1, 0, 1: arming pays with one boost and disarming returns it.
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 0);
    player->UnUseBoot(ItemType::Shield);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 1);
    EXPECT_EQ(player->GetAmountActiveBoot(ItemType::Shield), 0);
}

TEST_F(MainCharacterControllerTest, TheEndOfAMatchDropsTheArmedBoostsWithoutGivingThemBack) {
    Own({{ItemType::ExtraScore, 1}, {ItemType::Shield, 1}});
    player->UseBoot(ItemType::Shield);
    player->UseBoot(ItemType::ExtraScore);
    ResetRecords();

    player->ClearUsedBoots();

    EXPECT_TRUE(player->dicUsedBoots.empty());
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 0);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::ExtraScore), 0);
    // All three effects are hidden, the fireball's too although it was not armed, so the events do
    // not depend on what was in the map.
    EXPECT_EQ(events, kAllUnUse);
    // Unlike arming, using and disarming, clearing sends no change notice.
    EXPECT_EQ(boostChanges, 0);
}

TEST_F(MainCharacterControllerTest, ClearingWithNothingArmedStillHidesEveryBoostEffect) {
    ResetRecords();
    player->ClearUsedBoots();
    // The armed map was already empty, yet the events come all the same, so clearing also works as
    // a plain reset of the effects.
    EXPECT_EQ(events, kAllUnUse);
    EXPECT_EQ(boostChanges, 0);
}

TEST_F(MainCharacterControllerTest, TheActiveListKeepsTheArmingOrderAndLeavesOutSpentKinds) {
    Own({{ItemType::ExtraScore, 1}, {ItemType::FireBall, 1}, {ItemType::HardMode, 1}, {ItemType::Shield, 1}});
    player->UseBoot(ItemType::Shield);
    player->UseBoot(ItemType::HardMode);
    player->UseBoot(ItemType::ExtraScore);
    // The order is that of the UseBoot calls, not that of the inventory, which lists extra score
    // first.
    EXPECT_EQ(player->GetListActiveBoot(),
              (std::vector<ItemType>{ItemType::Shield, ItemType::HardMode, ItemType::ExtraScore}));

    // Three hits use up the shield, so it drops out of the list while the others keep their places
    // and the fireball joins at the end.
    for (int hit = 0; hit < 3; ++hit) player->ActiveBoot(ItemType::Shield);
    player->UseBoot(ItemType::FireBall);

    EXPECT_EQ(player->GetListActiveBoot(),
              (std::vector<ItemType>{ItemType::HardMode, ItemType::ExtraScore, ItemType::FireBall}));
}

// What a save outside a result keeps: exactly what disarming every armed kind would give back
// (one boost each, a spent shield too), in the inventory's order, while the match is untouched.
TEST_F(MainCharacterControllerTest, TheInventoryWithArmedGivenBackIsWhatDisarmingWouldLeave) {
    Own({{ItemType::ExtraScore, 2}, {ItemType::Shield, 1}, {ItemType::FireBall, 1}});
    player->UseBoot(ItemType::Shield);
    player->UseBoot(ItemType::FireBall);
    // The shield is now armed with 0 charges. It must still be counted as given back, since
    // disarming would return it as well.
    for (int fall = 0; fall < 3; ++fall) player->ActiveBoot(ItemType::Shield);
    ResetRecords();
    // Copies of both maps, taken before the call, show afterwards that the query changed neither
    // of them.
    const MainCharacterController::BootMap armed = player->dicUsedBoots;
    const MainCharacterController::BootMap owned = player->dicBoots;

    // The stock is now 2 extra scores, 0 shields and 0 fireballs; with the armed kinds added back,
    // it reads 2, 1 and 1.
    const MainCharacterController::BootMap kept = player->InventoryWithArmedGivenBack();

    EXPECT_EQ(player->dicUsedBoots, armed);
    EXPECT_EQ(player->dicBoots, owned);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(boostChanges, 0);
    // Really disarming comes last because it changes the maps; it supplies the reference for the
    // computed result.
    player->UnUseBoot(ItemType::Shield);
    player->UnUseBoot(ItemType::FireBall);
    EXPECT_EQ(kept, player->dicBoots);
    // Comparing as lists of pairs checks the order of the kinds together with their counts.
    EXPECT_EQ((std::vector<std::pair<ItemType, int>>(kept.begin(), kept.end())),
              (std::vector<std::pair<ItemType, int>>{{ItemType::ExtraScore, 2}, {ItemType::Shield, 1},
                                                     {ItemType::FireBall, 1}}));
}

}  // namespace

// ---- Gestures, keys and the forward run ----------------------------------------------------------

namespace {

using KorvTest::PlayerFixture;

// The main character with the footballer under him, a pick box on the footballer and a main
// camera behind him on a 810 x 1440 screen.
struct MainCharacterRunTest : PlayerFixture {
    KorvEngine::Camera* camera = nullptr;

    MainCharacterRunTest() {
        KorvEngine::Scene::LoadBatch batch(scene);
        KorvEngine::BoxCollider& pick = body->AddComponent<KorvEngine::BoxCollider>();
        pick.SetSize({1.0f, 2.0f, 1.0f});
        pick.SetTrigger(true);
        // The pick box is what a drag has to begin on to count as touching the footballer.
        player->myCollider = &pick;
        KorvEngine::GameObject& view = scene.CreateObject("Main Camera");
        view.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
        view.transform().SetPosition({0.0f, 3.0f, -6.0f});
        camera = &view.AddComponent<KorvEngine::Camera>();
        // The pixel size fixes the mapping from world to screen, which PlayerOnScreen needs to
        // produce drag positions.
        camera->SetPixelRect({0, 0, 810, 1440});
    }

    // Where the footballer's chest shows on the screen.
    glm::vec2 PlayerOnScreen() const { return glm::vec2(camera->WorldToScreenPoint(body->transform().position() + glm::vec3(0, 1, 0))); }

    // A whole drag handed to the main character: begin, moves, end.
    void Drag(glm::vec2 from, const std::vector<glm::vec2>& moves) {
        // The drag begins with its start and current position equal, before any movement.
        main->HandleDragBegin({0, from, from});
        glm::vec2 at = from;
        for (glm::vec2 move : moves) {
            at += move;
            // A move carries the new position and the step since the last one, so the running
            // position has to be updated first.
            main->HandleDragMove({0, at, move});
        }
        main->HandleDragEnd({0, at});
    }

    float RootZ() const { return root->transform().position().z; }
};

// A first drag step in pixels and the lane expected after it, starting from lane 0.
struct FirstMoveCase {
    glm::vec2 move;
    int lane;
};
// Lets the test framework print the step of a failing case in readable form.
std::ostream& operator<<(std::ostream& out, const FirstMoveCase& c) { return out << c.move.x << "," << c.move.y; }

class FirstDragMoveTest : public MainCharacterRunTest, public ::testing::WithParamInterface<FirstMoveCase> {};

TEST_P(FirstDragMoveTest, ChangesLaneOnlyWhenClearlySideways) {
    Run();
    Drag({100, 100}, {GetParam().move});
    EXPECT_EQ(player->currentLane, GetParam().lane);
}

// The sideways part must be strictly larger than the vertical one: (4, -3) moves one lane right
// and (-4, 3) one lane left, while the ties (3, -3) and (-3, 3) change nothing. There is no
// minimum length, as (1, 0) already counts.
INSTANTIATE_TEST_SUITE_P(Moves, FirstDragMoveTest,
                         ::testing::Values(FirstMoveCase{{3, -3}, 0}, FirstMoveCase{{4, -3}, 1},
                                           FirstMoveCase{{-4, 3}, -1}, FirstMoveCase{{0, 5}, 0},
                                           FirstMoveCase{{-3, 3}, 0}, FirstMoveCase{{1, 0}, 1}));

TEST_F(MainCharacterRunTest, OneLongSidewaysDragChangesExactlyOneLane) {
    Run();
    KorvEngine::Input& input = scene.GetService<KorvEngine::Input>();
    using Phase = KorvEngine::PointerSample::Phase;
    // This drag goes through the input service, not the Drag helper, so the recognition of a drag
    // from pointer samples is covered too.
    input.PushPointer({Phase::Down, 0, {100, 700}});
    Frames(1);
    for (int step = 1; step <= 20; ++step) {
        input.PushPointer({Phase::Move, 0, {100.0f + 30.0f * static_cast<float>(step), 700}});
        // A frame after each sample makes the drag arrive as 20 separate steps of 30 pixels, any
        // of which could wrongly change the lane again.
        Frames(1);
    }
    input.PushPointer({Phase::Up, 0, {700, 700}});
    Frames(1);
    EXPECT_EQ(player->currentLane, 1);
    // The camera is told about the lane once, which also rules out a change that was made and then
    // undone.
    EXPECT_EQ(partners.NonClipCalls(), std::vector<std::string>{"CameraUpdateLane(1)"});
}

TEST_F(MainCharacterRunTest, TheArrowKeysChangeLane) {
    Run();
    KorvEngine::Input& input = scene.GetService<KorvEngine::Input>();
    // One key press is one lane: left leads from 0 to -1, and right leads back to 0.
    input.PushKey(KorvEngine::Key::Left);
    Frames(1);
    EXPECT_EQ(player->currentLane, -1);
    input.PushKey(KorvEngine::Key::Right);
    Frames(1);
    EXPECT_EQ(player->currentLane, 0);
}

TEST_F(MainCharacterRunTest, ADragOnTheFootballerAtTheKickStartsTheTrail) {
    Run();
    // The character must be in the kick before the drag begins; the same drag during the run
    // starts no trail.
    player->PlayerKicking();
    Drag(PlayerOnScreen(), {{0, 40}});
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::DrawingTrail);
}

TEST_F(MainCharacterRunTest, ADragBesideTheFootballerAtTheKickStartsNoTrail) {
    Run();
    player->PlayerKicking();
    // Shifted 300 pixels to the side, the drag begins outside the pick box, so the kick keeps
    // waiting.
    Drag(PlayerOnScreen() + glm::vec2(300, 0), {{0, 40}});
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Kicking);
}

TEST_F(MainCharacterRunTest, ADragOnTheFootballerWhileRunningChangesLaneButStartsNoTrail) {
    Run();
    // The same starting point as in the trail test, but the step is sideways and the character is
    // still running, so the drag counts as a lane change.
    Drag(PlayerOnScreen(), {{40, 0}});
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Alive);
    EXPECT_EQ(player->currentLane, 1);
}

TEST_F(MainCharacterRunTest, ADragThatBeginsOverAButtonNeitherChangesLaneNorStartsATrail) {
    static KorvEngine::Device device;  // outlives the scene's canvas
    device.SetScreenSize(810, 1440);
    scene.GetService<KorvEngine::Canvas>().UseDevice(device);
    KorvEngine::UiInput& ui = scene.GetService<KorvEngine::UiInput>();
    auto& button = scene.CreateObject("Button").AddComponent<KorvEngine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
    // it also covers the footballer.
    button.SetAnchors({0, 0}, {1, 1});
    button.SetSizeDelta({0, 0});
    button.gameObject().AddComponent<KorvEngine::Image>();
    Run();
    const glm::vec2 onPlayer = PlayerOnScreen();
    // The UI has to see the finger first, because the drag is ignored on account of what the UI
    // reports under it.
    ui.HandleFingerDown({0, onPlayer});
    // Without a hovered object the checks below would say nothing about buttons, so the test stops
    // here.
    ASSERT_NE(ui.HoveredObject(), nullptr);
    Drag(onPlayer, {{40, 0}});
    EXPECT_EQ(player->currentLane, 0);
    // The drag is repeated during the kick, so both uses of a drag, lane change and trail, are
    // shown to be blocked.
    player->PlayerKicking();
    Drag(onPlayer, {{0, 40}});
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Kicking);
}

struct RunCase {
    MainCharacterStatus status;
    float distanceInOneSecond;
};
// Prints the status by name, so a failing case can be recognized in the output.
std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << ToString(c.status); }

class ForwardRunTest : public MainCharacterRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ForwardRunTest, MovesTheRootAlongItsForwardAxisByStatus) {
    Run();
    main->SetStatus(GetParam().status);
    // Sixty frames make up the one second that the expected distances refer to.
    Frames(60);
    EXPECT_NEAR(RootZ(), GetParam().distanceInOneSecond, 1e-3f);
    // Exact comparison: running forward must add no sideways movement at all.
    EXPECT_EQ(root->transform().position().x, 0.0f);
}

// The alive status runs at 20 units a second and Amercement at 4; in the other listed statuses the
// root stands still.
INSTANTIATE_TEST_SUITE_P(Statuses, ForwardRunTest,
                         ::testing::Values(RunCase{MainCharacterStatus::Alive, 20.0f},
                                           RunCase{MainCharacterStatus::Amercement, 4.0f},
                                           RunCase{MainCharacterStatus::Idle, 0.0f},
                                           RunCase{MainCharacterStatus::Kicking, 0.0f},
                                           RunCase{MainCharacterStatus::DrawingTrail, 0.0f},
                                           RunCase{MainCharacterStatus::Fall, 0.0f},
                                           RunCase{MainCharacterStatus::Win, 0.0f},
                                           RunCase{MainCharacterStatus::Pause, 0.0f}));

TEST_F(MainCharacterRunTest, ASlideSlowsTheRunToAStopInFiveEighthsOfASecond) {
    Run();
    main->PlayerSlide();
    Frames(60);
    // The area under a speed falling linearly from 20 to 0 over 0.625 s, to within a frame's step.
    EXPECT_NEAR(RootZ(), 20.0f * 0.625f / 2.0f, 20.0f * kFrame);
    const float stopped = RootZ();
    Frames(30);
    // The slide factor has dropped below 0 by now, yet the root must not move backwards, so the
    // position is compared exactly.
    EXPECT_EQ(RootZ(), stopped);
    EXPECT_LT(main->alphaSlideSpeed, 0.0f);
    // Loading the mission puts the slide factor back to 1 and the root back to its start;
    // otherwise the next run would begin at a standstill.
    main->LoadMission();
    EXPECT_EQ(main->alphaSlideSpeed, 1.0f);
    EXPECT_EQ(RootZ(), 0.0f);
}

TEST_F(MainCharacterRunTest, ASecondPauseKeepsTheStatusToGoBackTo) {
    Run();
    main->Pause();
    // If the second call stored the current status again, it would remember the pause itself and
    // Resume would lead back into it.
    main->Pause();
    EXPECT_EQ(main->beforStop, MainCharacterStatus::Alive);
    EXPECT_EQ(player->beforStop, PlayerStatus::Running);
    main->Resume();
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Alive);
    EXPECT_EQ(player->currentStatus, PlayerStatus::Running);
    // Running on for a full second shows that the resumed status really moves the root, at the
    // usual 20 units.
    Frames(60);
    EXPECT_NEAR(RootZ(), 20.0f, 1e-3f);
}

TEST_F(MainCharacterRunTest, AGoalIsPaidAndHandedToTheBallWhileTheBallTakesIt) {
    Run();
    main->GoalGoalGoal();
    // The order matters: the ball is asked first, the shot is graded and paid next, and the ball
    // is told of the goal last.
    EXPECT_EQ(partners.calls, (std::vector<std::string>{"BallAcceptsGoal", "GoalkeeperGradeShot", "GoalkeeperShotPaid",
                                                         "BallGoalGoalGoal"}));
}

// A ball lost on the ground that then rolls in must not pay the grade nor count a goal.
TEST_F(MainCharacterRunTest, AGoalTheBallNoLongerTakesPaysNothing) {
    Run();
    partners.acceptsGoal = false;
    main->GoalGoalGoal();
    // The question to the ball is the only call, so a refusal ends the handling before grading and
    // payment.
    EXPECT_EQ(partners.calls, std::vector<std::string>{"BallAcceptsGoal"});
}

TEST_F(MainCharacterRunTest, TheStatusesOfTheStepReachTheFootballer) {
    Run();
    main->PlayerWinOrLose(true);
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Win);
    EXPECT_EQ(player->currentStatus, PlayerStatus::Win);
    // The loss replaces the win on the footballer at once, and PlayerAlive stays false until
    // StartGame.
    main->PlayerLoseAmercement();
    EXPECT_EQ(player->currentStatus, PlayerStatus::LoseAmercement);
    EXPECT_FALSE(main->PlayerAlive());
    main->StartGame();
    EXPECT_TRUE(main->PlayerAlive());
}

}  // namespace

// Until the menu has its buttons, the debug key starts a match from the menu.
TEST(MainCharacterGameSceneTest, TheSpaceKeyStartsAMatchFromTheMenu) {
    KorvTest::GameSceneFixture game;
    game.Tick();
    ASSERT_EQ(game.status(), GameStatus::Menu);
    game.scene().GetService<KorvEngine::Input>().PushKey(KorvEngine::Key::Space);
    game.Tick();
    EXPECT_NE(game.status(), GameStatus::Menu);
    // One tick is enough to leave the menu, but the run may begin later, so the game is ticked
    // until it gets there.
    EXPECT_TRUE(game.TickUntil(GameStatus::Run));
}

// A tap after a goal or a lost step ends the wait at once; at other times a tap does nothing.
TEST(MainCharacterGameSceneTest, ATouchDuringTheFinishStepEndsItOnTheNextFrame) {
    KorvTest::GameSceneFixture game;
    game.Tick();
    ASSERT_EQ(game.status(), GameStatus::Menu);
    game.StartMatch();
    MainCharacterController& main = *game.gm().mainCharacterController;
    // First the counter-check: a touch during the run must leave the status as it is.
    main.HandleFingerDown({0, {400, 700}});
    game.Tick();
    EXPECT_EQ(game.status(), GameStatus::Run);
    game.gm().SetStatus(GameStatus::FinishStep);
    game.Tick();
    // The finish step is still on after a tick without a touch, so the change seen below comes
    // from the touch and not from the step ending by itself.
    ASSERT_EQ(game.status(), GameStatus::FinishStep);
    // The touch takes effect with the following tick, which moves the game on to loading the next
    // mission.
    main.HandleFingerDown({0, {400, 700}});
    game.Tick();
    EXPECT_EQ(game.status(), GameStatus::LoadMission);
}
