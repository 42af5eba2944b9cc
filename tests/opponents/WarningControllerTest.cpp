/*
 * Checks the supply of warning markers, first alone with the game's own hazard templates and then
 * inside the whole game scene. Requests are served from a pool that is filled when the scene
 * starts, which is why the tests tick once before they ask for or count markers. Each marker
 * handed out is also kept in warningObjectSpawned, the list that DisableAll goes through. The
 * second suite looks at when a mission load hides the markers and where one lands on the HUD.
 */
#include "opponents/WarningController.h"

#include "opponents/ObstructionController.h"
#include "opponents/WarningObjectController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiCamera.h"
#include "player/MainCharacterController.h"
#include "scene/GameSceneFixture.h"
#include "scene/HazardTemplates.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace KorvProject;

namespace {

// The HUD's warning supply with the game's own marker template and pool (default scene values).
struct WarningControllerTest : ::testing::Test {
    KorvEngine::Scene scene;
    WarningController* warnings = nullptr;
    KorvEngine::SpawnPool* pool = nullptr;

    WarningControllerTest() {
        KorvEngine::Scene::LoadBatch batch(scene);
        warnings = &scene.CreateObject("Warnings").AddComponent<WarningController>();
        auto& obstructions = scene.CreateObject("Obstructions").AddComponent<ObstructionController>();
        auto& mainCharacter = scene.CreateObject("MainCharacter").AddComponent<MainCharacterController>();
        AssembleHazards(scene, SceneValues(), obstructions, *warnings, mainCharacter);
        // Read only after AssembleHazards has set up the controller, since the tests need the pool
        // that the controller itself uses.
        pool = warnings->spawnPool.get();
    }

    // How many marker instances the scene holds.
    int MarkerObjects() const {
        // Goes by name over every object in the scene, so parked markers count as well as those
        // handed out. Taking one from the pool leaves the number alone; building a new one raises
        // it.
        return static_cast<int>(std::count_if(scene.objects().begin(), scene.objects().end(),
                                              [](const auto& object) { return object->name() == "Warning"; }));
    }
};

TEST_F(WarningControllerTest, TenMarkersWaitInThePoolOnceTheHudHasStarted) {
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(MarkerObjects(), WarningController::kParkedMarkers);
    EXPECT_EQ(pool->WaitingCount(0), WarningController::kParkedMarkers);
    EXPECT_EQ(pool->SpawnedCount(0), 0);
    // Filling the pool is not a request, so the parked markers must not show up in the list of
    // those handed out.
    EXPECT_TRUE(warnings->warningObjectSpawned.empty());
}

TEST_F(WarningControllerTest, TheFirstTenRequestsReuseTheParkedMarkersAndTheEleventhMakesANewOne) {
    scene.Tick(1.0f / 60.0f);
    std::set<WarningObjectController*> handedOut;
    for (int request = 1; request <= WarningController::kParkedMarkers; ++request) {
        WarningObjectController* marker = warnings->SpawnWarnigObject(Warning::Exclamation);
        ASSERT_NE(marker, nullptr);
        handedOut.insert(marker);
        EXPECT_EQ(MarkerObjects(), WarningController::kParkedMarkers) << "request " << request;
    }
    EXPECT_EQ(pool->WaitingCount(0), 0);
    WarningObjectController* eleventh = warnings->SpawnWarnigObject(Warning::Exclamation);
    ASSERT_NE(eleventh, nullptr);
    EXPECT_EQ(MarkerObjects(), WarningController::kParkedMarkers + 1);
    // The set holds the addresses of the first ten, so this shows that the eleventh request got a
    // marker of its own and not one already in use.
    EXPECT_FALSE(handedOut.contains(eleventh));
    EXPECT_EQ(warnings->warningObjectSpawned.size(), 11u);
    // Each marker is an exclamation sign on the HUD, tinted by its defender.
    EXPECT_EQ(eleventh->transform().parent(), &warnings->transform());
    ASSERT_NE(eleventh->A2.get(), nullptr);
    eleventh->SetColor(MainUIController::kYellow);
    EXPECT_EQ(eleventh->A2->color(), MainUIController::kYellow);
}

TEST_F(WarningControllerTest, DisableAllHidesEveryMarkerHandedOutAndSkipsDestroyedOnes) {
    scene.Tick(1.0f / 60.0f);
    WarningObjectController* shown = warnings->SpawnWarnigObject(Warning::Exclamation);
    WarningObjectController* hidden = warnings->SpawnWarnigObject(Warning::Exclamation);
    WarningObjectController* gone = warnings->SpawnWarnigObject(Warning::Exclamation);
    shown->EnableWarningObject(true);
    hidden->EnableWarningObject(false);
    // Destroyed before DisableAll runs, so the list still has an entry whose object no longer
    // exists. The other two cover a marker that is showing and one that is already hidden.
    scene.Destroy(gone->gameObject());
    scene.FlushDestroyed();

    warnings->DisableAll();
    EXPECT_FALSE(shown->gameObject().activeSelf());
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_EQ(warnings->warningObjectSpawned.size(), 3u);  // markers stay with their defenders
}

TEST_F(WarningControllerTest, ARequestForAWarningWithoutATemplateAnswersNoMarkerWithAnErrorLine) {
    warnings->poolItems.clear();
    scene.Tick(1.0f / 60.0f);
    // Starts after the tick, so errors logged while the scene starts without templates are not
    // counted; the one line expected below belongs to the request.
    KorvEngine::LogCapture log;
    EXPECT_EQ(warnings->SpawnWarnigObject(Warning::Exclamation), nullptr);
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, "no marker template for warning Exclamation"), 1);
    EXPECT_TRUE(warnings->warningObjectSpawned.empty());
}

// In the whole game scene: the markers handed out to defenders are hidden at every mission
// load, and a marker sits on the HUD where the match camera shows the point it is put over.
struct WarningInGameTest : ::testing::Test {
    KorvTest::GameSceneFixture game;

    WarningController& Warnings() { return *game.hud().warningController; }
};

TEST_F(WarningInGameTest, AfterAMissionLoadEveryMarkerIsHidden) {
    game.Tick();
    std::vector<WarningObjectController*> markers;
    for (int defender = 0; defender < 3; ++defender) {
        markers.push_back(Warnings().SpawnWarnigObject(Warning::Exclamation));
        ASSERT_NE(markers.back(), nullptr);
        // Switched on before the match starts, so that finding the markers hidden afterwards is
        // the work of the mission load and not the state they were handed out in.
        markers.back()->EnableWarningObject(true);
    }
    game.StartMatch();
    for (WarningObjectController* marker : markers) EXPECT_FALSE(marker->gameObject().activeSelf());
    // Shown again in the new mission (a defender reused), hidden again by the next load.
    markers.front()->EnableWarningObject(true);
    game.gm().PlayerLose();
    // Losing does not load the next mission at once, so the scene is ticked until Startup comes
    // round; checking earlier could find the marker still showing.
    ASSERT_TRUE(game.TickUntil(GameStatus::Startup));
    EXPECT_FALSE(markers.front()->gameObject().activeSelf());
}

TEST_F(WarningInGameTest, AMarkerStandsOnTheHudWhereTheMatchCameraShowsItsPoint) {
    game.Tick();
    game.StartMatch();
    WarningObjectController* marker = Warnings().SpawnWarnigObject(Warning::Exclamation);
    ASSERT_NE(marker, nullptr);
    const KorvEngine::Camera* matchCamera = KorvEngine::Camera::main(game.scene());
    const KorvEngine::UiCamera* hudCamera = GuiManager::instance()->uICamera;
    ASSERT_NE(matchCamera, nullptr);
    ASSERT_NE(hudCamera, nullptr);
    for (const glm::vec3 over : {glm::vec3(4.5f, 2.0f, 30.0f), glm::vec3(-2.25f, 2.0f, 55.0f)}) {
        SCOPED_TRACE(over.x);
        marker->UpdatePosition(over);
        const glm::vec3 placed = marker->transform().position();
        EXPECT_EQ(placed.z, 0.0f);
        // The marker and the point over the pitch are seen by different cameras, so their world
        // positions cannot be compared. Both are turned into screen points and must agree to
        // within half a pixel.
        const glm::vec3 seen = hudCamera->WorldToScreenPoint(placed);
        const glm::vec3 wanted = matchCamera->WorldToScreenPoint(over);
        EXPECT_NEAR(seen.x, wanted.x, 0.5f);
        EXPECT_NEAR(seen.y, wanted.y, 0.5f);
        // Right of the runner shows right of the middle of the HUD, left shows left.
        EXPECT_EQ(placed.x > 0.0f, over.x > 0.0f);
    }
}

}  // namespace
