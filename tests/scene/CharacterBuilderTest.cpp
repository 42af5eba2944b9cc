#include "scene/CharacterBuilder.h"

#include "art/CharacterModels.h"
#include "art/Primitives.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/camera/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scene/SceneValues.h"
#include "platform/render/OffscreenGl.h"
#include "platform/render/PngWriter.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace KorvProject;
using KorvEngine::Color;
using KorvEngine::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct CharacterBuilderTest : ::testing::Test {
    KorvEngine::Scene scene;
    SceneValues values;
    GameObject& holder = scene.CreateObject("Footballer");
};

// The body's bones are the rig's humanoid bones, made under the holder, in the mesh's order.
TEST_F(CharacterBuilderTest, TheBodyFollowsTheRigsBonesMadeUnderTheHolder) {
    const CharacterBody body = CharacterBuilder::Dress(holder, "Footballer", false);
    ASSERT_NE(body.body, nullptr);
    EXPECT_EQ(body.farBody, nullptr);
    const auto& names = scene.GetService<KorvArt::CharacterModels>().boneNames();
    ASSERT_EQ(names.size(), 17u);
    ASSERT_EQ(body.body->bones().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const GameObject* bone = body.body->bones()[i].get();
        ASSERT_NE(bone, nullptr) << names[i];
        EXPECT_EQ(bone->name(), names[i]);
        EXPECT_EQ(holder.FindDescendant(names[i]), bone);
    }
}

// Bending his right knee moves the corners of his right boot and leaves the left boot where it was.
TEST_F(CharacterBuilderTest, BendingAKneeMovesThatLegsCornersOnly) {
    const CharacterBody body = CharacterBuilder::Dress(holder, "Footballer", false);
    const auto& bones = scene.GetService<KorvArt::CharacterModels>().boneNames();
    const auto index = [&](const char* name) {
        return static_cast<unsigned>(std::find(bones.begin(), bones.end(), name) - bones.begin());
    };
    const KorvEngine::Mesh& mesh = *body.body->sharedMesh();
    std::vector<size_t> right, left;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        if (mesh.boneWeights()[i].bones.x == index("RightFoot")) right.push_back(i);
        if (mesh.boneWeights()[i].bones.x == index("LeftFoot")) left.push_back(i);
    }
    ASSERT_FALSE(right.empty());
    ASSERT_FALSE(left.empty());
    std::vector<glm::vec3> before;
    for (size_t i : right) before.push_back(body.body->SkinnedCorner(i));
    const glm::vec3 leftBefore = body.body->SkinnedCorner(left.front());
    holder.FindDescendant("RightLowerLeg")->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    for (size_t k = 0; k < right.size(); ++k) EXPECT_GT(glm::length(body.body->SkinnedCorner(right[k]) - before[k]), 0.2f);
    EXPECT_LT(glm::length(body.body->SkinnedCorner(left.front()) - leftBefore), 1e-5f);
}

// The shadow lies on the grass under him at its ground height and full width while he stands.
TEST_F(CharacterBuilderTest, TheShadowLiesOnTheGrassUnderHim) {
    holder.transform().SetPosition({4.5f, 0.0f, 20.0f});
    GameObject& shadow = CharacterBuilder::AddShadow(holder, holder, values);
    scene.Tick(kFrame);
    EXPECT_NEAR(shadow.transform().position().x, 4.5f, 1e-5f);
    EXPECT_NEAR(shadow.transform().position().z, 20.0f, 1e-5f);
    EXPECT_GT(shadow.transform().localScale().x, 0.5f);
    EXPECT_NE(shadow.GetComponent<KorvEngine::MeshRenderer>(), nullptr);
}

// A body with a far body shows one of them, by the camera's distance.
TEST_F(CharacterBuilderTest, AFarBodyTakesOverFarFromTheCamera) {
    GameObject& eye = scene.CreateObject("Eye");
    eye.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
    eye.AddComponent<KorvEngine::Camera>();
    const CharacterBody body = CharacterBuilder::Dress(holder, "Defender", true);
    ASSERT_NE(body.farBody, nullptr);
    EXPECT_EQ(body.farBody->sharedMaterial(), body.body->sharedMaterial());
    EXPECT_LT(body.farBody->sharedMesh()->triangleCount(), body.body->sharedMesh()->triangleCount() / 2);
    eye.transform().SetPosition({0.0f, 2.0f, -5.0f});
    scene.Tick(kFrame);
    EXPECT_TRUE(body.body->gameObject().activeSelf());
    EXPECT_FALSE(body.farBody->gameObject().activeSelf());
    eye.transform().SetPosition({0.0f, 2.0f, -(CharacterBuilder::kFarDistance + 5.0f)});
    scene.Tick(kFrame);
    EXPECT_FALSE(body.body->gameObject().activeSelf());
    EXPECT_TRUE(body.farBody->gameObject().activeSelf());
}

// ---- Pictures on the offscreen GL driver: a character posed by a clip, seen at phone size. ----

constexpr int kWidth = 405;
constexpr int kHeight = 720;
// A dull grass that no kit, skin or boot colour is mistaken for.
constexpr Color kGrass{0.42f, 0.45f, 0.38f, 1.0f};

struct CharacterPictureTest : ::testing::Test {
    KorvTest::OffscreenGl gl{kWidth, kHeight};
    KorvEngine::Scene scene;
    GameObject& eye = scene.CreateObject("Eye");
    KorvEngine::Camera* camera = nullptr;
    GameObject* character = nullptr;
    std::vector<uint8_t> pixels;

    void SetUp() override {
        if (!gl.ready()) GTEST_SKIP() << "no GL 3.3 core context: " << gl.why;
        KorvEngine::RenderSettings& settings = scene.GetService<KorvEngine::RenderSettings>();
        settings.SetSkyColors({0.5f, 0.7f, 0.95f, 1.0f}, {0.5f, 0.7f, 0.95f, 1.0f});
        settings.SetFogEnabled(false);
        eye.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
        camera = &eye.AddComponent<KorvEngine::Camera>();
        camera->SetPixelRect({0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)});
        GameObject& ground = scene.CreateObject("Grass");
        ground.AddComponent<KorvEngine::MeshFilter>(std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Plane(60.0f, 60.0f)));
        ground.AddComponent<KorvEngine::MeshRenderer>(std::make_shared<KorvEngine::Material>("Grass", kGrass));
    }
    // A character of a look posed by a clip at a time, seen by a camera at a place looking at a point.
    void Pose(const char* look, const char* clip, float time, glm::vec3 from, glm::vec3 at) {
        character = &scene.CreateObject(look);
        CharacterBuilder::Dress(*character, look, false);
        auto& clips = character->AddComponent<KorvEngine::Animation>();
        ASSERT_TRUE(clips.AddClip(clip));
        clips.Play(clip);
        clips.State(clip)->SetTime(time);
        clips.SetSpeed(0.0f);
        const glm::vec3 forward = glm::normalize(at - from);
        eye.transform().SetPosition(from);
        eye.transform().SetLocalEulerAngles({glm::degrees(-std::asin(forward.y)), glm::degrees(std::atan2(forward.x, forward.z)), 0.0f});
        scene.Tick(0.0f);
        gl.renderer->DrawFrame(scene, kWidth, kHeight);
        int w = 0, h = 0;
        ASSERT_TRUE(gl.renderer->ReadPixels(pixels, w, h));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
        // To look at them: KORV_TEST_PICTURES=DIR writes each picture there.
        if (const char* folder = std::getenv("KORV_TEST_PICTURES")) {
            KorvEngine::WritePng(std::string(folder) + "/" + clip + ".png", pixels, w, h);
        }
    }
    glm::vec3 Bone(const char* name) const { return character->FindDescendant(name)->transform().position(); }
    // Where a world point shows, x from the left and y from the top of the picture.
    glm::ivec2 OnScreen(const glm::vec3& world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)};
    }
    Color At(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f, 1.0f};
    }
    // How many pixels of the box around two screen points (grown by a margin) pass a test.
    int Count(glm::ivec2 a, glm::ivec2 b, int margin, const std::function<bool(const Color&)>& test) const {
        int count = 0;
        for (int y = std::max(std::min(a.y, b.y) - margin, 0); y <= std::min(std::max(a.y, b.y) + margin, kHeight - 1); ++y) {
            for (int x = std::max(std::min(a.x, b.x) - margin, 0); x <= std::min(std::max(a.x, b.x) + margin, kWidth - 1); ++x) {
                if (test(At(x, y))) ++count;
            }
        }
        return count;
    }
    // The box around every pixel that passes a test: min x, min y, max x, max y.
    glm::ivec4 Extent(const std::function<bool(const Color&)>& test) const {
        glm::ivec4 box{kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!test(At(x, y))) continue;
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
            }
        }
        return box;
    }
};

// The home kit's blue shirt (Art/Kits) and his dark boots, lit.
bool HomeShirt(const Color& c) { return c.b > 0.45f && c.b > c.r + 0.3f && c.b > c.g + 0.2f; }
bool Dark(const Color& c) { return c.r + c.g + c.b < 0.35f; }
// The first away kit's red stripes; the keeper's green kit; his orange gloves.
bool AwayRed(const Color& c) { return c.r > 0.45f && c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
bool KeeperGreen(const Color& c) { return c.g > 0.4f && c.g > c.r + 0.25f && c.g > c.b + 0.2f; }
bool Orange(const Color& c) { return c.r > 0.6f && c.g > 0.25f && c.g < 0.65f && c.b < 0.2f; }

// Seen from behind as the match camera sees him, mid-stride: his shirt fills the space between his
// neck and his hips, and his two boots are apart, one ahead of the other.
TEST_F(CharacterPictureTest, TheFootballerRunsInHisHomeKit) {
    Pose("Footballer", "Player01_Chay_01", 0.05f, {0.0f, 2.6f, -4.5f}, {0.0f, 1.0f, 0.0f});
    const glm::ivec2 neck = OnScreen(Bone("Neck"));
    const glm::ivec2 hips = OnScreen(Bone("Spine"));
    const int shirt = Count(neck, hips, 6, HomeShirt);
    const int box = (std::abs(neck.x - hips.x) + 13) * (std::abs(neck.y - hips.y) + 13);
    EXPECT_GT(shirt, box / 3) << "shirt pixels between neck " << neck.x << "," << neck.y << " and hips " << hips.x << "," << hips.y;
    const glm::vec3 left = Bone("LeftFoot"), right = Bone("RightFoot");
    EXPECT_GT(std::abs(left.z - right.z), 0.3f) << "a stride";
    EXPECT_GT(std::abs(Bone("LeftLowerLeg").z - left.z) + std::abs(Bone("RightLowerLeg").z - right.z), 0.15f) << "bent knees";
    for (const glm::vec3& foot : {left, right}) {
        const glm::ivec2 at = OnScreen(foot + glm::vec3(0.0f, 0.05f, 0.0f));
        EXPECT_GT(Count(at, at, 5, Dark), 5) << "a boot at " << at.x << "," << at.y;
    }
}

// Seen from his right side at the kick's wind-up (BeginKick): the kicking boot is drawn back
// behind him and off the grass.
TEST_F(CharacterPictureTest, TheKicksWindUpDrawsTheKickingFootBack) {
    Pose("Footballer", "Player01_Sut_01", 0.35f, {5.0f, 1.2f, 0.0f}, {0.0f, 0.8f, 0.0f});
    const glm::vec3 hips = Bone("Hips");
    glm::vec3 back = Bone("LeftFoot");
    if (Bone("RightFoot").z < back.z) back = Bone("RightFoot");
    EXPECT_LT(back.z, hips.z - 0.3f);
    EXPECT_GT(back.y, 0.15f);
    const glm::ivec2 at = OnScreen(back + glm::vec3(0.0f, 0.04f, 0.0f));
    const glm::ivec2 standing = OnScreen({0.0f, 0.05f, hips.z - 0.6f});
    EXPECT_GT(Count(at, at, 5, Dark), 5) << "the boot at " << at.x << "," << at.y;
    EXPECT_LT(at.y, standing.y - 10) << "above the grass";
}

// Seen from the side in his slide tackle, a defender in the striped kit lies low and long: the
// red of his kit spreads wider than it stands tall, and no higher than his waist would be.
TEST_F(CharacterPictureTest, TheDefendersSlideLiesLowAlongTheGrass) {
    Pose("Defender", "Soccer01_Donchan_03", 0.8f, {6.0f, 1.0f, 0.0f}, {0.0f, 0.6f, 0.0f});
    const glm::ivec4 red = Extent(AwayRed);
    ASSERT_GE(red.z, red.x) << "no red kit in the picture";
    EXPECT_GT(red.z - red.x, 2 * (red.w - red.y));
    EXPECT_LT(Bone("Hips").y, 0.5f);
    EXPECT_GT(red.y, OnScreen({0.0f, 1.0f, 0.0f}).y) << "below the height of a standing waist";
}

// Seen from the front as the footballer sees him, the keeper's dive to his top corner carries his
// kit off to one side and his gloves above his head.
TEST_F(CharacterPictureTest, TheKeepersDiveReachesForTheCornerWithHisGloves) {
    Pose("Keeper", "GoalKeeper01_Chupgoctrentrai_01", 1.2f, {0.0f, 1.3f, 7.0f}, {0.0f, 1.0f, 0.0f});
    const glm::ivec4 kit = Extent(KeeperGreen);
    const glm::ivec4 gloves = Extent(Orange);
    ASSERT_GE(kit.z, kit.x) << "no keeper kit in the picture";
    ASSERT_GE(gloves.z, gloves.x) << "no gloves in the picture";
    const int middle = OnScreen({0.0f, 1.0f, 0.0f}).x;
    EXPECT_GT(std::abs((kit.x + kit.z) / 2 - middle), 20) << "his body off to one side";
    EXPECT_LT(gloves.y, OnScreen(Bone("Head")).y) << "gloves above his head";
    EXPECT_GT(std::abs(Bone("Hips").x), 0.2f);
}

}  // namespace
