/*
 * Runs coroutines on a scene's task scheduler and checks when they resume, how they end and what
 * they leave behind. A started task runs at once up to its first wait; from then on it advances
 * only in the task phase of a Tick, which comes after the components' updates. The coroutines
 * report through pointers to probes, journals and variables owned by the test body, which must
 * therefore outlive the tasks' use of them. The tests cover waits, cancellation, results and
 * exceptions, and finally long chains, lifetime and teardown.
 */
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace KorvEngine;

namespace {

// Sums of halves are exact in binary, so a wait of 1.5 s ends on the third frame with no rounding
// to allow for.
constexpr float kHalfSecond = 0.5f;

// What a task under test did: how often it went past a wait, and whether its locals were destroyed.
struct Probe {
    int resumed = 0;
    int destroyed = 0;
};

// A local of a task: counts its destruction in the probe (if any).
struct Sentinel {
    Probe* probe;
    ~Sentinel() {
        if (probe) ++probe->destroyed;
    }
};

// Runs a callback in its Update, before the frame's task phase.
class FrameHook : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update(float) override {
        if (onUpdate) onUpdate();
    }
};

// A scene with its task scheduler: the fixture, and one fresh scene per case of a table.
struct SceneWithTasks {
    // Must come before `tasks`, whose initialiser asks the scene for its scheduler.
    Scene scene;
    TaskScheduler& tasks = scene.GetService<TaskScheduler>();

    void Tick(int frames, float dt = kHalfSecond) {
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
};

struct TaskTest : ::testing::Test, SceneWithTasks {};

// ---- the coroutines under test (free functions taking their arguments by value) ----

Task<> MarkAfterSeconds(double seconds, int* resumedOnFrame, const Scene* scene) {
    // Even a zero wait suspends here, so a frame of 0 in the caller's variable means "not resumed
    // yet".
    co_await Seconds(seconds);
    *resumedOnFrame = static_cast<int>(scene->time().frameCount());
}

// Notes the frame before the first wait and after each one: 2 waits give 3 entries.
Task<> RecordFrames(const Scene* scene, std::vector<uint64_t>* frames, int waits) {
    frames->push_back(scene->time().frameCount());
    for (int i = 0; i < waits; ++i) {
        co_await NextFrame();
        frames->push_back(scene->time().frameCount());
    }
}

Task<> WaitForFlag(const bool* flag, int* checks, const Scene* scene, int* resumedOnFrame) {
    // The predicate counts its own calls, which lets a test see how often the scheduler asks. It
    // captures pointers, so the flag and the counter must outlive the wait.
    co_await WaitUntil([flag, checks] {
        ++*checks;
        return *flag;
    });
    *resumedOnFrame = static_cast<int>(scene->time().frameCount());
}

// What a request leaves for the task that waits for it.
struct Answer {
    bool arrived = false;
    int value = 0;
};

// Waits with a predicate that shares the answer and holds the waiting component weakly, as a
// task waiting for a network answer does.
Task<> WaitForAnswer(std::shared_ptr<Answer> answer, Ref<FrameHook> self, int* resumedOnFrame, int* seen) {
    // The wait also ends when the component is gone; otherwise the task would go on waiting for an
    // answer nobody needs. The check that follows is what keeps the empty reference from being
    // used.
    co_await WaitUntil([answer, self] { return !self || answer->arrived; });
    if (!self) co_return;
    *resumedOnFrame = static_cast<int>(self->scene().time().frameCount());
    *seen = answer->value;
}

// The ways a task can wait; each one below ends on the third frame of half a second.
enum class Wait { NextFrames, Seconds, Condition, AwaitedTask, Handle };

struct WaitCase {
    const char* name;
    Wait wait;
};

const WaitCase kWaits[] = {
    {"three NextFrame waits", Wait::NextFrames},
    {"Seconds(1.5)", Wait::Seconds},
    {"WaitUntil the third frame", Wait::Condition},
    {"an awaited task waiting Seconds(1.5)", Wait::AwaitedTask},
    {"the handle of a task waiting Seconds(1.5)", Wait::Handle},
};

// Each way of waiting passes through the same sentinel and the same final count, so one set of
// expectations fits them all. `destroyed` rises whether the task finishes or is cancelled, but
// `resumed` only when it gets past its wait. `other` matters to the handle case alone.
Task<> WaitForThirdFrame(Wait wait, const Scene* scene, TaskHandle<> other, Probe* probe) {
    Sentinel sentinel{probe};
    switch (wait) {
        case Wait::NextFrames:
            for (int i = 0; i < 3; ++i) co_await NextFrame();
            break;
        case Wait::Seconds:
            co_await Seconds(1.5);
            break;
        case Wait::Condition:
            co_await WaitUntil([scene] { return scene->time().frameCount() >= 3; });
            break;
        case Wait::AwaitedTask:
            // The inner task gets no probe; with the same one, a single run would be counted
            // twice.
            co_await WaitForThirdFrame(Wait::Seconds, scene, {}, nullptr);
            break;
        case Wait::Handle:
            co_await other;
            break;
    }
    if (probe) ++probe->resumed;
}

// A local that notes its destruction in a journal.
struct Farewell {
    std::vector<std::string>* journal;
    std::string name;
    ~Farewell() { journal->push_back(name); }
};

Task<> InnerHint(std::vector<std::string>* journal) {
    Farewell farewell{journal, "inner"};
    co_await Seconds(10.0);
}

Task<> OuterTutorial(std::vector<std::string>* journal) {
    Farewell farewell{journal, "outer"};
    // The inner task lives inside this one's wait, so it has to be torn down while `farewell`
    // still exists.
    co_await InnerHint(journal);
}

// A fresh scene for one case of the wait table, with a task ending on the third frame to await.
struct CaseScene : SceneWithTasks {
    // The base class is built first, so the scene and its scheduler are ready here. Started before
    // the task under test and in frame 0, it ends on the third frame.
    const TaskHandle<> other = tasks.Start(WaitForThirdFrame(Wait::Seconds, &scene, {}, nullptr));
};

// Takes the victim by pointer because the victim is started after this task; the handle is read
// only when the wait has ended.
Task<> CancelOnThirdFrame(Wait wait, const Scene* scene, TaskHandle<> other, TaskScheduler* tasks,
                          const TaskHandle<>* victim) {
    co_await WaitForThirdFrame(wait, scene, other, nullptr);
    tasks->Cancel(*victim);
}

Task<> CancelItselfAfterAFrame(TaskScheduler* tasks, const TaskHandle<>* self, Probe* probe) {
    Sentinel sentinel{probe};
    // This wait is needed before `self` is read: the handle is assigned only when Start returns,
    // and Start runs the task up to here.
    co_await NextFrame();
    ++probe->resumed;
    // Cancelling the running task does not cut it off on the spot. The body goes on to its next
    // wait and ends there, so the count after it is never reached.
    tasks->Cancel(*self);
    co_await NextFrame();
    ++probe->resumed;
}

Task<int> FailWithAKick(bool afterAWait) {
    if (afterAWait) co_await NextFrame();
    throw std::runtime_error("kick failed");
    co_return 0;
}

Task<> CatchTheKick(bool afterAWait, std::string* caught) {
    try {
        co_await FailWithAKick(afterAWait);
    } catch (const std::runtime_error& error) {
        *caught = error.what();
    }
}

Task<> WaitOnBrokenSensor() {
    // The exception comes from the predicate while the scheduler asks it, not from the task's own
    // code, and must still count as the failure of this task.
    co_await WaitUntil(std::function<bool()>([]() -> bool { throw std::runtime_error("sensor broke"); }));
}

Task<> CatchThroughHandle(TaskHandle<int> kick, std::string* caught) {
    try {
        co_await kick;
    } catch (const std::runtime_error& error) {
        *caught = error.what();
    }
}

Task<bool> AnswerAfterTwoFrames(bool answer) {
    co_await NextFrame();
    co_await NextFrame();
    co_return answer;
}

// Awaits the task itself, which runs as part of this one. The variant below awaits the handle of a
// task that was started separately and runs on its own.
Task<> AskDirectly(bool answer, std::optional<bool>* got) { *got = co_await AnswerAfterTwoFrames(answer); }

Task<> AskThroughHandle(TaskHandle<bool> answer, std::optional<bool>* got) { *got = co_await answer; }

Task<bool> ShowHint() {
    co_await Seconds(100.0);
    co_return true;
}

// The tutorial's flow around a hint that may be cancelled under it.
Task<> TutorialStep(TaskHandle<bool> hint, std::vector<std::string>* journal) {
    try {
        const bool shown = co_await hint;
        journal->push_back(shown ? "hint shown" : "hint not shown");
    } catch (const TaskCancelled&) {
        journal->push_back("hint cancelled");
    }
    // Waiting again after the catch shows that a cancelled hint leaves the tutorial fully usable.
    co_await NextFrame();
    journal->push_back("next step");
}

Task<> AwaitWithoutCatching(TaskHandle<bool> hint) { co_await hint; }

// Adds 1 on the way back from each level, so Nested(3) gives 3. No level waits, so the whole chain
// is finished when Start returns.
Task<int> Nested(int levels) {
    if (levels == 0) co_return 0;
    co_return 1 + co_await Nested(levels - 1);
}

// Only the innermost level waits, so the whole chain hangs on one frame and then unwinds level by
// level within a single task phase.
Task<int> NestedAroundAFrame(int levels) {
    if (levels == 0) {
        co_await NextFrame();
        co_return 0;
    }
    co_return 1 + co_await NestedAroundAFrame(levels - 1);
}

Task<int> One() { co_return 1; }

// Awaits many finished tasks one after the other, not inside each other, which tests repeated
// resumption within one loop.
Task<int> SumOfOnes(int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += co_await One();
    co_return sum;
}

Task<> MarkRan(bool* ran) {
    *ran = true;
    co_return;
}

// A component whose purchase completes a second after it starts, possibly after it is gone.
class Shop : public Component {
public:
    int purchases = 0;
    // Called without a check, so it must be set before the first Tick; an empty std::function
    // would throw.
    std::function<void(Shop&)> onStart;

protected:
    void Start() override { onStart(*this); }
};

// The reference is taken by value and stays with the coroutine, so it can be asked after the wait
// whether the shop still exists.
Task<> CompletePurchaseChecked(Ref<Shop> shop, bool* sawShopGone) {
    co_await Seconds(1.0);
    if (!shop) {
        *sawShopGone = true;
        co_return;
    }
    ++shop->purchases;
}

Task<> CompletePurchaseUnchecked(Ref<Shop> shop) {
    co_await Seconds(1.0);
    ++shop->purchases;  // throws std::logic_error once the shop is gone
}

}  // namespace

// ---- waits ----

TEST(TaskCasesTest, SecondsCountFrameTime) {
    struct Case {
        const char* name;
        double wait;
        float dt;
        int resumedOnFrame;
        int warnings;
    };
    const Case cases[] = {
        {"2 s in half-second frames", 2.0, 0.5f, 4, 0},
        {"1 s at 60 frames a second", 1.0, 1.0f / 60.0f, 60, 0},
        {"0 s waits for the next frame", 0.0, 0.5f, 1, 0},
        {"a negative wait waits for the next frame", -3.0, 0.5f, 1, 0},
        {"NaN is reported and waits for the next frame", std::nan(""), 0.5f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SceneWithTasks s;
        int resumedOnFrame = 0;
        s.tasks.Start(MarkAfterSeconds(c.wait, &resumedOnFrame, &s.scene));
        // Every earlier frame is checked for an early resumption; the last Tick then has to bring
        // it. For "2 s in half-second frames" that means frames 1 to 3 show nothing and frame 4
        // resumes. Where frame 1 is expected, this loop does not run.
        for (int frame = 1; frame < c.resumedOnFrame; ++frame) {
            s.Tick(1, c.dt);
            ASSERT_EQ(resumedOnFrame, 0) << "resumed early, on frame " << frame;
        }
        s.Tick(1, c.dt);
        EXPECT_EQ(resumedOnFrame, c.resumedOnFrame);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

TEST_F(TaskTest, SecondsIgnoreTheWallClock) {
    int resumedOnFrame = 0;
    // A sixteenth of a second is four frames of 1/64 s, and both are exact in binary. After three
    // frames 0.046875 s have passed, short of 0.0625 s, although the sleep alone was longer.
    tasks.Start(MarkAfterSeconds(1.0 / 16.0, &resumedOnFrame, &scene));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // more than the wait, on the wall clock
    Tick(3, 1.0f / 64.0f);
    EXPECT_EQ(resumedOnFrame, 0);
    Tick(1, 1.0f / 64.0f);
    EXPECT_EQ(resumedOnFrame, 4);
}

TEST_F(TaskTest, StartRunsATaskAtOnceUpToItsFirstWait) {
    std::vector<uint64_t> frames;
    tasks.Start(RecordFrames(&scene, &frames, 2));
    EXPECT_EQ(frames, (std::vector<uint64_t>{0}));
    EXPECT_EQ(tasks.runningCount(), 1u);

    // Making a task does not run it: one dropped without being started never executes its body.
    // One with no wait in it is finished by the time Start returns.
    bool ran = false;
    { Task<> neverStarted = MarkRan(&ran); }
    EXPECT_FALSE(ran);
    const TaskHandle<> quick = tasks.Start(MarkRan(&ran));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(quick.succeeded());
}

TEST_F(TaskTest, NextFrameResumesExactlyOneFrameLater) {
    std::vector<uint64_t> frames;
    scene.CreateObject("Starter").AddComponent<FrameHook>().onUpdate = [&] {
        // The hook runs in every frame, but only the second starts a task. The frame count already
        // has its new value when Update runs.
        if (scene.time().frameCount() == 2) tasks.Start(RecordFrames(&scene, &frames, 3));
    };
    Tick(6);
    // Started in frame 2's Update: its waits end in frames 3, 4 and 5, one each, even the
    // ones begun inside a task phase.
    EXPECT_EQ(frames, (std::vector<uint64_t>{2, 3, 4, 5}));
    EXPECT_EQ(tasks.runningCount(), 0u);
}

TEST_F(TaskTest, WaitUntilAsksOncePerFrameAndResumesInTheFrameItHolds) {
    bool flag = false;
    int checks = 0;
    int resumedOnFrame = 0;
    scene.CreateObject("Setter").AddComponent<FrameHook>().onUpdate = [&] {
        if (scene.time().frameCount() == 3) flag = true;
    };
    tasks.Start(WaitForFlag(&flag, &checks, &scene, &resumedOnFrame));
    // Start does not ask the predicate; the first question comes in the first task phase.
    EXPECT_EQ(checks, 0);
    Tick(2);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(resumedOnFrame, 0);
    Tick(3);
    EXPECT_EQ(resumedOnFrame, 3);  // set in frame 3's Update, seen in its task phase
    // Five frames have passed but only three questions were asked, so the predicate is dropped
    // once it has been true.
    EXPECT_EQ(checks, 3);
}

// A predicate that owns shared state keeps it for the whole wait: the task resumes only in the
// frame the answer has arrived.
TEST_F(TaskTest, WaitUntilWithOwningCapturesWaitsForItsCondition) {
    auto answer = std::make_shared<Answer>();
    int resumedOnFrame = 0;
    int seen = 0;
    FrameHook& hook = scene.CreateObject("Requester").AddComponent<FrameHook>();
    // Holds the answer weakly so that the hook does not keep it alive. Had the task not kept its
    // share, the lock would fail in frame 4, 42 would never be stored and the task would not see
    // it.
    hook.onUpdate = [&, weak = std::weak_ptr<Answer>(answer)] {
        if (scene.time().frameCount() != 4) return;
        if (auto shared = weak.lock()) *shared = {true, 42};
    };
    tasks.Start(WaitForAnswer(answer, Ref<FrameHook>(&hook), &resumedOnFrame, &seen));
    answer.reset();  // the wait alone keeps the answer now
    Tick(3);
    EXPECT_EQ(resumedOnFrame, 0);
    Tick(2);
    EXPECT_EQ(resumedOnFrame, 4);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(tasks.runningCount(), 0u);
}

TEST_F(TaskTest, WaitUntilAlreadyTrueStillWaitsForTheNextFrame) {
    const bool flag = true;
    int checks = 0;
    int resumedOnFrame = 0;
    tasks.Start(WaitForFlag(&flag, &checks, &scene, &resumedOnFrame));
    // The condition holds from the start, but the task still gives up the rest of the current
    // frame.
    EXPECT_EQ(resumedOnFrame, 0);
    Tick(1);
    EXPECT_EQ(resumedOnFrame, 1);
    EXPECT_EQ(checks, 1);
}

// ---- cancellation ----

TEST(TaskCasesTest, EachWaitEndsOnTheThirdFrameWhenNotCancelled) {
    for (const WaitCase& c : kWaits) {
        SCOPED_TRACE(c.name);
        CaseScene s;
        Probe probe;
        // The sentinel's count rises here through normal completion; the next test reaches the
        // same count through cancellation.
        s.tasks.Start(WaitForThirdFrame(c.wait, &s.scene, s.other, &probe));
        s.Tick(2);
        EXPECT_EQ(probe.resumed, 0);
        s.Tick(1);
        if (c.wait == Wait::Handle) s.Tick(1);  // wakes in the task phase after the other ended
        EXPECT_EQ(probe.resumed, 1);
        EXPECT_EQ(probe.destroyed, 1);
    }
}

TEST(TaskCasesTest, ACancelledTaskNeverResumesAndItsLocalsAreDestroyed) {
    for (const WaitCase& c : kWaits) {
        SCOPED_TRACE(c.name);
        CaseScene s;
        Probe probe;
        const TaskHandle<> victim = s.tasks.Start(WaitForThirdFrame(c.wait, &s.scene, s.other, &probe));
        s.Tick(1);
        s.tasks.Cancel(victim);
        // The locals are destroyed inside Cancel, not at the next Tick.
        EXPECT_EQ(probe.destroyed, 1);
        EXPECT_TRUE(victim.cancelled());
        EXPECT_TRUE(victim.done());
        s.tasks.Cancel(victim);  // again: nothing happens
        // Runs well past the third frame, when the wait would have ended, to show that nothing
        // wakes the task late.
        s.Tick(6);
        EXPECT_EQ(probe.resumed, 0);
        EXPECT_EQ(probe.destroyed, 1);
        // Cancelling a task that waits on a handle does not touch the task behind that handle,
        // which still runs to its end.
        EXPECT_TRUE(s.other.succeeded());
        EXPECT_EQ(s.tasks.runningCount(), 0u);
    }
}

TEST_F(TaskTest, CancellingDestroysTheInnermostTasksLocalsFirst) {
    std::vector<std::string> journal;
    const TaskHandle<> tutorial = tasks.Start(OuterTutorial(&journal));
    Tick(1);
    tasks.Cancel(tutorial);
    // The journal holds both names without another Tick, and the inner task's local goes before
    // the outer's, as with nested calls.
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "outer"}));
}

TEST(TaskCasesTest, ATaskCancelledByOneResumedBeforeItInTheSameFrameNeverResumes) {
    for (const WaitCase& c : kWaits) {
        SCOPED_TRACE(c.name);
        CaseScene s;
        TaskHandle<> victim;
        // The same kind of wait, started first: it ends first in the same task phase.
        const TaskHandle<> canceller =
            s.tasks.Start(CancelOnThirdFrame(c.wait, &s.scene, s.other, &s.tasks, &victim));
        Probe probe;
        // The canceller already holds a pointer to this variable and sees the handle assigned
        // here. When it acts, the victim's own wait is due in the same task phase, so the
        // scheduler must skip a task it was about to resume.
        victim = s.tasks.Start(WaitForThirdFrame(c.wait, &s.scene, s.other, &probe));
        s.Tick(6);
        EXPECT_TRUE(canceller.succeeded());
        EXPECT_TRUE(victim.cancelled());
        EXPECT_EQ(probe.resumed, 0);
        EXPECT_EQ(probe.destroyed, 1);
    }
}

TEST_F(TaskTest, ATaskThatCancelsItselfStopsAtItsNextWait) {
    Probe probe;
    TaskHandle<> self;
    self = tasks.Start(CancelItselfAfterAFrame(&tasks, &self, &probe));
    Tick(4);
    // The first wait ends in frame 1 and counts once; a count of 2 would mean that the body
    // continued past the wait after its own cancellation.
    EXPECT_EQ(probe.resumed, 1);
    EXPECT_EQ(probe.destroyed, 1);
    EXPECT_TRUE(self.cancelled());
}

TEST_F(TaskTest, AnAwaiterOfACancelledTaskCatchesTaskCancelledAndGoesOn) {
    std::vector<std::string> journal;
    const TaskHandle<bool> hint = tasks.Start(ShowHint(), "Hint");
    const TaskHandle<> tutorial = tasks.Start(TutorialStep(hint, &journal));
    Tick(2);
    tasks.Cancel(hint);  // the player skipped the hint
    // The awaiter wakes in this frame's task phase, not inside Cancel. Had it woken there, its own
    // one-frame wait would be over by now and "next step" would already be in the journal.
    Tick(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"hint cancelled"}));
    Tick(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"hint cancelled", "next step"}));
    EXPECT_TRUE(tutorial.succeeded());
}

TEST_F(TaskTest, AnAwaiterThatLetsTaskCancelledEscapeIsCancelledWithoutAnError) {
    LogCapture log;
    const TaskHandle<bool> hint = tasks.Start(ShowHint(), "Hint");
    const TaskHandle<> awaiter = tasks.Start(AwaitWithoutCatching(hint), "Awaiter");
    Tick(1);
    tasks.Cancel(hint);
    Tick(1);
    // The exception that escapes marks the awaiter as cancelled rather than failed, which is why
    // nothing is logged.
    EXPECT_TRUE(awaiter.cancelled());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- exceptions and results ----

TEST_F(TaskTest, AnAwaitedTasksExceptionReachesItsAwaiter) {
    for (const bool afterAWait : {false, true}) {
        SCOPED_TRACE(afterAWait ? "thrown after a wait" : "thrown at once");
        LogCapture log;
        std::string caught;
        // Thrown at once, the exception is caught before Start returns; thrown after a wait, it is
        // caught in the Tick below. Either way the awaiter deals with it, so it succeeds and no
        // error is logged.
        const TaskHandle<> awaiter = tasks.Start(CatchTheKick(afterAWait, &caught));
        Tick(1);
        EXPECT_EQ(caught, "kick failed");
        EXPECT_TRUE(awaiter.succeeded());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(TaskTest, AnUnawaitedFailingTaskLogsOneErrorLineNamingIt) {
    for (const char* name : {"HintWait", ""}) {
        SCOPED_TRACE(name);
        LogCapture log;
        const TaskHandle<> sensor = tasks.Start(WaitOnBrokenSensor(), name);
        const TaskHandle<int> kick = tasks.Start(FailWithAKick(true), name);
        // Both tasks are still at their first wait. Keeping a handle is not the same as awaiting
        // it, so both failures are logged in the next frame.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        Tick(1);
        EXPECT_TRUE(sensor.failed());
        EXPECT_TRUE(kick.failed());
        ASSERT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "sensor broke"), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "kick failed"), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "'HintWait'"), *name ? 2 : 0);
        // A second frame adds no lines: a failure is reported once, not for as long as its handle
        // exists.
        Tick(1);
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
    }
}

TEST_F(TaskTest, ABoolResultReachesItsAwaiters) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        // Optional, so that "no result yet" can be told from a result of false.
        std::optional<bool> direct;
        std::optional<bool> throughHandle;
        tasks.Start(AskDirectly(answer, &direct));
        const TaskHandle<bool> asked = tasks.Start(AnswerAfterTwoFrames(answer));
        tasks.Start(AskThroughHandle(asked, &throughHandle));
        EXPECT_THROW(asked.result(), std::logic_error);  // not there yet
        // The answer is there in frame 2, and the task awaiting it through the handle wakes in the
        // task phase after that, frame 3.
        Tick(3);
        EXPECT_EQ(direct, answer);
        EXPECT_EQ(throughHandle, answer);
        EXPECT_EQ(asked.result(), answer);
    }
}

TEST_F(TaskTest, AFailureAwaitedThroughItsHandleReachesTheAwaiterAndIsNotLogged) {
    LogCapture log;
    std::string caught;
    const TaskHandle<int> kick = tasks.Start(FailWithAKick(true), "Kick");
    const TaskHandle<> catcher = tasks.Start(CatchThroughHandle(kick, &caught));
    // The kick fails in the first frame and the catcher wakes with the exception in the second.
    // Because the catcher was already waiting on the handle, the failure counts as handled.
    Tick(2);
    EXPECT_TRUE(kick.failed());
    EXPECT_EQ(caught, "kick failed");
    EXPECT_TRUE(catcher.succeeded());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TaskTest, StartingAnEmptyTaskIsReportedAndGivesAnEmptyHandle) {
    LogCapture log;
    bool ran = false;
    Task<> task = MarkRan(&ran);
    // The move leaves `task` empty. The body now belongs to `moved`, which is never started, so
    // `ran` stays false.
    Task<> moved = std::move(task);
    const TaskHandle<> handle = tasks.Start(std::move(task), "Leftover");
    // An empty handle stands for no task at all, so it does not report itself as done either.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle.done());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "empty task for Leftover"), 1);
    EXPECT_FALSE(ran);
}

// ---- chains, lifetime and teardown ----

TEST_F(TaskTest, LongChainsOfTasksEndingAtOnceDoNotGrowTheStack) {
    // If each level kept a native stack frame until the next one ended, a depth of 100000 could
    // exhaust the stack. The three runs cover nested calls, a loop of finished tasks, and a chain
    // that unwinds after a wait.
    const TaskHandle<int> nested = tasks.Start(Nested(100000));
    ASSERT_TRUE(nested.succeeded());
    EXPECT_EQ(nested.result(), 100000);

    const TaskHandle<int> sum = tasks.Start(SumOfOnes(100000));
    ASSERT_TRUE(sum.succeeded());
    EXPECT_EQ(sum.result(), 100000);

    const TaskHandle<int> unwinding = tasks.Start(NestedAroundAFrame(100000));
    EXPECT_FALSE(unwinding.done());
    Tick(1);
    ASSERT_TRUE(unwinding.succeeded());
    EXPECT_EQ(unwinding.result(), 100000);

    const TaskHandle<int> cancelled = tasks.Start(NestedAroundAFrame(100000));
    // Tearing down the suspended chain has the same depth as running it, so destroying one level
    // must not call into the next without limit.
    tasks.Cancel(cancelled);
    EXPECT_TRUE(cancelled.cancelled());
    EXPECT_EQ(tasks.runningCount(), 0u);
}

TEST_F(TaskTest, ATaskOutlivingItsComponentSeesItsRefEmpty) {
    LogCapture log;
    bool sawShopGone = false;
    GameObject& object = scene.CreateObject("Shop");
    // Set before the first Tick, since Start calls it. Each task gets its own Ref, because the
    // plain reference would dangle once the object is freed.
    object.AddComponent<Shop>().onStart = [&](Shop& shop) {
        tasks.Start(CompletePurchaseChecked(Ref<Shop>(shop), &sawShopGone), "CheckedPurchase");
        tasks.Start(CompletePurchaseUnchecked(Ref<Shop>(shop)), "UncheckedPurchase");
    };
    Tick(1);  // Start at 0.5 s: the purchases complete at 1.5 s
    scene.Destroy(object);
    Tick(1);  // freed at the end of this frame
    EXPECT_EQ(scene.Find("Shop"), nullptr);
    // Time goes from 1.0 s to 2.0 s, so both waits end at 1.5 s with the shop already gone. The
    // checked purchase notices and finishes quietly; the unchecked one makes the single error.
    Tick(2);
    EXPECT_TRUE(sawShopGone);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'UncheckedPurchase'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "is empty"), 1);
    EXPECT_EQ(tasks.runningCount(), 0u);
}

TEST(TaskTeardownTest, SceneTeardownDestroysWaitingTasksWithoutResumingThem) {
    // Declared outside the scene's block because the teardown writes to the probes, and sized in
    // advance because the tasks hold pointers to its elements, which growth would move.
    std::vector<Probe> probes(std::size(kWaits));
    std::vector<TaskHandle<>> handles;
    Probe longWait;
    {
        Scene scene;
        TaskScheduler& tasks = scene.GetService<TaskScheduler>();
        const TaskHandle<> other = tasks.Start(WaitForThirdFrame(Wait::Seconds, &scene, {}, &longWait));
        for (size_t i = 0; i < std::size(kWaits); ++i) {
            handles.push_back(tasks.Start(WaitForThirdFrame(kWaits[i].wait, &scene, other, &probes[i])));
        }
        scene.Tick(kHalfSecond);
        // The five waiting tasks and `other` make 6. The inner task of the "awaited task" case is
        // not counted by itself.
        EXPECT_EQ(tasks.runningCount(), std::size(kWaits) + 1);
    }
    for (size_t i = 0; i < std::size(kWaits); ++i) {
        SCOPED_TRACE(kWaits[i].name);
        EXPECT_EQ(probes[i].resumed, 0);
        EXPECT_EQ(probes[i].destroyed, 1);
        // The handles still answer after the scene and its scheduler are gone, and teardown counts
        // as cancellation.
        EXPECT_TRUE(handles[i].cancelled());
    }
    EXPECT_EQ(longWait.destroyed, 1);
}
