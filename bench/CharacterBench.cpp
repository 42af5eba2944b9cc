#include "AllocationCounter.h"
#include "GlBenchWindow.h"

#include "art/Primitives.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/camera/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "scene/CharacterBuilder.h"
#include "scene/SceneValues.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>


using namespace KorvEngine;

namespace {

constexpr int kRows = 5;
constexpr int kLanes = 4;
constexpr float kLaneWidth = 2.25f;
constexpr float kRowGap = 9.0f;

// A pitch of defenders as the busiest missions field them: four lanes of five rows ahead of the
// match camera, each running from a point of his own, with his blob shadow.
void FieldDefenders(Scene& scene, bool farBodies, int count) {
    scene.GetService<RenderSettings>().SetFogEnabled(false);
    GameObject& eye = scene.CreateObject("Eye");
    eye.SetTag(std::string(Camera::kMainCameraTag));
    eye.AddComponent<Camera>().SetClipPlanes(0.1f, 300.0f);
    eye.transform().SetPosition({0.0f, 3.5f, -6.0f});
    eye.transform().SetLocalEulerAngles({14.0f, 0.0f, 0.0f});
    GameObject& ground = scene.CreateObject("Grass");
    ground.AddComponent<MeshFilter>(std::make_shared<Mesh>(KorvArt::Primitives::Plane(40.0f, 120.0f)));
    ground.AddComponent<MeshRenderer>(std::make_shared<Material>("Grass", Color{0.2f, 0.5f, 0.2f, 1.0f}));
    const KorvProject::SceneValues values = KorvProject::SceneValues::Load();
    for (int row = 0; row < kRows; ++row) {
        for (int lane = 0; lane < kLanes; ++lane) {
            if (row * kLanes + lane >= count) return;
            GameObject& defender = scene.CreateObject("Defender");
            defender.transform().SetPosition({(static_cast<float>(lane) - 1.5f) * kLaneWidth, 0.0f, 6.0f + kRowGap * static_cast<float>(row)});
            defender.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            KorvProject::CharacterBuilder::Dress(defender, "Defender", farBodies);
            KorvProject::CharacterBuilder::AddShadow(defender, defender, values);
            auto& clips = defender.AddComponent<Animation>();
            clips.AddClip("Soccer01_Chay_01");
            clips.SetWrapMode(WrapMode::Loop);
            clips.Play("Soccer01_Chay_01");
            clips.State("Soccer01_Chay_01")->SetTime(0.05f * static_cast<float>(row * kLanes + lane));
        }
    }
}

// One frame of running defenders at 405 × 720 on the GL renderer (hidden window, SDL's offscreen
// driver): animation, skinning on the GPU, shadows. First argument 1: far bodies beyond the switch
// distance, 0: every defender in full detail; second: how many defenders (0: the bare grass and
// sky, what the defenders' cost is measured against). glFinish makes each frame's drawing count.
void BM_RunningDefendersGl(benchmark::State& state) {
    KorvBench::GlBenchWindow gl;
    if (!gl.renderer()) return state.SkipWithError(gl.error().c_str());
    std::unique_ptr<GlRenderer> renderer = std::move(gl.renderer());
    {
        Scene scene;
        FieldDefenders(scene, state.range(0) != 0, static_cast<int>(state.range(1)));
        RenderSystem& render = scene.GetService<RenderSystem>();
        render.SetSurfaceSize(gl.width(), gl.height());
        render.UseRenderer(std::move(renderer));
        for (int warmUp = 0; warmUp < 30; ++warmUp) scene.Tick(1.0f / 60.0f);
        glFinish();
        const long long before = KorvBench::allocationCount.load();
        for (auto _ : state) {
            scene.Tick(1.0f / 60.0f);
            glFinish();
        }
        state.counters["allocs_per_iter"] = benchmark::Counter(
            static_cast<double>(KorvBench::allocationCount.load() - before) / static_cast<double>(state.iterations()));
        render.UseRenderer(nullptr);
    }
}
BENCHMARK(BM_RunningDefendersGl)->Args({1, 0})->Args({1, 20})->Args({0, 20})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
