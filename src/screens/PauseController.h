#pragma once

#include "screens/StatusScreen.h"

namespace KorvProject {

// The pause screen: Resume, Settings and Exit over the stopped match; it removes itself when
// the status leaves Pause.
class PauseController : public StatusScreen {
public:
    // Called when GuiManager shows the pause screen; it has nothing to do.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to Pause only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::Pause; }
    // Resume button: the match runs on.
    void ResumeClick();
    // Settings button: opens the settings, which come back to the pause screen.
    void SettingClick();
    // Exit button: leaves the match for the menu; the boosts armed for it are used up.
    void ExitClick();
};

}  // namespace KorvProject
