#pragma once

#include "screens/StatusScreen.h"

namespace KorvProject {

// The settings screen; it removes itself when the status leaves Setting and, when closed, goes
// back to the status it was opened from.
class SettingController : public StatusScreen {
public:
    // The status to go back to when the settings are closed.
    GameStatus sttBefore = GameStatus::None;

    // Remembers the status the settings were opened from.
    void ShowMe(GameStatus parentStt) override { sttBefore = parentStt; }
    // The screen belongs to Setting only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::Setting; }
};

}  // namespace KorvProject
