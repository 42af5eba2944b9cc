#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "screens/StatusScreen.h"

#include <vector>

namespace KorvProject {

class BoostItemViewController;
class MainCharacterController;

// The boost shop before a match: one row per boost, Play and Back; it removes itself when the
// status leaves BoostShop.
class BoostViewController : public StatusScreen {
public:
    // Raised to the rows whenever the player's boosts change.
    KorvEngine::Event BoostChange;
    // The rows of the shop.
    std::vector<BoostItemViewController*> arrItemView;

    // Called when GuiManager shows the shop; it has no visible effect.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to BoostShop only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::BoostShop; }
    // Back to the menu, with the closing click.
    void BackClick();
    // Starts the match with the boosts armed.
    void PlayClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ListenToBoosts();
    void StopListeningToBoosts();

    KorvEngine::Ref<MainCharacterController> _player;
    KorvEngine::EventHandle _boostChange;
};

}  // namespace KorvProject
