/*
 * Checks how a SkinnedMeshPart rebinds the SkinnedMeshRenderer beside it to the bones of the
 * character it hangs under. The fixture builds a fresh bone tree for each test, and AddPart hangs
 * a part in it whose renderer starts on ownBone. A Tick then lets the part look up its names, and
 * Bones reads the result back as raw pointers to compare by address.
 */
#include "player/SkinnedMeshPart.h"

#include "platform/core/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;
using KorvProject::SkinnedMeshPart;

namespace {

// A character with nested bones (Character/Hips/Spine/Chest, Character/Hips/Leg/Foot) and a part
// object that comes with bones of its own.
struct SkinnedMeshPartTest : ::testing::Test {
    Scene scene;
    GameObject& character = scene.CreateObject("Character");
    GameObject& hips = scene.CreateObject("Hips", &character);
    GameObject& spine = scene.CreateObject("Spine", &hips);
    GameObject& chest = scene.CreateObject("Chest", &spine);
    GameObject& leg = scene.CreateObject("Leg", &hips);
    GameObject& foot = scene.CreateObject("Foot", &leg);
    GameObject& ownBone = scene.CreateObject("OwnBone");

    // A part under `parent` (none: at the top of the scene) whose renderer follows its own bone.
    SkinnedMeshPart& AddPart(GameObject* parent, std::vector<std::string> names, bool autoMap = true) {
        GameObject& part = scene.CreateObject("Boot", parent);
        // ownBone stands outside the character, so a list that still holds just this bone shows
        // that no binding took place.
        part.AddComponent<SkinnedMeshRenderer>(std::make_shared<Mesh>(), nullptr).SetBones({&ownBone});
        auto& binder = part.AddComponent<SkinnedMeshPart>();
        // The names and the flag are set before the first Tick, because binding happens during
        // that Tick.
        binder.bonesName = std::move(names);
        binder.autoMapBones = autoMap;
        return binder;
    }
    static std::vector<const GameObject*> Bones(const SkinnedMeshPart& part) {
        std::vector<const GameObject*> bones;
        // An entry with no bone comes out as nullptr and keeps its place in the list. The renderer
        // is not checked, so call this only for parts that have one.
        for (const auto& bone : part.GetComponent<SkinnedMeshRenderer>()->bones()) bones.push_back(bone.get());
        return bones;
    }
};

}  // namespace

TEST_F(SkinnedMeshPartTest, BindsEachNameToTheCharactersBoneAtAnyDepthInTheNamesOrder) {
    SkinnedMeshPart& part = AddPart(&character, {"Foot", "Chest", "Hips"});
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(Bones(part), (std::vector<const GameObject*>{&foot, &chest, &hips}));
}

TEST_F(SkinnedMeshPartTest, AMissingBoneLeavesAnEmptyEntryWithAWarningAndTheOthersBound) {
    SkinnedMeshPart& part = AddPart(&character, {"Hips", "Tail", "Foot"});
    // Opened before the Tick so that the warning logged while binding is counted.
    LogCapture capture;
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(Bones(part), (std::vector<const GameObject*>{&hips, nullptr, &foot}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(SkinnedMeshPartTest, TheCharactersBoneWinsOverABoneOfThePartsOwn) {
    // The part sits first under the character and carries a "Foot" of its own.
    GameObject& rig = scene.CreateObject("Rig");
    SkinnedMeshPart& part = AddPart(&rig, {"Foot"});
    scene.CreateObject("Foot", &part.gameObject());
    // Both feet lie two levels below Rig (Rig/Boot/Foot and Rig/Leg/Foot) and the part's was made
    // first, so neither depth nor creation order would favour this one.
    GameObject& rigFoot = scene.CreateObject("Foot", &scene.CreateObject("Leg", &rig));
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(Bones(part), (std::vector<const GameObject*>{&rigFoot}));
}

TEST_F(SkinnedMeshPartTest, KeepsItsOwnBonesWhenItCannotOrMustNotBind) {
    struct Case {
        const char* label;
        bool hasParent;
        std::vector<std::string> names;
        bool autoMap;
    };
    const std::vector<Case> cases = {
        {"no parent", false, {"Hips"}, true},
        {"no names", true, {}, true},
        {"not told to bind at start", true, {"Hips"}, false},
    };
    // The parts of earlier rounds stay in the scene and tick again, but each round looks only at
    // its own part.
    for (const Case& one : cases) {
        SCOPED_TRACE(one.label);
        SkinnedMeshPart& part = AddPart(one.hasParent ? &character : nullptr, one.names, one.autoMap);
        scene.Tick(1.0f / 60.0f);
        EXPECT_EQ(Bones(part), (std::vector<const GameObject*>{&ownBone}));
    }
}

TEST_F(SkinnedMeshPartTest, APartWithoutARendererIsLeftAlone) {
    GameObject& part = scene.CreateObject("Glove", &character);
    auto& binder = part.AddComponent<SkinnedMeshPart>();
    binder.bonesName = {"Hips"};
    LogCapture capture;
    // Called directly, without a Tick, so the missing renderer is met by MapBones itself.
    binder.MapBones();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    EXPECT_EQ(part.GetComponent<SkinnedMeshRenderer>(), nullptr);
}
