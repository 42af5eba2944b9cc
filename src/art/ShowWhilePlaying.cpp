/*
 * Checks the watched clip on every update and switches the shown object to match, doing nothing
 * while either reference gives null.
 */
#include "art/ShowWhilePlaying.h"

#include "platform/animation/Animation.h"
#include "platform/scene/GameObject.h"

namespace KorvArt {

ShowWhilePlaying::ShowWhilePlaying(KorvEngine::Animation& clips, std::string clip, KorvEngine::GameObject& shown)
    : _clips(&clips), _clip(std::move(clip)), _shown(&shown) {}

void ShowWhilePlaying::Update(float) {
    const KorvEngine::Animation* clips = _clips.get();
    KorvEngine::GameObject* shown = _shown.get();
    if (clips == nullptr || shown == nullptr) return;
    const bool playing = clips->IsPlaying(_clip);
    // Compares first, so SetActive is called only when the state has to change.
    if (shown->activeSelf() != playing) shown->SetActive(playing);
}

}  // namespace KorvArt
