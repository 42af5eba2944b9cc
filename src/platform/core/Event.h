#pragma once

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace KorvEngine {

// Identifies one subscription to an event; zero is "no subscription".
struct EventHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventHandle&) const = default;
};

// A multicast notification ("the score changed", "a finger went down at …").
// A raise calls the handlers that were subscribed when it began, in subscription order:
// handlers subscribed during a raise wait for the next one, and handlers unsubscribed during
// a raise (by themselves or by another handler) still run in it. A raise allocates nothing.
template <typename... Args>
class EventOf {
public:
    using Handler = std::function<void(Args...)>;

    EventOf() = default;
    EventOf(const EventOf&) = delete;
    EventOf& operator=(const EventOf&) = delete;

    // Adds a handler; keep the handle to unsubscribe.
    EventHandle Subscribe(Handler handler) {
        const uint64_t id = _nextId++;
        _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), 0}));
        return EventHandle{id};
    }

    // Removes a handler and clears the handle; an unknown or already removed handle does nothing.
    void Unsubscribe(EventHandle& handle) {
        if (!handle) return;
        for (auto& entry : _entries) {
            if (entry->id == handle.id && entry->removedAfterRaise == 0) {
                // Raises that began before this point still call it; later ones do not.
                entry->removedAfterRaise = _raiseCount + 1;
                _hasRemoved = true;
                break;
            }
        }
        handle = EventHandle{};
        CompactIfIdle();
    }

    // Calls every handler subscribed when the raise begins; a throwing handler is logged and
    // the others still run.
    void Raise(Args... args) {
        const uint64_t thisRaise = ++_raiseCount;
        const size_t subscribedAtStart = _entries.size();
        ++_raiseDepth;
        for (size_t i = 0; i < subscribedAtStart; ++i) {
            const Entry& entry = *_entries[i];
            const bool removedBefore = entry.removedAfterRaise != 0 && entry.removedAfterRaise <= thisRaise;
            if (!removedBefore) CallGuarded(entry, args...);
        }
        --_raiseDepth;
        CompactIfIdle();
    }

    // How many handlers are subscribed now.
    int SubscriberCount() const {
        return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                              [](const auto& entry) { return entry->removedAfterRaise == 0; }));
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        uint64_t removedAfterRaise;  // 0 while subscribed
    };

    void CompactIfIdle() {
        if (_raiseDepth > 0 || !_hasRemoved) return;
        std::erase_if(_entries, [](const auto& entry) { return entry->removedAfterRaise != 0; });
        _hasRemoved = false;
    }

    static void CallGuarded(const Entry& entry, Args&... args) {
        try {
            entry.handler(args...);
        } catch (const std::exception& error) {
            Log::Error("An event handler failed: {}", error.what());
        }
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 1;
    uint64_t _raiseCount = 0;
    int _raiseDepth = 0;
    bool _hasRemoved = false;
};

// The argument-less notification the game's owners raise (StatusChange, ScoreChange, …).
using Event = EventOf<>;

}  // namespace KorvEngine
