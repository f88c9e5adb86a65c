// Unit tests of Stack: access to the top element and to all the elements, and
// what a stack tells of its size.

#include "stack_test_support.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using lifo::Stack;
using stack_test::NamedByType;
using stack_test::sample;
using stack_test::SampledTypes;

// The tests run on each element type that has sample values.
template <typename T>
class ElementAccess : public ::testing::Test {};
TYPED_TEST_SUITE(ElementAccess, SampledTypes, NamedByType);

TYPED_TEST(ElementAccess, TopAndEmplaceGiveTheElementToChange)
{
    Stack<TypeParam> stack{};
    stack.push(sample<TypeParam>(0));
    stack.emplace(sample<TypeParam>(0)) = sample<TypeParam>(1);
    EXPECT_EQ(std::as_const(stack).top(), sample<TypeParam>(1));
    stack.top() = sample<TypeParam>(0);
    EXPECT_EQ(stack.pop(), sample<TypeParam>(0));
    EXPECT_EQ(stack.pop(), sample<TypeParam>(0)) << "the element below changed";
}

// The member types of a standard container adaptor, taken from the vector.
// The const top gives a real reference where the vector has one, and a value
// for bool, whose vector hands out proxies: in libc++ its const_reference is a
// proxy into the storage, which a later push may release.
static_assert(std::is_same_v<decltype(std::declval<const Stack<bool>&>().top()), bool>);
static_assert(
    std::is_same_v<decltype(std::declval<Stack<bool>&>().top()), std::vector<bool>::reference>);
static_assert(std::is_same_v<decltype(std::declval<const Stack<int>&>().top()), const int&>);
static_assert(std::is_same_v<decltype(std::declval<Stack<int>&>().top()), int&>);
static_assert(std::is_same_v<Stack<int>::size_type, std::vector<int>::size_type>);
static_assert(std::is_same_v<decltype(std::declval<const Stack<int>&>().elements()),
                             const std::vector<int>&>);
static_assert(noexcept(std::declval<const Stack<std::string>&>().size()));
static_assert(noexcept(std::declval<const Stack<std::string>&>().elements()));

TEST(ElementAccess, RunsTheDemonstrationScript)
{
    Stack<char> stack{};
    stack.push('a');
    stack.push('b');
    stack.push('c');
    EXPECT_EQ(stack.top(), 'c');
    EXPECT_EQ(stack.pop(), 'c');
    EXPECT_EQ(stack.top(), 'b');
    EXPECT_FALSE(stack.isEmpty());
}

TEST(ElementAccess, FloatKeepsSinglePrecisionValuesBitForBit)
{
    constexpr std::uint32_t bitsOfOnePointOne = 0x3F8C'CCCD;  // 1.10000002384185791015625
    Stack<float> stack{};
    stack.push(1.1F);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stack.top()), bitsOfOnePointOne);
    EXPECT_EQ(static_cast<double>(stack.top()), 1.10000002384185791015625);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stack.pop()), bitsOfOnePointOne);
}

#ifndef NDEBUG
// Reading the top of an empty stack is outside the contract; a debug build
// stops there with the assertion's message instead of reading past the end.
TEST(ElementAccessDeathTest, TopOfAnEmptyStackStopsADebugBuild)
{
    Stack<char> stack{};
    EXPECT_DEATH(static_cast<void>(std::as_const(stack).top()), "top\\(\\) of an empty Stack");
    EXPECT_DEATH(static_cast<void>(stack.top()), "top\\(\\) of an empty Stack");
}
#endif

}  // namespace
