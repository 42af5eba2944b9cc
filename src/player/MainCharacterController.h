#pragma once

#include "core/KorvEnums.h"
#include "platform/core/Event.h"
#include "platform/core/InsertionOrderedMap.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace KorvProject {

// The player's side of the match: the moving root under which the footballer and the camera
// rig hang. It also owns the boost inventory (boosts owned per kind) and the armed boosts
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

    // Prepares the footballer and the camera at start-up (movement: not built yet).
    void Init();
    // Puts the player back at the start of a new mission (movement: not built yet).
    void LoadMission();
    // Starts the forward run when the count-down ends (movement: not built yet).
    void StartGame();
    // Called when a new match is set up; does nothing.
    void PlayerReplay();
    // Freezes the player while the match is paused (movement: not built yet).
    void Pause();
    // Lets the player go on after a pause (movement: not built yet).
    void Resume();
    // Shows the step won or lost on the player (movement: not built yet).
    void PlayerWinOrLose(bool isWin);
    // Shows the player losing the step to a card (movement: not built yet).
    void PlayerLoseAmercement();
    // Moves the player one lane to the left (movement: not built yet).
    void MainPlayerMoveLeft();
    // Moves the player one lane to the right (movement: not built yet).
    void MainPlayerMoveRight();

    // The inventory: boosts owned per kind, filled from the profile when the game starts.
    BootMap dicBoots;
    // The armed boosts: charges left per kind.
    BootMap dicUsedBoots;
    // Raised when the inventory or the armed boosts change.
    KorvEngine::Event BoostChange;

protected:
    void Awake() override;

private:
    static bool HasUnUseEvent(ItemType itemType);
    static AllStatus UnUseEvent(ItemType itemType);
    bool IsArmedWithCharges(ItemType itemType) const;
    void RaiseUnUse(ItemType itemType);
    void RaiseAllStatus(AllStatus status);

    AllStatusSink _allStatusSink;
};

}  // namespace KorvProject
