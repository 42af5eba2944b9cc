/*
 * Drives LocationService with scene ticks instead of real waiting and checks its status along the
 * way. Start() leads from Stopped through Initializing to Running or Failed, depending on the mode
 * and the start time, and Stop() leads back to Stopped.
 */
#include "platform/core/Log.h"
#include "platform/device/LocationService.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace KorvEngine;
using Mode = LocationServiceSettings::Mode;
using Status = LocationService::Status;

namespace {

LocationServiceSettings Settings(Mode mode, float startSeconds, float latitude = 52.37f, float longitude = 4.895f) {
    LocationServiceSettings settings;
    settings.mode = mode;
    settings.startSeconds = startSeconds;
    settings.latitude = latitude;
    settings.longitude = longitude;
    return settings;
}

// Quarter-second frames, so every start time falls on a frame.
struct LocationServiceTest : ::testing::Test {
    // Adding 0.5 rounds to the nearest frame count, so RunFor(1.0) makes four ticks. A quarter is
    // exact in binary, so the summed time does not drift.
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4.0 + 0.5); ++i) scene.Tick(0.25f);
    }

    Scene scene;
    LocationService& location = scene.GetService<LocationService>();
};

// The times in `seen` must not decrease, because the test only moves forward from one entry to the
// next.
struct StatusCase {
    const char* name;
    LocationServiceSettings settings;
    std::vector<std::pair<double, Status>> seen;  // seconds after the start → status then
};

TEST_F(LocationServiceTest, EachModeStartsForItsSecondsThenRunsOrFails) {
    const std::vector<StatusCase> cases = {
        {"fixed after one second", Settings(Mode::Fixed, 1.0f),
         {{0.0, Status::Initializing}, {0.75, Status::Initializing}, {1.0, Status::Running}, {5.0, Status::Running}}},
        {"fixed at once", Settings(Mode::Fixed, 0.0f), {{0.0, Status::Running}}},
        {"unavailable after two seconds", Settings(Mode::Unavailable, 2.0f),
         {{0.0, Status::Initializing}, {1.75, Status::Initializing}, {2.0, Status::Failed}, {9.0, Status::Failed}}},
        {"still starting after ten seconds", Settings(Mode::Fixed, 30.0f), {{10.0, Status::Initializing}}},
    };
    for (const StatusCase& c : cases) {
        // A scene for each case gives it a stopped service and a clock of its own.
        Scene caseScene;
        LocationService& service = caseScene.GetService<LocationService>();
        service.Configure(c.settings);
        caseScene.Tick(0.25f);  // the start is measured from when it happens, not from the scene's load
        ASSERT_TRUE(service.isEnabledByUser()) << c.name;
        EXPECT_EQ(service.status(), Status::Stopped) << c.name;
        service.Start();
        double elapsed = 0.0;
        for (const auto& [at, expected] : c.seen) {
            // `elapsed` carries over between entries: after the check at 0.75 s a single tick
            // leads to the one at 1.0 s. An entry at 0.0 is checked before any tick, so a start
            // time of zero must give Running within Start() itself.
            for (; elapsed < at; elapsed += 0.25) caseScene.Tick(0.25f);
            EXPECT_EQ(service.status(), expected) << c.name << " at " << at << " s";
        }
    }
}

TEST_F(LocationServiceTest, ARunningServiceReportsItsPositionAndKeepsItAfterItsStop) {
    // Coordinates that differ from both the helper's defaults and zero, so a match can only come
    // from these settings.
    location.Configure(Settings(Mode::Fixed, 1.0f, -33.8688f, 151.2093f));
    location.Start();
    EXPECT_EQ(location.lastLatitude(), 0.0f) << "no fix while starting";
    RunFor(1.0);
    ASSERT_EQ(location.status(), Status::Running);
    EXPECT_EQ(location.lastLatitude(), -33.8688f);
    EXPECT_EQ(location.lastLongitude(), 151.2093f);
    location.Stop();
    EXPECT_EQ(location.status(), Status::Stopped);
    EXPECT_EQ(location.lastLatitude(), -33.8688f);
    EXPECT_EQ(location.lastLongitude(), 151.2093f);
}

TEST_F(LocationServiceTest, WithoutThePlayersPermissionAStartFailsAtOnce) {
    location.Configure(Settings(Mode::Off, 1.0f));
    EXPECT_FALSE(location.isEnabledByUser());
    LogCapture log;
    location.Start();
    // No tick has passed, so the configured second of start time does not delay this failure.
    EXPECT_EQ(location.status(), Status::Failed);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(location.lastLatitude(), 0.0f);
    // Stop() also clears a failure.
    location.Stop();
    EXPECT_EQ(location.status(), Status::Stopped);
}

TEST_F(LocationServiceTest, ASecondStartWhileStartingKeepsTheFirstStartsClock) {
    location.Configure(Settings(Mode::Fixed, 1.0f));
    location.Start();
    RunFor(0.5);
    location.Start();
    RunFor(0.5);
    // Had the second Start() restarted the clock, only half of the second would have passed and
    // the status would still be Initializing.
    EXPECT_EQ(location.status(), Status::Running);
}

TEST_F(LocationServiceTest, NewSettingsTakeEffectAtTheNextStart) {
    location.Configure(Settings(Mode::Fixed, 1.0f));
    location.Start();
    // Set in mid-start: if the start under way took up this mode, it would end as Failed a second
    // later.
    location.Configure(Settings(Mode::Unavailable, 1.0f));
    RunFor(1.0);
    EXPECT_EQ(location.status(), Status::Running) << "the running start keeps its settings";
    location.Stop();
    location.Start();
    EXPECT_EQ(location.status(), Status::Initializing) << "a start after a stop counts again";
    RunFor(1.0);
    EXPECT_EQ(location.status(), Status::Failed);
}

}  // namespace
