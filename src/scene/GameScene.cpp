/*
 * Puts the whole game scene together in one pass and wires its controllers to each other. Build
 * creates the services and the bare controllers, then hands those controllers to the assembly
 * functions, which fill them using one set of scene values. Later steps use what earlier ones
 * made, so their order is part of the contract. A local Controllers struct carries the pointers
 * from step to step until AddGameManager copies them into the manager.
 */
#include "scene/GameScene.h"

#include "core/EffectProgress.h"
#include "core/GameManager.h"
#include "core/KorvEnums.h"
#include "core/SoundManager.h"
#include "core/SoundProgress.h"
#include "opponents/ItemController.h"
#include "opponents/ObstructionController.h"
#include "opponents/TeamBController.h"
#include "opponents/WarningController.h"
#include "pitch/MapController.h"
#include "platform/core/Log.h"
#include "platform/device/HouseAdvertView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "player/KorvRoute.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"
#include "scene/AttackAssembly.h"
#include "scene/EffectAssembly.h"
#include "scene/GoalAssembly.h"
#include "scene/HazardTemplates.h"
#include "scene/OpponentTemplates.h"
#include "scene/PitchAssembly.h"
#include "scene/PitchTemplates.h"
#include "scene/SceneValues.h"
#include "scene/ScreenTemplates.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"
#include "services/AdMediationManager.h"
#include "services/AppServicesManager.h"
#include "services/AttributionManager.h"
#include "services/AutoDetectCountry.h"
#include "services/HttpClient.h"
#include "services/GameServicesManager.h"
#include "services/KorvSystem.h"
#include "services/SecondaryAdManager.h"

namespace KorvProject {

// The scene's controllers that GameManager holds references to.
struct GameScene::Controllers {
    // These pointers own nothing. Build fills the first two and BuildControllers the rest; all
    // must be set before AddGameManager copies them.
    SoundProgress* sounds = nullptr;
    EffectProgress* effects = nullptr;
    MainCharacterController* mainCharacter = nullptr;
    KorvRoute* route = nullptr;
    TeamBController* teamB = nullptr;
    ObstructionController* obstructions = nullptr;
    ItemController* items = nullptr;
    MapController* map = nullptr;
};

GameManager& GameScene::Build(KorvEngine::Scene& scene) {
    DefineLayers();
    const SceneValues values = SceneValues::Load();
    // Has to come before BuildGameInterface, so that the screen templates are known when the
    // interface is built.
    RegisterScreenTemplates(scene);

    // Stays open until Build returns, so components can be added first and have their fields and
    // scene values set afterwards, still ahead of their Awake.
    KorvEngine::Scene::LoadBatch batch(scene);
    // First object: torn down first, while the rest of the scene still exists.
    KorvEngine::GameObject& managerObject = scene.CreateObject("GameManager");
    Controllers controllers;
    // Both sit on the manager's own object but are added long before GameManager, so they have
    // woken by the time its Awake runs.
    controllers.sounds = &managerObject.AddComponent<SoundProgress>();
    controllers.effects = &managerObject.AddComponent<EffectProgress>();
    BuildServices(scene);
    BuildControllers(scene, controllers);
    // Fills the pitch measurements first, because the route, goal, pitch and items below all read
    // them from the map controller.
    values.ApplyTo(controllers.map->pitch);
    // Before the first kick the route runs straight down the middle lane from the kick line to the goal line.
    controllers.route->SetStraight({0.0f, 0.0f, controllers.map->pitch.kickLineZ},
                                   {0.0f, 0.0f, controllers.map->pitch.goalZ});
    GoalController& goal = AssembleGoal(scene, values, controllers.map->pitch, *controllers.teamB);
    AssemblePitch(scene, values, controllers.map->pitch);
    // The hazards need this interface's warning controller, the attack its main UI controller and
    // the effects its HUD, so it is built ahead of all three.
    GuiManager& gui = BuildGameInterface(scene);
    AssembleHazards(scene, values, *controllers.obstructions, *gui.mainUIController->warningController, *controllers.mainCharacter);
    AssembleAttack(scene, values, *controllers.mainCharacter, goal, *gui.mainUIController);
    // Reads the player's object through playerController, which BuildControllers leaves unset, so
    // keep this after AssembleAttack.
    AssembleMap(scene, values, *controllers.map, controllers.mainCharacter->playerController->gameObject());
    AssembleItems(scene, values, controllers.map->pitch, *controllers.items);
    OpponentTemplates::Assemble(scene, values, *controllers.teamB);
    // Looks up "Ball" and "Player" by name and pairs the HUD markers with the item controller's
    // objects, so it must follow the steps that create them. If either name is not found, it logs
    // an error and leaves out the kick trails and the shield.
    AssembleEffects(scene, values, *controllers.effects, goal, gui, *controllers.items);
    // Last component: wakes and starts after everything it calls into.
    GameManager& manager = AddGameManager(managerObject, controllers);
    values.ApplyTo(manager);
    KorvEngine::Log::Info("Game scene assembled ({} objects)", scene.objects().size());
    return manager;
}

KorvEngine::ScriptTriggerNames GameScene::ScriptTriggerNames() {
    // GameManager writes a "status" record with a GameStatus name and an "event" record with an
    // AllStatus name.
    KorvEngine::ScriptTriggerNames names;
    // The names come from the enums themselves, so a value that AllValues lists becomes available
    // to scripts without a change here.
    for (GameStatus status : AllValues<GameStatus>()) names.statuses.emplace_back(ToString(status));
    for (AllStatus event : AllValues<AllStatus>()) names.events.emplace_back(ToString(event));
    return names;
}

// Layers are defined through a static call, not on the scene, and must exist before the assembly
// steps put colliders on them by name.
void GameScene::DefineLayers() {
    for (const char* layer : kLayers) KorvEngine::Layers::Define(layer);
}

// Gathers the service components on one object and hands KorvSystem pointers to them. The five
// managers are added before KorvSystem and so wake before it.
void GameScene::BuildServices(KorvEngine::Scene& scene) {
    KorvEngine::GameObject& system = scene.CreateObject("KorvSystem");
    AdMediationManager& adverts = system.AddComponent<AdMediationManager>();
    SecondaryAdManager& secondaryAdverts = system.AddComponent<SecondaryAdManager>();
    GameServicesManager& gamesService = system.AddComponent<GameServicesManager>();
    AppServicesManager& appServices = system.AddComponent<AppServicesManager>();
    AttributionManager& attribution = system.AddComponent<AttributionManager>();
    KorvSystem& korvSystem = system.AddComponent<KorvSystem>();
    korvSystem.adMediationManager = &adverts;
    korvSystem.secondaryAdManager = &secondaryAdverts;
    korvSystem.gameServicesManager = &gamesService;
    korvSystem.appServicesManager = &appServices;
    korvSystem.attributionManager = &attribution;
    // Added after KorvSystem, so it wakes later: during KorvSystem's Awake the pointer is already
    // set, but the client's own Awake has not yet run.
    korvSystem.httpClient = &system.AddComponent<HttpClient>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    // Looks for the player's country with the services settings KorvSystem started with.
    scene.CreateObject("AutoDetectCountry").AddComponent<AutoDetectCountry>();
    // Where a player sees the house adverts: the banner strip over the interface.
    KorvEngine::HouseAdvertView::CreateIn(scene, "HouseBanner");
}

// Gives each controller an object of its own and nothing more; the assembly steps fill them in.
// The order of these lines is also the order in which the controllers wake, with the main
// character first and the map last.
void GameScene::BuildControllers(KorvEngine::Scene& scene, Controllers& controllers) {
    controllers.mainCharacter = &scene.CreateObject("MainCharacter").AddComponent<MainCharacterController>();
    controllers.route = &scene.CreateObject("KorvRoute").AddComponent<KorvRoute>();
    controllers.teamB = &scene.CreateObject("TeamB").AddComponent<TeamBController>();
    controllers.obstructions = &scene.CreateObject("Obstructions").AddComponent<ObstructionController>();
    controllers.items = &scene.CreateObject("Items").AddComponent<ItemController>();
    controllers.map = &scene.CreateObject("Map").AddComponent<MapController>();
}

// Call this after every other component has been added, since the order of adding decides the
// order of waking. The references are assigned while the load batch is still open, so
// GameManager's Awake finds them all in place.
GameManager& GameScene::AddGameManager(KorvEngine::GameObject& holder, const Controllers& controllers) {
    GameManager& manager = holder.AddComponent<GameManager>();
    manager.soundProsess = controllers.sounds;
    manager.effectProgress = controllers.effects;
    manager.mainCharacterController = controllers.mainCharacter;
    manager.korvRoute = controllers.route;
    manager.teamBController = controllers.teamB;
    manager.obstructionController = controllers.obstructions;
    manager.itemController = controllers.items;
    manager.mapController = controllers.map;
    return manager;
}

}  // namespace KorvProject
