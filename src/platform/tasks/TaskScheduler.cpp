/*
 * Drives coroutines from a scene's task phase. A started task sits in _running and, while
 * suspended, has one entry in the list matching its wait: next frame, sleepers, conditions, or the
 * awaiters of another task. Step moves the ready entries into a batch and resumes them through
 * Run, and the coroutine then queues its next wait through SchedulerAccess or reaches its end.
 * Cancelling takes the entry out of whichever list or batch holds it before the coroutines are
 * destroyed, so no handle to a destroyed coroutine is resumed.
 */
#include "platform/tasks/TaskScheduler.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {

namespace {

using Status = TaskDetail::RootState::Status;

// Takes a task's entry out of the list that waits for the coming frame, or, when it sits in the
// batch being resumed right now, blanks it there. Returns whether it was found.
template <typename Entry, typename RootOf>
bool ForgetEntry(std::vector<Entry>& waiting, std::vector<Entry>& batch, const TaskDetail::RootState& root,
                 RootOf rootOf) {
    auto isRoot = [&](Entry& entry) { return rootOf(entry) == &root; };
    if (auto found = std::find_if(waiting.begin(), waiting.end(), isRoot); found != waiting.end()) {
        waiting.erase(found);
        return true;
    }
    if (auto found = std::find_if(batch.begin(), batch.end(), isRoot); found != batch.end()) {
        // The resuming loop walks this batch by index, so the entry is emptied in place; erasing
        // it would shift later entries and make the loop skip one.
        rootOf(*found) = nullptr;
        return true;
    }
    return false;
}

// The status an ended task's exception gives it.
Status StatusOf(const std::exception_ptr& error) {
    if (!error) return Status::Succeeded;
    // An exception_ptr does not reveal its type, so it is rethrown to let the catch clauses sort
    // it.
    try {
        std::rethrow_exception(error);
    } catch (const TaskCancelled&) {
        return Status::Cancelled;
    } catch (...) {
        return Status::Failed;
    }
}

std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace

TaskScheduler::TaskScheduler(Scene& scene) : _scene(scene), _seenFrameCount(scene.time().frameCount()) {
    _scene.AddFrameSystem(FramePhase::Tasks, *this);
}

TaskScheduler::~TaskScheduler() {
    // Set before cancelling, because destructors of task locals may start tasks: Launch then
    // refuses them, and the loop can empty _running.
    _tearingDown = true;
    while (!_running.empty()) CancelRoot(*_running.back());
    _scene.RemoveFrameSystem(FramePhase::Tasks, *this);
}

void TaskScheduler::Step(Scene&, float) {
    // The clock must advance first, since the three passes compare against _frame and _now. A wait
    // begun during these passes is not met until a later frame, so a task looping on NextFrame
    // runs once a frame.
    SyncClock();
    ResumeNextFrameWaiters();
    ResumeSleepers();
    ResumeConditions();
}

void TaskScheduler::ReportEmptyTask(std::string_view name) {
    Log::Error("TaskScheduler::Start was given an empty task{}{}", name.empty() ? "" : " for ", name);
}

// The standard heap functions put the greatest element in front, so "wakes later" as the ordering
// brings the earliest sleeper there. Equal wake times fall back to the order the waits began.
bool TaskScheduler::WakesLater(const Sleeper& a, const Sleeper& b) {
    if (a.wakeTime != b.wakeTime) return a.wakeTime > b.wakeTime;
    return a.order > b.order;
}

// ---- running tasks ----

void TaskScheduler::Launch(std::shared_ptr<RootState> state) {
    RootState& root = *state;
    if (_tearingDown) {
        root.status = Status::Cancelled;
        // The coroutine is destroyed without having run; the shared state stays behind to report
        // the cancellation.
        std::exchange(root.frame, {}).destroy();
        return;
    }
    root.scheduler = this;
    root.runningIndex = _running.size();
    _running.push_back(std::move(state));
    Run(root, root.frame);
}

// Resumes one coroutine of a task, then whichever coroutine of the same task it hands control
// to (an awaited task starting, or an ended one's awaiter), one after the other from this loop.
void TaskScheduler::Run(RootState& root, std::coroutine_handle<> step) {
    root.executing = true;
    while (step) {
        // The coroutine may fill _next through ContinueWith while it suspends. If it stays empty,
        // the task is now waiting or has ended. Looping here keeps the stack flat however deeply
        // tasks await each other.
        _next = {};
        step.resume();
        step = std::exchange(_next, {});
    }
    root.executing = false;
    // The end wins over a cancel request: a task cancelled while executing that finishes without
    // another wait keeps its own result. Executing is cleared first, as CancelRoot would otherwise
    // only set the request again.
    if (root.reachedEnd) {
        FinishRoot(root);
    } else if (root.cancelRequested) {
        CancelRoot(root);
    }
}

void TaskScheduler::Resume(const Waiter& waiter) {
    waiter.root->waiting = TaskDetail::WaitKind::None;
    waiter.root->leaf = nullptr;
    Run(*waiter.root, waiter.leaf);
}

void TaskScheduler::FinishRoot(RootState& root) {
    // Holds the state until this method returns, since _running may have been its last owner.
    std::shared_ptr<RootState> keep = TakeFromRunning(root);
    root.status = StatusOf(root.error);
    std::exchange(root.frame, {}).destroy();
    // Read before WakeAwaiters empties the list; a failure is logged only when no other task was
    // awaiting this one.
    const bool awaited = !root.awaiters.empty();
    WakeAwaiters(root);
    if (root.status == Status::Failed && !awaited) ReportUnawaitedFailure(root);
    root.scheduler = nullptr;
}

void TaskScheduler::CancelRoot(RootState& root) {
    if (root.status != Status::Running) return;
    if (root.executing) {
        root.cancelRequested = true;
        return;
    }
    std::shared_ptr<RootState> keep = TakeFromRunning(root);
    ForgetWait(root);
    // Set before the coroutines go, so a destructor that cancels this task again finds it ended
    // and returns at the top.
    root.status = Status::Cancelled;
    DestroyCoroutines(root);  // their locals' destructors may start or cancel tasks
    WakeAwaiters(root);
    root.scheduler = nullptr;
}

// Destroys a waiting task's coroutines from the innermost one out, each before the one awaiting
// it (the order a return would take), one level after the other rather than one inside another.
void TaskScheduler::DestroyCoroutines(RootState& root) {
    std::coroutine_handle<> frame = std::exchange(root.frame, {});
    TaskDetail::PromiseBase* promise = root.leaf;
    if (!promise) {
        frame.destroy();
        return;
    }
    while (promise) {
        // Read before destroy, because the promise lives inside the coroutine frame being freed.
        TaskDetail::PromiseBase* outer = promise->awaiter;
        if (promise->owner) *promise->owner = {};  // its awaiter's Task must not destroy it again
        promise->self.destroy();
        promise = outer;
    }
}

std::shared_ptr<TaskScheduler::RootState> TaskScheduler::TakeFromRunning(RootState& root) {
    const size_t index = root.runningIndex;
    std::shared_ptr<RootState> taken = std::move(_running[index]);
    // The last entry fills the gap, which avoids shifting the rest: taking index 1 of four moves
    // entry 3 to index 1 and updates its runningIndex.
    if (index + 1 != _running.size()) {
        _running[index] = std::move(_running.back());
        _running[index]->runningIndex = index;
    }
    _running.pop_back();
    return taken;
}

void TaskScheduler::ForgetWait(RootState& root) {
    using TaskDetail::WaitKind;
    switch (root.waiting) {
        case WaitKind::None:
            break;
        case WaitKind::NextFrame:
            ForgetEntry(_nextFrame, _resuming, root, [](Waiter& entry) -> RootState*& { return entry.root; });
            break;
        case WaitKind::Seconds:
            ForgetSleeper(root);
            break;
        case WaitKind::Condition:
            ForgetEntry(_conditions, _checking, root,
                        [](ConditionWaiter& entry) -> RootState*& { return entry.waiter.root; });
            break;
        case WaitKind::Task: {
            std::vector<Waiter>& awaiters = root.awaited->awaiters;
            std::erase_if(awaiters, [&](const Waiter& entry) { return entry.root == &root; });
            root.awaited = nullptr;
            break;
        }
    }
    root.waiting = WaitKind::None;
}

void TaskScheduler::ForgetSleeper(RootState& root) {
    auto found = std::find_if(_sleepers.begin(), _sleepers.end(),
                              [&](const Sleeper& sleeper) { return sleeper.waiter.root == &root; });
    if (found != _sleepers.end()) {
        *found = _sleepers.back();
        _sleepers.pop_back();
        // Filling an arbitrary slot breaks the heap order, so it is rebuilt.
        std::make_heap(_sleepers.begin(), _sleepers.end(), WakesLater);
        return;
    }
    // Already off the heap, the sleeper is in the batch being resumed and is blanked there.
    for (Waiter& due : _dueSleepers) {
        if (due.root == &root) due.root = nullptr;
    }
}

// The tasks awaiting this one's handle resume in their scheduler's next task phase.
void TaskScheduler::WakeAwaiters(RootState& root) {
    std::vector<Waiter> awaiters = std::move(root.awaiters);
    root.awaiters.clear();
    for (const Waiter& awaiter : awaiters) {
        RootState& waiting = *awaiter.root;
        waiting.awaited = nullptr;
        waiting.waiting = TaskDetail::WaitKind::None;
        TaskScheduler& scheduler = *waiting.scheduler;
        if (scheduler._tearingDown) continue;  // it is about to be destroyed itself
        scheduler.SyncClock();
        // A wait begun in frame 7 has readyFrame 8. If the awaited task ends in frame 7 it stays
        // 8; if it ends in frame 12 it becomes 12.
        scheduler.AddNextFrameWaiter(waiting, awaiter.leaf, std::max(awaiter.readyFrame, scheduler._frame));
    }
}

void TaskScheduler::ReportUnawaitedFailure(const RootState& root) const {
    if (root.name.empty()) {
        Log::Error("A task failed: {}", DescribeError(root.error));
    } else {
        Log::Error("Task '{}' failed: {}", root.name, DescribeError(root.error));
    }
}

// ---- the frame ----

// Follows the scene's clock: a new frame adds its step to the frame time the waits count.
// Counting here rather than reading the level clock keeps waits right if that clock is reset.
void TaskScheduler::SyncClock() {
    const Time& time = _scene.time();
    // Makes repeated calls within a frame harmless. Waits call this too, since a task may begin
    // one before the task phase has run.
    if (time.frameCount() == _seenFrameCount) return;
    _seenFrameCount = time.frameCount();
    _now += time.deltaTime();
    ++_frame;
}

void TaskScheduler::AddNextFrameWaiter(RootState& root, std::coroutine_handle<> leaf, uint64_t readyFrame) {
    _nextFrame.push_back(Waiter{&root, leaf, readyFrame});
    root.waiting = TaskDetail::WaitKind::NextFrame;
}

void TaskScheduler::ResumeNextFrameWaiters() {
    _resuming.swap(_nextFrame);
    for (size_t i = 0; i < _resuming.size(); ++i) {
        // The slot is emptied before the task resumes, so a cancel during its run cannot mistake
        // it for a pending wait.
        const Waiter waiter = std::exchange(_resuming[i], Waiter{});
        if (!waiter.root) continue;
        if (waiter.readyFrame > _frame) {
            _nextFrame.push_back(waiter);  // began its wait earlier in this frame
            continue;
        }
        Resume(waiter);
    }
    _resuming.clear();
}

void TaskScheduler::ResumeSleepers() {
    // All due sleepers leave the heap before any resumes, because a resumed task may push new
    // sleepers or cancel others.
    while (!_sleepers.empty() && _sleepers.front().wakeTime <= _now) {
        std::pop_heap(_sleepers.begin(), _sleepers.end(), WakesLater);
        _dueSleepers.push_back(_sleepers.back().waiter);
        _sleepers.pop_back();
    }
    for (size_t i = 0; i < _dueSleepers.size(); ++i) {
        const Waiter waiter = std::exchange(_dueSleepers[i], Waiter{});
        if (waiter.root) Resume(waiter);
    }
    _dueSleepers.clear();
}

void TaskScheduler::ResumeConditions() {
    _checking.swap(_conditions);
    for (size_t i = 0; i < _checking.size(); ++i) {
        // Works on a copy and leaves the slot filled while the predicate runs, so that a cancel
        // from inside the predicate can blank it and be noticed below.
        const ConditionWaiter entry = _checking[i];
        if (!entry.waiter.root) continue;
        if (entry.waiter.readyFrame > _frame) {
            _checking[i].waiter.root = nullptr;
            _conditions.push_back(entry);  // began its wait earlier in this frame
            continue;
        }
        bool holds = false;
        std::exception_ptr error;
        try {
            holds = entry.wait->check(*entry.wait);
        } catch (...) {
            error = std::current_exception();
        }
        if (!_checking[i].waiter.root) continue;  // the predicate cancelled its own task
        _checking[i].waiter.root = nullptr;
        if (!holds && !error) {
            _conditions.push_back(entry);
            continue;
        }
        // A throwing predicate ends the wait as well: the error is stored in the awaitable, whose
        // await_resume rethrows it inside the task.
        entry.wait->error = error;
        Resume(entry.waiter);
    }
    _checking.clear();
}

// ---- the awaitables' side ----

namespace TaskDetail {

void SchedulerAccess::ContinueWith(PromiseBase& running, std::coroutine_handle<> next) noexcept {
    // Only records the coroutine; Run resumes it once the current one has suspended and returned.
    running.root->scheduler->_next = next;
}

void SchedulerAccess::WaitNextFrame(PromiseBase& task, std::coroutine_handle<> leaf) {
    TaskScheduler& scheduler = *task.root->scheduler;
    scheduler.SyncClock();
    task.root->leaf = &task;
    scheduler.AddNextFrameWaiter(*task.root, leaf, scheduler._frame + 1);
}

void SchedulerAccess::WaitSeconds(PromiseBase& task, std::coroutine_handle<> leaf, double seconds) {
    TaskScheduler& scheduler = *task.root->scheduler;
    scheduler.SyncClock();
    task.root->leaf = &task;
    if (std::isnan(seconds)) {
        Log::Warning("Seconds(NaN) in {}: waiting for the next frame instead",
                     task.root->name.empty() ? std::string("a task") : "task '" + task.root->name + "'");
    }
    const double wakeTime = scheduler._now + seconds;
    // Written as a negation so NaN also lands here. Zero, negative and vanishingly small waits do
    // too: at time 10, Seconds(-1) gives 9 and waits one frame.
    if (!(wakeTime > scheduler._now)) {  // no time to wait (or none that frame time can show)
        scheduler.AddNextFrameWaiter(*task.root, leaf, scheduler._frame + 1);
        return;
    }
    scheduler._sleepers.push_back(TaskScheduler::Sleeper{wakeTime, scheduler._sleeperOrder++, Waiter{task.root, leaf, 0}});
    std::push_heap(scheduler._sleepers.begin(), scheduler._sleepers.end(), TaskScheduler::WakesLater);
    task.root->waiting = WaitKind::Seconds;
}

void SchedulerAccess::WaitCondition(PromiseBase& task, std::coroutine_handle<> leaf, ConditionWait& wait) {
    TaskScheduler& scheduler = *task.root->scheduler;
    scheduler.SyncClock();
    task.root->leaf = &task;
    // The first check comes in the next frame, even if the predicate already holds. The pointer to
    // the wait stays valid because the awaitable lives as long as the suspended co_await.
    scheduler._conditions.push_back(
        TaskScheduler::ConditionWaiter{Waiter{task.root, leaf, scheduler._frame + 1}, &wait});
    task.root->waiting = WaitKind::Condition;
}

void SchedulerAccess::WaitForTask(PromiseBase& task, std::coroutine_handle<> leaf, RootState& awaited) {
    TaskScheduler& scheduler = *task.root->scheduler;
    scheduler.SyncClock();
    task.root->leaf = &task;
    awaited.awaiters.push_back(Waiter{task.root, leaf, scheduler._frame + 1});
    // The link back lets ForgetWait remove this entry from the awaited task's list if the waiting
    // task is cancelled first.
    task.root->awaited = &awaited;
    task.root->waiting = WaitKind::Task;
}

}  // namespace TaskDetail

}  // namespace KorvEngine
