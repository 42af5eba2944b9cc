#pragma once

#include "platform/core/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct ifaddrs;

namespace KorvEngine {

// What the game asks of the device it runs on: keeping the screen awake, whether the network
// can be reached, quitting, the safe area of the screen, opening a web link and the local time.
class Device {
public:
    // Whether the network counts as reachable: probed from the interfaces, or fixed by a setting.
    enum class Reachability { Probe, Reachable, NotReachable };

    // A screen rectangle in pixels, origin bottom left.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        bool operator==(const Rect&) const = default;
    };

    // The local calendar date and wall-clock time; month 1..12, dayOfWeek 0 (Sunday) .. 6.
    struct LocalDateTime {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int dayOfWeek = 0;
    };

    // The screen size of a headless run.
    static constexpr int DEFAULT_SCREEN_WIDTH = 810;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1440;

    // A device whose network reachability is answered as the setting says.
    explicit Device(Reachability reachability = Reachability::Probe);

    // Raised when the game is sent to the background (true: it lost the focus) or comes back
    // (false), the moment a phone game saves what it must not lose.
    EventOf<bool> ApplicationPauseChanged;

    // Reports that the game went to the background or came back; raises ApplicationPauseChanged
    // when that changes.
    void SetApplicationPaused(bool paused);
    // Whether the game is in the background now.
    bool ApplicationPaused() const { return _applicationPaused; }

    // Asks that the screen does not dim or lock while the game runs (or allows it again).
    void SetKeepScreenAwake(bool keepAwake) { _keepScreenAwake = keepAwake; }
    // Whether the game asked to keep the screen awake.
    bool KeepScreenAwake() const { return _keepScreenAwake; }

    // Chooses how network reachability is answered.
    void SetReachabilitySetting(Reachability reachability) { _reachability = reachability; }
    // How network reachability is answered.
    Reachability ReachabilitySetting() const { return _reachability; }
    // Whether online features (ads, leaderboards) can expect a network; probing sends nothing.
    bool IsNetworkReachable() const;
    // Whether an interface list holds an interface that is up, not loopback, with an IPv4 or
    // IPv6 address: the rule the probe applies to the device's interfaces.
    static bool HasUsableInterface(const ifaddrs* interfaces);

    // Asks the game to end after the current frame.
    void Quit() { _quitRequested = true; }
    // Whether the game was asked to end.
    bool QuitRequested() const { return _quitRequested; }

    // Tells the device layer the size of the screen (window) in pixels; sizes below 1 are refused.
    void SetScreenSize(int width, int height);
    // Screen width in pixels.
    int ScreenWidth() const { return _screenWidth; }
    // Screen height in pixels.
    int ScreenHeight() const { return _screenHeight; }
    // Replaces the safe area by a fixed rectangle, or (nullopt) goes back to the whole screen.
    void SetSafeAreaOverride(std::optional<Rect> area) { _safeAreaOverride = area; }
    // The part of the screen the game's buttons and texts must stay inside.
    Rect SafeArea() const;

    // Opens an http:// or https:// link in the player's browser without waiting for it; false
    // (with a warning) for any other link or when the opener cannot be started.
    bool OpenLink(std::string_view url);
    // Chooses the program that opens links (default "xdg-open", looked up in PATH).
    void SetLinkOpener(std::string program) { _linkOpener = std::move(program); }
    // The program that opens links.
    const std::string& LinkOpener() const { return _linkOpener; }

    // The local date and time now.
    LocalDateTime LocalNow() const;

private:
    static bool IsOpenableLink(std::string_view url);
    bool StartLinkOpener(const std::string& url);

    Reachability _reachability;
    bool _keepScreenAwake = false;
    bool _quitRequested = false;
    bool _applicationPaused = false;
    int _screenWidth = DEFAULT_SCREEN_WIDTH;
    int _screenHeight = DEFAULT_SCREEN_HEIGHT;
    std::optional<Rect> _safeAreaOverride;
    std::string _linkOpener = "xdg-open";
};

}  // namespace KorvEngine
