/*
 * Queues each dependency check with the frame it was asked on and answers it from Step, which the
 * scene runs in its input phase while this object is registered. An Available answer also makes
 * the default app obtainable, and nothing here takes it back.
 */
#include "platform/device/AppServicesSdk.h"

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/scene/Scene.h"

namespace KorvEngine {

namespace {

constexpr const char* kDefaultAppName = "default";

}  // namespace

AppServicesSdk::AppServicesSdk(Scene& scene) : _scene(scene) {
    _scene.AddFrameSystem(FramePhase::Input, *this);
}

AppServicesSdk::~AppServicesSdk() {
    _scene.RemoveFrameSystem(FramePhase::Input, *this);
}

void AppServicesSdk::CheckAndFixDependenciesAsync(CheckDone done) {
    Log::Info("App services (stand-in): a phone would now check and update the services this game needs; the "
              "answer will be '{}'",
              QuotedText(_status));
    _pending.push_back({_scene.time().frameCount(), std::move(done)});
}

std::optional<AppServicesSdk::App> AppServicesSdk::DefaultApp() const {
    if (!_available) return std::nullopt;
    return App{kDefaultAppName};
}

void AppServicesSdk::Step(Scene& scene, float) {
    if (_pending.empty()) return;
    const uint64_t frame = scene.time().frameCount();
    // Answers may ask again; those wait for the next frame.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // A check asked on frame 10 stays queued if Step runs on frame 10 and is answered on frame
        // 11.
        if (it->askedOnFrame < frame) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& check : due) {
        // Set before the callback runs, so the callback can already get the default app.
        if (_status == kAvailable) _available = true;
        if (check.done) check.done(_status);
    }
}

}  // namespace KorvEngine
