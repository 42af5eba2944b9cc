// Pictures of the goal drawn by the GL renderer on SDL's offscreen driver at phone size: the
// frame and the see-through net in front of a red wall, and the net after a goal, pushed back
// where the ball went in. Checked at the pixels that must show them.
#include "../platform/render/OffscreenGl.h"

#include "opponents/GoalController.h"
#include "opponents/TeamBController.h"
#include "pitch/PitchValues.h"
#include "platform/camera/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "art/Primitives.h"
#include "scene/GameScene.h"
#include "scene/GoalAssembly.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace KorvProject;

namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 720;
constexpr float kGoalZ = 40.0f;

struct GoalNetPictureTest : ::testing::Test {
    KorvTest::OffscreenGl gl{kWidth, kHeight};
    KorvEngine::Scene scene;
    GoalController* goal = nullptr;
    KorvEngine::Camera* camera = nullptr;
    std::vector<uint8_t> pixels;

    void SetUp() override {
        if (!gl.ready()) GTEST_SKIP() << "no GL 3.3 core context: " << gl.why;
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        scene.GetService<KorvEngine::RenderSettings>().SetFogEnabled(false);
        PitchValues pitch;
        pitch.goalZ = kGoalZ;
        {
            KorvEngine::Scene::LoadBatch batch(scene);
            auto& team = scene.CreateObject("TeamB").AddComponent<TeamBController>();
            goal = &AssembleGoal(scene, SceneValues::Parse("{}", "test"), pitch, team);
        }
        // The goalkeeper stays out of the picture: only the frame and the net are looked at.
        scene.Find("GoalKeeper")->SetActive(false);
        AddWall();
        KorvEngine::GameObject& eye = scene.CreateObject("Eye");
        eye.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
        eye.transform().SetPosition({0.0f, 2.0f, kGoalZ - 20.0f});
        eye.transform().SetLocalEulerAngles({3.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<KorvEngine::Camera>();
        camera->SetPixelRect({0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)});
        scene.Tick(1.0f / 60.0f);
    }

    // A dark red wall behind the net, so its white strings and what shows through them differ.
    void AddWall() {
        KorvEngine::GameObject& wall = scene.CreateObject("Wall");
        wall.transform().SetPosition({0.0f, 3.0f, kGoalZ + 5.0f});
        wall.AddComponent<KorvEngine::MeshFilter>(
            std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Box({40.0f, 12.0f, 0.2f})));
        auto& renderer = wall.AddComponent<KorvEngine::MeshRenderer>(
            std::make_shared<KorvEngine::Material>("Wall", KorvEngine::Color{0.55f, 0.05f, 0.05f, 1.0f}));
        renderer.sharedMaterial()->SetLit(false);
    }

    std::vector<uint8_t> Draw() {
        gl.renderer->DrawFrame(scene, kWidth, kHeight);
        int width = 0, height = 0;
        EXPECT_TRUE(gl.renderer->ReadPixels(pixels, width, height));
        if (const char* dump = std::getenv("KORV_DUMP_NET")) KorvEngine::WritePng(dump, pixels, width, height);
        return pixels;
    }

    // The screen pixel (x from the left, row from the top) of a point of the goal's space.
    glm::ivec2 Pixel(const glm::vec3& inGoal) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(inGoal + glm::vec3(0.0f, 0.0f, kGoalZ));
        return {static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y)};
    }
    static glm::ivec3 At(const std::vector<uint8_t>& picture, glm::ivec2 p) {
        const size_t at = (static_cast<size_t>(p.y) * kWidth + static_cast<size_t>(p.x)) * 4;
        return {picture[at], picture[at + 1], picture[at + 2]};
    }
    // The frame's white, shaded by the light.
    static bool Light(glm::ivec3 c) { return c.r > 150 && c.g > 150 && c.b > 150; }
    // Much lighter than the wall in green and blue: a string, or the frame.
    static bool String(glm::ivec3 c) { return c.g > 70 && c.b > 70; }
    static bool Red(glm::ivec3 c) { return c.r > 100 && c.g < 40 && c.b < 40; }

    // The shares of light and of wall-red pixels in a screen box around two goal-space points.
    struct Shares {
        float light = 0.0f;
        float red = 0.0f;
    };
    static Shares SharesIn(const std::vector<uint8_t>& picture, glm::ivec2 a, glm::ivec2 b) {
        int light = 0, red = 0, all = 0;
        for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
            for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
                const glm::ivec3 c = At(picture, {x, y});
                light += String(c) ? 1 : 0;
                red += Red(c) ? 1 : 0;
                ++all;
            }
        }
        return {static_cast<float>(light) / static_cast<float>(all), static_cast<float>(red) / static_cast<float>(all)};
    }
    // How many pixels of a screen box differ between two pictures.
    static int ChangedIn(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, glm::ivec2 a, glm::ivec2 b) {
        int changed = 0;
        for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
            for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
                const glm::ivec3 d = At(before, {x, y}) - At(after, {x, y});
                changed += std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 60 ? 1 : 0;
            }
        }
        return changed;
    }
};

// The posts and the crossbar show in the frame's white; inside the mouth the wall shows through
// the net, crossed by its light strings.
TEST_F(GoalNetPictureTest, TheFrameIsWhiteAndTheNetShowsWhatLiesBehindItThroughItsStrings) {
    const std::vector<uint8_t> picture = Draw();
    for (const float x : {-4.62f, 4.62f}) {
        EXPECT_GT(SharesIn(picture, Pixel({x - 0.06f, 0.5f, 0.0f}), Pixel({x + 0.06f, 2.5f, 0.0f})).light, 0.9f)
            << "the post at " << x;
    }
    EXPECT_GT(SharesIn(picture, Pixel({-3.0f, 3.1f, 0.0f}), Pixel({3.0f, 3.14f, 0.0f})).light, 0.9f) << "the crossbar";
    const Shares mouth = SharesIn(picture, Pixel({-3.5f, 0.5f, 0.0f}), Pixel({3.5f, 2.5f, 0.0f}));
    EXPECT_GT(mouth.red, 0.3f) << "the wall through the net";
    EXPECT_GT(mouth.light, 0.08f) << "the net's strings";
    const Shares above = SharesIn(picture, Pixel({-3.0f, 3.6f, 0.0f}), Pixel({3.0f, 4.5f, 0.0f}));
    EXPECT_GT(above.red, 0.98f) << "no net above the goal";
}

// After a goal into the left of the net (as the footballer sees it) the left of the back net is
// pushed back: its strings move in the picture while those on the right stay where they were.
TEST_F(GoalNetPictureTest, AfterAGoalTheNetIsPushedBackWhereTheBallWentIn) {
    const std::vector<uint8_t> before = Draw();
    goal->SetStatus(GoalStatus::NetLeft);
    for (int frame = 0; frame < 8; ++frame) scene.Tick(1.0f / 60.0f);
    const std::vector<uint8_t> after = Draw();
    const int left = ChangedIn(before, after, Pixel({-3.2f, 0.6f, 2.0f}), Pixel({-0.8f, 2.4f, 2.0f}));
    const int right = ChangedIn(before, after, Pixel({0.8f, 0.6f, 2.0f}), Pixel({3.2f, 2.4f, 2.0f}));
    EXPECT_GT(left, 200) << "the left of the back net moved";
    EXPECT_LT(right * 5, left) << "the right of it stayed (" << right << " pixels changed)";
}

}  // namespace
