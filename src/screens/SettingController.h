#pragma once

#include "platform/scene/Ref.h"
#include "screens/StatusScreen.h"

namespace KorvEngine {
class Toggle;
}

namespace KorvProject {

// The settings screen: the music and sound switches and the back button, which applies them and
// goes back to the screen the settings were opened from; it removes itself when the status
// leaves Setting.
class SettingController : public StatusScreen {
public:
    // Template parts (set in the template).
    KorvEngine::Ref<KorvEngine::Toggle> music;  // background music on/off
    KorvEngine::Ref<KorvEngine::Toggle> sound;  // sound effects on/off
    // The status to go back to when the settings are closed.
    GameStatus sttBefore = GameStatus::None;

    // Remembers the status the settings were opened from.
    void ShowMe(GameStatus parentStt) override { sttBefore = parentStt; }
    // The screen belongs to Setting only.
    bool BelongsTo(GameStatus status) const override { return status == GameStatus::Setting; }
    // Back button: applies both switches and goes back to where the settings were opened from.
    void ExitClick();
    // The music switch changed: nothing happens until the back button.
    void OnMusicChange() {}

protected:
    void Start() override;
};

}  // namespace KorvProject
