/*
 * Hands the stored key and identifier to the scene's attribution SDK and stays registered as its
 * receiver until OnDestroy. Init reads what Configure stored, so Configure has to run first.
 */
#include "services/AttributionManager.h"

#include "platform/scene/Scene.h"

namespace KorvProject {

void AttributionManager::Configure(const SecretText& developerKey, std::string appId) {
    _developerKey = developerKey;
    _appId = std::move(appId);
}

void AttributionManager::Init() {
    KorvEngine::AttributionSdk& sdk = Sdk();
    // The receiver is registered before Start, so it is in place when the first answers come.
    sdk.Init(_developerKey.Reveal(), _appId, this);
    sdk.Start();
}

void AttributionManager::ConversionDataReceived(std::string_view conversionData) {
    Sdk().Log("ConversionDataReceived", conversionData);
}

void AttributionManager::ConversionDataFailed(std::string_view error) {
    Sdk().Log("ConversionDataFailed", error);
}

void AttributionManager::AppOpenAttributionReceived(std::string_view attributionData) {
    Sdk().Log("AppOpenAttributionReceived", attributionData);
}

void AttributionManager::AppOpenAttributionFailed(std::string_view error) {
    Sdk().Log("AppOpenAttributionFailed", error);
}

// Looks the SDK up with FindService and tests for null, so a scene without that service can still
// be torn down.
void AttributionManager::OnDestroy() {
    // The SDK outlives the scene's objects: it must not call a receiver that is gone.
    if (auto* sdk = scene().FindService<KorvEngine::AttributionSdk>()) sdk->Forget(*this);
}

KorvEngine::AttributionSdk& AttributionManager::Sdk() { return scene().GetService<KorvEngine::AttributionSdk>(); }

}  // namespace KorvProject
