#pragma once

#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace KorvFuzz {

// The fuzzer's bytes as the text a reader is handed.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Keeps the game's log lines off the terminal: the lines are still formatted, as in the game,
// but a fuzzing run writes millions of them.
inline void QuietLog() {
    static const bool quiet = [] {
        KorvEngine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}

// Folds a value into a sink the optimiser cannot drop, so the look-ups after a load are run.
template <typename T>
void Keep(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

}  // namespace KorvFuzz
