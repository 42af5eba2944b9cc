#pragma once

#include "core/KorvEnums.h"
#include "platform/core/Event.h"
#include "platform/core/InsertionOrderedMap.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace KorvEngine {
class Input;
}  // namespace KorvEngine

namespace KorvProject {

class PlayerController;
class PlayerPartners;

// The player's side of the match: the moving root under which the footballer and the camera
// rig hang. It turns swipes and keys into lane changes and drags into the kick trail, and runs
// the root forward at the footballer's speed. It also owns the boost inventory (boosts owned per kind) and the armed boosts
// (charges left per kind) that the boost shop arms and the match spends.
class MainCharacterController : public KorvEngine::Component {
public:
    using BootMap = KorvEngine::InsertionOrderedMap<ItemType, int>;
    // Receives the game events the boosts raise (PlayerUnUseShield, …).
    using AllStatusSink = std::function<void(AllStatus)>;

    // Charges an armed boost of the kind starts with: the whole match, or three for the shield.
    static int32_t ChargesWhenArmed(ItemType itemType);

    // Gives the player number more boosts of the kind (a collected item, a shop purchase).
    void AddBoot(ItemType itemType, int number);
    // Arms one owned boost of the kind for the next match, unless none is owned or one is armed.
    void UseBoot(ItemType itemType);
    // Disarms the kind in the shop and gives one boost back, whatever charges it had left.
    void UnUseBoot(ItemType itemType);
    // How many boosts of the kind the player owns.
    int GetAmountInvenBoot(ItemType itemType) const;
    // How many charges of the kind are left armed (0 when not armed).
    int GetAmountActiveBoot(ItemType itemType) const;
    // Spends one charge of the kind when one is left; answers whether the boost applies.
    bool ActiveBoot(ItemType itemType);
    // The armed kinds that still have charges, in the order they were armed.
    std::vector<ItemType> GetListActiveBoot() const;
    // Drops every armed boost at the end of a match (nothing goes back) and hides their effects.
    void ClearUsedBoots();
    // The inventory as it would be with every armed kind disarmed, one boost back per kind
    // whatever its charges: what a save outside a result keeps. The match is not touched.
    BootMap InventoryWithArmedGivenBack() const;

    // Sends the boost events to this receiver instead of GameManager::SetAllStatus (tests and
    // tools); an empty receiver sends them to GameManager again.
    void SetAllStatusSink(AllStatusSink sink);

    // Prepares the footballer and the camera at start-up.
    void Init();
    // Puts the player back at the start of the pitch for a new mission, standing.
    void LoadMission();
    // Starts the forward run when the count-down ends.
    void StartGame();
    // Called when a new match is set up; does nothing.
    void PlayerReplay();
    // Moves the player one lane to the left, the camera with him.
    void MainPlayerMoveLeft();
    // Moves the player one lane to the right, the camera with him.
    void MainPlayerMoveRight();
    // The footballer was brought down: the run stops and the camera stops following.
    void PlayerFall();
    // The footballer skids on water: the run slows to a stop and the camera stops following.
    void PlayerSlide();
    // The footballer ran into the referee: he creeps on and the camera stays where it is.
    void PlayerAmercement();
    // The referee's card: the run stops.
    void PlayerIdle();
    // The kick line is reached: the run stops and the camera turns to the goal.
    void PlayerKicking();
    // Shows the step won or lost on the player.
    void PlayerWinOrLose(bool isWin);
    // The referee whistled: the footballer stands for the card.
    void Revet();
    // Shows the player losing the step to a card.
    void PlayerLoseAmercement();
    // Freezes the player while the match is paused; a second pause changes nothing.
    void Pause();
    // Lets the player go on after a pause in the status he had.
    void Resume();
    // The ball entered the goal: pays the goalkeeper's grade of the shot and hands the goal to
    // the ball, unless the ball no longer takes one (its kick already ended).
    void GoalGoalGoal();
    // Whether the player is running free (a near miss may be scored).
    bool PlayerAlive() const;
    // Stores the status.
    void SetStatus(MainCharacterStatus status);

    // A finger touched the screen: ends the wait after a step early.
    void HandleFingerDown(const KorvEngine::FingerDownGesture& gesture);
    // A drag began: arms a lane swipe, and starts the trail when it begins on the footballer at
    // the kick.
    void HandleDragBegin(const KorvEngine::DragBeginGesture& gesture);
    // A drag moved: its first move may change lane; while drawing, the point joins the trail.
    void HandleDragMove(const KorvEngine::DragMoveGesture& gesture);
    // A drag ended: a trail released over the goal kicks.
    void HandleDragEnd(const KorvEngine::DragEndGesture& gesture);

    // Who the ball, camera and goalkeeper calls go to (null: nobody); the footballer is given
    // the same.
    void SetPartners(PlayerPartners* partners);

    // The footballer (found under the root unless the scene gives him).
    KorvEngine::Ref<PlayerController> playerController;
    // Current status.
    MainCharacterStatus currentStatus = MainCharacterStatus::None;
    // The status saved by Pause.
    MainCharacterStatus beforStop = MainCharacterStatus::None;
    // What is left of the run speed during a slide; 1 at every mission load.
    float alphaSlideSpeed = 1.0f;
    // Whether a lane swipe may still be read from the current drag.
    bool check = false;

    // The inventory: boosts owned per kind, filled from the profile when the game starts.
    BootMap dicBoots;
    // The armed boosts: charges left per kind.
    BootMap dicUsedBoots;
    // Raised when the inventory or the armed boosts change.
    KorvEngine::Event BoostChange;

protected:
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void ListenToGestures();
    void StopListeningToGestures();
    bool OverUi() const;
    void ReadKeys();
    void RunForward(float dt);
    void Advance(float distance);
    void UpdateCameraLane();
    float RunSpeed() const;
    PlayerController* Player();
    PlayerPartners& Partners() const;
    static bool HasUnUseEvent(ItemType itemType);
    static AllStatus UnUseEvent(ItemType itemType);
    bool IsArmedWithCharges(ItemType itemType) const;
    void RaiseUnUse(ItemType itemType);
    void RaiseAllStatus(AllStatus status);

    AllStatusSink _allStatusSink;
    PlayerPartners* _partners = nullptr;
    KorvEngine::Input* _input = nullptr;
    KorvEngine::EventHandle _fingerDownSubscription;
    KorvEngine::EventHandle _dragBeginSubscription;
    KorvEngine::EventHandle _dragMoveSubscription;
    KorvEngine::EventHandle _dragEndSubscription;
};

}  // namespace KorvProject
