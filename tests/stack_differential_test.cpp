// Randomised differential test: long random sequences of every operation that
// adds, removes or reads (on an empty stack too, top apart), on Stack and on a
// plain model.

#include "stack_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// 8 seeds, 3 element types: 1.5 million operations
constexpr std::size_t operationsPerSeed = 62'500;

// std::mt19937's output is fixed by the standard, so a seed replays the same
// operations on every standard library.
std::vector<std::uint8_t> randomOperations(std::uint32_t seed)
{
    std::mt19937 engine{seed};
    std::vector<std::uint8_t> operations(operationsPerSeed);
    std::generate(operations.begin(), operations.end(),
                  [&engine] { return static_cast<std::uint8_t>(engine()); });
    return operations;
}

class DifferentialTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(DifferentialTest, StacksOfEveryElementTypeAgreeWithTheModel)
{
    const auto mismatch =
        stack_model::firstMismatchOfEveryElementType(randomOperations(GetParam()));
    EXPECT_FALSE(mismatch) << "seed " << GetParam() << ": " << *mismatch;
}

INSTANTIATE_TEST_SUITE_P(Seeds, DifferentialTest, ::testing::Range<std::uint32_t>(1, 9));

}  // namespace
