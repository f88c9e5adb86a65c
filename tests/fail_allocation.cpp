// A test-only library, preloaded into the demonstration (LD_PRELOAD), that
// replaces the global operator new to count its calls and to make one fail.
//
//   FAIL_ALLOCATION=k          the k-th call (from 1) throws std::bad_alloc
//   ALLOCATION_COUNT_FILE=path the number of calls is written there at exit

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::size_t calls{};

std::size_t callToFail()
{
    static const std::size_t k = [] {
        const char* text = std::getenv("FAIL_ALLOCATION");
        return text == nullptr ? std::size_t{} : std::strtoull(text, nullptr, 10);
    }();
    return k;
}

// Runs when the library is unloaded at process exit.
[[gnu::destructor]] void reportCalls()
{
    if (const char* path = std::getenv("ALLOCATION_COUNT_FILE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%zu\n", calls);
            std::fclose(file);
        }
    }
}

}  // namespace

// NOLINTBEGIN(cppcoreguidelines-no-malloc,hicpp-no-malloc): the replacement
// allocation functions sit directly on malloc and free.
void* operator new(std::size_t size)
{
    if (++calls == callToFail()) {
        throw std::bad_alloc{};
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc{};
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    std::free(block);
}
// NOLINTEND(cppcoreguidelines-no-malloc,hicpp-no-malloc)
