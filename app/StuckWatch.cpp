/*
 * Remembers the last status and when it began, and measures the wait against the caller's clock.
 */
#include "StuckWatch.h"

#include <fmt/format.h>

namespace KorvApp {

void StuckWatch::Take(const KorvEngine::TraceRecord& record) {
    if (record.kind != "status") return;
    const KorvEngine::TraceValue* value = record.Find("value");
    if (value == nullptr || value->text() == nullptr || *value->text() == _status) return;
    _status = *value->text();
    _since = record.time;
}

std::optional<std::string> StuckWatch::StuckText(double now) const {
    // The limit itself counts as stuck: a status entered at 5.0 is reported from 65.0 on.
    if (now - _since < kStuckSeconds) return std::nullopt;
    return fmt::format("stuck: the game stayed in status {} for {:g} s of game time", _status, kStuckSeconds);
}

}  // namespace KorvApp
