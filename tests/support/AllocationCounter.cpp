/*
 * Counts heap allocations per thread by replacing the global new and delete operators with ones
 * built on malloc and free; under the address sanitizer the replacement is left out and the count
 * stays 0.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KORV_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORV_TEST_SANITIZED 1
#endif
#endif

namespace KorvTest {
namespace {
// One counter per thread, so work on other threads doesn't disturb a measurement and no lock is
// needed.
thread_local long long allocations = 0;
}  // namespace

long long AllocationsSoFar() { return allocations; }

#ifdef KORV_TEST_SANITIZED
bool CountsAllocations() { return false; }
#else
bool CountsAllocations() { return true; }
#endif

}  // namespace KorvTest

#ifndef KORV_TEST_SANITIZED
// Every heap allocation of the test process goes through here and is counted for its thread.
void* operator new(std::size_t size) {
    ++KorvTest::allocations;
    // malloc(0) may return null, which would be taken for a failure here, so a zero size asks for
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#endif
