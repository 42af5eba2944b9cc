/*
 * Checks the audio service that a Scene hands out: when it counts as silent, what it logs, how it
 * keeps clips and how far a step moves a playing source. Each test builds its own Scene and takes
 * the AudioSystem from it. A loopback output lets one test pull rendered blocks by hand, while
 * another asks for a real device and expects to be refused.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/scene/Scene.h"

#include "WavBytes.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using namespace KorvEngine;
using KorvTest::WavBytes;
namespace fs = std::filesystem;

TEST(AudioSystemTest, ANewSystemIsSilentAndSaysNothing) {
    LogCapture logs;
    Scene scene;
    AudioSystem& audio = scene.GetService<AudioSystem>();
    scene.CreateObject("Speaker").AddComponent<AudioSource>();
    scene.Tick(0.1f);
    EXPECT_TRUE(audio.silent());
    EXPECT_TRUE(logs.Lines().empty());
    // With no output opened, rendering reports false instead of handing back a block.
    std::vector<float> block(16);
    EXPECT_FALSE(audio.RenderSamples(block));
}

TEST(AudioSystemTest, StartSilentWarnsOnceWithItsReason) {
    Scene scene;
    AudioSystem& audio = scene.GetService<AudioSystem>();
    // The capture starts after the service is fetched, so the counts below cover only the two
    // StartSilent calls.
    LogCapture logs;
    audio.StartSilent("--mute");
    audio.StartSilent("--mute");
    EXPECT_TRUE(audio.silent());
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.CountContaining(LogLevel::Warning, "--mute"), 1);
}

TEST(AudioSystemTest, ALoopbackOutputCanBeOpenedAndClosedAgain) {
    Scene scene;
    AudioSystem& audio = scene.GetService<AudioSystem>();
    ASSERT_TRUE(audio.OpenLoopbackDevice(22050));
    EXPECT_FALSE(audio.silent());
    // Filled with ones so that the zeros compared below must have been written by RenderSamples; a
    // zeroed block would pass untouched.
    std::vector<float> block(64, 1.0f);
    ASSERT_TRUE(audio.RenderSamples(block));
    EXPECT_EQ(block, std::vector<float>(64, 0.0f));  // nothing playing: silence
    audio.StartSilent("done");
    EXPECT_TRUE(audio.silent());
}

TEST(AudioSystemTest, ClipsAreLoadedOnceAndAFailureIsTriedAgain) {
    KorvTest::TempDir data("korv-audio");
    const fs::path previous = Resources::DataDir();
    Resources::SetDataDir(data.path());
    fs::create_directories(data / "Sounds");
    {
        // The inner scope closes the stream, which puts the bytes on disk before LoadClip reads
        // them.
        std::ofstream out(data / "Sounds" / "Tap.wav", std::ios::binary);
        out << WavBytes(1, 16, 8000).Format().Data16({1, 2, 3}).Bytes();
    }
    Scene scene;
    AudioSystem& audio = scene.GetService<AudioSystem>();
    LogCapture logs;
    const auto tap = audio.LoadClip("Sounds/Tap");
    ASSERT_TRUE(tap);
    fs::remove(data / "Sounds" / "Tap.wav");
    EXPECT_EQ(audio.LoadClip("Sounds/Tap"), tap);  // kept: no second read

    EXPECT_FALSE(audio.LoadClip("Sounds/Later"));
    {
        std::ofstream out(data / "Sounds" / "Later.wav", std::ios::binary);
        out << WavBytes(1, 16, 8000).Format().Data16({4}).Bytes();
    }
    EXPECT_TRUE(audio.LoadClip("Sounds/Later"));
    // The one error comes from the first try at Later; neither the kept clip nor the successful
    // retry adds another.
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    Resources::SetDataDir(previous);
}

TEST(AudioSystemTest, AStepOfZeroOrLessMovesNothing) {
    Scene scene;
    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    // 100 frames at 1000 per second last 0.1 s, so the 0.05 s step at the end stops half-way,
    // clear of the clip's end.
    source.SetClip(std::make_shared<const AudioClip>("Short", 1000, 1, std::vector<int16_t>(100, 1)));
    source.Play();
    AudioSystem& audio = scene.GetService<AudioSystem>();
    audio.Step(scene, 0.0f);
    audio.Step(scene, -1.0f);
    // NaN compares false with everything, so a plain "step <= 0" test would let it through.
    audio.Step(scene, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    audio.Step(scene, 0.05f);
    EXPECT_FLOAT_EQ(source.time(), 0.05f);
}

// Runs in a fresh process (OpenAL Soft reads its configuration once per process) that points
// OpenAL Soft at an ALSA output that does not exist, as on a machine without a sound card: the
// game's one warning must be the only line on stderr.
TEST(AudioSystemDeathTest, WithoutASoundCardTheOnlyLineOnStderrIsOurWarning) {
    // The threadsafe style runs the test binary again for the child, which repeats this body up to
    // EXPECT_EXIT and so makes a folder of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    KorvTest::TempDir dir("korv-alsoft");
    const fs::path config = dir / "alsoft.conf";
    {
        std::ofstream out(config);
        out << "[general]\ndrivers=alsa\n[alsa]\ndevice=korv_no_such_card\n";
    }
    const auto openWithoutCard = [&] {
        // The variable must be set before OpenDevice first brings OpenAL Soft to read its
        // configuration.
        setenv("ALSOFT_CONF", config.c_str(), 1);
        unsetenv("ALSOFT_LOGLEVEL");
        Scene scene;
        const bool opened = scene.GetService<AudioSystem>().OpenDevice();
        std::error_code ignored;
        fs::remove_all(dir.path(), ignored);  // exit skips the folder's own clean-up
        std::exit(opened ? 1 : 0);
    };
    // Exit code 0 means OpenDevice returned false. The pattern must match the whole of stderr, and
    // [^\n]* cannot cross a line break, so a second line would fail it.
    EXPECT_EXIT(openWithoutCard(), ::testing::ExitedWithCode(0),
                ::testing::MatchesRegex("[^\n]*No sound[^\n]*the game plays silently[^\n]*\n"));
}
