#include "player/MainCharacterController.h"

#include "core/GameManager.h"
#include "opponents/TeamBController.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiInput.h"
#include "player/PlayerController.h"
#include "player/PlayerPartners.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"

#include <cmath>
#include <limits>
#include <utility>

namespace KorvProject {

namespace {
// ActiveBoot takes one charge per use here too; the count is simply too large for a match to use
// up.
constexpr int32_t kWholeMatch = std::numeric_limits<int32_t>::max();
constexpr int32_t kShieldCharges = 3;
// How fast a slide eats the run speed: a full stop in 1 / 1.6 s.
constexpr float kSlideSlowing = 1.6f;
// The share of the run speed at which he creeps on after running into the referee.
constexpr float kAmercementShare = 2.0f / 10.0f;

// One of the scene's single components, only if the scene has one: the player side never
// makes a game manager or screen manager of its own.
template <typename T>
T* Existing(const KorvEngine::Scene& scene) {
    return T::Existing(scene);
}

// The HUD, when the scene has a screen manager with one.
MainUIController* Hud(const KorvEngine::Scene& scene) {
    GuiManager* gui = Existing<GuiManager>(scene);
    return gui != nullptr ? gui->mainUIController.get() : nullptr;
}
}  // namespace

int32_t MainCharacterController::ChargesWhenArmed(ItemType itemType) {
    return itemType == ItemType::Shield ? kShieldCharges : kWholeMatch;
}

void MainCharacterController::AddBoot(ItemType itemType, int number) {
    dicBoots[itemType] += number;
    BoostChange.Raise();
}

void MainCharacterController::UseBoot(ItemType itemType) {
    const auto owned = dicBoots.find(itemType);
    if (owned == dicBoots.end() || owned->second < 1) return;
    // Arming a kind that still has charges would throw those charges away and cost another boost.
    if (IsArmedWithCharges(itemType)) return;
    // A spent kind keeps its entry at 0 charges, so the entry is overwritten, not just inserted.
    // With two shields owned, arming one leaves 1 in the inventory and 3 charges armed.
    dicUsedBoots.insert_or_assign(itemType, ChargesWhenArmed(itemType));
    owned->second -= 1;
    BoostChange.Raise();
}

void MainCharacterController::UnUseBoot(ItemType itemType) {
    if (!dicUsedBoots.contains(itemType)) return;
    // The effect is hidden while the entry still exists; AddBoot then raises BoostChange, once the
    // armed map and the inventory both hold their new state.
    if (HasUnUseEvent(itemType)) RaiseUnUse(itemType);
    dicUsedBoots.erase(itemType);
    AddBoot(itemType, 1);
}

int MainCharacterController::GetAmountInvenBoot(ItemType itemType) const {
    const auto owned = dicBoots.find(itemType);
    return owned == dicBoots.end() ? 0 : owned->second;
}

int MainCharacterController::GetAmountActiveBoot(ItemType itemType) const {
    const auto armed = dicUsedBoots.find(itemType);
    return armed == dicUsedBoots.end() ? 0 : armed->second;
}

// A shield goes 3, 2, 1, 0: the third call still answers true and also raises the un-use event,
// and the fourth answers false. The entry stays in the map at 0, which is why the other methods
// test the charges and not just the presence of the kind.
bool MainCharacterController::ActiveBoot(ItemType itemType) {
    const auto armed = dicUsedBoots.find(itemType);
    if (armed == dicUsedBoots.end() || armed->second <= 0) return false;
    armed->second -= 1;
    const bool spent = armed->second <= 0;
    if (spent && HasUnUseEvent(itemType)) RaiseUnUse(itemType);
    BoostChange.Raise();
    return true;
}

std::vector<ItemType> MainCharacterController::GetListActiveBoot() const {
    std::vector<ItemType> kinds;
    for (const auto& [itemType, charges] : dicUsedBoots) {
        if (charges > 0) kinds.push_back(itemType);
    }
    return kinds;
}

void MainCharacterController::ClearUsedBoots() {
    // The map is emptied before the events go out, so a receiver that asks for charges already
    // sees none. The three events are raised whether or not the kind was armed.
    dicUsedBoots.clear();
    RaiseUnUse(ItemType::ExtraScore);
    RaiseUnUse(ItemType::FireBall);
    RaiseUnUse(ItemType::Shield);
}

MainCharacterController::BootMap MainCharacterController::InventoryWithArmedGivenBack() const {
    // Works on a copy: one shield owned and one armed gives 2 here, while both maps stay as they
    // are.
    BootMap inventory = dicBoots;
    for (const auto& [itemType, charges] : dicUsedBoots) inventory[itemType] += 1;
    return inventory;
}

void MainCharacterController::SetAllStatusSink(AllStatusSink sink) { _allStatusSink = std::move(sink); }

void MainCharacterController::Init() {
    PlayerController* player = Player();
    if (player == nullptr) return;
    player->Init();
    // Comes after the footballer's Init, which puts him back in lane 0, so the camera is given
    // that lane and not an earlier one.
    UpdateCameraLane();
}

// The footballer's Revive zeroes his place under the root and this method zeroes the root itself;
// both are needed to bring him back to the start. The status is Idle, so the root stands still
// until StartGame.
void MainCharacterController::LoadMission() {
    if (PlayerController* player = Player()) player->Revive();
    Partners().CameraPlayerRevive();
    SetStatus(MainCharacterStatus::Idle);
    transform().SetPosition(glm::vec3(0.0f));
    // A slide in the last mission may have used this up, and without the reset the next slide
    // would stop him at once.
    alphaSlideSpeed = 1.0f;
}

void MainCharacterController::StartGame() {
    SetStatus(MainCharacterStatus::Alive);
    if (PlayerController* player = Player()) player->SetStatus(PlayerStatus::Running);
}

void MainCharacterController::PlayerReplay() {}

void MainCharacterController::MainPlayerMoveLeft() {
    if (PlayerController* player = Player()) player->MoveLeft();
    // The lane is read back from the footballer, so a move he refused, at the edge or while not
    // running, just gives the camera the lane it already had.
    UpdateCameraLane();
}

void MainCharacterController::MainPlayerMoveRight() {
    if (PlayerController* player = Player()) player->MoveRight();
    UpdateCameraLane();
}

// Called by the footballer once he has accepted the hit. RunForward has no case for this status,
// so the root stops at once.
void MainCharacterController::PlayerFall() {
    SetStatus(MainCharacterStatus::Fall);
    Partners().CameraPauseCamera();
}

void MainCharacterController::PlayerSlide() {
    SetStatus(MainCharacterStatus::Slide);
    Partners().CameraPauseCamera();
}

void MainCharacterController::PlayerAmercement() {
    SetStatus(MainCharacterStatus::Amercement);
    Partners().CameraStopCamera();
}

// The footballer calls this when his card clip starts, which ends the slow creep of the Amercement
// status.
void MainCharacterController::PlayerIdle() { SetStatus(MainCharacterStatus::Idle); }

// The Kicking status is what lets HandleDragBegin start a trail.
void MainCharacterController::PlayerKicking() {
    SetStatus(MainCharacterStatus::Kicking);
    Partners().CameraLookAtGoal();
}

void MainCharacterController::PlayerWinOrLose(bool isWin) {
    SetStatus(isWin ? MainCharacterStatus::Win : MainCharacterStatus::Lose);
    if (PlayerController* player = Player()) player->PlayerWinOrLose(isWin);
}

void MainCharacterController::Revet() {
    if (PlayerController* player = Player()) player->Revet();
}

void MainCharacterController::PlayerLoseAmercement() {
    if (PlayerController* player = Player()) player->SetStatus(PlayerStatus::LoseAmercement);
}

void MainCharacterController::Pause() {
    // Paused again while paused (the tutorial's stop and then the pause key): the status to go
    // back to stays the one before the first pause, or the run would stay frozen for good.
    if (currentStatus == MainCharacterStatus::Pause) return;
    // Saved before the status is overwritten; Resume puts this value back.
    beforStop = currentStatus;
    SetStatus(MainCharacterStatus::Pause);
    if (PlayerController* player = Player()) player->Pause();
}

void MainCharacterController::Resume() {
    SetStatus(beforStop);
    if (PlayerController* player = Player()) player->Resume();
}

void MainCharacterController::GoalGoalGoal() {
    // A ball whose kick already ended (lost on the ground, saved) pays nothing when it rolls in.
    if (!Partners().BallAcceptsGoal()) return;
    // A goal that comes before the goalkeeper has graded the shot is graded now, not paid as None.
    const EnemyDetectScore grade = Partners().GoalkeeperGradeShot();
    // The order matters: the grade is fetched first, then paid, then the goalkeeper is told the
    // shot is paid, and last the goal goes to the ball. Without a game manager no score is added
    // but the other steps still run.
    if (GameManager* manager = Existing<GameManager>(scene())) manager->PlayerPlusScore(grade);
    Partners().GoalkeeperShotPaid();
    if (PlayerController* player = Player()) player->GoalGoalGoal();
}

bool MainCharacterController::PlayerAlive() const { return currentStatus == MainCharacterStatus::Alive; }

// Takes any change as it comes, unlike the footballer's own SetStatus, which refuses some.
void MainCharacterController::SetStatus(MainCharacterStatus status) { currentStatus = status; }

void MainCharacterController::HandleFingerDown(const KorvEngine::FingerDownGesture& gesture) {
    (void)gesture;
    GameManager* manager = Existing<GameManager>(scene());
    if (manager != nullptr && manager->GetCurrentStatus() == GameStatus::FinishStep) manager->SkipFinishStep();
}

void MainCharacterController::HandleDragBegin(const KorvEngine::DragBeginGesture& gesture) {
    // A drag that starts on a UI element neither arms a swipe nor starts a trail.
    if (OverUi()) return;
    // Armed at the kick as well; a swipe read then changes no lane, because the footballer accepts
    // lane moves only while running.
    check = true;
    PlayerController* player = Player();
    if (player != nullptr && player->MyRayCast(gesture.position) && currentStatus == MainCharacterStatus::Kicking) {
        SetStatus(MainCharacterStatus::DrawingTrail);
    }
}

void MainCharacterController::HandleDragMove(const KorvEngine::DragMoveGesture& gesture) {
    if (check) {
        // Only a mostly sideways move counts: a delta of (5, -2) goes right, (-5, 2) goes left,
        // and (3, 3) changes nothing.
        if (std::abs(gesture.delta.y) < std::abs(gesture.delta.x)) {
            if (gesture.delta.x > 0.0f) {
                MainPlayerMoveRight();
            } else {
                MainPlayerMoveLeft();
            }
        }
        // Cleared whichever way the first move went, so one drag changes at most one lane.
        check = false;
    }
    if (currentStatus != MainCharacterStatus::DrawingTrail) return;
    if (MainUIController* hud = Hud(scene())) hud->SetTrailPosition(gesture.position);
}

void MainCharacterController::HandleDragEnd(const KorvEngine::DragEndGesture& gesture) {
    check = false;
    if (currentStatus != MainCharacterStatus::DrawingTrail) return;
    GameManager* manager = Existing<GameManager>(scene());
    TeamBController* teamB = manager != nullptr ? manager->teamBController.get() : nullptr;
    if (teamB == nullptr) return;
    const glm::vec3 hit = teamB->DetectPositionClickOnGoal(glm::vec3(gesture.position, 0.0f));
    // A zero vector means the release point did not meet the goal. The status stays DrawingTrail,
    // so a later drag can still end in a kick.
    if (hit == glm::vec3(0.0f)) return;
    MainUIController* hud = Hud(scene());
    const std::vector<glm::vec2> bends = hud != nullptr ? hud->GetHeightOfTrail() : std::vector<glm::vec2>{};
    if (PlayerController* player = Player()) player->Kicking(hit, bends);
}

// The footballer gets the same pointer, so both sides talk to the same ball, camera and
// goalkeeper. It is held as a plain pointer and not owned here, so it must outlive its use.
void MainCharacterController::SetPartners(PlayerPartners* partners) {
    _partners = partners;
    if (PlayerController* player = Player()) player->SetPartners(partners);
}

void MainCharacterController::Awake() {
    alphaSlideSpeed = 1.0f;
    ClearUsedBoots();
    ListenToGestures();
}

void MainCharacterController::Update(float dt) {
    ReadKeys();
    RunForward(dt);
}

void MainCharacterController::OnDestroy() { StopListeningToGestures(); }

// The handlers capture this object, so the handles are kept and must be unsubscribed before it
// goes away.
void MainCharacterController::ListenToGestures() {
    _input = &scene().GetService<KorvEngine::Input>();
    _fingerDownSubscription = _input->onFingerDown.Subscribe([this](const KorvEngine::FingerDownGesture& g) { HandleFingerDown(g); });
    _dragBeginSubscription = _input->onDragBegin.Subscribe([this](const KorvEngine::DragBeginGesture& g) { HandleDragBegin(g); });
    _dragMoveSubscription = _input->onDragMove.Subscribe([this](const KorvEngine::DragMoveGesture& g) { HandleDragMove(g); });
    _dragEndSubscription = _input->onDragEnd.Subscribe([this](const KorvEngine::DragEndGesture& g) { HandleDragEnd(g); });
}

void MainCharacterController::StopListeningToGestures() {
    if (_input == nullptr) return;
    _input->onFingerDown.Unsubscribe(_fingerDownSubscription);
    _input->onDragBegin.Unsubscribe(_dragBeginSubscription);
    _input->onDragMove.Unsubscribe(_dragMoveSubscription);
    _input->onDragEnd.Unsubscribe(_dragEndSubscription);
    // Makes a second call do nothing and stops ReadKeys from using the input service.
    _input = nullptr;
}

bool MainCharacterController::OverUi() const {
    const KorvEngine::UiInput* ui = scene().FindService<KorvEngine::UiInput>();
    // Without a UI input service nothing counts as hovered, and drags are accepted everywhere.
    return ui != nullptr && ui->HoveredObject() != nullptr;
}

void MainCharacterController::ReadKeys() {
    if (_input == nullptr) return;
    using KorvEngine::Key;
    if (_input->GetKeyDown(Key::Left)) MainPlayerMoveLeft();
    if (_input->GetKeyDown(Key::Right)) MainPlayerMoveRight();
    // The lane keys above work without a game manager; the keys below need one.
    GameManager* manager = Existing<GameManager>(scene());
    if (manager == nullptr) return;
    if (_input->GetKeyDown(Key::D)) manager->SetDoubleScore();
    if (_input->GetKeyDown(Key::Space)) manager->PlayerReplay();
    if (_input->GetKeyDown(Key::P)) manager->Stop();
    if (_input->GetKeyDown(Key::U)) manager->Resume();
}

void MainCharacterController::RunForward(float dt) {
    // The keys were read just before, so a status they changed already counts in this frame's
    // step.
    const float speed = RunSpeed();
    switch (currentStatus) {
        case MainCharacterStatus::Alive: Advance(speed * dt); break;
        case MainCharacterStatus::Slide:
            alphaSlideSpeed -= kSlideSlowing * dt;
            // At speed 24 and a step of 0.1 s the factor falls from 1 to 0.84 and he moves about 2
            // units. The factor goes on falling below 0 while the status lasts, and without this
            // test he would then run backwards.
            if (alphaSlideSpeed > 0.0f) Advance(speed * alphaSlideSpeed * dt);
            break;
        case MainCharacterStatus::Amercement: Advance(speed * kAmercementShare * dt); break;
        default: break;
    }
}

void MainCharacterController::Advance(float distance) {
    transform().SetPosition(transform().position() + transform().forward() * distance);
}

void MainCharacterController::UpdateCameraLane() {
    if (const PlayerController* player = Player()) Partners().CameraUpdateLane(player->currentLane);
}

float MainCharacterController::RunSpeed() const {
    // Being const, this reads the stored reference without searching for the footballer; until he
    // has been found the speed is 0 and the root stands still.
    const PlayerController* player = playerController.get();
    return player != nullptr ? player->speed : 0.0f;
}

PlayerController* MainCharacterController::Player() {
    // Searched for on first use and then kept; callers still test for null, since the root may
    // have no footballer under it.
    if (!playerController) playerController = gameObject().GetComponentInChildren<PlayerController>(true);
    return playerController.get();
}

PlayerPartners& MainCharacterController::Partners() const {
    return _partners != nullptr ? *_partners : PlayerPartners::None();
}

// Must name the same kinds for which UnUseEvent returns something other than None. HardMode has no
// effect to hide, so it is in neither.
bool MainCharacterController::HasUnUseEvent(ItemType itemType) {
    return itemType == ItemType::ExtraScore || itemType == ItemType::FireBall || itemType == ItemType::Shield;
}

AllStatus MainCharacterController::UnUseEvent(ItemType itemType) {
    switch (itemType) {
        case ItemType::ExtraScore: return AllStatus::PlayerUnUseExtraScore;
        case ItemType::FireBall: return AllStatus::PlayerUnUseFireBall;
        case ItemType::Shield: return AllStatus::PlayerUnUseShield;
        case ItemType::HardMode: break;
    }
    return AllStatus::None;
}

bool MainCharacterController::IsArmedWithCharges(ItemType itemType) const {
    return GetAmountActiveBoot(itemType) > 0;
}

void MainCharacterController::RaiseUnUse(ItemType itemType) { RaiseAllStatus(UnUseEvent(itemType)); }

void MainCharacterController::RaiseAllStatus(AllStatus status) {
    // A receiver that is set takes the event instead of the game manager, not in addition to it.
    if (_allStatusSink) {
        _allStatusSink(status);
        return;
    }
    if (GameManager* gameManager = GameManager::instance()) gameManager->SetAllStatus(status);
}

}  // namespace KorvProject
