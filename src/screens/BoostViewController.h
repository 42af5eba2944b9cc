#pragma once

#include "screens/StatusScreen.h"

namespace KorvProject {

// The boost shop before a match; it removes itself when the status leaves BoostShop.
class BoostViewController : public StatusScreen {
public:
    // Called when GuiManager shows the shop; it has no visible effect.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to BoostShop only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::BoostShop; }
};

}  // namespace KorvProject
