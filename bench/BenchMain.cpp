#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

// Counts every heap allocation of the benchmark process, so a benchmark can report
// how many allocations one steady frame makes.
namespace KorvBench {
std::atomic<long long> allocationCount{0};
}

void* operator new(std::size_t size) {
    KorvBench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

BENCHMARK_MAIN();
