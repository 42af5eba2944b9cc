#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>

// Counts every heap allocation of the benchmark process, so a benchmark can report
// how many allocations one steady frame makes.
namespace KorvBench {
std::atomic<long long> allocationCount{0};

namespace {

// How many more stacks to print; 0 when no AllocationStacks is alive.
std::atomic<long long> stacksLeft{0};
// Set while a stack is being printed, so the printing's own allocations print nothing.
thread_local bool printingStack = false;

long long StacksWanted() {
    const char* text = std::getenv("KORV_BENCH_ALLOC_STACKS");
    long long wanted = 0;
    if (text != nullptr) std::from_chars(text, text + std::strlen(text), wanted);
    return wanted;
}

void PrintStack(std::size_t size) {
    printingStack = true;
    char header[64];
    const char prefix[] = "--- allocation of ";
    std::memcpy(header, prefix, sizeof(prefix) - 1);
    char* end = std::to_chars(header + sizeof(prefix) - 1, header + sizeof(header) - 8, size).ptr;
    std::memcpy(end, " bytes\n", 7);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, header, static_cast<size_t>(end + 7 - header));
    void* frames[40];
    const int count = backtrace(frames, 40);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    printingStack = false;
}

void NoteAllocation(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (printingStack || stacksLeft.load(std::memory_order_relaxed) <= 0) return;
    if (stacksLeft.fetch_sub(1, std::memory_order_relaxed) > 0) PrintStack(size);
}

}  // namespace

AllocationStacks::AllocationStacks() {
    // The first stack walk loads the unwinder, which allocates: done here, before counting.
    void* frames[4];
    printingStack = true;
    backtrace(frames, 4);
    printingStack = false;
    stacksLeft.store(StacksWanted());
}

AllocationStacks::~AllocationStacks() { stacksLeft.store(0); }

}  // namespace KorvBench

void* operator new(std::size_t size) {
    KorvBench::NoteAllocation(size);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

BENCHMARK_MAIN();
