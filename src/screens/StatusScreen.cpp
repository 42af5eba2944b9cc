/*
 * Ties a screen's life to the match status. Awake subscribes to the GameManager's StatusChange,
 * and each change asks the derived screen's BelongsTo whether it may stay; the first refusal
 * unsubscribes, records the close and calls Leave, which a screen may override. A screen made
 * without a GameManager hears no changes and does not close by itself.
 */
#include "screens/StatusScreen.h"

#include "core/GameManager.h"
#include "platform/core/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"

namespace KorvProject {

void StatusScreen::Awake() {
    TraceScreen("show");
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    _gameManager = gameManager;
    _statusChange = gameManager->StatusChange.Subscribe([this] { OnSttGameChange(); });
}

void StatusScreen::OnDestroy() { StopListening(); }

void StatusScreen::Leave() {
    gameObject().SetActive(false);
    scene().Destroy(gameObject());
}

void StatusScreen::OnSttGameChange() {
    if (IsDestroyed() || !_gameManager) return;
    if (BelongsTo(_gameManager->GetCurrentStatus())) return;
    // Unsubscribing before Leave means that no further status change can close the screen twice.
    StopListening();
    TraceScreen("close");
    Leave();
}

void StatusScreen::TraceScreen(std::string_view action) {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    if (trace.IsRecording()) trace.Add("screen", {{"name", gameObject().name()}, {"action", action}});
}

void StatusScreen::TraceLabels(std::initializer_list<const KorvEngine::Label*> labels) {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    if (!trace.IsRecording()) return;
    std::vector<KorvEngine::TraceField> fields{{"screen", gameObject().name()}};
    for (const KorvEngine::Label* label : labels) {
        // Labels that are not set are left out of the record.
        if (label != nullptr) fields.push_back({label->gameObject().name(), label->text()});
    }
    trace.Add("labels", std::move(fields));
}

void StatusScreen::StopListening() {
    // Runs on closing and again from OnDestroy; the cleared reference makes the second run
    // harmless.
    if (GameManager* gameManager = _gameManager.get()) gameManager->StatusChange.Unsubscribe(_statusChange);
    _gameManager.reset();
}

}  // namespace KorvProject
