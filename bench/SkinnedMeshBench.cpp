/*
 * Measures a whole rendered frame of skinned meshes whose bones all move. The benchmark builds
 * chains of nested bones, wraps a tube mesh around each chain while it is still straight, and
 * gives the scene's render system the renderer taken from the bench window. Each iteration then
 * turns the bones, ticks the scene and waits for GL to finish. Time, heap allocations and the
 * triangle count are reported for several crowd sizes.
 */
#include "AllocationCounter.h"
#include "GlBenchWindow.h"

#include "platform/camera/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Skinning.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace KorvEngine;

namespace {

// Both the number of rings and the number of bones: ring indices are used directly as bone
// indices, so a chain must hold this many bones.
constexpr int kBones = 16;
constexpr int kSides = 16;

// A tube of kBones rings standing on a chain of kBones nested bones, each ring shared between
// the bone it sits on and the next (a bending limb, the shape of a character's skin work).
std::shared_ptr<Mesh> BendingTube(const std::vector<const Transform*>& chain, const Transform& placement) {
    std::vector<Vertex> corners;
    std::vector<BoneWeight> weights;
    for (int ring = 0; ring < kBones; ++ring) {
        for (int side = 0; side < kSides; ++side) {
            const float angle = 6.2831853f * static_cast<float>(side) / kSides;
            const glm::vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
            corners.push_back({out * 0.15f + glm::vec3(0, 0.1f * static_cast<float>(ring), 0), out, glm::vec4(1), {0, 0}});
            // The last ring has no next bone, so ring 15 names bone 15 twice; its two halves still
            // add up to a full weight.
            const auto next = static_cast<uint32_t>(std::min(ring + 1, kBones - 1));
            weights.push_back({{static_cast<uint32_t>(ring), next, 0, 0}, {0.5f, 0.5f, 0, 0}});
        }
    }
    std::vector<uint32_t> indices;
    for (int ring = 0; ring + 1 < kBones; ++ring) {
        for (int side = 0; side < kSides; ++side) {
            const auto a = static_cast<uint32_t>(ring * kSides + side);
            // The modulo closes the tube: on ring 0, side 15 has a = 15 and b = 0, giving
            // triangles 15, 31, 0 and 0, 31, 16.
            const auto b = static_cast<uint32_t>(ring * kSides + (side + 1) % kSides);
            indices.insert(indices.end(), {a, a + kSides, b, b, a + kSides, b + kSides});
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(corners), std::move(indices));
    // The bind poses come from the chain as it stands now, so the bones must be in their rest
    // position before this is called.
    mesh->SetSkin(std::move(weights), Skinning::BindPoses(chain, placement));
    return mesh;
}

// A frame of state.range(0) bending tubes (480 triangles and 16 bones each) at 405 × 720, drawn
// by the GL renderer on SDL's offscreen driver, every bone turning each frame.
void BM_SkinnedTubesFrameGl(benchmark::State& state) {
    KorvBench::GlBenchWindow gl;
    if (!gl.renderer()) return state.SkipWithError(gl.error().c_str());
    std::unique_ptr<GlRenderer> renderer = std::move(gl.renderer());
    {
        // Declared in an inner block so that the scene is destroyed before the window that the
        // renderer came from.
        Scene scene;
        GameObject& eye = scene.CreateObject("Eye");
        eye.SetTag(std::string(Camera::kMainCameraTag));
        eye.AddComponent<Camera>();
        std::vector<Transform*> bones;
        const auto count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            GameObject& body = scene.CreateObject("Body");
            // Rows of five, one unit apart: body 7 stands at x = 0, z = 7.
            body.transform().SetPosition({static_cast<float>(i % 5) - 2.0f, -1.0f, 6.0f + static_cast<float>(i / 5)});
            std::vector<const Transform*> chain;
            GameObject* parent = &body;
            std::vector<Ref<GameObject>> refs;
            for (int b = 0; b < kBones; ++b) {
                GameObject& bone = scene.CreateObject("Bone", parent);
                // The 0.1 step equals the ring spacing in BendingTube, so each bone starts level
                // with its own ring.
                bone.transform().SetLocalPosition({0, b == 0 ? 0.0f : 0.1f, 0});
                chain.push_back(&bone.transform());
                bones.push_back(&bone.transform());
                refs.emplace_back(&bone);
                parent = &bone;
            }
            body.AddComponent<SkinnedMeshRenderer>(BendingTube(chain, body.transform()), std::make_shared<Material>("Kit"))
                .SetBones(std::move(refs));
        }
        RenderSystem& render = scene.GetService<RenderSystem>();
        render.SetSurfaceSize(gl.width(), gl.height());
        render.UseRenderer(std::move(renderer));
        float time = 0.0f;
        const auto bend = [&] {
            time += 1.0f / 60.0f;
            const glm::quat turn = glm::angleAxis(0.1f * std::sin(time * 3.0f), glm::vec3(0, 0, 1));
            // The bones are nested, so equal local turns add up along the chain: at the 0.1 radian
            // peak the sixteenth bone is turned by 1.6 radians against its body.
            for (Transform* bone : bones) bone->SetLocalRotation(turn);
        };
        for (int warmUp = 0; warmUp < 10; ++warmUp) {
            bend();
            scene.Tick(1.0f / 60.0f);
        }
        // Finishes the warm-up's GL work so that it is not charged to the first timed frame.
        glFinish();
        const long long before = KorvBench::allocationCount.load();
        for (auto _ : state) {
            bend();
            scene.Tick(1.0f / 60.0f);
            // Without this wait an iteration could end with its drawing still queued.
            glFinish();
        }
        state.counters["allocs_per_iter"] = benchmark::Counter(
            static_cast<double>(KorvBench::allocationCount.load() - before) / static_cast<double>(state.iterations()));
        // Each gap between rings has 16 quads of two triangles, so one tube gives 15 * 16 * 2 =
        // 480.
        state.counters["triangles"] = static_cast<double>(count * (kBones - 1) * kSides * 2);
        // Detaches the renderer while the window is still alive.
        render.UseRenderer(nullptr);
    }
}
// Wall time is used because waiting in glFinish need not count as CPU time of this thread.
BENCHMARK(BM_SkinnedTubesFrameGl)->Arg(1)->Arg(12)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
