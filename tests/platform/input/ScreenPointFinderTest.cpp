#include "platform/input/ScreenPointFinder.h"

#include "platform/camera/Camera.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptRunner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// A small scene a script aims into by name: a main camera looking down the z axis, a cube named
// "Goal" ahead of it whose collider sits a unit to its right, a box behind the camera and a
// button on the canvas. Gestures and trace records are collected as the script plays.
class ScreenPointFinderTest : public ::testing::Test {
protected:
    ScreenPointFinderTest() {
        cameraObject = &scene.CreateObject("MatchCamera");
        cameraObject->SetTag(std::string(Camera::kMainCameraTag));
        cameraObject->transform().SetPosition({0.0f, 2.0f, -10.0f});
        camera = &cameraObject->AddComponent<Camera>();

        goal = &scene.CreateObject("Goal");
        goal->transform().SetPosition({0.0f, 2.0f, 10.0f});
        goal->AddComponent<BoxCollider>().SetCenter({1.0f, 0.0f, 0.0f});
        scene.CreateObject("Behind").transform().SetPosition({0.0f, 2.0f, -30.0f});

        GameObject& button = scene.CreateObject("ButtonPlay");
        auto& rect = button.AddComponent<RectTransform>();
        rect.SetSizeDelta({300.0f, 120.0f});
        rect.SetAnchoredPosition({0.0f, 300.0f});
        button.AddComponent<Image>();
        button.AddComponent<Button>();

        Input& input = scene.GetService<Input>();
        input.onFingerDown.Subscribe([this](const FingerDownGesture& g) { downs.push_back(g.position); });
        input.onDragEnd.Subscribe([this](const DragEndGesture& g) { dragEnds.push_back(g.position); });
        scene.GetService<Trace>().onRecord.Subscribe([this](const TraceRecord& record) { records.push_back(record); });
    }

    void Play(const std::string& text, int frames) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, "aim.txt", script, error)) << error;
        runner.emplace(scene, script);
        scene.GetService<Input>().SetSource(&*runner);
        for (int i = 0; i < frames; ++i) scene.Tick(0.05f);
        scene.GetService<Input>().SetSource(nullptr);
    }

    // Where the camera shows the goal's collider.
    glm::vec2 GoalOnScreen() const { return glm::vec2(camera->WorldToScreenPoint(goal->transform().position() + glm::vec3(1, 0, 0))); }
    // Where the button's centre is on the screen: the canvas fills the 810 × 1440 screen.
    static glm::vec2 ButtonOnScreen() { return {405.0f, 720.0f + 300.0f}; }

    std::vector<std::string> Texts(std::string_view kind, std::string_view key) const {
        std::vector<std::string> texts;
        for (const TraceRecord& record : records) {
            if (record.kind != kind) continue;
            const TraceValue* value = record.Find(key);
            texts.push_back(value && value->text() ? *value->text() : "-");
        }
        return texts;
    }

    Scene scene;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* goal = nullptr;
    std::optional<ScriptRunner> runner;
    std::vector<glm::vec2> downs;
    std::vector<glm::vec2> dragEnds;
    std::vector<TraceRecord> records;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A UI object is aimed at the centre of its rect, a 3-D object through the main camera at the
// middle of its collider; the offset moves the point; the input record says where it went.
TEST_F(ScreenPointFinderTest, NamedPointsBecomeTheGesturesPoints) {
    Play("tap @ButtonPlay+10,-20\n+0.1 drag @ButtonPlay @Goal-30,40 0.2\n", 12);
    ASSERT_GT(GoalOnScreen().x, 405.0f) << "the collider's centre, right of the goal's position";
    ASSERT_EQ(downs.size(), 2u);
    ExpectNear(downs[0], ButtonOnScreen() + glm::vec2(10.0f, -20.0f));
    ExpectNear(downs[1], ButtonOnScreen());
    ASSERT_EQ(dragEnds.size(), 1u);
    ExpectNear(dragEnds[0], GoalOnScreen() + glm::vec2(-30.0f, 40.0f));

    const glm::vec2 end = GoalOnScreen() + glm::vec2(-30.0f, 40.0f);
    EXPECT_EQ(Texts("input", "points"),
              (std::vector<std::string>{"415 1000", fmt::format("405 1020 {} {}", end.x, end.y)}));
    EXPECT_TRUE(Texts("error", "text").empty());
}

// The point is found when the line runs, not when the script is read.
TEST_F(ScreenPointFinderTest, ThePointIsTheObjectsWhereItIsWhenTheLineRuns) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("at 0.3 tap @Goal\n", "aim.txt", script, error)) << error;
    runner.emplace(scene, script);
    scene.GetService<Input>().SetSource(&*runner);
    scene.Tick(0.05f);
    goal->transform().SetPosition({-3.0f, 4.0f, 12.0f});
    for (int i = 0; i < 8; ++i) scene.Tick(0.05f);
    scene.GetService<Input>().SetSource(nullptr);
    ASSERT_EQ(downs.size(), 1u);
    ExpectNear(downs[0], GoalOnScreen());
}

// A name that finds nothing when its line runs skips that line with an error record saying why;
// the lines after it still run.
TEST_F(ScreenPointFinderTest, ANameThatFindsNothingSkipsItsLineWithAnErrorRecord) {
    enum class Hide { Nothing, Goal, Camera };
    struct Case {
        const char* label;
        std::string line;
        Hide hide;
        std::string error;
    };
    const Case cases[] = {
        {"Unknown", "tap @Nope+5,5", Hide::Nothing, "line 1: @Nope: no active object is named 'Nope'; the line is skipped"},
        {"Inactive", "drag 10 10 @Goal", Hide::Goal, "line 1: @Goal: no active object is named 'Goal'; the line is skipped"},
        {"BehindTheCamera", "down @Behind", Hide::Nothing,
         "line 1: @Behind: 'Behind' is behind the main camera; the line is skipped"},
        {"NoMainCamera", "drag @ButtonPlay @Goal", Hide::Camera,
         "line 1: @Goal: there is no main camera to see 'Goal' through; the line is skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        goal->SetActive(c.hide != Hide::Goal);
        cameraObject->SetActive(c.hide != Hide::Camera);
        downs.clear();
        records.clear();
        Play(c.line + "\n+0.05 tap 1 2\n", 6);
        EXPECT_EQ(Texts("error", "text"), std::vector<std::string>{c.error});
        EXPECT_EQ(Texts("input", "action").size(), 2u) << "the skipped line and the next one";
        ASSERT_EQ(downs.size(), 1u) << "only the next line's tap";
        ExpectNear(downs[0], {1.0f, 2.0f});
        EXPECT_TRUE(runner->IsFinished());
    }
}

// Without a main camera, interface objects are still found.
TEST_F(ScreenPointFinderTest, InterfaceObjectsNeedNoCamera) {
    cameraObject->SetActive(false);
    const ScreenPointFinder::Answer answer = ScreenPointFinder(scene).Find("ButtonPlay");
    ASSERT_TRUE(answer.pixel);
    ExpectNear(*answer.pixel, ButtonOnScreen());
}

}  // namespace
