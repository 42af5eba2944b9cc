#pragma once

#include "platform/scene/Ref.h"
#include "screens/StatusScreen.h"

#include <cstdint>

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

// The result screen at the end of a match; it removes itself when the status leaves Result.
class ResultViewController : public StatusScreen {
public:
    // The best score before the current match (the previous best the result shows).
    static inline int32_t bestScoreOld = 0;
    // Root of the screen, removed when the screen goes (template content; the screen's own
    // object when not set).
    KorvEngine::Ref<KorvEngine::GameObject> goUI;

    // Called when GuiManager shows the result: the tutorial starts again unless it is done; the
    // previous status is not used.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to Result only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::Result; }

protected:
    // Removes goUI at once.
    void Leave() override;
};

}  // namespace KorvProject
