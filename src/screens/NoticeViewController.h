#pragma once

#include "core/KorvEnums.h"
#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneSingleton.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

namespace KorvEngine {
class GameObject;
class Label;
}  // namespace KorvEngine

namespace KorvProject {

class GameManager;

// The game's one message box: a title, an optional second title, a caption and one of three
// button sets (information, yes/no question, ok only). Its users show and hide it; it is never
// made or removed during the game. It closes itself whenever the game goes back to the menu.
class NoticeViewController : public KorvEngine::SceneSingleton<NoticeViewController> {
public:
    using Action = std::function<void()>;

    // First title.
    KorvEngine::Ref<KorvEngine::Label> txtTitle1;
    // Second title (empty in the short form of ShowMe).
    KorvEngine::Ref<KorvEngine::Label> txtTitle2;
    // The message.
    KorvEngine::Ref<KorvEngine::Label> txtCaption;
    // One button set per message kind, by its number: Information, Question, OKBtnOnly.
    std::vector<KorvEngine::Ref<KorvEngine::GameObject>> arrGroup;
    // The dialog's root; active while the dialog shows (this object when not set).
    KorvEngine::Ref<KorvEngine::GameObject> guiAll;
    // The bar behind the first title, hidden while that title is empty (may be absent).
    KorvEngine::Ref<KorvEngine::GameObject> titleBar;
    // Where the message stands with a first title, and where without one (it moves up into the
    // title's room), in its parent's units.
    glm::vec2 captionPlace{0.0f, 0.0f};
    glm::vec2 captionPlaceUntitled{0.0f, 0.0f};

    // Asks the player something with the button set of the type; yes runs on Apply or Ok, no on
    // Cancel (either may be empty). Replaces whatever the dialog showed.
    void ShowMe(KorvMessageType type, std::string title1, std::string caption, Action yesAction, Action noAction);
    // The same with a second title.
    void ShowMe(KorvMessageType type, std::string title1, std::string title2, std::string caption, Action yesAction,
                Action noAction);
    // Closes the dialog; what it asked stays until the next question.
    void Hide();
    // Whether the dialog is on the screen.
    bool IsShowing() const;

    // Each button first plays its click (Yes and Ok the moving-on one, No and Back the closing
    // one), then does its part.
    // Back: closes without running anything.
    void BackClick();
    // Cancel (No): runs the no action, then closes.
    void CancelClick();
    // Apply (Yes): closes, then runs the yes action.
    void ApplyClick();
    // Ok: closes, then runs the yes action.
    void OkClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    KorvEngine::GameObject& Root();
    void ShowGroup(KorvMessageType type);
    void SetTexts(const std::string& title1, const std::string& title2, const std::string& caption);
    void TraceNotice(KorvMessageType type, const std::string& title, const std::string& caption);
    void OnStatusChange();
    static void Run(const Action& action);
    static void RaiseCue(AllStatus cue);

    Action YesAction;
    Action NoAction;
    KorvEngine::Ref<GameManager> _gameManager;
    KorvEngine::EventHandle _statusChange;
};

}  // namespace KorvProject
