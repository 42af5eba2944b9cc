/*
 * Keeps the set-up state of install attribution and logs each step. Init has to come before Start,
 * which otherwise warns and leaves the state as it was.
 */
#include "platform/device/AttributionSdk.h"

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"

namespace KorvEngine {

AttributionSdk::AttributionSdk(Scene&) {}

void AttributionSdk::Init(std::string_view developerKey, std::string_view appId, Receiver* receiver) {
    _hasKey = !developerKey.empty();
    _appId = std::string(appId);
    // The receiver is not owned; its owner must call Forget before destroying it, or this pointer
    // dangles.
    _receiver = receiver;
    _initialized = true;
    // Inside this class plain Log means the member function, so the logger needs its namespace
    // spelled out.
    KorvEngine::Log::Info("Attribution (stand-in): set up for the app '{}' {}", QuotedText(_appId),
                          _hasKey ? "with its developer key" : "without a developer key: a phone would attribute nothing");
}

void AttributionSdk::Start() {
    if (!_initialized) {
        KorvEngine::Log::Warning("Attribution (stand-in): asked to start before it was set up; not started");
        return;
    }
    _started = true;
    KorvEngine::Log::Info("Attribution (stand-in): started; a phone would now report this install and wait for "
                          "its conversion data");
}

void AttributionSdk::Log(std::string_view tag, std::string_view text) {
    KorvEngine::Log::Info("Attribution [{}]: {}", QuotedText(tag), QuotedText(text, kQuotedMessageLength));
}

}  // namespace KorvEngine
