// The input script of headless runs: parsed, then played by the script runner into the input
// service of a scene for a few seconds of frames, with status and event records for its "when"
// lines to wait for, every gesture and trace line taken as the game and the trace file take them.
#include "FuzzSupport.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptRunner.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace {

using namespace KorvEngine;

// Writes the records a game writes, so "when status" and "when event" lines can run.
class RecordWriter : public Component {
public:
    void Update(float) override {
        const uint64_t frame = time().frameCount();
        Trace& trace = scene().GetService<Trace>();
        if (frame % 7 == 0) trace.Add("status", {{"value", "Run"}, {"before", "Startup"}});
        if (frame % 11 == 0) trace.Add("event", {{"value", "PlayerBeginKick"}});
    }
};

// Takes every gesture the input service raises.
void ListenToGestures(Input& input, glm::vec2& sum) {
    input.onFingerDown.Subscribe([&sum](const FingerDownGesture& g) { sum += g.position; });
    input.onDragBegin.Subscribe([&sum](const DragBeginGesture& g) { sum += g.position - g.startPosition; });
    input.onDragMove.Subscribe([&sum](const DragMoveGesture& g) { sum += g.delta; });
    input.onDragEnd.Subscribe([&sum](const DragEndGesture& g) { sum += g.position; });
    input.onFingerUp.Subscribe([&sum](const FingerUpGesture& g) { sum += g.position * (g.wasDrag ? 1.0f : 2.0f); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    InputScript script;
    std::string error;
    if (!InputScript::Parse(KorvFuzz::AsText(data, size), "fuzz.txt", script, error)) {
        KorvFuzz::Keep(error.size());
        return 0;
    }
    KorvFuzz::Keep(script.EndsWithQuit());

    Scene scene;
    scene.CreateObject("Recorder").AddComponent<RecordWriter>();
    size_t traceBytes = 0;
    scene.GetService<Trace>().onRecord.Subscribe(
        [&traceBytes](const TraceRecord& record) { traceBytes += Trace::FormatLine(record).size(); });
    glm::vec2 gestureSum{0.0f};
    Input& input = scene.GetService<Input>();
    ListenToGestures(input, gestureSum);

    bool quit = false;
    ScriptRunner runner(scene, std::move(script));
    runner.SetQuitHandler([&quit] { quit = true; });
    runner.SetLocator([](std::string_view name) -> std::optional<glm::vec2> {
        if (name.empty() || name.front() != 'B') return std::nullopt;
        return glm::vec2(static_cast<float>(name.size()), 100.0f);
    });
    input.SetSource(&runner);
    for (int frame = 0; frame < 240 && !quit && !runner.IsFinished(); ++frame) {
        scene.Tick(frame % 5 == 4 ? 0.1f : 1.0f / 60.0f);
        KorvFuzz::Keep(input.GetKeyDown(Key::Space));
    }
    input.SetSource(nullptr);
    KorvFuzz::Keep(gestureSum);
    KorvFuzz::Keep(traceBytes);
    return 0;
}
