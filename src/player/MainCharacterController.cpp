#include "player/MainCharacterController.h"

#include "core/GameManager.h"

#include <limits>
#include <utility>

namespace KorvProject {

namespace {
constexpr int32_t kWholeMatch = std::numeric_limits<int32_t>::max();
constexpr int32_t kShieldCharges = 3;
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
    if (IsArmedWithCharges(itemType)) return;
    dicUsedBoots.insert_or_assign(itemType, ChargesWhenArmed(itemType));
    owned->second -= 1;
    BoostChange.Raise();
}

void MainCharacterController::UnUseBoot(ItemType itemType) {
    if (!dicUsedBoots.contains(itemType)) return;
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
    dicUsedBoots.clear();
    RaiseUnUse(ItemType::ExtraScore);
    RaiseUnUse(ItemType::FireBall);
    RaiseUnUse(ItemType::Shield);
}

MainCharacterController::BootMap MainCharacterController::InventoryWithArmedGivenBack() const {
    BootMap inventory = dicBoots;
    for (const auto& [itemType, charges] : dicUsedBoots) inventory[itemType] += 1;
    return inventory;
}

void MainCharacterController::SetAllStatusSink(AllStatusSink sink) { _allStatusSink = std::move(sink); }

void MainCharacterController::Init() {}

void MainCharacterController::LoadMission() {}

void MainCharacterController::StartGame() {}

void MainCharacterController::PlayerReplay() {}

void MainCharacterController::Pause() {}

void MainCharacterController::Resume() {}

void MainCharacterController::PlayerWinOrLose(bool isWin) { (void)isWin; }

void MainCharacterController::PlayerLoseAmercement() {}

void MainCharacterController::MainPlayerMoveLeft() {}

void MainCharacterController::MainPlayerMoveRight() {}

void MainCharacterController::Awake() { ClearUsedBoots(); }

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
    if (_allStatusSink) {
        _allStatusSink(status);
        return;
    }
    if (GameManager* gameManager = GameManager::instance()) gameManager->SetAllStatus(status);
}

}  // namespace KorvProject
