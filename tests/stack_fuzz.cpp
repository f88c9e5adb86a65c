// libFuzzer target: the input is a sequence of stack operations, replayed on
// Stacks of three element types against the plain model.

#include "stack_model.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto mismatch = stack_model::firstMismatchOfEveryElementType({data, size})) {
        std::fputs(("Stack disagrees with the model at " + *mismatch + "\n").c_str(), stderr);
        std::abort();
    }
    return 0;
}
