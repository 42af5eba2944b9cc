#pragma once

#include "platform/scene/SceneService.h"

#include <string>
#include <string_view>

namespace KorvEngine {

class Scene;

// A stand-in for a phone's install-attribution SDK, which tells a game's makers where its
// installs came from. A desktop has none: the stand-in takes the game's developer key, app
// identifier and callback receiver, "starts", and writes one log line for each thing a real SDK
// would do. The developer key is kept only as "one was given" and never logged. No attribution
// answer ever comes, so the receiver is never called by the stand-in.
class AttributionSdk : public SceneService {
public:
    // What the SDK reports back to the game, each with the SDK's text about it.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        // The install's conversion data arrived.
        virtual void ConversionDataReceived(std::string_view conversionData) = 0;
        // The install's conversion data could not be had.
        virtual void ConversionDataFailed(std::string_view error) = 0;
        // The app was opened from an attributed link.
        virtual void AppOpenAttributionReceived(std::string_view attributionData) = 0;
        // The attribution of an app opening could not be had.
        virtual void AppOpenAttributionFailed(std::string_view error) = 0;
    };

    explicit AttributionSdk(Scene& scene);

    // Takes the developer key, the app identifier and where the callbacks go (may be null).
    void Init(std::string_view developerKey, std::string_view appId, Receiver* receiver);
    // Starts reporting the install (after Init).
    void Start();
    // Sends no more callbacks to this receiver (it is going away).
    void Forget(const Receiver& receiver) {
        if (_receiver == &receiver) _receiver = nullptr;
    }
    // Writes a line to the SDK's own log, tagged (the callbacks' names tag their answers).
    void Log(std::string_view tag, std::string_view text);

    // Whether Init ran.
    bool IsInitialized() const { return _initialized; }
    // Whether Start ran after Init.
    bool IsStarted() const { return _started; }
    // Whether Init was given a developer key.
    bool HasDeveloperKey() const { return _hasKey; }
    // The app identifier Init was given.
    const std::string& AppId() const { return _appId; }
    // The receiver of the callbacks (null when none was given).
    Receiver* receiver() const { return _receiver; }

private:
    std::string _appId;
    Receiver* _receiver = nullptr;
    bool _hasKey = false;
    bool _initialized = false;
    bool _started = false;
};

}  // namespace KorvEngine
