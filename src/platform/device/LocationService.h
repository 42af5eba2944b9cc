#pragma once

#include "platform/scene/SceneService.h"

#include <cstdint>

namespace KorvEngine {

class Scene;

// How the desktop stands in for the device's location service.
struct LocationServiceSettings {
    // Off: the player has not allowed location; Fixed: the service starts and then reports one
    // position; Unavailable: the service starts and then fails.
    enum class Mode { Off, Fixed, Unavailable };
    Mode mode = Mode::Off;
    float latitude = 0.0f;      // degrees north (Fixed)
    float longitude = 0.0f;     // degrees east (Fixed)
    float startSeconds = 1.0f;  // seconds of frame time the service reports that it is starting
};

// The device's location service on a desktop: started and stopped by the game, it reports that
// it is initialising for a set time and then either runs with a fixed position or fails, as its
// settings say. Its clock is the scene's frame time, so the same run gives the same answers.
// Reached through scene.GetService<LocationService>().
class LocationService : public SceneService {
public:
    // What the service is doing.
    enum class Status : int32_t { Stopped, Initializing, Running, Failed };

    explicit LocationService(Scene& scene);

    // Chooses how the service behaves from its next start.
    void Configure(const LocationServiceSettings& settings);
    // How the service behaves.
    const LocationServiceSettings& settings() const { return _settings; }

    // Whether the player allows the game to use the device location.
    bool isEnabledByUser() const { return _settings.mode != LocationServiceSettings::Mode::Off; }
    // Starts looking for a position fix (nothing changes while it is already started); without
    // the player's permission it fails at once.
    void Start();
    // Stops the service; the last fix is kept.
    void Stop();
    // What the service is doing now.
    Status status() const;
    // Latitude of the last position fix in degrees (0 before the first fix).
    float lastLatitude() const;
    // Longitude of the last position fix in degrees (0 before the first fix).
    float lastLongitude() const;

    // The name of a status, for the log.
    static const char* ToString(Status status);

private:
    // A position in degrees.
    struct Fix {
        float latitude = 0.0f;
        float longitude = 0.0f;
    };

    bool StartIsOver() const;
    Fix LastFix() const;

    Scene& _scene;
    LocationServiceSettings _settings;
    Status _started = Status::Stopped;  // Stopped, Initializing (counting) or Failed (at once)
    LocationServiceSettings _run;       // the settings of the current start
    double _startTime = 0.0;            // frame time of the current start
    Fix _keptFix;                       // the fix of an earlier run, kept after its stop
};

}  // namespace KorvEngine
