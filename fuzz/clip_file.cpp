// The clip file: read, then every clip it holds put on an animated object, played, cross-faded
// and sampled over a few seconds so its events reach a listener of their messages.
#include "FuzzSupport.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <set>
#include <string>

namespace {

using namespace KorvEngine;

// Hears every message the clips name.
class Listener : public Component {
public:
    size_t heard = 0;

    void ListenTo(const std::string& message) {
        if (!_messages.insert(message).second) return;
        RegisterMessage(message, [this](std::string_view argument) { heard += 1 + argument.size(); });
    }

private:
    std::set<std::string> _messages;
};

// Plays each clip in turn as the game does: at once, cross-faded now and after the others.
void PlayEveryClip(Scene& scene, Animation& animation, const AnimationClipLibrary& library) {
    int turn = 0;
    for (const auto& clip : library.clips()) {
        switch (turn++ % 3) {
            case 0: animation.Play(clip->name); break;
            case 1: animation.CrossFade(clip->name, 0.2f); break;
            default: animation.CrossFade(clip->name, 0.1f, QueueMode::CompleteOthers); break;
        }
        for (int frame = 0; frame < 6; ++frame) scene.Tick(frame % 2 == 0 ? 1.0f / 30.0f : 0.5f);
        KorvFuzz::Keep(animation.IsPlaying(clip->name));
        if (turn > 40) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    AnimationClipLibrary library;
    const auto problems = library.Read(KorvFuzz::AsText(data, size), "Animation/Clips.txt");
    KorvFuzz::Keep(problems.size());
    if (library.count() == 0) return 0;
    for (const auto& clip : library.clips()) {
        if (library.Find(clip->name) == nullptr) __builtin_trap();
    }

    Scene scene;
    GameObject& object = scene.CreateObject("Footballer");
    Animation& animation = object.AddComponent<Animation>();
    Listener& listener = object.AddComponent<Listener>();
    for (const auto& clip : library.clips()) {
        animation.AddClip(clip);
        for (const AnimationEvent& event : clip->events) listener.ListenTo(event.message);
    }
    PlayEveryClip(scene, animation, library);
    animation.SetSpeed(2.0f);
    animation.SetWrapMode(WrapMode::Loop);
    animation.Play();
    for (int frame = 0; frame < 10; ++frame) scene.Tick(0.25f);
    animation.Stop();
    KorvFuzz::Keep(listener.heard);
    return 0;
}
