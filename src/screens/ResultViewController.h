#pragma once

#include "platform/scene/Ref.h"
#include "screens/StatusScreen.h"

#include <cstdint>

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

// The result screen at the end of a match; it removes itself when the status leaves Result,
// except for a pause taken on it: the pause shows over it, and resuming shows it again as it was.
class ResultViewController : public StatusScreen {
public:
    // The best score before the current match (the previous best the result shows).
    static inline int32_t bestScoreOld = 0;
    // Root of the screen, removed when the screen goes (template content; the screen's own
    // object when not set).
    KorvEngine::Ref<KorvEngine::GameObject> goUI;

    // Called when GuiManager shows the result: the tutorial starts again unless it is done; the
    // previous status is not used. Shown again after a pause, the screen stays as it was.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to Result, and to a pause (with its settings) taken on the result.
    bool BelongsTo(GameStatus status) const override;

protected:
    // Removes goUI at once.
    void Leave() override;

private:
    void FillScreen();

    bool _filled = false;  // the screen shows the result of its match
};

}  // namespace KorvProject
