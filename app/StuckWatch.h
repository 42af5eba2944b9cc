#pragma once

#include "platform/core/Trace.h"

#include <optional>
#include <string>

namespace KorvApp {

// Tells when a run has got stuck: the game status has not changed for kStuckSeconds of game
// time (a mission that cannot end, a screen nobody leaves), from the `status` records of the
// trace. Setting the status that is already current does not count as a change.
class StuckWatch {
public:
    // Game time without a status change after which a run counts as stuck.
    static constexpr double kStuckSeconds = 60.0;

    // Takes one trace record; a `status` record with a new value restarts the wait.
    void Take(const KorvEngine::TraceRecord& record);
    // At this game time, the one line that says in which status the game is stuck; nothing
    // while it is not.
    std::optional<std::string> StuckText(double now) const;

private:
    std::string _status = "None";  // the game status before the first status record
    double _since = 0.0;           // game time at which the game entered _status
};

}  // namespace KorvApp
