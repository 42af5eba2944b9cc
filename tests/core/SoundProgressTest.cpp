#include "core/SoundProgress.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;
using KorvProject::AllStatus;
using KorvProject::SoundProgress;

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
            sounds.SoundProgessEvent(step.event);
            for (int i = 0; i < step.frames; ++i) scene.Tick(0.1f);
        }
        EXPECT_NEAR(sounds.TimeSound, c.timeSound, 1e-4f);
        EXPECT_EQ(sounds.SoundTimeCount, c.counting);
    }
}

}  // namespace
