// The sound service in the whole game: the profile's switches, the music, the crowd loop over
// missions and screens, a sound table that failed to load, and how many sources a long run keeps.
#include "core/SoundManager.h"

#include "SoundFixture.h"
#include "core/GameManager.h"
#include "core/SoundIds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using KorvEngine::AudioSource;
using KorvProject::AllStatus;
using KorvProject::GameStatus;
using KorvProject::SoundManager;
using KorvTest::GameSceneFixture;
using KorvTest::SoundRecords;

namespace {

// The game's tables with every sound id of the game, each its own clip: the music 4 s, the
// crowd 1 s, the others a quarter second.
GameSceneFixture::Options WithGameSounds() {
    GameSceneFixture::Options options;
    options.tables["Config/ConfigEff"] = KorvTest::SoundTable(KorvTest::GameSoundIds());
    options.sounds.clear();
    for (int id : KorvTest::GameSoundIds()) {
        options.sounds["Sounds/S" + std::to_string(id)] = id == 2 ? 4.0 : id == 18 ? 1.0 : 0.25;
    }
    return options;
}

SoundManager& Sound() { return *SoundManager::instance(); }

// The loudest sample of the next tenth of a second the loopback output mixes.
float Peak(KorvEngine::AudioSystem& audio) {
    std::vector<float> block(2205);
    EXPECT_TRUE(audio.RenderSamples(block));
    float peak = 0.0f;
    for (float sample : block) peak = std::max(peak, std::fabs(sample));
    return peak;
}

class SoundManagerGameTest : public ::testing::Test {
protected:
    GameSceneFixture game{WithGameSounds()};
};

// With sound off, effects answer 0 and start nothing while the music keeps playing.
TEST_F(SoundManagerGameTest, SoundOffSilencesTheEffectsButNotTheMusic) {
    game.Tick();
    game.gm().userData.isEnableSound = false;
    game.ClearTrace();
    EXPECT_EQ(Sound().PlayAudio2D(6, 0.0f), 0.0f);
    EXPECT_EQ(Sound().PlayAudio2D(18, 0.0f, 1.0f, true), 0.0f);
    game.gm().SetAllStatus(AllStatus::ButtonPlay);
    game.Tick();
    EXPECT_TRUE(SoundRecords(game.trace()).empty());
    ASSERT_NE(Sound().bgAuSourceSound(), nullptr);
    EXPECT_TRUE(Sound().bgAuSourceSound()->isPlaying());
    EXPECT_EQ(Sound().bgAuSourceSound()->volume(), 1.0f);
}

// The music starts looping at full volume; switched off it fades out over 2 s and keeps playing
// silently; switched on again it starts over at half volume.
TEST_F(SoundManagerGameTest, MusicSwitchedOffAndOnStartsOverAtHalfVolume) {
    game.Tick();
    AudioSource* music = Sound().bgAuSourceSound();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->volume(), 1.0f);
    game.gm().SetIsEnableMusic(false);
    game.TickSeconds(1.0f);
    EXPECT_NEAR(music->volume(), 0.5f, 0.01f);
    game.TickSeconds(2.0f);
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_TRUE(music->isPlaying());

    game.ClearTrace();
    game.gm().SetIsEnableMusic(true);
    EXPECT_EQ(music->volume(), 0.5f);
    EXPECT_EQ(music->time(), 0.0f);
    EXPECT_EQ(SoundRecords(game.trace()),
              (std::vector<KorvTest::SoundRecord>{{2, "Sounds/S2", 0.5f, true, 0.0f}}));
}

// Music switched on again while its fade-out still runs stays on: the fade is stopped first.
TEST_F(SoundManagerGameTest, MusicSwitchedOnDuringItsFadeStaysAtHalfVolume) {
    game.Tick();
    game.gm().SetIsEnableMusic(false);
    game.TickSeconds(1.0f);
    game.gm().SetIsEnableMusic(true);
    game.TickSeconds(3.0f);
    AudioSource* music = Sound().bgAuSourceSound();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume(), 0.5f);
}

// Sound 20 plays at 1.1, 1.2, 1.3 within a mission, and at 1.1 again after the next mission loads.
TEST_F(SoundManagerGameTest, SoundTwentyStartsItsRiseAgainAtEachMission) {
    game.Tick();
    game.StartMatch();
    std::vector<float> pitches;
    const auto playTwenty = [&] {
        Sound().PlayAudio2D(KorvProject::SoundIds::kComboChime, 0.0f);
        for (AudioSource* source : game.scene().Find("Sounds/S20")->GetComponents<AudioSource>()) {
            if (source->isPlaying()) pitches.push_back(source->pitch());
        }
        game.Tick(2);
    };
    for (int play = 0; play < 3; ++play) playTwenty();
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Startup));
    playTwenty();
    ASSERT_EQ(pitches.size(), 4u);
    EXPECT_NEAR(pitches[0], 1.1f, 1e-5f);
    EXPECT_NEAR(pitches[1], 1.2f, 1e-5f);
    EXPECT_NEAR(pitches[2], 1.3f, 1e-5f);
    EXPECT_NEAR(pitches[3], 1.1f, 1e-5f);
}

// Five near misses swell one crowd loop, heard on the output; EndMission silences it, so the
// next mission starts without a crowd.
TEST_F(SoundManagerGameTest, FiveNearMissesThenEndMissionLeaveNoCrowdToHear) {
    KorvEngine::AudioSystem& audio = game.scene().GetService<KorvEngine::AudioSystem>();
    ASSERT_TRUE(audio.OpenLoopbackDevice(22050));
    game.Tick();
    game.gm().SetIsEnableMusic(false);  // the music fades out of the way
    game.StartMatch();
    game.TickSeconds(3.0f);
    for (int miss = 0; miss < 5; ++miss) {
        game.gm().SetAllStatus(miss % 2 == 0 ? AllStatus::PlayerHaveGood : AllStatus::PlayerHavePerfect);
        game.Tick();
    }
    EXPECT_GT(Peak(audio), 0.01f);
    EXPECT_EQ(Sound().PoolSize("Sounds/S18"), 0);
    game.gm().SetAllStatus(AllStatus::EndMission);
    game.Tick();
    EXPECT_LT(Peak(audio), 1e-4f);
    ASSERT_NE(Sound().CrowdSource(), nullptr);
    EXPECT_FALSE(Sound().CrowdSource()->isPlaying());
}

// Turning sound off while the crowd plays stops it at once (no silencing play is refused).
TEST_F(SoundManagerGameTest, SwitchingSoundOffStopsTheRunningLoops) {
    game.Tick();
    game.StartMatch();
    game.gm().SetAllStatus(AllStatus::PlayerHaveGood);
    Sound().PlayLoopSound(0, "Sounds/S17");
    ASSERT_TRUE(Sound().CrowdSource()->isPlaying());
    game.gm().userData.isEnableSound = false;
    game.Tick();
    EXPECT_FALSE(Sound().CrowdSource()->isPlaying());
    EXPECT_FALSE(Sound().LoopSource(0)->isPlaying());
    game.gm().SetAllStatus(AllStatus::PlayerHavePerfect);  // still off: no new crowd
    EXPECT_FALSE(Sound().CrowdSource()->isPlaying());
}

// The crowd stops when the match reaches its result and when the game goes to the menu.
TEST_F(SoundManagerGameTest, TheCrowdStopsAtTheResultAndInTheMenu) {
    game.Tick();
    game.StartMatch();
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
    game.gm().SetAllStatus(AllStatus::PlayerHaveGood);
    ASSERT_TRUE(Sound().CrowdSource()->isPlaying());
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Result));
    EXPECT_FALSE(Sound().CrowdSource()->isPlaying());

    game.StartMatch();
    game.gm().SetAllStatus(AllStatus::PlayerHaveGood);
    ASSERT_TRUE(Sound().CrowdSource()->isPlaying());
    game.gm().SetStatus(GameStatus::Menu);
    EXPECT_FALSE(Sound().CrowdSource()->isPlaying());
}

// A sound table that failed to load answers every look-up with nothing: one error line per id,
// no sound, and the game goes on.
TEST(SoundManagerLookUpTest, ASoundTableThatFailedToLoadLeavesTheGameSilentWithOneErrorPerId) {
    GameSceneFixture::Options options = WithGameSounds();
    options.missingTables = {"Config/ConfigEff"};
    KorvEngine::LogCapture logs;
    GameSceneFixture game(options);
    game.Tick();
    game.StartMatch();
    game.ClearTrace();
    for (int kick = 0; kick < 3; ++kick) {
        EXPECT_NO_THROW(game.gm().SetAllStatus(AllStatus::PlayerKickDone));
        EXPECT_NO_THROW(game.gm().SetAllStatus(AllStatus::PlayerHaveGood));
    }
    EXPECT_NO_THROW(game.gm().SetIsEnableMusic(true));
    game.Tick();
    EXPECT_TRUE(SoundRecords(game.trace()).empty());
    EXPECT_EQ(logs.CountContaining(KorvEngine::LogLevel::Error, "Sound 6 cannot be looked up"), 1);
    EXPECT_EQ(logs.CountContaining(KorvEngine::LogLevel::Error, "Sound 18 cannot be looked up"), 1);
    EXPECT_EQ(logs.CountContaining(KorvEngine::LogLevel::Error, "Sound 2 cannot be looked up"), 1);
    EXPECT_EQ(game.status(), GameStatus::Run);
}

// Fifty short matches, each step with its lane changes, near misses, kick and outcome, keep as
// many audio sources as the first match made, and no more than the pools can need: the music,
// the crowd loop, and per clip as many sources as its plays overlap (two lane changes of one
// frame, the bump of a referee hit and of the goalkeeper's save in one frame, one for the rest).
TEST(SoundManagerSourcesTest, FiftyMatchesKeepTheSourcesTheFirstOneMade) {
    GameSceneFixture::Options options = WithGameSounds();
    options.sceneValues = R"({"GameManager": {"timePlay": 6, "timeStartup": 1, "timeFinish": 1, "timeTimeOut": 1}})";
    GameSceneFixture game(options);
    const KorvEngine::AudioSystem& audio = game.scene().GetService<KorvEngine::AudioSystem>();
    game.Tick();
    const int clipsPlayedOnce = 10;  // 3, 6, 7, 8, 9, 10, 12, 14, 15, 16
    const int clipsPlayedTwice = 2;  // 4 (left and right), 13 (referee hit and save)
    const int bound = 2 + clipsPlayedOnce + 2 * clipsPlayedTwice;
    int afterFirst = 0;
    for (int match = 0; match < 50; ++match) {
        game.gm().SetAllStatus(AllStatus::ButtonPlay);
        game.StartMatch();
        int runFrames = 0;
        while (game.status() != GameStatus::Finish && game.status() != GameStatus::Result) {
            if (game.status() == GameStatus::Run && runFrames++ % 6 == 0) {
                game.gm().SetAllStatus(AllStatus::PlayerChangeLaneLeft);
                game.gm().SetAllStatus(AllStatus::PlayerChangeLaneRight);
                game.gm().SetAllStatus(AllStatus::PlayerHaveGood);
                game.gm().SetAllStatus(AllStatus::PlayerKickDone);
                game.gm().SetAllStatus(AllStatus::PlayerBumpReferee);
                game.gm().SetAllStatus(AllStatus::BallBumpGoalKeeper);
                game.gm().SetAllStatus(AllStatus::RefereeAmerce);
                game.gm().SetAllStatus(AllStatus::PlayerWin);
            }
            if (game.status() == GameStatus::Run && runFrames % 6 == 5) game.gm().PlayerLose();
            game.Tick();
        }
        if (game.status() == GameStatus::Finish) game.gm().PlayerLose();
        ASSERT_TRUE(game.TickUntil(GameStatus::Result));
        if (match == 0) afterFirst = audio.sourceCount();
    }
    EXPECT_EQ(audio.sourceCount(), afterFirst);
    EXPECT_LE(audio.sourceCount(), bound);
    ::testing::Test::RecordProperty("audio_sources_after_50_matches", audio.sourceCount());
    std::printf("audio sources after 50 matches: %d (after the first: %d, bound %d)\n", audio.sourceCount(), afterFirst,
                bound);
}

}  // namespace
