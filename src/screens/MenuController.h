#pragma once

#include "screens/StatusScreen.h"

namespace KorvProject {

// The main menu; it removes itself when the status leaves Menu.
class MenuController : public StatusScreen {
public:
    // Called when GuiManager shows the menu: a banner of the second advert wrapper would be
    // hidden (it never has one, so the banner of the adverts stays); the previous status is
    // not used.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to Menu only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::Menu; }
};

}  // namespace KorvProject
