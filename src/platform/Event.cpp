/*
 * Keeps handlers in subscription order and calls them on each raise, even while handlers
 * subscribe, unsubscribe or raise again. Unsubscribing only marks an entry; the marked ones are
 * erased once no raise is running.
 */
#include "platform/Event.h"

#include "platform/Log.h"

#include <algorithm>
#include <exception>

namespace KorvEngine {

EventHandle Event::Subscribe(Handler handler) {
    const uint64_t id = _nextId++;
    _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), 0}));
    return EventHandle{id};
}

void Event::Unsubscribe(EventHandle& handle) {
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

void Event::Raise() {
    const uint64_t thisRaise = ++_raiseCount;
    const size_t subscribedAtStart = _entries.size();
    ++_raiseDepth;
    for (size_t i = 0; i < subscribedAtStart; ++i) {
        // Entries are held by pointer, so this reference stays good when a handler subscribes and
        // the vector grows.
        const Entry& entry = *_entries[i];
        // Unsubscribed while raise 5 runs, an entry is marked 6: raise 5 still calls it, as 6 <= 5
        // is false, and raise 6 skips it.
        const bool removedBeforeThisRaise = entry.removedAfterRaise != 0 && entry.removedAfterRaise <= thisRaise;
        if (!removedBeforeThisRaise) CallGuarded(entry);
    }
    --_raiseDepth;
    CompactIfIdle();
}

int Event::SubscriberCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [](const auto& entry) { return entry->removedAfterRaise == 0; }));
}

void Event::CompactIfIdle() {
    // Erasing during a raise would shift the indexes it walks.
    if (_raiseDepth > 0 || !_hasRemoved) return;
    std::erase_if(_entries, [](const auto& entry) { return entry->removedAfterRaise != 0; });
    _hasRemoved = false;
}

void Event::CallGuarded(const Entry& entry) {
    try {
        entry.handler();
    } catch (const std::exception& error) {
        Log::Error("An event handler failed: {}", error.what());
    }
}

}  // namespace KorvEngine
