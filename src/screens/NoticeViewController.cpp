/*
 * Fills and shows one shared message box and runs the callbacks its users hand over. Both ShowMe
 * forms end in the longer one, which activates the root, picks a button group, stores the two
 * actions and sets the texts; a button click later runs one of those actions or just closes the
 * box. Hide only deactivates the root, so the actions stay stored until the next ShowMe overwrites
 * them. Between Start and OnDestroy the box also listens to GameManager's status changes.
 */
#include "screens/NoticeViewController.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"

namespace KorvProject {

void NoticeViewController::ShowMe(KorvMessageType type, std::string title1, std::string caption, Action yesAction,
                                  Action noAction) {
    ShowMe(type, std::move(title1), std::string(), std::move(caption), std::move(yesAction), std::move(noAction));
}

void NoticeViewController::ShowMe(KorvMessageType type, std::string title1, std::string title2, std::string caption,
                                  Action yesAction, Action noAction) {
    Root().SetActive(true);
    ShowGroup(type);
    YesAction = std::move(yesAction);
    NoAction = std::move(noAction);
    SetTexts(title1, title2, caption);
    TraceNotice(type, title1, caption);
}

void NoticeViewController::Hide() { Root().SetActive(false); }

// Const, so it repeats the choice Root() makes, which is a non-const method.
bool NoticeViewController::IsShowing() const {
    const KorvEngine::GameObject* root = guiAll ? guiAll.get() : &gameObject();
    return root->activeSelf();
}

void NoticeViewController::BackClick() {
    KorvEngine::Log::Info("BackClick");
    RaiseCue(AllStatus::ButtonSettingBack);
    Hide();
}

void NoticeViewController::CancelClick() {
    KorvEngine::Log::Info("CancelClick");
    RaiseCue(AllStatus::ButtonSettingBack);
    // A copy: the action may show a new notice, which replaces the stored one.
    const Action no = NoAction;
    Run(no);
    Hide();
}

void NoticeViewController::ApplyClick() {
    KorvEngine::Log::Info("ApplyClick");
    RaiseCue(AllStatus::ButtonResume);
    // Closing comes before the action, so a notice that the action opens stays on the screen.
    Hide();
    // Run from a copy: a ShowMe inside the action assigns YesAction, which would destroy the
    // function object while it is still executing.
    const Action yes = YesAction;
    Run(yes);
}

void NoticeViewController::OkClick() {
    KorvEngine::Log::Info("OkClick");
    RaiseCue(AllStatus::ButtonResume);
    Hide();
    const Action yes = YesAction;
    Run(yes);
}

void NoticeViewController::Start() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    // Remembered so that OnDestroy unsubscribes from the same manager that issued the handle; if
    // that manager is already gone, the Ref gives null and there is nothing to undo.
    _gameManager = gameManager;
    _statusChange = gameManager->StatusChange.Subscribe([this] { OnStatusChange(); });
}

void NoticeViewController::OnDestroy() {
    if (GameManager* gameManager = _gameManager.get()) gameManager->StatusChange.Unsubscribe(_statusChange);
    _gameManager.reset();
}

KorvEngine::GameObject& NoticeViewController::Root() { return guiAll ? *guiAll : gameObject(); }

// Switches every group off, then on the one whose index equals the type's number. A number past
// the list or an empty slot shows no buttons: with two groups, a type numbered 2 fails the size
// check.
void NoticeViewController::ShowGroup(KorvMessageType type) {
    for (const auto& group : arrGroup) {
        if (group) group->SetActive(false);
    }
    const auto index = static_cast<size_t>(type);
    if (index < arrGroup.size() && arrGroup[index]) arrGroup[index]->SetActive(true);
}

// Only the first title decides where the caption stands; the second title just shows or hides its
// own label.
void NoticeViewController::SetTexts(const std::string& title1, const std::string& title2,
                                    const std::string& caption) {
    if (KorvEngine::Label* label = txtTitle1.get()) label->SetText(title1);
    if (KorvEngine::GameObject* bar = titleBar.get()) bar->SetActive(!title1.empty());
    if (KorvEngine::Label* label = txtTitle2.get()) {
        label->SetText(title2);
        label->gameObject().SetActive(!title2.empty());
    }
    if (KorvEngine::Label* label = txtCaption.get()) {
        label->SetText(caption);
        if (auto* rect = label->gameObject().GetComponent<KorvEngine::RectTransform>()) {
            rect->SetAnchoredPosition(title1.empty() ? captionPlaceUntitled : captionPlace);
        }
    }
}

void NoticeViewController::TraceNotice(KorvMessageType type, const std::string& title, const std::string& caption) {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    if (trace.IsRecording()) {
        trace.Add("notice", {{"type", ToString(type)}, {"title", title}, {"caption", caption}});
    }
}

// The event carries no status, so the current one is asked for; changes to anything but Menu leave
// the box open.
void NoticeViewController::OnStatusChange() {
    const GameManager* gameManager = _gameManager.get();
    if (gameManager != nullptr && gameManager->GetCurrentStatus() == GameStatus::Menu) Hide();
}

// Calling an empty std::function throws, so this test is what lets callers pass no action.
void NoticeViewController::Run(const Action& action) {
    if (action) action();
}

void NoticeViewController::RaiseCue(AllStatus cue) {
    if (GameManager* gameManager = GameManager::instance()) gameManager->SetAllStatus(cue);
}

}  // namespace KorvProject
