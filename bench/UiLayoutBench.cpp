#include "AllocationCounter.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// An interface of 1 + 10 screens × 10 panels × 9 items = 1 001 rect transforms, four deep, as
// the game's screens stack up under the root panel: each item stretched along its panel's
// bottom, each panel pinned to a corner of its screen.
struct UiTree {
    Scene scene;
    RectTransform* root = nullptr;
    std::vector<RectTransform*> panels;
    std::vector<RectTransform*> items;

    UiTree() {
        root = &scene.CreateObject("RootUiPanel").AddComponent<RectTransform>();
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        for (int s = 0; s < 10; ++s) {
            RectTransform& screen = AddRect("Screen" + std::to_string(s), *root);
            screen.SetAnchors({0, 0}, {1, 1});
            screen.SetSizeDelta({0, 0});
            for (int p = 0; p < 10; ++p) {
                RectTransform& panel = AddRect("Panel" + std::to_string(p), screen);
                panel.SetAnchors({0, 1}, {0, 1});
                panel.SetPivot({0, 1});
                panel.SetSizeDelta({300, 200});
                panel.SetAnchoredPosition({10.0f * static_cast<float>(p), -20.0f * static_cast<float>(p)});
                panels.push_back(&panel);
                for (int i = 0; i < 9; ++i) {
                    RectTransform& item = AddRect("Item" + std::to_string(i), panel);
                    item.SetAnchors({0, 0}, {1, 0});
                    item.SetPivot({0.5f, 0});
                    item.SetSizeDelta({-10, 20});
                    item.SetAnchoredPosition({0, 20.0f * static_cast<float>(i)});
                    items.push_back(&item);
                }
            }
        }
        for (int warmUp = 0; warmUp < 10; ++warmUp) scene.Tick(1.0f / 60.0f);
    }

    RectTransform& AddRect(const std::string& name, RectTransform& parent) {
        return scene.CreateObject(name, &parent.gameObject()).AddComponent<RectTransform>();
    }
};

void ReportPerFrame(benchmark::State& state, long long allocationsBefore) {
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["rects"] = 1001;
}

// A frame of a still interface of 1 001 rects: nothing changed, nothing should be laid out.
void BM_UiFrameIdle(benchmark::State& state) {
    UiTree tree;
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) tree.scene.Tick(1.0f / 60.0f);
    ReportPerFrame(state, allocationsBefore);
}
BENCHMARK(BM_UiFrameIdle)->Unit(benchmark::kMicrosecond);

// A frame in which one panel (of its nine items) is resized, as a bar filling up would be.
void BM_UiFrameOnePanelResized(benchmark::State& state) {
    UiTree tree;
    RectTransform& panel = *tree.panels[55];
    float width = 300.0f;
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) {
        width = width >= 400.0f ? 300.0f : width + 1.0f;
        panel.SetSizeDelta({width, 200});
        tree.scene.Tick(1.0f / 60.0f);
    }
    ReportPerFrame(state, allocationsBefore);
}
BENCHMARK(BM_UiFrameOnePanelResized)->Unit(benchmark::kMicrosecond);

// A frame in which the root panel's bottom edge moves (the lift above the banner): every rect
// below it is laid out again.
void BM_UiFrameRootLifted(benchmark::State& state) {
    UiTree tree;
    float lift = 0.0f;
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) {
        lift = lift >= 150.0f ? 0.0f : lift + 1.0f;
        tree.root->SetOffsetMin({0, lift});
        tree.scene.Tick(1.0f / 60.0f);
    }
    ReportPerFrame(state, allocationsBefore);
}
BENCHMARK(BM_UiFrameRootLifted)->Unit(benchmark::kMicrosecond);

// The placement of every item read back once (what hit-testing a touch does): WorldRect of 900
// rects in a still interface.
void BM_UiWorldRects(benchmark::State& state) {
    UiTree tree;
    for (auto _ : state) {
        float sum = 0.0f;
        for (const RectTransform* item : tree.items) sum += item->WorldRect().width;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_UiWorldRects)->Unit(benchmark::kMicrosecond);

}  // namespace
