// A test-only library, preloaded into the demonstration (LD_PRELOAD), that
// replaces the global operator new to count its calls and to make one fail.
//
//   FAIL_ALLOCATION=k          the k-th call (from 1) throws std::bad_alloc
//   ALLOCATION_COUNT_FILE=path the number of calls is written there at exit

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::size_t calls{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

std::size_t callToFail()
{
    static const std::size_t k = [] {
        const char* text = std::getenv("FAIL_ALLOCATION");
        return text == nullptr ? std::size_t{} : std::strtoull(text, nullptr, 10);
    }();
    return k;
}

// Runs when the library is unloaded at process exit. The count is read before
// anything here could allocate; C stdio writes it without calling operator new.
[[gnu::destructor]] void reportCalls()
{
    const std::string text = std::to_string(calls) + '\n';
    const char* path = std::getenv("ALLOCATION_COUNT_FILE");
    // NOLINTBEGIN(cppcoreguidelines-owning-memory): a C stream, closed right here
    if (std::FILE* file = path == nullptr ? nullptr : std::fopen(path, "w")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    // NOLINTEND(cppcoreguidelines-owning-memory)
}

}  // namespace

// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): the
// replacement allocation functions sit directly on malloc and free.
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
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
