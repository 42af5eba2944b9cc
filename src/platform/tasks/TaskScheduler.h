#pragma once

#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"
#include "platform/tasks/Task.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace KorvEngine {

class Scene;

// TaskScheduler runs the game's tasks (coroutines returning Task<T>, see Task.h) on the main
// thread, in the task phase of each frame (after Update, before tweens). Game code reaches it
// with scene.GetService<TaskScheduler>().
//
// Scheduling rules:
// - Start runs a task at once, up to its first wait, as a C# async method runs; co_await of a
//   Task runs that task at once in the same way. A Task neither started nor awaited never runs.
// - A wait never ends in the frame it began, so no loop of waits can hold up a frame:
//     NextFrame()    resumes in the task phase of the next frame;
//     Seconds(s)     in the first task phase at which s seconds of frame time have passed since
//                    the wait began (frame time adds up the frames' steps, not the wall clock,
//                    and keeps running while a match is paused); s <= 0 waits for the next frame;
//     WaitUntil(p)   in the first task phase, from the next frame on, at which p() holds; p is
//                    asked once a frame;
//     a TaskHandle   in the first task phase after that task ended (the same frame's when it
//                    ended before the task phase); no wait at all when it has already ended.
//   Tasks resumed in one task phase that wait again wait at least for the next one.
// - A task belongs to the scheduler that started it, and a task that is awaited to its
//   awaiter's: the awaitables find the scheduler through the task they suspend, never through
//   a global.
// - The exception that ends a task is rethrown at its awaiter's co_await; a started task that
//   nobody awaits logs it as one error line, with the task's name when it was given one.
// - Cancel stops a started task for good: it never resumes, its coroutines are destroyed (their
//   locals with them, innermost first), and the tasks awaiting its handle resume with
//   TaskCancelled thrown at their co_await, so they can catch it and go on. A task that lets
//   TaskCancelled escape ends as cancelled, not failed. A task that cancels itself stops at its
//   next wait.
// - Control passes between an awaiter and the task it awaits through the scheduler, never
//   deeper into the stack, so long chains of tasks that end at once cost no stack.
// - A task may outlive the component that started it: after every co_await it reaches its
//   component only through a Ref it checks.
// - When the scheduler is destroyed (scene teardown) it destroys every task still running
//   without resuming it.

// A handle to a started task, T being the task's result type.
template <typename T = void>
class TaskHandle {
public:
    using TaskAwaitableTag = void;
    TaskHandle() = default;

    // Whether this handle refers to a started task.
    explicit operator bool() const noexcept { return _state != nullptr; }
    // Whether the task no longer runs (it ended, failed or was cancelled).
    bool done() const noexcept { return _state && _state->status != Status::Running; }
    // Whether the task ran to its end without an exception.
    bool succeeded() const noexcept { return _state && _state->status == Status::Succeeded; }
    // Whether an exception ended the task.
    bool failed() const noexcept { return _state && _state->status == Status::Failed; }
    // Whether the task was cancelled.
    bool cancelled() const noexcept { return _state && _state->status == Status::Cancelled; }
    // The result of a task that succeeded; throws std::logic_error for any other.
    T result() const
        requires(!std::is_void_v<T>)
    {
        if (!succeeded()) throw std::logic_error("the result of a task that has not succeeded was asked for");
        return *_state->value;
    }
    // Inside another task: waits for this one to end; gives its result, rethrows the exception
    // that ended it, or throws TaskCancelled when it was cancelled.
    auto operator co_await() const noexcept { return Awaiter{_state}; }

private:
    friend class TaskScheduler;
    using State = TaskDetail::TypedRootState<T>;
    using Status = TaskDetail::RootState::Status;

    struct Awaiter {
        std::shared_ptr<State> state;  // kept alive while the awaiter waits

        bool await_ready() const noexcept { return !state || state->status != Status::Running; }
        template <TaskDetail::TaskPromise P>
        void await_suspend(std::coroutine_handle<P> task) {
            TaskDetail::SchedulerAccess::WaitForTask(task.promise(), task, *state);
        }
        T await_resume() const {
            if (!state) throw std::logic_error("co_await of an empty TaskHandle");
            if (state->status == Status::Cancelled) throw TaskCancelled(state->name);
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };

    explicit TaskHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

// The scene's task service; see the scheduling rules above.
class TaskScheduler : public SceneService, public FrameSystem {
public:
    explicit TaskScheduler(Scene& scene);
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Hands a task to the scheduler and runs it at once up to its first wait; the handle tells
    // how it ended and cancels it; the name goes into its error line.
    template <typename T>
    TaskHandle<T> Start(Task<T> task, std::string_view name = {});
    // Stops a started task for good (see above); nothing happens when it has already ended.
    template <typename T>
    void Cancel(const TaskHandle<T>& handle);
    // How many started tasks have not ended yet.
    size_t runningCount() const { return _running.size(); }
    // Resumes the tasks whose wait is over (the scene calls this in its task phase).
    void Step(Scene& scene, float dt) override;

private:
    friend struct TaskDetail::SchedulerAccess;
    using RootState = TaskDetail::RootState;
    using Waiter = TaskDetail::Waiter;

    struct Sleeper {
        double wakeTime;
        uint64_t order;  // start order among equal wake times, the same on every build
        Waiter waiter;
    };
    struct ConditionWaiter {
        Waiter waiter;
        TaskDetail::ConditionWait* wait;
    };

    static void ReportEmptyTask(std::string_view name);
    static bool WakesLater(const Sleeper& a, const Sleeper& b);

    void Launch(std::shared_ptr<RootState> state);
    void Run(RootState& root, std::coroutine_handle<> step);
    void Resume(const Waiter& waiter);
    void FinishRoot(RootState& root);
    void CancelRoot(RootState& root);
    void DestroyCoroutines(RootState& root);
    std::shared_ptr<RootState> TakeFromRunning(RootState& root);
    void ForgetWait(RootState& root);
    void ForgetSleeper(RootState& root);
    void WakeAwaiters(RootState& root);
    void ReportUnawaitedFailure(const RootState& root) const;

    void SyncClock();
    void AddNextFrameWaiter(RootState& root, std::coroutine_handle<> leaf, uint64_t readyFrame);
    void ResumeNextFrameWaiters();
    void ResumeSleepers();
    void ResumeConditions();

    Scene& _scene;
    std::vector<std::shared_ptr<RootState>> _running;
    std::vector<Waiter> _nextFrame;   // the ready queue: swapped with _resuming once a frame
    std::vector<Waiter> _resuming;
    std::vector<Sleeper> _sleepers;   // a min-heap by wake time
    std::vector<Waiter> _dueSleepers;
    std::vector<ConditionWaiter> _conditions;  // swapped with _checking once a frame
    std::vector<ConditionWaiter> _checking;
    std::coroutine_handle<> _next;    // the coroutine that runs next without growing the stack
    double _now = 0.0;                // frame time the scheduler has seen, in seconds
    uint64_t _frame = 0;              // frames the scheduler has seen
    uint64_t _seenFrameCount = 0;     // the scene's frame count when it last looked
    uint64_t _sleeperOrder = 0;
    bool _tearingDown = false;
};

template <typename T>
TaskHandle<T> TaskScheduler::Start(Task<T> task, std::string_view name) {
    if (!task._coroutine) {
        ReportEmptyTask(name);
        return {};
    }
    auto state = std::make_shared<TaskDetail::TypedRootState<T>>(std::string(name));
    task.Promise().root = state.get();
    state->frame = std::exchange(task._coroutine, {});
    Launch(state);
    return TaskHandle<T>(std::move(state));
}

template <typename T>
void TaskScheduler::Cancel(const TaskHandle<T>& handle) {
    if (!handle._state || !handle._state->scheduler) return;
    handle._state->scheduler->CancelRoot(*handle._state);
}

}  // namespace KorvEngine
