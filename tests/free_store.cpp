// The counting, failing replacement of the global allocation functions. It
// stands in a translation unit of its own so that the compiler never sees a
// block from operator new reach free() inside one function.

#include "free_store.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the global
// allocation functions can keep their state nowhere else.
std::size_t callCount{};
std::size_t lastRequestSize{};
std::size_t firstFailingCall{};
free_store::Counts state{};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

namespace free_store {

Counts counts() noexcept
{
    return state;
}

void failFromCall(std::size_t call) noexcept
{
    firstFailingCall = call;
}

std::size_t calls() noexcept
{
    return callCount;
}

std::size_t lastRequest() noexcept
{
    return lastRequestSize;
}

}  // namespace free_store

// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): the
// replacement allocation functions sit directly on malloc and free.
void* operator new(std::size_t size)
{
    ++callCount;
    lastRequestSize = size;
    if (firstFailingCall != 0 && callCount >= firstFailingCall) {
        throw std::bad_alloc{};
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc{};
    }
    ++state.allocations;
    state.peakLive = std::max(state.peakLive, state.allocations - state.deallocations);
    return block;
}

void operator delete(void* block) noexcept
{
    if (block != nullptr) {
        ++state.deallocations;
    }
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    operator delete(block);
}
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
