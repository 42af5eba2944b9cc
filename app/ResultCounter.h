#pragma once

#include "platform/core/Trace.h"

namespace KorvApp {

// Counts the results (finished matches) a run has reached, from the trace records the game
// writes, so a run of K matches knows when it is done.
class ResultCounter {
public:
    // Takes one trace record; a `result` record is one more match reached.
    void Take(const KorvEngine::TraceRecord& record);
    // How many results have been reached so far.
    int results() const { return _results; }
    // Whether at least this many results have been reached.
    bool Reached(int wanted) const { return _results >= wanted; }

private:
    int _results = 0;
};

}  // namespace KorvApp
