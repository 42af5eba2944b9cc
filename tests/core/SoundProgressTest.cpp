/*
 * Checks how SoundProgress turns game events into sounds and how it times a step. Events go in
 * through SoundProgessEvent while scene ticks move the timer, and results are read either from the
 * component's public fields or from the records left when a sound starts. PlayerIdle has to come
 * before a near miss, because the crowd's volume follows the time counted since then. Each table
 * case builds its own scene and component, so no timer or playing loop carries over to the next.
 */
#include "core/SoundProgress.h"

#include "SoundFixture.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;
using KorvProject::AllStatus;
using KorvProject::SoundProgress;
using KorvTest::SoundRecord;
using KorvTest::SoundRecords;
using KorvTest::SoundScene;

namespace {

// The step timer behind the near-miss sound: started by PlayerIdle, stopped by a won or lost
// step, counted in frame time; other events leave it alone.
TEST(SoundProgressTest, TheStepTimerRunsFromIdleUntilTheStepIsWonOrLost) {
    struct Step {
        AllStatus event;  // raised first (None: nothing raised)
        int frames;       // then this many frames of 0.1 s
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float timeSound;
        bool counting;
    };
    // The expected time is the sum of the frames that ran while the timer counted. A win after 20
    // frames leaves 2.0 s standing, and the 30 frames after it add nothing. A second idle drops
    // the 4.0 s already counted, so only its own 5 frames remain, 0.5 s. The four steps of ten
    // frames with other events add up to 4.0 s.
    const Case cases[] = {
        {"idle, then 6.5 s", {{AllStatus::PlayerIdle, 65}}, 6.5f, true},
        {"won after 2 s", {{AllStatus::PlayerIdle, 20}, {AllStatus::PlayerWin, 30}}, 2.0f, false},
        {"lost after 3 s", {{AllStatus::PlayerIdle, 30}, {AllStatus::PlayerLose, 10}}, 3.0f, false},
        {"a new idle restarts it", {{AllStatus::PlayerIdle, 40}, {AllStatus::PlayerIdle, 5}}, 0.5f, true},
        {"other events change nothing",
         {{AllStatus::PlayerIdle, 10}, {AllStatus::GameTimeOut, 10}, {AllStatus::SoccerRun, 10}, {AllStatus::None, 10}},
         4.0f, true},
        {"never started", {{AllStatus::PlayerWin, 10}, {AllStatus::PlayerKickDone, 10}}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto& sounds = scene.CreateObject("GameManager").AddComponent<SoundProgress>();
        for (const Step& step : c.steps) {
            // None is passed in like any other event, so its row also proves that the component
            // ignores it.
            sounds.SoundProgessEvent(step.event);
            for (int i = 0; i < step.frames; ++i) scene.Tick(0.1f);
        }
        // The tolerance absorbs the rounding that builds up when 0.1f, which has no exact binary
        // form, is added up to 65 times.
        EXPECT_NEAR(sounds.TimeSound, c.timeSound, 1e-4f);
        EXPECT_EQ(sounds.SoundTimeCount, c.counting);
    }
}

// The cue table row by row: each event's sounds with their delays, volumes and loops, in the
// order they start; the crowd swells with the time since the step's PlayerIdle.
TEST(SoundProgressTest, EachEventPlaysTheSoundsOfItsRow) {
    // One event and the wait before it; the wait comes first, so a near miss at 6.5 s is an idle
    // with 0 followed by an event with 6.5.
    struct Raise {
        AllStatus event;
        float secondsBefore;  // frame time run before the event is raised
    };
    // The sounds are those of the whole case, in starting order across all its raises.
    struct Case {
        const char* name;
        std::vector<Raise> raises;
        std::vector<SoundRecord> sounds;
    };
    // Builds the record of an ordinary cue: full volume, no loop, and a clip path made from the
    // id, so 13 gives "Sounds/S13".
    const auto play = [](int id, float delay = 0.0f) {
        return SoundRecord{id, "Sounds/S" + std::to_string(id), 1.0f, false, delay};
    };
    const auto crowd = [](float volume) { return SoundRecord{18, "Sounds/S18", volume, true, 0.0f}; };
    // Crowd volume is the step time divided by 13 and held at 1: 6.5 s gives 0.5, while 26 s would
    // give 2 and is expected as 1. In the last case the second near miss comes at 2 s but adds no
    // record, because a record marks a sound that starts and the loop is already playing.
    const Case cases[] = {
        {"PlayerIdle", {{AllStatus::PlayerIdle, 0}}, {play(3, 0.5f)}},
        {"PlayerBumpSoccer", {{AllStatus::PlayerBumpSoccer, 0}}, {play(13), play(7)}},
        {"PlayerBumpWarter", {{AllStatus::PlayerBumpWarter, 0}}, {play(13), play(7)}},
        {"PlayerBumpReferee", {{AllStatus::PlayerBumpReferee, 0}}, {play(13), play(8), play(7, 0.2f)}},
        {"PlayerKickDone", {{AllStatus::PlayerKickDone, 0}}, {play(6)}},
        {"PlayerWin", {{AllStatus::PlayerWin, 0}}, {play(10), play(15)}},
        {"PlayerLose", {{AllStatus::PlayerLose, 0}}, {play(12)}},
        {"RefereeAmerce", {{AllStatus::RefereeAmerce, 0}}, {play(9, 0.3f), play(12)}},
        {"TimeOut", {{AllStatus::TimeOut, 0}}, {play(14)}},
        {"lane changes", {{AllStatus::PlayerChangeLaneLeft, 0}, {AllStatus::PlayerChangeLaneRight, 0}}, {play(4), play(4)}},
        {"frame hits", {{AllStatus::BallFrameSide, 0}, {AllStatus::BallFrameBar, 0}}, {play(11), play(11)}},
        {"buttons that move on",
         {{AllStatus::ButtonPlay, 0}, {AllStatus::ButtonScore, 0}, {AllStatus::ButtonSettingScoreTable, 0},
          {AllStatus::ButtonExitRound, 0}, {AllStatus::ButtonResume, 0}},
         {play(16), play(16), play(16), play(16), play(16)}},
        {"buttons of panels",
         {{AllStatus::ButtonSetting, 0}, {AllStatus::ButtonSound, 0}, {AllStatus::ButtonSettingBack, 0},
          {AllStatus::ButtonPause, 0}, {AllStatus::ButtonPauseSetting, 0}},
         {play(17), play(17), play(17), play(17), play(17)}},
        {"BallBumpGoalKeeper", {{AllStatus::BallBumpGoalKeeper, 0}}, {play(13)}},
        {"events without a row",
         {{AllStatus::SoccerRun, 0}, {AllStatus::CreateItem, 0}, {AllStatus::GameTimeOut, 0},
          {AllStatus::PlayerSuperKickDone, 0}, {AllStatus::BallNetCenter, 0}, {AllStatus::EndMission, 0}},
         {}},
        {"a near miss 6.5 s into the step", {{AllStatus::PlayerIdle, 0}, {AllStatus::PlayerHaveGood, 6.5f}},
         {play(3, 0.5f), crowd(0.5f)}},
        {"a near miss 26 s into the step", {{AllStatus::PlayerIdle, 0}, {AllStatus::PlayerHavePerfect, 26.0f}},
         {play(3, 0.5f), crowd(1.0f)}},
        {"a second near miss swells the loop already playing",
         {{AllStatus::PlayerIdle, 0}, {AllStatus::PlayerHaveGood, 1.0f}, {AllStatus::PlayerHavePerfect, 1.0f}},
         {play(3, 0.5f), crowd(1.0f / 13.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each id used in the table needs a row and a clip here, since a sound that cannot play
        // leaves no record and the count below would come up short.
        SoundScene sounds({{3, 0.25}, {4, 0.25}, {6, 0.25}, {7, 0.25}, {8, 0.25}, {9, 0.25}, {10, 0.25}, {11, 0.25},
                           {12, 0.25}, {13, 0.25}, {14, 0.25}, {15, 0.25}, {16, 0.25}, {17, 0.25}, {18, 1.0}});
        auto& cues = sounds.scene.CreateObject("GameManager").AddComponent<SoundProgress>();
        for (const Raise& raise : c.raises) {
            // Turns seconds into whole frames; adding a half before the cast rounds to the nearest
            // frame instead of cutting down. With quarter-second frames, 6.5 s becomes 26 frames
            // and 0 s runs none.
            sounds.Tick(static_cast<int>(raise.secondsBefore / SoundScene::kDt + 0.5f));
            cues.SoundProgessEvent(raise.event);
        }
        const std::vector<SoundRecord> heard = SoundRecords(sounds.trace);
        // Stops the test on a differing count, which keeps the index below inside both lists.
        ASSERT_EQ(heard.size(), c.sounds.size());
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].id, c.sounds[i].id) << i;
            EXPECT_EQ(heard[i].clip, c.sounds[i].clip) << i;
            EXPECT_NEAR(heard[i].volume, c.sounds[i].volume, 1e-5f) << i;
            EXPECT_EQ(heard[i].loop, c.sounds[i].loop) << i;
            EXPECT_NEAR(heard[i].delay, c.sounds[i].delay, 1e-6f) << i;
        }
    }
}

// The crowd loop a second near miss swells takes the new, louder volume, and EndMission stops
// the one loop.
TEST(SoundProgressTest, NearMissesSwellOneCrowdLoopThatEndMissionStops) {
    SoundScene sounds({{3, 0.25}, {18, 1.0}});
    auto& cues = sounds.scene.CreateObject("GameManager").AddComponent<SoundProgress>();
    cues.SoundProgessEvent(AllStatus::PlayerIdle);
    // Four quarter-second frames, so the first near miss comes at 1 s and the second at 2 s, which
    // is where the 2/13 below comes from.
    sounds.Tick(4);
    cues.SoundProgessEvent(AllStatus::PlayerHaveGood);
    sounds.Tick(4);
    cues.SoundProgessEvent(AllStatus::PlayerHavePerfect);
    KorvEngine::AudioSource* crowd = sounds.sound->CrowdSource();
    // The pointer is dereferenced from here on, so a missing crowd source has to end the test.
    ASSERT_NE(crowd, nullptr);
    EXPECT_NEAR(crowd->volume(), 2.0f / 13.0f, 1e-5f);
    EXPECT_TRUE(crowd->isPlaying());
    cues.SoundProgessEvent(AllStatus::EndMission);
    // The same source is checked again after EndMission, so this shows that the loop itself
    // stopped.
    EXPECT_FALSE(crowd->isPlaying());
}

}  // namespace
