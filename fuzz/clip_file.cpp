// The clip file: read, then every clip it holds put on an animated object and driven as the game
// drives it. The input is the clip file's text, then optionally a NUL byte and a tape of moves
// (play, cross-fade now or after the others, stop, set time, speed and wrap mode, sample a
// frame), some of them made by the listener from inside the clips' events, as the game's
// handlers do. Without a tape every clip is played in turn.
#include "FuzzSupport.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cstring>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace KorvEngine;

// The moves still to make, read a byte at a time.
class Tape {
public:
    explicit Tape(std::string_view bytes) : _bytes(bytes) {}
    bool AtEnd() const { return _at >= _bytes.size(); }
    uint8_t Next() { return AtEnd() ? 0 : static_cast<uint8_t>(_bytes[_at++]); }
    float NextFraction() { return static_cast<float>(Next()) / 255.0f; }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

// Makes one move of the tape on the animation.
void Move(Scene& scene, Animation& animation, const AnimationClipLibrary& library, Tape& tape, bool fromEvent) {
    const uint8_t move = tape.Next();
    const std::string& name = library.clips()[tape.Next() % library.clips().size()]->name;
    switch (move % 9) {
        case 0: animation.Play(name); break;
        case 1: animation.CrossFade(name, tape.NextFraction()); break;
        case 2: animation.CrossFade(name, tape.NextFraction(), QueueMode::CompleteOthers); break;
        case 3: animation.Stop(name); break;
        case 4: animation.Stop(); break;
        case 5:
            if (AnimationState* state = animation.State(name)) state->SetTime(tape.NextFraction() * state->length() * 1.5f);
            break;
        case 6:
            if (AnimationState* state = animation.State(name)) state->SetSpeed(tape.NextFraction() * 3.0f);
            break;
        case 7: animation.SetWrapMode(static_cast<WrapMode>(tape.Next() % 4)); break;
        default:
            if (!fromEvent) scene.Tick(tape.NextFraction() * 0.5f);
            break;
    }
    KorvFuzz::Keep(animation.IsPlaying(name));
}

// Hears every message the clips name, and sometimes answers with a move of the tape.
class Listener : public Component {
public:
    size_t heard = 0;
    Tape* tape = nullptr;
    const AnimationClipLibrary* library = nullptr;

    void ListenTo(const std::string& message) {
        if (!_messages.insert(message).second) return;
        RegisterMessage(message, [this](std::string_view argument) {
            heard += 1 + argument.size();
            if (tape != nullptr && !tape->AtEnd() && tape->Next() % 2 == 0) {
                Move(scene(), *gameObject().GetComponent<Animation>(), *library, *tape, true);
            }
        });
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
    const std::string_view input = KorvFuzz::AsText(data, size);
    const size_t split = input.find('\0');
    AnimationClipLibrary library;
    const auto problems = library.Read(input.substr(0, split), "Animation/Clips.txt");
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
    if (split == std::string_view::npos) {
        PlayEveryClip(scene, animation, library);
    } else {
        Tape tape(input.substr(split + 1));
        listener.tape = &tape;
        listener.library = &library;
        for (int moves = 0; moves < 400 && !tape.AtEnd(); ++moves) Move(scene, animation, library, tape, false);
        listener.tape = nullptr;
    }
    animation.SetSpeed(2.0f);
    animation.SetWrapMode(WrapMode::Loop);
    animation.Play();
    for (int frame = 0; frame < 10; ++frame) scene.Tick(0.25f);
    animation.Stop();
    KorvFuzz::Keep(listener.heard);
    return 0;
}
