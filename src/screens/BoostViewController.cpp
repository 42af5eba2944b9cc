/*
 * Passes the player's boost changes on to the shop rows: the player character's event raises the
 * shop's own BoostChange, which makes each row refresh. Start sets up both links and OnDestroy
 * removes the one to the player. Back and Play only hand over to GameManager.
 */
#include "screens/BoostViewController.h"

#include "core/GameManager.h"
#include "player/MainCharacterController.h"
#include "screens/BoostItemViewController.h"

namespace KorvProject {

void BoostViewController::ShowMe(GameStatus) {}

void BoostViewController::BackClick() {
    GameManager* game = GameManager::instance();
    if (game == nullptr) return;
    game->SetStatus(GameStatus::Menu);
    game->SetAllStatus(AllStatus::ButtonSettingBack);
}

void BoostViewController::PlayClick() {
    GameManager* game = GameManager::instance();
    if (game == nullptr) return;
    game->PlayerReplay();
    game->SetAllStatus(AllStatus::ButtonPlay);
}

void BoostViewController::Start() {
    ListenToBoosts();
    for (BoostItemViewController* row : arrItemView) {
        if (row != nullptr) BoostChange.Subscribe([row] { row->OnBoostChange(); });
    }
}

void BoostViewController::OnDestroy() {
    // The player's event holds a handler that captures this screen, so it must be unsubscribed
    // before the screen goes.
    StopListeningToBoosts();
    StatusScreen::OnDestroy();
}

void BoostViewController::ListenToBoosts() {
    GameManager* game = GameManager::instance();
    MainCharacterController* player = game ? game->mainCharacterController.get() : nullptr;
    // Without a player _player stays empty, and StopListeningToBoosts then has nothing to undo.
    if (player == nullptr) return;
    _player = player;
    _boostChange = player->BoostChange.Subscribe([this] { BoostChange.Raise(); });
}

void BoostViewController::StopListeningToBoosts() {
    if (MainCharacterController* player = _player.get()) player->BoostChange.Unsubscribe(_boostChange);
    _player.reset();
}

}  // namespace KorvProject
