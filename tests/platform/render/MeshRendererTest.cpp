/*
 * Checks when mesh renderers share one material and when one of them gets its own. The fixture
 * builds objects whose renderers all start from the same green material. A change through the
 * shared material shows on each of them, while asking a renderer for its own material makes a copy
 * that the others never see. Setting a new shared material drops that copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

struct MeshRendererTest : ::testing::Test {
    Scene scene;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Grass", Color{0, 1, 0, 1});

    MeshRenderer& MakeRenderer(const char* name) {
        GameObject& object = scene.CreateObject(name);
        object.AddComponent<MeshFilter>(std::make_shared<Mesh>());
        return object.AddComponent<MeshRenderer>(shared);
    }
};

}  // namespace

TEST_F(MeshRendererTest, ASharedMaterialChangesEveryObjectThatUsesIt) {
    MeshRenderer& left = MakeRenderer("Left");
    MeshRenderer& right = MakeRenderer("Right");
    left.sharedMaterial()->SetColor({1, 0, 0, 1});
    EXPECT_EQ(right.sharedMaterial()->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(left.meshFilter(), left.gameObject().GetComponent<MeshFilter>());
}

TEST_F(MeshRendererTest, ItsOwnMaterialIsACopyThatChangesNoOtherObject) {
    MeshRenderer& left = MakeRenderer("Left");
    MeshRenderer& right = MakeRenderer("Right");
    Material& own = left.material();
    own.SetColor({0, 0, 1, 1});
    // The second call must return the same object: a fresh copy per call would lose the blue just
    // set.
    EXPECT_EQ(&left.material(), &own);  // made once
    EXPECT_EQ(own.name(), "Grass");
    EXPECT_EQ(right.sharedMaterial()->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(shared->color(), (Color{0, 1, 0, 1}));
}

TEST_F(MeshRendererTest, ANewSharedMaterialReplacesItsOwnCopy) {
    MeshRenderer& renderer = MakeRenderer("Box");
    renderer.material().SetColor({0, 0, 1, 1});
    auto next = std::make_shared<Material>("Sand");
    renderer.SetSharedMaterial(next);
    // After the swap this call has to copy the sand material anew. Had the old copy survived, or
    // had the yellow gone into the shared one, later users of it would be affected.
    renderer.material().SetColor({1, 1, 0, 1});
    EXPECT_EQ(next->color(), Color::White());  // the new shared one is copied, not changed
}
