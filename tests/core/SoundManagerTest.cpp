#include "core/SoundManager.h"

#include "SoundFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KorvEngine::AudioSource;
using KorvProject::SoundManager;
using KorvTest::SoundRecord;
using KorvTest::SoundRecords;
using KorvTest::SoundScene;

namespace {

// Three plays of a 1.2 s clip within a second need three sources; 2 s after the first, the
// first one made has played out and is handed out again (the third still plays).
TEST(SoundManagerTest, ABusyClipTakesANewSourceAndAPlayedOutOneIsReused) {
    SoundScene sounds({{30, 1.2}});
    sounds.Tick();
    for (int play = 0; play < 3; ++play) {
        EXPECT_NEAR(sounds.sound->PlayAudio2D(30, 0.0f), 1.2f, 1e-4f);
        sounds.Tick(2);  // half a second
    }
    std::vector<AudioSource*> pool = sounds.PoolSources("Sounds/S30");
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(sounds.sound->PoolSize("Sounds/S30"), 3);

    sounds.Tick(2);  // 2 s after the first play
    EXPECT_FALSE(pool[0]->isPlaying());
    EXPECT_FALSE(pool[1]->isPlaying());
    EXPECT_TRUE(pool[2]->isPlaying());
    sounds.sound->PlayAudio2D(30, 0.0f);
    EXPECT_EQ(sounds.PoolSources("Sounds/S30").size(), 3u);
    EXPECT_TRUE(pool[0]->isPlaying());
    EXPECT_FALSE(pool[1]->isPlaying());
}

// Busy-until times count in the engine's clock: two plays in the same frame never share a
// source, and a source is free again exactly once its clip length has passed.
TEST(SoundManagerTest, ASourceIsFreeOnceItsClipLengthHasPassedOnTheEnginesClock) {
    SoundScene sounds({{30, 0.5}});
    sounds.sound->PlayAudio2D(30, 0.0f);
    sounds.sound->PlayAudio2D(30, 0.0f);
    EXPECT_EQ(sounds.sound->PoolSize("Sounds/S30"), 2);
    sounds.Tick(2);  // exactly 0.5 s: busy until now, not earlier than now
    sounds.sound->PlayAudio2D(30, 0.0f);
    EXPECT_EQ(sounds.sound->PoolSize("Sounds/S30"), 3);
    sounds.Tick();
    sounds.sound->PlayAudio2D(30, 0.0f);
    EXPECT_EQ(sounds.sound->PoolSize("Sounds/S30"), 3);
}

// Every sound that starts is a "sound" record with its id, clip, volume, loop and delay; one
// that cannot play leaves none and answers 0.
TEST(SoundManagerTest, EveryStartedSoundIsTracedAndAFailedOneIsNot) {
    SoundScene sounds({{6, 0.25}, {18, 1.0}});
    KorvEngine::LogCapture logs;
    EXPECT_NEAR(sounds.sound->PlayAudio2D(6, 0.3f), 0.25f, 1e-4f);
    EXPECT_NEAR(sounds.sound->PlayAudio2D(18, 0.0f, 0.4f, true), 1.0f, 1e-4f);
    EXPECT_EQ(sounds.sound->PlayAudio2D(99, 0.0f), 0.0f);  // no row: "empty"
    EXPECT_EQ(logs.CountContaining(KorvEngine::LogLevel::Warning, "empty"), 1);
    EXPECT_EQ(SoundRecords(sounds.trace), (std::vector<SoundRecord>{{6, "Sounds/S6", 1.0f, false, 0.3f},
                                                                     {18, "Sounds/S18", 0.4f, true, 0.0f}}));
}

// Sound 20 rises by a tenth each time it plays; the other sounds always play at pitch 1, also
// on a source that sound 20 used before.
TEST(SoundManagerTest, SoundTwentyRisesATenthEachPlay) {
    SoundScene sounds({{20, 0.25}, {6, 0.25}});
    std::vector<float> pitches;
    for (int play = 0; play < 3; ++play) {
        sounds.sound->PlayAudio2D(20, 0.0f);
        sounds.Tick(2);
    }
    for (AudioSource* source : sounds.PoolSources("Sounds/S20")) pitches.push_back(source->pitch());
    ASSERT_EQ(pitches.size(), 1u);  // each play found the one source free again
    EXPECT_NEAR(SoundManager::pitch, 1.3f, 1e-5f);
    EXPECT_NEAR(pitches[0], 1.3f, 1e-5f);
    sounds.sound->PlayAudio2D(6, 0.0f);
    EXPECT_EQ(sounds.PoolSources("Sounds/S6").at(0)->pitch(), 1.0f);
}

// A volume-0 play that does not loop, handed a source that was looping, leaves it looping
// silently (what the crowd swell used to leave behind, and why it has a loop of its own).
TEST(SoundManagerTest, AQuietPlayOnAReusedLoopingSourceKeepsItLooping) {
    SoundScene sounds({{30, 0.25}});
    sounds.sound->PlayAudio2D(30, 0.0f, 1.0f, true);
    sounds.Tick(2);
    sounds.sound->PlayAudio2D(30, 0.0f, 0.0f, false);
    const std::vector<AudioSource*> pool = sounds.PoolSources("Sounds/S30");
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_TRUE(pool[0]->loop());
    EXPECT_EQ(pool[0]->volume(), 0.0f);
    sounds.Tick(8);
    EXPECT_TRUE(pool[0]->isPlaying());
}

// A source taken for the caller (the music) leaves its pool for good: the pool never hands it
// out, even once it has played out.
TEST(SoundManagerTest, ATakenSourceIsNeverHandedOutByItsPool) {
    SoundScene sounds({{2, 0.25}});
    AudioSource* music = sounds.sound->PlayAudio2DHaveControl(2, true);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(sounds.sound->PoolSize("Sounds/S2"), 0);
    sounds.Tick(4);
    EXPECT_FALSE(music->isPlaying());
    sounds.sound->PlayAudio2D(2, 0.0f);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(sounds.sound->PoolSize("Sounds/S2"), 1);
}

// The loop slots: a slot is made on first use under the sound manager, loops its clip at full
// volume, keeps its clip while it plays, and stops on request; a slot outside 0…2 is refused.
TEST(SoundManagerTest, LoopSlotsLoopTheirClipUntilStopped) {
    SoundScene sounds({{30, 0.25}, {31, 0.25}});
    KorvEngine::LogCapture logs;
    sounds.sound->PlayLoopSound(1, "Sounds/S30");
    AudioSource* slot = sounds.sound->LoopSource(1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->gameObject().name(), "Sound/spin_1");
    EXPECT_EQ(sounds.sound->LoopSource(0), nullptr);
    EXPECT_TRUE(slot->loop());
    EXPECT_EQ(slot->volume(), 1.0f);
    sounds.Tick(8);
    EXPECT_TRUE(slot->isPlaying());

    sounds.sound->PlayLoopSound(1, "Sounds/S31");
    EXPECT_EQ(slot->clip()->name(), "Sounds/S30");
    sounds.sound->StopLoopSound(1);
    EXPECT_FALSE(slot->isPlaying());
    sounds.sound->PlayLoopSound(1, "Sounds/S31");
    EXPECT_EQ(slot->clip()->name(), "Sounds/S31");
    EXPECT_TRUE(slot->isPlaying());

    sounds.sound->PlayLoopSound(3, "Sounds/S30");
    sounds.sound->StopLoopSound(-1);
    EXPECT_EQ(logs.CountContaining(KorvEngine::LogLevel::Warning, "no loop slot 3"), 1);
}

// The crowd swell has one loop: a new swell while it plays sets its volume, and stopping it
// stops that one loop.
TEST(SoundManagerTest, TheCrowdSwellIsOneLoopWhoseVolumeEachSwellSets) {
    SoundScene sounds({{18, 1.0}});
    sounds.sound->PlayCrowdSwell(0.2f);
    sounds.Tick();
    sounds.sound->PlayCrowdSwell(0.7f);
    AudioSource* crowd = sounds.sound->CrowdSource();
    ASSERT_NE(crowd, nullptr);
    EXPECT_TRUE(crowd->loop());
    EXPECT_EQ(crowd->volume(), 0.7f);
    EXPECT_EQ(sounds.sound->PoolSize("Sounds/S18"), 0);
    EXPECT_EQ(SoundRecords(sounds.trace), (std::vector<SoundRecord>{{18, "Sounds/S18", 0.2f, true, 0.0f}}));
    sounds.sound->StopCrowdSwell();
    EXPECT_FALSE(crowd->isPlaying());
}

// Preloading reads every "sound" row's clip once, so the first play reads nothing from disk.
TEST(SoundManagerTest, PreloadingLoadsEverySoundRowOnce) {
    SoundScene sounds({{30, 0.25}, {31, 0.25}});
    sounds.sound->InitAllResource();
    std::filesystem::remove_all(KorvEngine::Resources::DataDir() / "Sounds");
    EXPECT_GT(sounds.sound->PlayAudio2D(30, 0.0f), 0.0f);
    EXPECT_GT(sounds.sound->PlayAudio2D(31, 0.0f), 0.0f);
}

}  // namespace
