#include "art/SoftSkin.h"

#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

namespace {

// A strip of three corners on an object: the first follows bone 0 alone, the second is shared
// half and half between bones 0 and 1, the third follows nothing (it stays on the object).
struct SoftSkinTest : ::testing::Test {
    KorvEngine::Scene scene;
    KorvEngine::GameObject& holder = scene.CreateObject("Holder");
    KorvEngine::GameObject& look = scene.CreateObject("Look", &holder);
    KorvEngine::GameObject& first = scene.CreateObject("First", &holder);
    KorvEngine::GameObject& second = scene.CreateObject("Second", &holder);
    std::shared_ptr<KorvEngine::Mesh> skinned;
    std::shared_ptr<KorvEngine::Mesh> shown;

    SoftSkinTest() {
        holder.transform().SetPosition({10.0f, 0.0f, 0.0f});
        first.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        second.transform().SetLocalPosition({2.0f, 1.0f, 0.0f});
        std::vector<KorvEngine::Vertex> corners(3);
        corners[0].position = {0.0f, 1.0f, 0.0f};
        corners[1].position = {1.0f, 1.0f, 0.0f};
        corners[2].position = {2.0f, 0.0f, 0.0f};
        skinned = std::make_shared<KorvEngine::Mesh>(corners, std::vector<uint32_t>{0, 1, 2});
        const std::vector<KorvEngine::BoneWeight> weights{{glm::uvec4(0u), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)},
                                                          {glm::uvec4(0u, 1u, 0u, 0u), glm::vec4(0.5f, 0.5f, 0.0f, 0.0f)},
                                                          {glm::uvec4(0u), glm::vec4(0.0f)}};
        const std::vector<glm::mat4> bindPoses{glm::translate(glm::mat4(1.0f), {0.0f, -1.0f, 0.0f}),
                                               glm::translate(glm::mat4(1.0f), {-2.0f, -1.0f, 0.0f})};
        EXPECT_TRUE(skinned->SetSkin(weights, bindPoses));
        shown = std::make_shared<KorvEngine::Mesh>(corners, std::vector<uint32_t>{0, 1, 2});
    }
};

// The shown copy takes the pose the skin gives, in its own object's space, and is rewritten only
// on a call after a bone has moved.
TEST_F(SoftSkinTest, TheCopyFollowsTheBonesAndIsRewrittenOnlyWhenOneMoved) {
    auto& skin = look.AddComponent<KorvArt::SoftSkin>(skinned, std::vector<KorvEngine::Ref<KorvEngine::GameObject>>{first, second},
                                                      shown);
    skin.Refresh();
    const uint64_t posed = shown->version();
    EXPECT_EQ(shown->vertices()[1].position, glm::vec3(1.0f, 1.0f, 0.0f)) << "at rest the corners stay";
    skin.Refresh();
    EXPECT_EQ(shown->version(), posed) << "nothing moved, nothing rewritten";
    first.transform().SetLocalPosition({0.0f, 1.0f, 0.8f});
    skin.Refresh();
    EXPECT_GT(shown->version(), posed);
    EXPECT_EQ(shown->vertices()[0].position, glm::vec3(0.0f, 1.0f, 0.8f));
    EXPECT_EQ(shown->vertices()[1].position, glm::vec3(1.0f, 1.0f, 0.4f)) << "half way with its two bones";
    EXPECT_EQ(shown->vertices()[2].position, glm::vec3(2.0f, 0.0f, 0.0f)) << "no weight: stays on the object";
    EXPECT_EQ(shown->indices(), skinned->indices());
}

// A bone destroyed leaves its corners where the object holds them, without a failure.
TEST_F(SoftSkinTest, ADestroyedBoneLeavesItsCornersOnTheObject) {
    auto& skin = look.AddComponent<KorvArt::SoftSkin>(skinned, std::vector<KorvEngine::Ref<KorvEngine::GameObject>>{first, second},
                                                      shown);
    first.transform().SetLocalPosition({0.0f, 1.0f, 0.8f});
    scene.Destroy(first);
    scene.Tick(1.0f / 60.0f);
    skin.Refresh();
    EXPECT_EQ(shown->vertices()[0].position, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace
