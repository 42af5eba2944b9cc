#pragma once

#include "screens/StatusScreen.h"

namespace KorvProject {

// The pause screen; it removes itself when the status leaves Pause.
class PauseController : public StatusScreen {
public:
    // Called when GuiManager shows the pause screen; it has nothing to do.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to Pause only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::Pause; }
};

}  // namespace KorvProject
