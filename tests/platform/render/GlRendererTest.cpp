/*
 * Draws small scenes into an offscreen GL target and compares single pixels and frame counts with
 * values worked out by hand. The fixture sets a two-colour sky, turns fog off and adds a main
 * camera; a test then adds squares, images or a label, calls Draw and looks at pixels with At.
 * Draw refills the shared pixel buffer, so At speaks of the latest frame and a value must be
 * copied out before the next one. Without a usable GL context the tests are skipped.
 */
#include "OffscreenGl.h"

#include "platform/camera/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Skinning.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace KorvEngine;

namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 160;
constexpr Color kTop{0.2f, 0.4f, 0.8f, 1.0f};
constexpr Color kBottom{0.9f, 0.6f, 0.3f, 1.0f};

// A square facing the camera (its front towards −z), 2 × 2 units.
std::shared_ptr<Mesh> FacingSquare() {
    const glm::vec3 back{0, 0, -1};
    std::vector<Vertex> corners = {{{-1, -1, 0}, back, glm::vec4(1), {0, 0}},
                                   {{1, -1, 0}, back, glm::vec4(1), {1, 0}},
                                   {{1, 1, 0}, back, glm::vec4(1), {1, 1}},
                                   {{-1, 1, 0}, back, glm::vec4(1), {0, 1}}};
    // The winding agrees with the normals: from corner 0 the edges to corners 2 and 1 are (2, 2)
    // and (2, 0), and their cross product has z = 2·0 - 2·2 = -4, towards the camera.
    return std::make_shared<Mesh>(std::move(corners), std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
}

struct GlRendererTest : ::testing::Test {
    // Declared before the scene, so it is constructed first and destroyed after it.
    KorvTest::OffscreenGl gl{kWidth, kHeight};
    Scene scene;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests can use gl.renderer
        // without asking again.
        if (!gl.ready()) GTEST_SKIP() << "no GL 3.3 core context: " << gl.why;
        RenderSettings& settings = scene.GetService<RenderSettings>();
        settings.SetSkyColors(kTop, kBottom);
        // Fog would tint the meshes and spoil the exact colour checks; the fog test turns it back
        // on.
        settings.SetFogEnabled(false);
        GameObject& eye = scene.CreateObject("Eye");
        eye.SetTag(std::string(Camera::kMainCameraTag));
        eye.AddComponent<Camera>();
    }
    // Each call makes its own mesh and its own material, so two squares from here do not share a
    // draw call. Unlit is the default, so a pixel shows the plain material colour.
    MeshRenderer& AddSquare(const char* name, glm::vec3 position, Color color, bool lit = false) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>(FacingSquare());
        auto& renderer = object.AddComponent<MeshRenderer>(std::make_shared<Material>(name, color));
        renderer.sharedMaterial()->SetLit(lit);
        return renderer;
    }
    // Centre and size are in canvas units, not pixels, with (0, 0) at the middle of the screen.
    Image& AddImage(glm::vec2 centre, glm::vec2 size, Color color) {
        GameObject& object = scene.CreateObject("Image");
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSize(size);
        rect.SetAnchoredPosition(centre);
        auto& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    // Returns nothing because the ASSERT macros can only be used in a void function.
    void Draw() {
        gl.renderer->DrawFrame(scene, kWidth, kHeight);
        ASSERT_TRUE(gl.renderer->ReadPixels(pixels, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
    }
    // The pixel x from the left, y from the top.
    Color At(int x, int y) const {
        // Rows are stored from the top, four bytes a pixel: x 45, y 80 in a picture 90 wide starts
        // at (80 × 90 + 45) × 4 = 28980. The width is the one ReadPixels last reported, so a frame
        // must have been read first.
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f, pixels[at + 3] / 255.0f};
    }
};

// The default tolerance allows two steps of an 8-bit channel, enough for rounding.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 2.5f / 255.0f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace

TEST_F(GlRendererTest, HasNoPixelsBeforeItsFirstFrame) {
    EXPECT_FALSE(gl.renderer->ReadPixels(pixels, width, height));
}

TEST_F(GlRendererTest, TheSkyRunsFromItsTopColourAtTheTopRowToItsBottomColourAtTheBottom) {
    Draw();
    // A pixel is coloured for its centre, and the top row's centre lies half a pixel below the
    // edge: 1 - 0.5/160, just short of the full top colour.
    ExpectColor(At(0, 0), Lerp(kBottom, kTop, 1.0f - 0.5f / kHeight));
    ExpectColor(At(kWidth - 1, kHeight - 1), Lerp(kBottom, kTop, 0.5f / kHeight));
    ExpectColor(At(kWidth / 2, kHeight / 2), Lerp(kBottom, kTop, 0.5f));
}

TEST_F(GlRendererTest, AnUnlitMeshShowsItsMaterialColourWhereItStandsBeforeTheCamera) {
    AddSquare("Red", {0, 0, 5}, {1, 0, 0, 1});
    Draw();
    ExpectColor(At(kWidth / 2, kHeight / 2), {1, 0, 0, 1});
    ExpectColor(At(kWidth / 2, 1), Lerp(kBottom, kTop, 1.0f - 1.5f / kHeight));  // above it: sky
    EXPECT_EQ(gl.renderer->meshesDrawn(), 1);
}

TEST_F(GlRendererTest, TheNearerMeshHidesTheFartherWhateverTheOrderTheyWereMadeIn) {
    AddSquare("Near", {0, 0, 4}, {0, 1, 0, 1});
    // Made second and farther away: if creation order decided, blue would cover the green.
    AddSquare("Far", {0, 0, 8}, {0, 0, 1, 1});
    Draw();
    ExpectColor(At(kWidth / 2, kHeight / 2), {0, 1, 0, 1});
}

TEST_F(GlRendererTest, TheLightShadesAFaceByHowSquarelyItIsLit) {
    AddSquare("Wall", {0, 0, 5}, Color::White(), true);
    RenderSettings& settings = scene.GetService<RenderSettings>();
    settings.SetAmbientColor({0.2f, 0.2f, 0.2f, 1});
    settings.SetLightColor({0.6f, 0.6f, 0.6f, 1});
    // The direction is the way the light travels, so +z meets a face that looks towards -z head
    // on.
    settings.SetLightDirection({0, 0, 1});  // straight onto the face
    Draw();
    const float full = At(kWidth / 2, kHeight / 2).r;
    settings.SetLightDirection({0, -1, 1});  // at 45 degrees
    Draw();
    const float slanted = At(kWidth / 2, kHeight / 2).r;
    settings.SetLightDirection({0, 0, -1});  // from behind: ambient only
    Draw();
    const float behind = At(kWidth / 2, kHeight / 2).r;
    // 0.2 × 0.85 = 0.17. Head on the light adds 0.6, giving 0.77; at 45 degrees it adds 0.6 ×
    // 0.707, giving about 0.594; from behind it adds nothing.
    const float ambient = 0.2f * 0.85f;  // the ambient of a face whose normal is level
    EXPECT_NEAR(full, ambient + 0.6f, 3.0f / 255.0f);
    EXPECT_NEAR(slanted, ambient + 0.6f * std::sqrt(0.5f), 3.0f / 255.0f);
    EXPECT_NEAR(behind, ambient, 3.0f / 255.0f);
}

TEST_F(GlRendererTest, FarThingsFadeIntoTheFog) {
    const Color fog{0.5f, 0.5f, 0.5f, 1};
    RenderSettings& settings = scene.GetService<RenderSettings>();
    settings.SetFogEnabled(true);
    settings.SetFogColor(fog);
    // At depth 4 the fog is (4 - 2) / (6 - 2) = 0.5, so red turns into (0.75, 0.25, 0.25).
    settings.SetFogRange(2.0f, 6.0f);
    MeshRenderer& square = AddSquare("Square", {0, 0, 4}, {1, 0, 0, 1});
    Draw();
    ExpectColor(At(kWidth / 2, kHeight / 2), Lerp({1, 0, 0, 1}, fog, 0.5f), 4.0f / 255.0f);
    // Well past the fog's end at 6. The square still covers the middle pixel, where the bare sky
    // would show a red of 0.55 rather than the fog's 0.5.
    square.transform().SetPosition({0, 0, 20});
    Draw();
    ExpectColor(At(kWidth / 2, kHeight / 2), fog);
}

TEST_F(GlRendererTest, ASeeThroughMaterialBlendsOverWhatIsBehindIt) {
    AddSquare("Wall", {0, 0, 8}, {0, 0, 1, 1});
    MeshRenderer& glass = AddSquare("Glass", {0, 0, 4}, {1, 0, 0, 0.25f});
    glass.sharedMaterial()->SetTransparent(true);
    Draw();
    // A quarter of the glass's red over three quarters of the wall's blue, while the picture
    // itself stays opaque.
    ExpectColor(At(kWidth / 2, kHeight / 2), {0.25f, 0, 0.75f, 1});
}

TEST_F(GlRendererTest, TheInterfaceIsDrawnOverTheWorldWithItsFillAmount) {
    AddSquare("Red", {0, 0, 5}, {1, 0, 0, 1});
    // 90 × 160 pixels show the 810 × 1440 canvas at 1/9 pixel a unit.
    Image& bar = AddImage({0, 0}, {810, 180}, {0, 1, 0, 1});
    Draw();
    ExpectColor(At(5, kHeight / 2), {0, 1, 0, 1});
    ExpectColor(At(kWidth - 5, kHeight / 2), {0, 1, 0, 1});
    // The bar covers the full width and 180/9 = 20 rows about the middle. Half filled it keeps the
    // left 45 columns, so column 40 is still green and column 50 shows the red square behind.
    bar.SetFillAmount(0.5f);
    Draw();
    ExpectColor(At(kWidth / 2 - 5, kHeight / 2), {0, 1, 0, 1});
    ExpectColor(At(kWidth / 2 + 5, kHeight / 2), {1, 0, 0, 1});
    ExpectColor(At(kWidth / 2, 5), Lerp(kBottom, kTop, 1.0f - 5.5f / kHeight));
}

TEST_F(GlRendererTest, ALabelInksPixelsOfItsColourInsideItsRect) {
    if (!FontAtlas::Default().loaded()) GTEST_SKIP() << "no font";
    // On a black sky with nothing else in the scene, a pixel with strong red can only come from
    // the label.
    scene.GetService<RenderSettings>().SetSkyColors(Color::Black(), Color::Black());
    GameObject& object = scene.CreateObject("Label");
    object.AddComponent<RectTransform>().SetSize({810, 400});
    auto& label = object.AddComponent<Label>();
    label.SetText("MMMM");
    label.SetFontSize(200);
    label.SetColor({1, 1, 0, 1});
    Draw();
    int inked = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color pixel = At(x, y);
            if (pixel.r < 0.5f) continue;
            EXPECT_NEAR(pixel.r, pixel.g, 2.0f / 255.0f);  // yellow, however much covered
            EXPECT_LT(pixel.b, 2.0f / 255.0f);
            // Half of the 400 units is 200, at 9 units a pixel about 22 rows either side of the
            // middle; the added 1 allows for the edge row.
            const bool inRect = std::abs(y - kHeight / 2) <= 400 / 18 + 1;
            (inRect ? inked : outside) += 1;
        }
    }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, ANewSizeGivesAPictureOfThatSize) {
    Draw();
    gl.renderer->DrawFrame(scene, 40, 30);
    ASSERT_TRUE(gl.renderer->ReadPixels(pixels, width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    // 4800 bytes: the buffer takes the new size instead of keeping the larger one of the frame
    // before.
    EXPECT_EQ(pixels.size(), 40u * 30u * 4u);
}

TEST_F(GlRendererTest, ASkinnedMeshIsDrawnWhereItsBoneCarriesItsCorners) {
    // The square, its four corners rigid on a bone at its middle; the bone then turns 45 degrees
    // about the view axis, so the square stands on a corner.
    GameObject& bone = scene.CreateObject("Bone");
    bone.transform().SetPosition({0, 0, 5});
    GameObject& body = scene.CreateObject("Body");
    body.transform().SetPosition({0, 0, 5});
    auto mesh = FacingSquare();
    // All four corners hang on bone 0 with weight 1. The bind poses are taken while bone and body
    // both stand at z 5, so this has to come before either is moved.
    ASSERT_TRUE(mesh->SetSkin(std::vector<BoneWeight>(4, BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}}),
                              Skinning::BindPoses({&bone.transform()}, body.transform())));
    auto kit = std::make_shared<Material>("Kit", Color{1, 0, 0, 1});
    kit->SetLit(false);
    body.AddComponent<SkinnedMeshRenderer>(mesh, kit).SetBones({&bone});
    // At 5 units the view is 2 tan 30° × 5 high; these pixels look at (±0.85, 0.85) and (1.3, 0).
    const float halfHeight = 5.0f * std::tan(glm::radians(30.0f));
    // About 1.62, against a half height of 2.89. So x 0.85 falls in column 68 and x 1.3 in column
    // 81, while y 0.85 falls in row 56 and y 0 in row 80.
    const float halfWidth = halfHeight * kWidth / kHeight;
    const auto pixelX = [&](float x) { return static_cast<int>((x / halfWidth + 1.0f) * 0.5f * kWidth); };
    const auto pixelY = [&](float y) { return static_cast<int>((1.0f - y / halfHeight) * 0.5f * kHeight); };
    const int cornerX = pixelX(0.85f), cornerY = pixelY(0.85f), sideX = pixelX(1.3f), middleY = pixelY(0.0f);
    const Color red{1, 0, 0, 1};
    Draw();
    ExpectColor(At(cornerX, cornerY), red);
    // Red has no green in it and the sky has at least 0.4, so green tells the two apart.
    EXPECT_GT(At(sideX, middleY).g, 0.3f);  // past the square's side: sky
    EXPECT_EQ(gl.renderer->meshesDrawn(), 1);
    body.transform().SetPosition({0, 3, 5});  // moving the mesh object moves nothing: the bone does
    // Turned by 45 degrees the square covers |x| + |y| up to about 1.41. The point (0.85, 0.85)
    // sums to 1.7 and is now outside, while (1.3, 0) is inside.
    bone.transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    Draw();
    EXPECT_GT(At(cornerX, cornerY).g, 0.3f);  // the turned square's edge passes inside this corner
    ExpectColor(At(sideX, middleY), red);     // its corner reaches out along x
    ExpectColor(At(kWidth - sideX, middleY), red);
}

TEST_F(GlRendererTest, APlainMeshOnASkinnedRendererIsDrawnWhereItsObjectStands) {
    GameObject& prop = scene.CreateObject("Prop");
    prop.transform().SetPosition({0, 0, 5});
    auto paint = std::make_shared<Material>("Paint", Color{0, 0, 1, 1});
    paint->SetLit(false);
    // The mesh has no skin and SetBones is not called, so the object's own transform has to place
    // it.
    prop.AddComponent<SkinnedMeshRenderer>(FacingSquare(), paint);
    Draw();
    ExpectColor(At(kWidth / 2, kHeight / 2), {0, 0, 1, 1});
    EXPECT_EQ(gl.renderer->meshesDrawn(), 1);
}

TEST_F(GlRendererTest, TheFrameCountsSayHowManyDrawCallsAndTrianglesItTook) {
    AddSquare("Near", {0, 0, 4}, {0, 1, 0, 1});
    AddSquare("Far", {0.5f, 0, 8}, {0, 0, 1, 1});
    AddImage({0, 0}, {100, 100}, {1, 1, 1, 1});
    Draw();
    const GlRenderer::FrameCounts& counts = gl.renderer->lastFrame();
    EXPECT_EQ(counts.meshesDrawn, 2);
    EXPECT_EQ(counts.drawCalls, 4);   // the sky, two squares, the interface's one run
    EXPECT_EQ(counts.triangles, 7);   // one over the whole screen, two a square, two for the image
    Draw();
    EXPECT_EQ(gl.renderer->lastFrame().drawCalls, 4) << "the counts are the last frame's, not a running sum";
}

TEST_F(GlRendererTest, AMeshBehindTheCameraOrOffToTheSideIsLeftOutAndCounted) {
    AddSquare("Ahead", {0, 0, 5}, {1, 0, 0, 1});
    AddSquare("Behind", {0, 0, -5}, {0, 1, 0, 1});
    // At depth 5 the view reaches about 1.62 to either side, far short of a square that begins at
    // x 39.
    AddSquare("FarRight", {40, 0, 5}, {0, 0, 1, 1});
    Draw();
    const GlRenderer::FrameCounts& counts = gl.renderer->lastFrame();
    EXPECT_EQ(counts.meshesDrawn, 1);
    EXPECT_EQ(counts.meshesCulled, 2);
    EXPECT_EQ(counts.drawCalls, 2);  // the square ahead and the sky
    ExpectColor(At(kWidth / 2, kHeight / 2), {1, 0, 0, 1});
}

TEST_F(GlRendererTest, CopiesOfOneMeshWithOneMaterialAreDrawnInOneCallEachAtItsPlace) {
    // Both copies use this very mesh and material, which is what lets one call draw them;
    // AddSquare would give each its own.
    const auto square = FacingSquare();
    const auto green = std::make_shared<Material>("Green", Color{0, 1, 0, 1});
    green->SetLit(false);
    for (const float x : {-1.2f, 1.2f}) {
        GameObject& object = scene.CreateObject("Copy");
        object.transform().SetPosition({x, 0, 6});
        object.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        object.AddComponent<MeshFilter>(square);
        object.AddComponent<MeshRenderer>(green);
    }
    AddSquare("Other", {0, 1.6f, 6}, {1, 0, 0, 1});
    Draw();
    const GlRenderer::FrameCounts& counts = gl.renderer->lastFrame();
    EXPECT_EQ(counts.meshesDrawn, 3);
    EXPECT_EQ(counts.drawCalls, 3);  // the two copies, the other square, the sky
    // Sharing a call saves no triangles: two for each of the three squares and one for the sky.
    EXPECT_EQ(counts.triangles, 7);
    const Color sky = Lerp(kBottom, kTop, 0.5f);
    ExpectColor(At(kWidth / 2, kHeight / 2), sky, 4.0f / 255.0f);  // between the copies
    // Each copy where its own placement puts it, not where the first one stands.
    const int left = kWidth / 2 - static_cast<int>(kWidth * 0.3f);
    // The copies are 1 unit wide and centred 1.2 from the middle at depth 6, so they cover about
    // 16 to 39 columns out from the centre; 27 columns out lands inside either one.
    const int right = kWidth / 2 + static_cast<int>(kWidth * 0.3f);
    ExpectColor(At(left, kHeight / 2), {0, 1, 0, 1});
    ExpectColor(At(right, kHeight / 2), {0, 1, 0, 1});
}
