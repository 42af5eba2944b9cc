/*
 * Checks how the render system picks a renderer and a surface size for the frame it draws on each
 * scene tick. Without a renderer of its own it uses one that only counts frames. A recording
 * renderer, put in through UseRenderer, shows which size and frame number reach DrawFrame.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

// Remembers the surface sizes and the frame number each frame was drawn at.
class RecordingRenderer : public Renderer {
public:
    std::vector<glm::ivec3> frames;  // width, height, frame count

    void DrawFrame(Scene& scene, int width, int height) override {
        frames.emplace_back(width, height, static_cast<int>(scene.time().frameCount()));
    }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

}  // namespace

TEST(RenderSystemTest, HeadlessFramesGoToANullRendererThatHasNoPixels) {
    Scene scene;
    RenderSystem& render = scene.GetService<RenderSystem>();
    scene.Tick(1.0f / 60.0f);
    scene.Tick(1.0f / 60.0f);
    auto* null = dynamic_cast<NullRenderer*>(&render.renderer());
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->framesDrawn(), 2);
    // Filled on purpose: a failed read must empty the buffer, so that old pixels are not taken for
    // a new picture.
    std::vector<uint8_t> pixels{1, 2, 3};
    int width = -1, height = -1;
    EXPECT_FALSE(render.renderer().ReadPixels(pixels, width, height));
    EXPECT_TRUE(pixels.empty());
}

TEST(RenderSystemTest, DrawsEveryFrameOnTheCanvasScreenUnlessGivenASurfaceSize) {
    Scene scene;
    RenderSystem& render = scene.GetService<RenderSystem>();
    auto recording = std::make_unique<RecordingRenderer>();
    // Taken before the pointer is moved away. The render system owns the renderer afterwards, and
    // the reference is good for as long as it keeps it.
    RecordingRenderer& frames = *recording;
    render.UseRenderer(std::move(recording));
    scene.Tick(0.02f);
    render.SetSurfaceSize(405, 720);
    scene.Tick(0.02f);
    ASSERT_EQ(frames.frames.size(), 2u);
    EXPECT_EQ(glm::ivec2(frames.frames[0]), glm::ivec2(810, 1440));
    EXPECT_EQ(glm::ivec2(frames.frames[1]), glm::ivec2(405, 720));
    // The frame number rises by exactly one, so the change of size neither skipped a frame nor
    // drew one extra.
    EXPECT_EQ(frames.frames[1].z, frames.frames[0].z + 1);
}

TEST(RenderSystemTest, RefusesAnEmptySurfaceAndFallsBackToANullRenderer) {
    Scene scene;
    RenderSystem& render = scene.GetService<RenderSystem>();
    render.SetSurfaceSize(300, 200);
    LogCapture capture;
    // A single zero side is enough to be refused, and the earlier size stays.
    render.SetSurfaceSize(0, 200);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(render.surfaceSize(), glm::ivec2(300, 200));
    render.UseRenderer(nullptr);
    EXPECT_NE(dynamic_cast<NullRenderer*>(&render.renderer()), nullptr);
}
