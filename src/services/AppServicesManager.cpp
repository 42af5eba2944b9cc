/*
 * Reaches the SDK as a scene service: Init starts the asynchronous check, and its callback hands
 * the status to OnDependenciesChecked, which fills app only when the status equals kAvailable.
 */
#include "services/AppServicesManager.h"

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace KorvProject {

void AppServicesManager::Configure(const AppServicesSettings& settings) {
    // Sets the status on the same SDK service that Init queries, so it has to come before the
    // check starts.
    Sdk().SetDependencyStatus(settings.dependencyStatus);
}

void AppServicesManager::Init() {
    // The answer may come after this component is gone: it is then dropped.
    KorvEngine::Ref<AppServicesManager> self(this);
    Sdk().CheckAndFixDependenciesAsync([self](const std::string& status) {
        if (AppServicesManager* manager = self.get()) manager->OnDependenciesChecked(status);
    });
}

KorvEngine::AppServicesSdk& AppServicesManager::Sdk() { return scene().GetService<KorvEngine::AppServicesSdk>(); }

void AppServicesManager::OnDependenciesChecked(const std::string& status) {
    if (status == KorvEngine::AppServicesSdk::kAvailable) {
        app = Sdk().DefaultApp();
        return;
    }
    // app is left untouched on this path, so App() stays empty unless an earlier check succeeded.
    KorvEngine::Log::Error("Could not resolve all app-services dependencies: {}", KorvEngine::QuotedText(status));
}

}  // namespace KorvProject
