/*
 * Checks when a source plays, how far its playhead is and what comes out of the mixer. The first
 * half has no output device: Scene::Tick alone moves the playheads, so the expected times are sums
 * of frame times. The second half opens a loopback device and takes turns between mixing a block
 * of samples and ticking a frame of equal length. The clips are ramps whose samples are never
 * zero, so a zero in the output means silence.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace KorvEngine;

namespace {

// Clips and loopback device share this rate, so at pitch 1 a clip frame is one output frame.
constexpr int kRate = 22050;

// A mono clip whose every sample tells where it is: sample i = (i % 1000 + 1) × 20, never 0.
std::shared_ptr<const AudioClip> RampClip(double seconds) {
    // Rounded, not cut off, so that a product slightly below a whole number loses no frame: 0.5 s
    // gives 11025 and 0.1 s gives 2205.
    std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * kRate)));
    // The largest value is 1000 * 20 = 20000, which fits in 16 bits. Frame 1000 starts again at
    // 20.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 1000 + 1) * 20);
    return std::make_shared<const AudioClip>("Ramp", kRate, 1, std::move(samples));
}

float RampValue(size_t frame) { return static_cast<float>((frame % 1000 + 1) * 20) / 32768.0f; }

// A scene whose sounds are silent (no device: the default), with a half-second clip.
struct SilentSourceTest : ::testing::Test {
    Scene scene;
    std::shared_ptr<const AudioClip> halfSecond = RampClip(0.5);

    // Makes a new object on each call; the reference holds only while that object exists in the
    // scene.
    AudioSource& Source(bool loop = false) {
        AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(halfSecond);
        source.SetLoop(loop);
        return source;
    }
};

// Starts its source on its first Update (as game code does).
class PlaysOnFirstUpdate : public Component {
public:
    AudioSource* source = nullptr;

protected:
    void Update(float) override {
        if (source != nullptr && !source->isPlaying()) source->Play();
        // Cleared after the first Update, so later frames do not start the source again.
        source = nullptr;
    }
};

}  // namespace

TEST_F(SilentSourceTest, PlaysForTheClipLengthThenStopsByItself) {
    AudioSource& source = Source();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    scene.Tick(0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    scene.Tick(0.25f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(SilentSourceTest, SixtyFramesOfASixtiethPlayASecondLongClipToItsEnd) {
    AudioSource& source = Source();
    source.SetClip(RampClip(1.0));
    source.Play();
    for (int frame = 0; frame < 59; ++frame) scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(source.isPlaying());
    // Sixty float steps of 1/60 need not add up to exactly 1, yet the sixtieth frame has to end
    // the clip.
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, ALoopKeepsPlayingAndItsPlayheadWraps) {
    AudioSource& source = Source(true);
    source.Play();
    scene.Tick(0.3f);
    // 0.6 s into a half-second loop is 0.1 s into its second round.
    scene.Tick(0.3f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
    // Ten more seconds are twenty whole rounds, so the playhead is back at 0.1 s; the check below
    // is looser for the rounding of 100 steps.
    for (int frame = 0; frame < 100; ++frame) scene.Tick(0.1f);
    EXPECT_TRUE(source.isPlaying());

    source.SetLoop(false);  // plays out the current round, then stops
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    scene.Tick(0.3f);
    EXPECT_TRUE(source.isPlaying());
    scene.Tick(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, PauseFreezesThePlayheadAndUnPauseGoesOn) {
    AudioSource& source = Source();
    source.Play();
    scene.Tick(0.1f);
    source.Pause();
    EXPECT_TRUE(source.isPaused());
    EXPECT_FALSE(source.isPlaying());
    scene.Tick(5.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.1f);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    scene.Tick(0.3f);
    EXPECT_NEAR(source.time(), 0.4f, 1e-6f);
    scene.Tick(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, StopEndsPlayingAndRewinds) {
    AudioSource& source = Source(true);
    source.Play();
    scene.Tick(0.2f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    scene.Tick(0.2f);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.UnPause();  // nothing to resume
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, PlayWhilePlayingStartsOver) {
    AudioSource& source = Source();
    source.Play();
    scene.Tick(0.4f);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    // 0.4 + 0.4 would be past the end of the half-second clip; it still plays because the second
    // Play went back to 0.
    scene.Tick(0.4f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentSourceTest, ADelayedPlayWaitsItsDelayInGameTimeThenPlaysTheWholeClip) {
    AudioSource& source = Source();
    source.PlayDelayed(0.2f);
    // Waiting counts as playing; isDelayed tells the two apart.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.isDelayed());
    scene.Tick(0.15f);
    EXPECT_TRUE(source.isDelayed());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    scene.Tick(0.1f);  // 0.05 s of this frame was left after the wait
    EXPECT_FALSE(source.isDelayed());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.05f, 1e-6f);
    // 0.05 + 0.4 = 0.45 s, just short of the end: the delay took nothing from the clip.
    scene.Tick(0.4f);
    EXPECT_TRUE(source.isPlaying());
    scene.Tick(0.05f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, PauseHoldsADelayAndStopCancelsIt) {
    AudioSource& source = Source();
    source.PlayDelayed(0.2f);
    scene.Tick(0.1f);
    source.Pause();
    // A paused source does not use up its wait: 0.1 s is left after this second, and the next tick
    // takes it.
    scene.Tick(1.0f);
    source.UnPause();
    EXPECT_TRUE(source.isDelayed());
    scene.Tick(0.1f);
    EXPECT_FALSE(source.isDelayed());
    EXPECT_TRUE(source.isPlaying());

    source.PlayDelayed(0.2f);
    source.Stop();
    // Longer than the 0.2 s wait, so a delay that survived Stop would start the clip here.
    scene.Tick(0.3f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, PitchScalesThePlayingTime) {
    struct Case {
        float pitch;
        float playingSeconds;  // the half-second clip's length ÷ pitch
    };
    for (const Case c : {Case{2.0f, 0.25f}, Case{0.5f, 1.0f}, Case{1.25f, 0.4f}}) {
        AudioSource& source = Source();
        source.SetPitch(c.pitch);
        source.Play();
        // time() counts seconds of the clip, not of the game: at pitch 2, 0.2475 s of game time is
        // 0.495 s of clip.
        scene.Tick(c.playingSeconds * 0.99f);
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch;
        EXPECT_NEAR(source.time(), 0.5f * 0.99f, 1e-5f) << "pitch " << c.pitch;
        scene.Tick(c.playingSeconds * 0.01f);
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
        scene.Destroy(source.gameObject());
    }
}

TEST_F(SilentSourceTest, VolumeIsClampedToZeroToOne) {
    AudioSource& source = Source();
    struct Case {
        float given;
        float kept;
    };
    for (const Case c : {Case{0.3f, 0.3f}, Case{-0.5f, 0.0f}, Case{2.0f, 1.0f}, Case{1.0f, 1.0f},
                         Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        source.SetVolume(c.given);
        EXPECT_FLOAT_EQ(source.volume(), c.kept) << c.given;
    }
    LogCapture logs;
    // Infinity is clamped like any large number, but NaN has no nearest limit: it is refused with
    // a warning and the volume stays at the 1.0 set by the loop's last case.
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
}

TEST_F(SilentSourceTest, APitchThatIsNotAboveZeroIsAWarningAndKeepsTheOldOne) {
    AudioSource& source = Source();
    source.SetPitch(1.5f);
    // Unlike volume, pitch is not clamped, so infinity is refused as well.
    for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        LogCapture logs;
        source.SetPitch(bad);
        EXPECT_FLOAT_EQ(source.pitch(), 1.5f) << bad;
        EXPECT_EQ(logs.Count(LogLevel::Warning), 1) << bad;
    }
}

TEST_F(SilentSourceTest, PlayWithoutAClipOrOnAnInactiveObjectIsAWarningAndPlaysNothing) {
    AudioSource& empty = scene.CreateObject("Empty").AddComponent<AudioSource>();
    AudioSource& hidden = Source();
    hidden.gameObject().SetActive(false);
    for (AudioSource* source : {&empty, &hidden}) {
        LogCapture logs;
        source->Play();
        source->PlayDelayed(0.5f);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
    }
}

TEST_F(SilentSourceTest, ANegativeDelayIsAWarningAndPlaysAtOnce) {
    AudioSource& source = Source();
    LogCapture logs;
    source.PlayDelayed(-1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.isDelayed());
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
}

TEST_F(SilentSourceTest, DeactivatingTheObjectOrChangingTheClipStopsTheSource) {
    AudioSource& source = Source(true);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    source.gameObject().SetActive(true);
    source.Play();
    source.SetClip(halfSecond);  // the same clip changes nothing
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(RampClip(1.0));
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, ASoundStartedDuringAFrameCountsFromTheNextFrame) {
    AudioSource& source = Source();
    scene.CreateObject("Starter").AddComponent<PlaysOnFirstUpdate>().source = &source;
    // Play is called in this tick, so none of its 0.25 s may count for the sound.
    scene.Tick(0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    scene.Tick(0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

TEST_F(SilentSourceTest, ASourceMadeDuringASceneLoadCanPlayBeforeItWakes) {
    // While the batch is open the new source has not woken, but Play must already work and the
    // AudioSystem must count the source.
    Scene::LoadBatch batch(scene);
    AudioSource& source = Source();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(scene.GetService<AudioSystem>().sourceCount(), 1);
}

TEST_F(SilentSourceTest, ADestroyedSourceLeavesTheAudioSystem) {
    AudioSource& source = Source();
    source.Play();
    AudioSystem& audio = scene.GetService<AudioSystem>();
    EXPECT_EQ(audio.sourceCount(), 1);
    scene.Destroy(source);
    scene.Tick(0.1f);
    EXPECT_EQ(audio.sourceCount(), 0);
}

// ---- With a loopback output, which mixes exactly, on demand, without a sound card.

namespace {

constexpr float kStep = 0.02f;    // one frame
constexpr int kStepFrames = 441;  // the sample frames of one frame at 22050 Hz

struct LoopbackSourceTest : ::testing::Test {
    Scene scene;
    // Declared after scene, since members are set up in this order and the service comes from the
    // scene.
    AudioSystem& audio = scene.GetService<AudioSystem>();
    std::shared_ptr<const AudioClip> tenth = RampClip(0.1);  // 2205 sample frames

    // A failed ASSERT in SetUp makes gtest skip the test's body, so no test runs without a device.
    void SetUp() override { ASSERT_TRUE(audio.OpenLoopbackDevice(kRate)); }

    AudioSource& Source(bool loop = false) {
        AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(tenth);
        source.SetLoop(loop);
        return source;
    }

    // Frames of play: each mixes what is heard during one step, then runs the frame that ends it.
    std::vector<float> Run(int frames) {
        std::vector<float> heard;
        for (int frame = 0; frame < frames; ++frame) {
            std::vector<float> block(kStepFrames);
            // Mixing comes before the tick. The other way round, the fifth tick would end a 0.1 s
            // clip when only four of its five blocks of 441 frames had been mixed.
            EXPECT_TRUE(audio.RenderSamples(block));
            heard.insert(heard.end(), block.begin(), block.end());
            scene.Tick(kStep);
        }
        return heard;
    }

    // Gives -1 when all is silent. A real zero at the end of a clip would be taken for silence,
    // which is why the ramp has none.
    static int LastSound(const std::vector<float>& heard) {
        for (int i = static_cast<int>(heard.size()) - 1; i >= 0; --i) {
            if (heard[i] != 0.0f) return i;
        }
        return -1;
    }
    static int FirstSound(const std::vector<float>& heard) {
        for (size_t i = 0; i < heard.size(); ++i) {
            if (heard[i] != 0.0f) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace

TEST_F(LoopbackSourceTest, APlayedClipComesOutSampleForSampleThenSilence) {
    AudioSource& source = Source();
    source.Play();
    const std::vector<float> heard = Run(10);  // 0.2 s
    for (size_t i = 0; i < 2205; ++i) ASSERT_NEAR(heard[i], RampValue(i), 1e-6f) << "frame " << i;
    EXPECT_EQ(LastSound(heard), 2204);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(LoopbackSourceTest, HalfVolumeHalvesEverySample) {
    AudioSource& source = Source();
    source.SetVolume(0.5f);
    source.Play();
    const std::vector<float> heard = Run(6);
    for (size_t i = 0; i < 2205; ++i) ASSERT_NEAR(heard[i], 0.5f * RampValue(i), 1e-6f) << "frame " << i;
}

TEST_F(LoopbackSourceTest, PitchChangesHowLongTheClipSounds) {
    struct Case {
        float pitch;
        int lastFrame;  // 2205 frames ÷ pitch
    };
    for (const Case c : {Case{2.0f, 1102}, Case{0.5f, 4409}}) {
        AudioSource& source = Source();
        source.SetPitch(c.pitch);
        source.Play();
        const std::vector<float> heard = Run(15);
        // The last index is at most the count less one: 2205 / 2 = 1102.5 and 2205 / 0.5 - 1 =
        // 4409. Two frames of slack allow for resampling; 15 blocks make 6615 frames, enough for
        // the slower case.
        EXPECT_NEAR(LastSound(heard), c.lastFrame, 2) << "pitch " << c.pitch;
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
        scene.Destroy(source.gameObject());
    }
}

TEST_F(LoopbackSourceTest, ADelayedPlayIsSilentForItsDelayThenPlaysFromTheStart) {
    AudioSource& source = Source();
    source.PlayDelayed(0.1f);  // 5 frames = 2205 sample frames
    const std::vector<float> heard = Run(12);
    EXPECT_EQ(FirstSound(heard), 2205);
    EXPECT_NEAR(heard[2205], RampValue(0), 1e-6f);
    EXPECT_NEAR(heard[2205 + 1500], RampValue(1500), 1e-6f);
    // The delay is 5 * 441 = 2205 frames and the clip as long again, so sound ends at frame 4409
    // of the 5292 mixed.
    EXPECT_EQ(LastSound(heard), 2205 + 2204);
}

TEST_F(LoopbackSourceTest, ALoopKeepsSoundingRoundAfterRound) {
    AudioSource& source = Source(true);
    source.Play();
    // 25 * 441 = 11025 = 5 * 2205 frames, so the comparison also covers the four joins, where no
    // gap is allowed.
    const std::vector<float> heard = Run(25);  // five rounds of the clip
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_NEAR(heard[i], RampValue(i % 2205), 1e-6f) << "frame " << i;
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(LoopbackSourceTest, PauseSilencesAndUnPauseGoesOnWhereItWas) {
    AudioSource& source = Source();
    source.Play();
    Run(2);  // 882 sample frames heard
    source.Pause();
    const std::vector<float> paused = Run(3);
    EXPECT_EQ(FirstSound(paused), -1);
    source.UnPause();
    const std::vector<float> resumed = Run(1);
    // The blocks mixed during the pause used up none of the clip: it goes on at 2 * 441 = 882.
    EXPECT_NEAR(resumed[0], RampValue(882), 1e-6f);
}

TEST_F(LoopbackSourceTest, StopAndDestroySilenceTheSourceAtOnce) {
    AudioSource& stopped = Source(true);
    AudioSource& destroyed = Source(true);
    stopped.Play();
    destroyed.Play();
    Run(1);
    stopped.Stop();
    scene.Destroy(destroyed.gameObject());
    scene.FlushDestroyed();
    EXPECT_EQ(FirstSound(Run(3)), -1);
    EXPECT_EQ(audio.sourceCount(), 1);
}

TEST_F(LoopbackSourceTest, ASourcePlayingBeforeTheDeviceOpensIsHeardFromItsPlayhead) {
    // A scene of its own, because the fixture has already opened the device of the other one.
    Scene quiet;
    AudioSystem& later = quiet.GetService<AudioSystem>();
    AudioSource& source = quiet.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(tenth);
    source.Play();
    quiet.Tick(0.05f);  // silent so far: 1102.5 sample frames in
    ASSERT_TRUE(later.OpenLoopbackDevice(kRate));
    // OpenAL Soft fades a voice in over its first mix when it starts part-way into a clip.
    std::vector<float> fadingIn(64);
    ASSERT_TRUE(later.RenderSamples(fadingIn));
    std::vector<float> heard(100);
    ASSERT_TRUE(later.RenderSamples(heard));
    // The playhead of 1102.5 frames falls between two samples, so the value heard may differ from
    // the expected one by a ramp step of 20 / 32768; the limit is one and a half steps. The 64
    // frames of the first mix are added to the position.
    EXPECT_NEAR(heard[0], RampValue(1102 + 64), 1.5f * 20 / 32768.0f);
}

TEST_F(LoopbackSourceTest, GoingSilentKeepsTheTimingsAndStopsTheSound) {
    AudioSource& source = Source();
    source.Play();
    Run(1);
    audio.StartSilent("test");
    EXPECT_TRUE(audio.silent());
    EXPECT_TRUE(source.isPlaying());
    // 0.02 s were heard before the switch, and 0.08 s more make the clip's 0.1 s, so the time
    // played so far was kept.
    scene.Tick(0.08f);
    EXPECT_FALSE(source.isPlaying());
    std::vector<float> block(10);
    EXPECT_FALSE(audio.RenderSamples(block));
}
