/*
 * Follows a match through three events: the status change, the player's boost change and the HUD's
 * time change. A status change to the start of a match copies the player's armed boosts, and later
 * boost changes are compared with that copy to find which icon to flash. Time changes only move
 * the slider. The sources are remembered when subscribing, so that the same objects are
 * unsubscribed on destruction.
 */
#include "screens/BoostIngameViewController.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTween.h"
#include "player/MainCharacterController.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"

#include <algorithm>

namespace KorvProject {

void BoostIngameViewController::TakeSnapshot() {
    HideAll();
    // Clearing the list lets an unknown kind be reported again once per snapshot.
    _reportedKinds.clear();
    const BootMap* armed = ArmedBoosts();
    // The counts are copied, since the player's map changes as charges are spent and a reference
    // would never show a difference. Without a player both copies end up empty and no icon is
    // shown.
    dicTotalBoots = armed != nullptr ? *armed : BootMap{};
    dicLastBoots = dicTotalBoots;
    for (const auto& [kind, count] : dicTotalBoots) {
        if (count <= 0) continue;
        if (KorvEngine::Image* icon = IconOf(kind)) icon->gameObject().SetActive(true);
    }
}

void BoostIngameViewController::OnBoostChange() {
    const BootMap* armed = ArmedBoosts();
    if (armed == nullptr) return;
    for (const auto& [kind, count] : *armed) {
        auto last = dicLastBoots.find(kind);
        // Skips kinds absent from the snapshot, kinds whose count has not moved and kinds already
        // used up. Going from 2 to 1 flashes the icon, and so does 1 to 0; after that the stored 0
        // keeps the kind quiet until the next snapshot.
        if (last == dicLastBoots.end() || last->second == count || last->second <= 0) continue;
        // Stored before the icon lookup, so a kind without an icon is also marked as seen and is
        // not handled again for the same count.
        last->second = count;
        KorvEngine::Image* icon = IconOf(kind);
        if (icon == nullptr) continue;
        icon->gameObject().SetActive(true);
        // The kind's number doubles as the tween group, so only the tweens of that boost restart.
        KorvEngine::UiTween::RestartGroup(gameObject(), static_cast<int>(kind));
    }
}

void BoostIngameViewController::OnTimeChange() {
    const GameManager* gameManager = _gameManager.get();
    KorvEngine::Slider* bar = slider.get();
    // A match length of zero or less is skipped, as it is the divisor below. With a length of 60
    // and 15 played, the bar shows 45 / 60 = 0.75.
    if (gameManager == nullptr || bar == nullptr || gameManager->timePlay <= 0.0f) return;
    bar->SetValue((gameManager->timePlay - gameManager->currentTimePlay) / gameManager->timePlay);
}

void BoostIngameViewController::Start() {
    // Listening comes first because the time update reads the game manager that it stores.
    Listen();
    TakeSnapshot();
    ShowTimeBar(false);
    OnBoostChange();
    OnTimeChange();
}

void BoostIngameViewController::OnDestroy() { StopListening(); }

// Without a game manager nothing is subscribed. The player and the HUD are each optional: a
// missing one only leaves its own event unheard.
void BoostIngameViewController::Listen() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    _gameManager = gameManager;
    _statusChange = gameManager->StatusChange.Subscribe([this] { OnStatusChange(); });
    if (MainCharacterController* player = gameManager->mainCharacterController.get()) {
        _player = player;
        _boostChange = player->BoostChange.Subscribe([this] { OnBoostChange(); });
    }
    if (GuiManager::IsInstanceValid()) {
        if (MainUIController* hud = GuiManager::instance()->mainUIController.get()) {
            _hud = hud;
            _timeChange = hud->TimeChange.Subscribe([this] { OnTimeChange(); });
        }
    }
}

// The callbacks capture this component, so they must be removed before it goes. A source that no
// longer resolves is skipped, and resetting the references makes a second call do nothing.
void BoostIngameViewController::StopListening() {
    if (GameManager* gameManager = _gameManager.get()) gameManager->StatusChange.Unsubscribe(_statusChange);
    if (MainCharacterController* player = _player.get()) player->BoostChange.Unsubscribe(_boostChange);
    if (MainUIController* hud = _hud.get()) hud->TimeChange.Unsubscribe(_timeChange);
    _gameManager.reset();
    _player.reset();
    _hud.reset();
}

// A new match takes its own picture of the boosts armed in the shop and shows the time bar; the
// bar and the icons go when the match is over or left.
void BoostIngameViewController::OnStatusChange() {
    const GameManager* gameManager = _gameManager.get();
    if (gameManager == nullptr) return;
    const GameStatus status = gameManager->GetCurrentStatus();
    // Statuses not named in either branch leave the bar and icons as they are.
    if (status == GameStatus::StartGame) {
        TakeSnapshot();
        ShowTimeBar(true);
    } else if (status == GameStatus::Menu || status == GameStatus::BoostShop || status == GameStatus::Result) {
        HideAll();
        ShowTimeBar(false);
    }
}

void BoostIngameViewController::ShowTimeBar(bool value) {
    if (slider) slider->gameObject().SetActive(value);
}

void BoostIngameViewController::HideAll() {
    for (const auto& icon : BoostActive) {
        if (icon) icon->gameObject().SetActive(false);
    }
}

// The icon of a kind; a stored kind the bar has no icon for is reported once and skipped.
KorvEngine::Image* BoostIngameViewController::IconOf(ItemType kind) {
    const auto index = static_cast<int32_t>(kind);
    // May still return null for a valid number when that slot holds no image, so callers check the
    // result.
    if (index >= 0 && static_cast<size_t>(index) < BoostActive.size()) return BoostActive[index].get();
    if (std::find(_reportedKinds.begin(), _reportedKinds.end(), index) == _reportedKinds.end()) {
        _reportedKinds.push_back(index);
        KorvEngine::Log::Error("Boost bar: an armed boost of unknown kind {} is skipped", index);
    }
    return nullptr;
}

// Points at the player's live map, not a copy, and is looked up anew on each call. Null means
// there is no game manager or no player, which differs from an empty map of boosts.
const BoostIngameViewController::BootMap* BoostIngameViewController::ArmedBoosts() {
    const GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return nullptr;
    const MainCharacterController* player = gameManager->mainCharacterController.get();
    return player != nullptr ? &player->dicUsedBoots : nullptr;
}

}  // namespace KorvProject
