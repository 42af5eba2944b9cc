#pragma once

#include "platform/device/AttributionSdk.h"
#include "platform/scene/Component.h"
#include "services/SecretText.h"

#include <string>
#include <string_view>

namespace KorvProject {

// Starts the install-attribution SDK with the game's developer key and app identifier, and
// answers its four callbacks by writing their text to the SDK's log under the callback's name;
// the game uses none of the attribution data.
class AttributionManager : public KorvEngine::Component, public KorvEngine::AttributionSdk::Receiver {
public:
    // Takes the developer key and the app identifier (before Init).
    void Configure(const SecretText& developerKey, std::string appId);
    // Sets the SDK up with the key, the app identifier and this manager as its receiver, then starts it.
    void Init();

    // The SDK's answers, each written to its log under the callback's name.
    void ConversionDataReceived(std::string_view conversionData) override;
    void ConversionDataFailed(std::string_view error) override;
    void AppOpenAttributionReceived(std::string_view attributionData) override;
    void AppOpenAttributionFailed(std::string_view error) override;

protected:
    void OnDestroy() override;

private:
    KorvEngine::AttributionSdk& Sdk();

    SecretText _developerKey;
    std::string _appId;
};

}  // namespace KorvProject
