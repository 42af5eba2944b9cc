#pragma once

#include "platform/device/AppServicesSdk.h"
#include "platform/scene/Component.h"
#include "services/ServicesConfig.h"

#include <optional>
#include <string>

namespace KorvProject {

// Starts the phone's app services: once the device says that every service they need is
// there, keeps their default app object; otherwise says why in one error line and the game
// runs on without it. Nothing else in the game waits for the answer.
class AppServicesManager : public KorvEngine::Component {
public:
    // Tells the desktop stand-in what the device's check answers (before Init).
    void Configure(const AppServicesSettings& settings);
    // Asks the SDK to check its dependencies on the device; the answer comes later.
    void Init();
    // The SDK's default app object, once the check answered that everything is there.
    const std::optional<KorvEngine::AppServicesSdk::App>& App() const { return app; }

private:
    KorvEngine::AppServicesSdk& Sdk();
    void OnDependenciesChecked(const std::string& status);

    std::optional<KorvEngine::AppServicesSdk::App> app;
};

}  // namespace KorvProject
