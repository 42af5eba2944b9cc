/*
 * Plays short text scripts through the input layer of a headless scene and checks what reaches a
 * button. The fixture builds a menu panel with one button, counts its clicks and keeps every trace
 * record as a formatted line. Play parses a script, makes its runner the input source and ticks
 * the scene at 60 frames per second; the tests then read the click counter, the selected object's
 * name and the trace lines.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/input/ScriptRunner.h"
#include "platform/ui/TouchBlocker.h"
#include "platform/core/Trace.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// A headless run with a menu button, a script played through the input layer and a trace that
// collects what happened.
struct ScriptedClickTest : ::testing::Test {
    Scene scene;
    Canvas& canvas = scene.GetService<Canvas>();
    UiInput& ui = scene.GetService<UiInput>();
    Input& input = scene.GetService<Input>();
    std::vector<std::string> traced;
    int clicks = 0;

    ScriptedClickTest() {
        // Subscribed before any script can play, so the counts in TracedContaining cover the whole
        // run.
        scene.GetService<Trace>().onRecord.Subscribe(
            [this](const TraceRecord& record) { traced.push_back(Trace::FormatLine(record)); });
        GameObject& panel = scene.CreateObject("Menu");
        auto& panelRect = panel.AddComponent<RectTransform>();
        panelRect.SetAnchors({0, 0}, {1, 1});
        panelRect.SetSizeDelta({0, 0});
        GameObject& play = scene.CreateObject("ButtonPlay", &panel);
        play.AddComponent<RectTransform>().SetSizeDelta({300, 120});
        play.AddComponent<Image>();
        play.AddComponent<Button>().onClick.Subscribe([this] { ++clicks; });
    }

    // A text that does not parse ends Play at the ASSERT, before a runner is made or a frame is
    // run.
    void Play(const std::string& text, int frames) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, "test.txt", script, error)) << error;
        runner.emplace(scene, script);
        runner->SetLocator([this](std::string_view name) { return canvas.ScreenCentreOf(name); });
        input.SetSource(&*runner);
        for (int i = 0; i < frames; ++i) scene.Tick(1.0f / 60.0f);
        // The input layer must let go of the runner here, because a later Play would replace it in
        // place.
        input.SetSource(nullptr);
    }

    int TracedContaining(const std::string& text) const {
        return static_cast<int>(std::count_if(traced.begin(), traced.end(),
                                              [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    // Declared last and so destroyed first, while the scene it was built with still exists.
    std::optional<ScriptRunner> runner;
};

}  // namespace

TEST_F(ScriptedClickTest, ClickRunsTheButtonHandlerAndSelectsIt) {
    // Twelve frames are 0.2 s, so about six are left after the click falls due at 0.1 s.
    Play("at 0.1 click ButtonPlay\n", 12);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.SelectedObjectName(), "ButtonPlay");
    EXPECT_EQ(TracedContaining("\"kind\":\"input\""), 1);
}

TEST_F(ScriptedClickTest, ClickWhileTheBlockerIsActiveReachesNothing) {
    GameObject& blocker = scene.CreateObject("Blocker");
    auto& rect = blocker.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetSortOrder(100);
    blocker.AddComponent<Image>();
    blocker.AddComponent<TouchBlocker>();
    Play("click ButtonPlay\n", 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.SelectedObjectName().empty());
}

TEST_F(ScriptedClickTest, ClickOnAMissingObjectIsATracedErrorAndTheScriptGoesOn) {
    // Ten frames are about 0.167 s, which leaves time for the second click 0.05 s later.
    Play("click ButtonMissing\n+0.05 click ButtonPlay\n", 10);
    EXPECT_EQ(TracedContaining("\"kind\":\"error\""), 1);
    EXPECT_EQ(clicks, 1);
}
