#pragma once

#include <atomic>

namespace KorvBench {

// Heap allocations made by the benchmark process so far.
extern std::atomic<long long> allocationCount;

// While one is alive, and the environment sets KORV_BENCH_ALLOC_STACKS to a number N, the first N
// heap allocations print their call stacks to the error output (addresses to read with
// addr2line -f -C -e korv_bench), so a frame that should allocate nothing shows where it does.
class AllocationStacks {
public:
    AllocationStacks();
    ~AllocationStacks();
    AllocationStacks(const AllocationStacks&) = delete;
    AllocationStacks& operator=(const AllocationStacks&) = delete;
};

}  // namespace KorvBench
