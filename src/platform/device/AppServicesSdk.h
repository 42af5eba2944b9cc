#pragma once

#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {

class Scene;

// A stand-in for a phone's app-services SDK: the check of the services it needs on the device
// and the default app object once they are there. There are no such services on a desktop, so
// the check answers with the status it is told to (a setting), one frame after it was asked, on
// the main thread in the input phase: a run's answers come on the same frames every time.
class AppServicesSdk : public SceneService, public FrameSystem {
public:
    // The status that says every dependency is there.
    static constexpr std::string_view kAvailable = "Available";

    // The SDK's app object: what the game's other services would be set up from.
    struct App {
        std::string name;  // the default app's name
        bool operator==(const App&) const = default;
    };
    // Runs with the status the dependency check ended with.
    using CheckDone = std::function<void(const std::string& status)>;

    explicit AppServicesSdk(Scene& scene);
    ~AppServicesSdk() override;
    AppServicesSdk(const AppServicesSdk&) = delete;
    AppServicesSdk& operator=(const AppServicesSdk&) = delete;

    // Chooses the status the device's check answers with from now on.
    void SetDependencyStatus(std::string status) { _status = std::move(status); }
    // The status the device's check answers with.
    const std::string& DependencyStatus() const { return _status; }

    // Checks (and would fix where it can) the services the SDK needs on the device; done runs
    // with the status on the next frame.
    void CheckAndFixDependenciesAsync(CheckDone done);
    // The default app object, once a check has answered Available (nothing before).
    std::optional<App> DefaultApp() const;
    // How many checks are waiting for their answer.
    size_t PendingChecks() const { return _pending.size(); }

    // Answers the checks asked on an earlier frame (the scene calls this in its input phase).
    void Step(Scene& scene, float dt) override;

private:
    struct Pending {
        uint64_t askedOnFrame;
        CheckDone done;
    };

    Scene& _scene;
    std::string _status{kAvailable};
    std::vector<Pending> _pending;
    bool _available = false;
};

}  // namespace KorvEngine
