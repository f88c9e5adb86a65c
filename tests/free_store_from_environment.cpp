// Puts the free store of a test copy of the demonstration under the control of
// its environment, so that a test can drive it from outside the process:
//
//   FAIL_ALLOCATION=k             the k-th call of operator new and every later
//                                 one throw std::bad_alloc
//   ALLOCATION_REPORT_FILE=path   at normal exit, "ALLOCATIONS PEAK_LIVE_BLOCKS"
//                                 and a line feed are written there

#include "free_store.hpp"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class FreeStoreFromEnvironment {
public:
    FreeStoreFromEnvironment() noexcept
    {
        if (const char* text = std::getenv("FAIL_ALLOCATION")) {
            const std::string_view digits{text};
            std::size_t call{};
            std::from_chars(digits.data(), digits.data() + digits.size(), call);
            free_store::failFromCall(call);
        }
    }
    FreeStoreFromEnvironment(const FreeStoreFromEnvironment&) = delete;
    FreeStoreFromEnvironment& operator=(const FreeStoreFromEnvironment&) = delete;
    FreeStoreFromEnvironment(FreeStoreFromEnvironment&&) = delete;
    FreeStoreFromEnvironment& operator=(FreeStoreFromEnvironment&&) = delete;

    // Runs after main has returned, when everything it made is gone. The
    // counts are read before the report itself allocates.
    ~FreeStoreFromEnvironment()
    {
        const char* path = std::getenv("ALLOCATION_REPORT_FILE");
        if (path == nullptr) {
            return;
        }
        const auto counts = free_store::counts();
        const std::string report =
            std::to_string(counts.allocations) + ' ' + std::to_string(counts.peakLive) + '\n';
        // NOLINTBEGIN(cppcoreguidelines-owning-memory): a C stream, closed right here
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fputs(report.c_str(), file);
            std::fclose(file);
        }
        // NOLINTEND(cppcoreguidelines-owning-memory)
    }
};

const FreeStoreFromEnvironment freeStoreFromEnvironment{};

}  // namespace
