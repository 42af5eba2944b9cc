/*
 * Builds the whole showcase scene and checks it from the outside, finding objects by name and
 * letting time pass in fixed steps. Most tests read component state after a known number of
 * frames, so their numbers follow from the periods of the motions. The last one also attaches an
 * offscreen GL renderer, reads the finished frame back, compares chosen pixels with the scene's
 * own colours and sends the picture through a PNG file.
 */
#include "art/Showcase.h"

#include "platform/render/OffscreenGl.h"

#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <set>

using namespace KorvEngine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The scene is built anew for each test, so frames run in one never shift the timing of another.
struct ShowcaseTest : ::testing::Test {
    Scene scene;

    void SetUp() override { KorvArt::BuildShowcase(scene); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(kStep);
    }
    template <typename T>
    T& On(const char* objectName) {
        // A missing object or component ends the test by an exception, since a reference has to be
        // returned and there is nothing to refer to. The expectation before it records which name
        // was not found.
        GameObject* object = scene.Find(objectName);
        EXPECT_NE(object, nullptr) << objectName;
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) throw std::runtime_error(std::string("no component on ") + objectName);
        return *component;
    }
};

// Kept within 2.5/255 of a colour, alpha ignored.
void ExpectColor(const uint8_t* pixel, const Color& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(pixel[0] / 255.0f, expected.r, 2.5f / 255.0f);
    EXPECT_NEAR(pixel[1] / 255.0f, expected.g, 2.5f / 255.0f);
    EXPECT_NEAR(pixel[2] / 255.0f, expected.b, 2.5f / 255.0f);
}

}  // namespace

TEST_F(ShowcaseTest, ShowsEverySolidShadowedThroughTheMainCamera) {
    ASSERT_NE(Camera::main(scene), nullptr);
    for (const char* solid : {"Box", "Sphere", "Capsule", "Cylinder", "GlassBox"}) {
        SCOPED_TRACE(solid);
        EXPECT_NE(On<MeshRenderer>(solid).meshFilter(), nullptr);
        // The lookup throws when the component is absent, so not throwing is the whole check.
        EXPECT_NO_THROW(On<BlobShadow>(solid));
    }
    EXPECT_TRUE(On<MeshRenderer>("GlassBox").sharedMaterial()->transparent());
    EXPECT_TRUE(scene.GetService<RenderSettings>().fogEnabled());
}

TEST_F(ShowcaseTest, TheSparkFliesALoopLeavingParticlesWithTrails) {
    GameObject& spark = *scene.Find("Spark");
    const glm::vec3 start = spark.transform().position();
    Run(45);  // a quarter of its three-second lap
    const ParticleSystem& particles = On<ParticleSystem>("Spark");
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_GT(particles.particleCount(), 30u);
    EXPECT_GE(particles.particles().back().trail.size(), 1u);
    EXPECT_GE(particles.particles().front().trail.size(), 10u);
    EXPECT_GT(glm::length(spark.transform().position() - start), 1.5f);
    // With the 45 frames before, this makes 180 frames, or 3 s: one full lap.
    Run(135);  // back round to where it began
    EXPECT_LT(glm::length(spark.transform().position() - start), 0.01f);
}

TEST_F(ShowcaseTest, ThePowerBarFillsAndEmpties) {
    const Image& bar = On<Image>("PowerBar");
    Run(1);
    EXPECT_LT(bar.fillAmount(), 0.01f);
    Run(90);  // half its period
    EXPECT_GT(bar.fillAmount(), 0.99f);
    // That is 136 frames in all, about three quarters of the 180-frame period, so the bar is half
    // full on its way down.
    Run(45);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.02f);
}

TEST_F(ShowcaseTest, ClickingTheButtonPlaysItsSound) {
    Run(1);
    AudioSource& sound = On<AudioSource>("SoundButton");
    ASSERT_NE(sound.clip(), nullptr);
    EXPECT_FALSE(sound.isPlaying());
    const auto centre = scene.GetService<Canvas>().ScreenCentreOf("SoundButton");
    ASSERT_TRUE(centre.has_value());
    UiInput& ui = scene.GetService<UiInput>();
    // Down and up at the same point make a click. No frame runs before the sound is checked, so it
    // has to start while the finger events are handled.
    ui.HandleFingerDown({0, *centre});
    ui.HandleFingerUp({0, *centre, false});
    EXPECT_EQ(ui.SelectedObjectName(), "SoundButton");
    EXPECT_TRUE(sound.isPlaying());
}

// The smoke test: the showcase drawn by the GL renderer on Mesa's software renderer, without
// a screen, taken as a screenshot, with known pixels checked.
TEST_F(ShowcaseTest, RendersAScreenshotWithTheSkyThePanelTheGroundAndTheButton) {
    constexpr int kWidth = 405;
    constexpr int kHeight = 720;
    KorvTest::OffscreenGl gl(kWidth, kHeight);
    if (!gl.ready()) GTEST_SKIP() << "no GL 3.3 core context: " << gl.why;
    RenderSystem& render = scene.GetService<RenderSystem>();
    render.SetSurfaceSize(kWidth, kHeight);
    render.UseRenderer(std::move(gl.renderer));
    // Declared after gl, it is destroyed before it, and that holds too when a failed assert leaves
    // the test early.
    struct ReleaseFirst {  // the GL objects go while the window's context lives
        RenderSystem& render;
        ~ReleaseFirst() { render.UseRenderer(nullptr); }
    } releaseFirst{render};
    Run(30);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(render.renderer().ReadPixels(rgba, width, height));
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    // Rows run from the top, four bytes a pixel: pixel(30, 100) starts at byte (100 × 405 + 30) ×
    // 4 = 162120.
    const auto pixel = [&](int x, int yFromTop) { return rgba.data() + (static_cast<size_t>(yFromTop) * kWidth + x) * 4; };

    std::set<uint32_t> colours;  // not blank: many different colours
    // Red, green and blue are packed into one number so that the set counts distinct colours;
    // alpha is left out.
    for (size_t at = 0; at < rgba.size(); at += 4) colours.insert(rgba[at] << 16 | rgba[at + 1] << 8 | rgba[at + 2]);
    EXPECT_GT(colours.size(), 500u);

    const RenderSettings& settings = scene.GetService<RenderSettings>();
    // Row 5 has its centre 5.5 pixels below the top, so the blend stands at 1 − 5.5/720, about
    // 0.992 of the way to the top colour.
    ExpectColor(pixel(200, 5), Lerp(settings.skyBottomColor(), settings.skyTopColor(), 1.0f - 5.5f / kHeight), "sky");
    // The panel spans canvas y 670…390 (pixels 25…165 from the top) and x ±365 (pixels 20…385).
    ExpectColor(pixel(30, 100), On<Image>("ShowcasePanel").color(), "panel");
    // The button: canvas x ±200 (pixels 102…302), 90…210 units over the bottom (pixels 615…675).
    ExpectColor(pixel(112, 645), On<Image>("SoundButton").color(), "button");
    // Row 710 lies below the button, which ends at 675. Green is only required to lead red and
    // blue by more than 40 steps, so the check does not depend on one exact shade.
    const uint8_t* ground = pixel(10, 710);
    EXPECT_GT(ground[1], ground[0] + 40) << "the ground near the camera is green";
    EXPECT_GT(ground[1], ground[2] + 40);

    const auto folder = std::filesystem::temp_directory_path() / "korv_showcase_test";
    std::filesystem::create_directories(folder);
    const auto file = folder / "showcase.png";
    ASSERT_TRUE(WritePng(file, rgba, width, height));
    int readWidth = 0, readHeight = 0, channels = 0;
    // Asking for four channels makes the decoded bytes line up with the RGBA buffer they are
    // compared with.
    stbi_uc* read = stbi_load(file.c_str(), &readWidth, &readHeight, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(readWidth, kWidth);
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), read));
    stbi_image_free(read);
    std::filesystem::remove_all(folder);
}
