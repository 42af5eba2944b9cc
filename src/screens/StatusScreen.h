#pragma once

#include "core/KorvEnums.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <initializer_list>
#include <string_view>

namespace KorvEngine {
class Label;
}  // namespace KorvEngine

namespace KorvProject {

class GameManager;

// The common rule of the full-screen screens that GuiManager makes from templates: a screen
// listens to the match status from the moment it is made (so a screen shown and left within one
// frame goes too) and removes itself the first time the status leaves the statuses it belongs
// to, so its next show makes a new one.
class StatusScreen : public KorvEngine::Component {
public:
    // Shows the screen for a status change; parentStt is the status before it.
    virtual void ShowMe(GameStatus parentStt) = 0;
    // Whether the screen stays while the match is in this status.
    virtual bool BelongsTo(GameStatus status) const = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Removes the screen once its status is left: hidden and destroyed at once, unless a
    // screen says otherwise.
    virtual void Leave();
    // Records in the trace the texts these labels show, each under its object's name, so a
    // run can check what the player reads on the screen.
    void TraceLabels(std::initializer_list<const KorvEngine::Label*> labels);

private:
    void OnSttGameChange();
    void StopListening();
    // Records in the trace that the screen shows or closes.
    void TraceScreen(std::string_view action);

    KorvEngine::Ref<GameManager> _gameManager;
    KorvEngine::EventHandle _statusChange;
};

}  // namespace KorvProject
