#pragma once

#include <atomic>

namespace KorvBench {

// Heap allocations made by the benchmark process so far.
extern std::atomic<long long> allocationCount;

}  // namespace KorvBench
