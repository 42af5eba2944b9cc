/*
 * Tallies records by their kind alone; no other field is read.
 */
#include "ResultCounter.h"

namespace KorvApp {

void ResultCounter::Take(const KorvEngine::TraceRecord& record) {
    if (record.kind == "result") ++_results;
}

}  // namespace KorvApp
