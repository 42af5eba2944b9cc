#pragma once

#include "platform/scene/Ref.h"
#include "screens/StatusScreen.h"

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

// The in-match score table: made at the first in-match status and shown again at each
// following one; it goes when the match ends (Result) or is left (Menu).
class ScoreTableController : public StatusScreen {
public:
    // Marker shown when the play time runs short (template content).
    KorvEngine::Ref<KorvEngine::GameObject> obTimeOut;

    // Makes the table visible and hides the time-running-out marker.
    void ShowMe(GameStatus parentStt) override;
    // The table stays through every status but Result and Menu.
    bool BelongsTo(GameStatus status) const override;

protected:
    // Destroyed at the end of the frame.
    void Leave() override;
};

}  // namespace KorvProject
