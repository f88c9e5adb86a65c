// A replacement of the global operator new and operator delete, for tests: it
// counts allocations and the blocks live at once, and makes allocations fail
// on demand. Linking free_store.cpp into a program puts it in place.
#pragma once

#include <cstddef>

namespace free_store {

struct Counts {
    std::size_t allocations{};    // successful calls of operator new so far
    std::size_t deallocations{};  // calls of operator delete with a block
    std::size_t peakLive{};       // the most blocks live at one time so far
};

// What the free store has done since the program started.
[[nodiscard]] Counts counts() noexcept;

// Makes the call of operator new numbered `call` (from 1, counting every
// call, failed ones too) and every later call throw std::bad_alloc; 0 makes
// every call succeed again.
void failFromCall(std::size_t call) noexcept;

// The number of calls of operator new so far, failed ones included.
[[nodiscard]] std::size_t calls() noexcept;

// The size in bytes that the latest call of operator new asked for, failed or
// not: what a call that failed was refused.
[[nodiscard]] std::size_t lastRequest() noexcept;

}  // namespace free_store
