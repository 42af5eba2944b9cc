#pragma once

#include <utility>

namespace KorvTest {

// Whether this test build counts heap allocations: not under the address sanitizer, which
// keeps its own allocator.
bool CountsAllocations();
// Heap allocations made by this thread so far (0 when they are not counted).
long long AllocationsSoFar();

// Heap allocations this thread makes while the work runs.
template <typename Work>
long long AllocationsDuring(Work&& work) {
    const long long before = AllocationsSoFar();
    std::forward<Work>(work)();
    return AllocationsSoFar() - before;
}

}  // namespace KorvTest
