#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The game's asynchronous tasks: coroutines returning Task<T> that the TaskScheduler resumes
// on the main thread in the task phase of each frame. Game code uses Task<T>, NextFrame,
// Seconds, WaitUntil and TaskCancelled from this file (after the TaskDetail internals they
// need), and TaskScheduler and TaskHandle from TaskScheduler.h, whose top explains the
// scheduling rules once.
//
//     Task<bool> WaitForReward(Ref<AdvertPanel> panel) {
//         co_await Seconds(0.5);
//         co_await WaitUntil([panel] { return !panel || panel->closed; });
//         co_return panel && panel->rewarded;   // the panel may be gone after any co_await
//     }

namespace KorvEngine {

class TaskScheduler;
template <typename T>
class Task;

// Thrown at the co_await of a task handle whose task was cancelled. A task that lets it
// escape counts as cancelled too (not as failed), so a cancel spreads to the awaiters that
// do not catch it.
class TaskCancelled : public std::runtime_error {
public:
    explicit TaskCancelled(const std::string& taskName)
        : std::runtime_error(taskName.empty() ? std::string("a task was cancelled")
                                              : "task '" + taskName + "' was cancelled") {}
};

namespace TaskDetail {

struct RootState;
struct PromiseBase;

// Which of the scheduler's lists holds a suspended task's wait, so a cancel can take it out.
enum class WaitKind : uint8_t { None, NextFrame, Seconds, Condition, Task };

// A suspended coroutine the scheduler will resume: the started task it belongs to, the
// coroutine to resume, and the first frame it may resume in.
struct Waiter {
    RootState* root = nullptr;  // null once its task was cancelled while the entry was queued
    std::coroutine_handle<> leaf;
    uint64_t readyFrame = 0;
};

// What the scheduler keeps of one started task; shared with the task's handles so they can
// still be asked how it ended after its coroutine is gone.
struct RootState {
    enum class Status : uint8_t { Running, Succeeded, Failed, Cancelled };

    explicit RootState(std::string taskName) : name(std::move(taskName)) {}
    virtual ~RootState() = default;
    RootState(const RootState&) = delete;
    RootState& operator=(const RootState&) = delete;

    std::string name;
    TaskScheduler* scheduler = nullptr;  // null once the task ended
    std::coroutine_handle<> frame;       // the started coroutine, owned while the task runs
    PromiseBase* leaf = nullptr;         // the innermost coroutine, where the task waits
    std::exception_ptr error;
    std::vector<Waiter> awaiters;        // tasks awaiting this one through its handle
    RootState* awaited = nullptr;        // the task this one awaits through a handle
    size_t runningIndex = 0;             // place in the scheduler's list of running tasks
    Status status = Status::Running;
    WaitKind waiting = WaitKind::None;
    bool executing = false;              // its code is on the stack right now
    bool reachedEnd = false;             // its coroutine ran to its end
    bool cancelRequested = false;        // cancelled while executing: stop at its next wait
};

template <typename T>
struct TypedRootState : RootState {
    using RootState::RootState;
    std::optional<T> value;
};

template <>
struct TypedRootState<void> : RootState {
    using RootState::RootState;
};

// The part of a WaitUntil the scheduler checks once a frame.
struct ConditionWait {
    bool (*check)(ConditionWait& wait) = nullptr;
    std::exception_ptr error;  // what the predicate threw, rethrown in the task
};

// The scheduler's side of the awaitables (TaskScheduler.cpp).
struct SchedulerAccess {
    static void ContinueWith(PromiseBase& running, std::coroutine_handle<> next) noexcept;
    static void WaitNextFrame(PromiseBase& task, std::coroutine_handle<> leaf);
    static void WaitSeconds(PromiseBase& task, std::coroutine_handle<> leaf, double seconds);
    static void WaitCondition(PromiseBase& task, std::coroutine_handle<> leaf, ConditionWait& wait);
    static void WaitForTask(PromiseBase& task, std::coroutine_handle<> leaf, RootState& awaited);
};

// What a task may co_await: NextFrame, Seconds, WaitUntil, a Task or a TaskHandle, whose waits
// the scheduler knows about (an awaitable of another kind would leave the task hanging).
template <typename A>
concept TaskAwaitable = requires { typename std::remove_cvref_t<A>::TaskAwaitableTag; };

struct PromiseBase {
    std::coroutine_handle<> self;
    RootState* root = nullptr;              // the started task this coroutine runs for
    PromiseBase* awaiter = nullptr;         // the coroutine awaiting this one, if any
    std::coroutine_handle<>* owner = nullptr;  // the awaiter's Task holding this coroutine
    std::exception_ptr exception;

    // A task runs only once it is started or awaited.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    template <typename Awaitable>
    Awaitable&& await_transform(Awaitable&& awaitable) const noexcept {
        static_assert(TaskAwaitable<Awaitable>,
                      "a task can co_await only NextFrame, Seconds, WaitUntil, a Task or a TaskHandle");
        return std::forward<Awaitable>(awaitable);
    }
};

template <typename P>
concept TaskPromise = std::derived_from<P, PromiseBase>;

// Ends a coroutine: control goes back to its awaiter, or the scheduler learns that a started
// task ended.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> coroutine) noexcept {
        coroutine.promise().Finish();
    }
    void await_resume() const noexcept {}
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_value(T result) { value.emplace(std::move(result)); }

    void Finish() noexcept {
        if (awaiter) {
            SchedulerAccess::ContinueWith(*this, awaiter->self);
            return;
        }
        auto& state = static_cast<TypedRootState<T>&>(*root);
        state.value = std::move(value);
        state.error = exception;
        state.reachedEnd = true;
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}

    void Finish() noexcept {
        if (awaiter) {
            SchedulerAccess::ContinueWith(*this, awaiter->self);
            return;
        }
        root->error = exception;
        root->reachedEnd = true;
    }
};

}  // namespace TaskDetail

// A task of the game: a coroutine that returns a T (or nothing) and may wait with
// co_await NextFrame(), Seconds(s), WaitUntil(predicate), another Task or a TaskHandle.
// Hand it to TaskScheduler::Start, or co_await it inside another task; a Task that is
// neither never runs. Write tasks as free functions (or member functions) that take their
// arguments by value, never as capturing lambdas.
template <typename T = void>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "a task returns a value, not a reference");

public:
    using promise_type = TaskDetail::Promise<T>;
    using TaskAwaitableTag = void;

    Task(Task&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _coroutine = std::exchange(other._coroutine, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    // Inside another task: runs this one now up to its first wait, resumes the awaiter when
    // it ends and gives its result (or rethrows the exception that ended it).
    auto operator co_await() noexcept { return Awaiter{*this}; }

private:
    friend promise_type;
    friend class TaskScheduler;
    using Handle = std::coroutine_handle<promise_type>;

    struct Awaiter {
        Task& task;

        bool await_ready() const noexcept { return !task._coroutine || task._coroutine.done(); }
        template <TaskDetail::TaskPromise P>
        void await_suspend(std::coroutine_handle<P> awaiter) noexcept {
            promise_type& child = task.Promise();
            child.root = awaiter.promise().root;
            child.awaiter = &awaiter.promise();
            child.owner = &task._coroutine;
            TaskDetail::SchedulerAccess::ContinueWith(awaiter.promise(), task._coroutine);
        }
        T await_resume() {
            if (!task._coroutine) throw std::logic_error("co_await of an empty Task (it was started or moved away)");
            promise_type& promise = task.Promise();
            if (promise.exception) std::rethrow_exception(promise.exception);
            if constexpr (!std::is_void_v<T>) {
                if (!promise.value) throw std::logic_error("co_await of a Task whose result was already taken");
                T result = std::move(*promise.value);
                promise.value.reset();
                return result;
            }
        }
    };

    explicit Task(Handle coroutine) noexcept : _coroutine(coroutine) {}
    promise_type& Promise() const noexcept { return Handle::from_address(_coroutine.address()).promise(); }
    void Reset() noexcept {
        if (_coroutine) std::exchange(_coroutine, {}).destroy();
    }

    std::coroutine_handle<> _coroutine;  // untyped, so an awaited coroutine can let go of it
};

// co_await NextFrame(): resumes the task in the next frame's task phase.
struct NextFrame {
    using TaskAwaitableTag = void;
    bool await_ready() const noexcept { return false; }
    template <TaskDetail::TaskPromise P>
    void await_suspend(std::coroutine_handle<P> task) {
        TaskDetail::SchedulerAccess::WaitNextFrame(task.promise(), task);
    }
    void await_resume() const noexcept {}
};

// co_await Seconds(s): resumes the task once s seconds of frame time have passed.
struct Seconds {
    using TaskAwaitableTag = void;
    explicit Seconds(double waitSeconds) : seconds(waitSeconds) {}

    double seconds;

    bool await_ready() const noexcept { return false; }
    template <TaskDetail::TaskPromise P>
    void await_suspend(std::coroutine_handle<P> task) {
        TaskDetail::SchedulerAccess::WaitSeconds(task.promise(), task, seconds);
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil(predicate): resumes the task on the first frame the predicate holds
// (asked once a frame); an exception the predicate throws is rethrown in the task.
template <typename Predicate>
class WaitUntil : private TaskDetail::ConditionWait {
public:
    using TaskAwaitableTag = void;
    explicit WaitUntil(Predicate predicate) : _predicate(std::move(predicate)) { check = &Check; }

    bool await_ready() const noexcept { return false; }
    template <TaskDetail::TaskPromise P>
    void await_suspend(std::coroutine_handle<P> task) {
        TaskDetail::SchedulerAccess::WaitCondition(task.promise(), task, *this);
    }
    void await_resume() const {
        if (error) std::rethrow_exception(error);
    }

private:
    static bool Check(TaskDetail::ConditionWait& wait) {
        return static_cast<bool>(static_cast<WaitUntil&>(wait)._predicate());
    }

    Predicate _predicate;
};

namespace TaskDetail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    const auto coroutine = std::coroutine_handle<Promise<T>>::from_promise(*this);
    self = coroutine;
    return Task<T>(coroutine);
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    const auto coroutine = std::coroutine_handle<Promise<void>>::from_promise(*this);
    self = coroutine;
    return Task<void>(coroutine);
}

}  // namespace TaskDetail

}  // namespace KorvEngine
