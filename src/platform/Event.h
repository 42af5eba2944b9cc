#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace KorvEngine {

// Identifies one subscription to an Event; zero is "no subscription".
struct EventHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventHandle&) const = default;
};

// An argument-less multicast notification ("the score changed", "the status changed").
// A raise calls the handlers that were subscribed when it began, in subscription order:
// handlers subscribed during a raise wait for the next one, and handlers unsubscribed
// during a raise (by themselves or by another handler) still run in it.
class Event {
public:
    using Handler = std::function<void()>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; keep the handle to unsubscribe.
    EventHandle Subscribe(Handler handler);
    // Removes a handler; unsubscribing an unknown or already removed handle does nothing.
    void Unsubscribe(EventHandle& handle);
    // Calls every handler subscribed when the raise begins; a throwing handler is logged
    // and the others still run.
    void Raise();
    // How many handlers are subscribed now.
    int SubscriberCount() const;

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        uint64_t removedAfterRaise;  // 0 while subscribed
    };

    void CompactIfIdle();
    static void CallGuarded(const Entry& entry);

    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 1;
    uint64_t _raiseCount = 0;
    int _raiseDepth = 0;
    bool _hasRemoved = false;
};

}  // namespace KorvEngine
