// Unit tests of Stack. This binary links the counting, failing free store, so
// that a test can count the allocations a stack makes and make them fail.

#include "free_store.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using lifo::Stack;

// Counts the allocations and deallocations made while it lives; a failing
// probe makes every allocation in its lifetime throw std::bad_alloc.
class FreeStoreProbe {
public:
    explicit FreeStoreProbe(bool failing = false) noexcept
    {
        if (failing) {
            free_store::failFromCall(free_store::calls() + 1);
        }
    }
    FreeStoreProbe(const FreeStoreProbe&) = delete;
    FreeStoreProbe& operator=(const FreeStoreProbe&) = delete;
    FreeStoreProbe(FreeStoreProbe&&) = delete;
    FreeStoreProbe& operator=(FreeStoreProbe&&) = delete;
    ~FreeStoreProbe() { free_store::failFromCall(0); }

    [[nodiscard]] std::size_t allocations() const noexcept
    {
        return free_store::counts().allocations - before.allocations;
    }
    [[nodiscard]] std::size_t deallocations() const noexcept
    {
        return free_store::counts().deallocations - before.deallocations;
    }

private:
    free_store::Counts before{free_store::counts()};
};

// The i-th test value of each element type. Strings are too long for the
// small-string buffer, so copying one allocates; truth values run true, false,
// false, so that no two neighbours on a stack are always equal.
template <typename T>
T sample(int i)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return "element number " + std::to_string(i) + " of a stack under test";
    } else if constexpr (std::is_same_v<T, bool>) {
        return i % 3 == 0;
    } else {
        return static_cast<T>('a' + i % 26);
    }
}

// Pops the stack until it is empty, giving the elements in the order they came
// off (top first). It pops at most one more than `expected` elements, so a pop
// that removes nothing ends in a wrong result instead of an endless loop.
template <typename T>
std::vector<T> drain(Stack<T>& stack, std::size_t expected)
{
    std::vector<T> popped{};
    while (!stack.isEmpty() && popped.size() <= expected) {
        popped.push_back(stack.pop());
    }
    return popped;
}

template <typename T>
class StackOf : public ::testing::Test {};

// bool is held in std::vector<bool>, whose elements are bits handed out as
// proxy objects rather than references.
using ElementTypes = ::testing::Types<char, float, std::size_t, std::string, bool>;

TYPED_TEST_SUITE(StackOf, ElementTypes);

TYPED_TEST(StackOf, IsEmptyWhenConstructedAndAfterPoppingAnEmptyStack)
{
    Stack<TypeParam> stack{};
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(stack.pop(), TypeParam{});
    EXPECT_TRUE(stack.isEmpty());
}

TYPED_TEST(StackOf, PushedValueIsOnTop)
{
    Stack<TypeParam> stack{};
    stack.push(sample<TypeParam>(0));
    EXPECT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.top(), sample<TypeParam>(0));
}

TYPED_TEST(StackOf, GivesElementsBackInReverseOrderOfPushes)
{
    for (const int count : {1, 2, 3, 17, 1000}) {
        SCOPED_TRACE(count);
        Stack<TypeParam> stack{};
        for (int i = 0; i < count; ++i) {
            stack.push(sample<TypeParam>(i));
        }
        for (int i = count - 1; i >= 0; --i) {
            ASSERT_FALSE(stack.isEmpty());
            ASSERT_EQ(stack.top(), sample<TypeParam>(i));
            ASSERT_EQ(stack.pop(), sample<TypeParam>(i));
        }
        EXPECT_TRUE(stack.isEmpty());
        EXPECT_EQ(stack.pop(), TypeParam{});
        EXPECT_TRUE(stack.isEmpty());
    }
}

// The member types of a standard container adaptor, taken from the vector.
// top gives the vector's const_reference: for bool a value (bool in
// libstdc++, a proxy object in libc++), never a reference to a proxy that is
// gone by the time the caller reads it.
using TopOfBool = decltype(std::declval<const Stack<bool>&>().top());
static_assert(std::is_same_v<TopOfBool, std::vector<bool>::const_reference>);
static_assert(!std::is_reference_v<TopOfBool>);
static_assert(std::is_same_v<decltype(std::declval<const Stack<int>&>().top()), const int&>);
static_assert(std::is_same_v<Stack<int>::size_type, std::vector<int>::size_type>);

TEST(StackOfChar, RunsTheDemonstrationScript)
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

TEST(StackOfFloat, KeepsSinglePrecisionValuesBitForBit)
{
    constexpr std::uint32_t bitsOfOnePointOne = 0x3F8C'CCCD;  // 1.10000002384185791015625
    Stack<float> stack{};
    stack.push(1.1F);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stack.top()), bitsOfOnePointOne);
    EXPECT_EQ(static_cast<double>(stack.top()), 1.10000002384185791015625);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stack.pop()), bitsOfOnePointOne);
}

TEST(StackStorage, NothingIsAllocatedBeforeTheFirstPush)
{
    const FreeStoreProbe probe{};
    const Stack<char> stack{};
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(probe.allocations(), 0U);
}

TEST(StackStorage, PopKeepsStorageAndLaterPushesReuseIt)
{
    constexpr int count = 100;
    Stack<char> stack{};
    for (int i = 0; i < count; ++i) {
        stack.push(sample<char>(i));
    }
    {
        const FreeStoreProbe probe{};
        for (int i = 0; i < count; ++i) {
            stack.pop();
        }
        EXPECT_EQ(probe.deallocations(), 0U) << "pop released storage";
    }
    const FreeStoreProbe probe{};
    for (int i = 0; i < count; ++i) {
        stack.push(sample<char>(i));
    }
    EXPECT_EQ(probe.allocations(), 0U) << "push after pop allocated";
    EXPECT_EQ(stack.top(), sample<char>(count - 1));
}

TEST(StackStorage, PushGrowsTheStorageGeometrically)
{
    // Doubling the storage makes log2(count) + 1 allocations; allow any growth
    // factor down to about 1.4. Growing by a fixed step instead would allocate
    // on every push and copy the whole stack each time. Each overload of push
    // fills a stack of its own.
    for (const bool copies : {true, false}) {
        for (const std::size_t count : {1U, 2U, 100U, 4096U, 65536U}) {
            SCOPED_TRACE(testing::Message() << count << (copies ? " copies" : " moves"));
            Stack<char> stack{};
            const char value = 'x';
            const FreeStoreProbe probe{};
            for (std::size_t i = 0; i < count; ++i) {
                if (copies) {
                    stack.push(value);
                } else {
                    stack.push('x');
                }
            }
            EXPECT_LE(probe.allocations(), 2 * std::bit_width(count));
        }
    }
}

TEST(StackStorage, PushOfAMovedStringAndPopTakeNoCopy)
{
    Stack<std::string> stack{};
    stack.push(sample<std::string>(0));
    stack.pop();  // leaves room for one element
    const auto expected = sample<std::string>(1);
    std::string value = expected;
    const FreeStoreProbe probe{};
    stack.push(std::move(value));
    const std::string popped = stack.pop();
    EXPECT_EQ(probe.allocations(), 0U) << "the string was copied";
    EXPECT_EQ(popped, expected);
}

TYPED_TEST(StackOf, FailedAllocationInPushThrowsAndKeepsTheElements)
{
    Stack<TypeParam> stack{};
    std::vector<TypeParam> pushed{};
    int failures = 0;
    for (int i = 0; i < 70; ++i) {
        const auto value = sample<TypeParam>(i);
        bool stored = false;
        {
            const FreeStoreProbe failing{true};
            try {
                stack.push(value);
                stored = true;
            } catch (const std::bad_alloc&) {
                // the stack is checked below
            }
        }
        if (!stored) {
            ++failures;
            ASSERT_EQ(stack.isEmpty(), pushed.empty());
            if (!pushed.empty()) {
                ASSERT_EQ(stack.top(), pushed.back());
            }
            stack.push(value);
        }
        pushed.push_back(value);
    }
    EXPECT_GT(failures, 0) << "no push needed storage";
    const std::vector<TypeParam> expected(pushed.rbegin(), pushed.rend());
    EXPECT_EQ(drain(stack, expected.size()), expected);
}

// An element whose copy throws while copies are forbidden. It has no move
// constructor, so a move copies too and taking an element out may throw.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): copy-only on purpose
struct Fragile {
    static inline bool copiesThrow{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    int value{};

    Fragile() = default;
    explicit Fragile(int v) : value{v} {}
    Fragile(const Fragile& other) : value{other.value}
    {
        if (copiesThrow) {
            throw std::runtime_error{"copy of a Fragile"};
        }
    }
    Fragile& operator=(const Fragile&) = default;
    friend bool operator==(const Fragile&, const Fragile&) = default;
};

// Sets a flag while it lives: forbids the copies of a Fragile, or the moves
// of a MoveMayThrow, within a scope.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) noexcept : raised{&flag} { *raised = true; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    ScopedFlag(ScopedFlag&&) = delete;
    ScopedFlag& operator=(ScopedFlag&&) = delete;
    ~ScopedFlag() { *raised = false; }

private:
    bool* raised;
};

std::vector<Fragile> fragiles(int count)
{
    std::vector<Fragile> values{};
    for (int i = count; i > 0; --i) {
        values.emplace_back(i);
    }
    return values;  // top first, as drain gives them
}

TEST(StackOfFragile, PushWhoseCopyThrowsLeavesTheStackUnchanged)
{
    // From 0 to 4 elements, some pushes grow the storage and some fit.
    for (const int count : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(count);
        Stack<Fragile> stack{};
        for (int i = 1; i <= count; ++i) {
            stack.push(Fragile{i});
        }
        {
            const ScopedFlag forbidden{Fragile::copiesThrow};
            const Fragile value{99};
            EXPECT_THROW(stack.push(value), std::runtime_error);
            EXPECT_THROW(stack.push(Fragile{99}), std::runtime_error);
        }
        EXPECT_EQ(drain(stack, static_cast<std::size_t>(count)), fragiles(count));
    }
}

TEST(StackOfFragile, PopWhoseCopyThrowsKeepsTheTopElement)
{
    Stack<Fragile> stack{};
    stack.push(Fragile{1});
    stack.push(Fragile{2});
    {
        const ScopedFlag forbidden{Fragile::copiesThrow};
        EXPECT_THROW(stack.pop(), std::runtime_error);
    }
    EXPECT_EQ(drain(stack, 2), fragiles(2));
}

// An element whose move constructor may throw (it is not noexcept), and does
// while moves are forbidden; its copy always works. Taking such an element out
// by moving could lose it, so pop has to copy it.
struct MoveMayThrow {
    static inline bool movesThrow{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    int value{};

    MoveMayThrow() = default;
    explicit MoveMayThrow(int v) : value{v} {}
    MoveMayThrow(const MoveMayThrow&) = default;
    // It throws on purpose, so it is not noexcept.
    // NOLINTNEXTLINE(bugprone-exception-escape,performance-noexcept-move-constructor)
    MoveMayThrow(MoveMayThrow&& other) : value{other.value}
    {
        if (movesThrow) {
            throw std::runtime_error{"move of a MoveMayThrow"};
        }
        other.value = -1;
    }
    MoveMayThrow& operator=(const MoveMayThrow&) = default;
    MoveMayThrow& operator=(MoveMayThrow&&) = delete;
    ~MoveMayThrow() = default;
    friend bool operator==(const MoveMayThrow&, const MoveMayThrow&) = default;
};

// Without copy elision (the stack_test_without_elision build) as with it.
TEST(StackOfMoveMayThrow, PopCopiesAnElementWhoseMoveMayThrow)
{
    Stack<MoveMayThrow> stack{};
    stack.push(MoveMayThrow{1});
    stack.push(MoveMayThrow{2});
    {
        const ScopedFlag forbidden{MoveMayThrow::movesThrow};
        int popped{};
        EXPECT_NO_THROW(popped = stack.pop().value);
        EXPECT_EQ(popped, 2);
    }
    EXPECT_EQ(drain(stack, 1), std::vector{MoveMayThrow{1}});
}

// A move-only element whose move may throw, and does while moves are
// forbidden. Such an element cannot be taken out without a move, so pop keeps
// only the basic guarantee for it, as std::vector::push_back does: a move that
// throws leaves it on top, as the move left it (this one untouched).
struct MoveOnlyMayThrow {
    static inline bool movesThrow{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    int value{};

    MoveOnlyMayThrow() = default;
    explicit MoveOnlyMayThrow(int v) : value{v} {}
    MoveOnlyMayThrow(const MoveOnlyMayThrow&) = delete;
    // It throws on purpose, so it is not noexcept.
    // NOLINTNEXTLINE(bugprone-exception-escape,performance-noexcept-move-constructor)
    MoveOnlyMayThrow(MoveOnlyMayThrow&& other) : value{other.value}
    {
        if (movesThrow) {
            throw std::runtime_error{"move of a MoveOnlyMayThrow"};
        }
        other.value = -1;
    }
    MoveOnlyMayThrow& operator=(const MoveOnlyMayThrow&) = delete;
    MoveOnlyMayThrow& operator=(MoveOnlyMayThrow&&) = delete;
    ~MoveOnlyMayThrow() = default;
};

TEST(StackOfMoveOnlyMayThrow, PopWhoseMoveThrowsKeepsTheTopElement)
{
    Stack<MoveOnlyMayThrow> stack{};
    stack.push(MoveOnlyMayThrow{1});
    stack.push(MoveOnlyMayThrow{2});
    {
        const ScopedFlag forbidden{MoveOnlyMayThrow::movesThrow};
        EXPECT_THROW(stack.pop(), std::runtime_error);
    }
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.top().value, 2);
    EXPECT_EQ(stack.pop().value, 2);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.pop().value, 1);
    EXPECT_TRUE(stack.isEmpty());
}

// An element that counts how often it is copied and moved; its move
// constructor is noexcept or not as the parameter says.
template <bool moveIsNoexcept>
struct Tallied {
    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
    static inline int copies{};
    static inline int moves{};
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
    int value{};

    Tallied() = default;
    explicit Tallied(int v) : value{v} {}
    Tallied(const Tallied& other) : value{other.value} { ++copies; }
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): may throw on purpose
    Tallied(Tallied&& other) noexcept(moveIsNoexcept) : value{other.value} { ++moves; }
    Tallied& operator=(const Tallied&) = default;
    Tallied& operator=(Tallied&&) noexcept(moveIsNoexcept) = default;
    ~Tallied() = default;
};

template <typename T>
class StackOfTallied : public ::testing::Test {};

using TalliedTypes = ::testing::Types<Tallied<true>, Tallied<false>>;

TYPED_TEST_SUITE(StackOfTallied, TalliedTypes);

// pop builds its result in the caller's object with one move, or one copy when
// the move may throw, and nothing after the element is removed. This holds at
// every optimisation level: the debug presets check it at -O0. Without copy
// elision, the move of pop's named local into its result adds one move that
// cannot throw; a copy is still made straight into the caller's object.
TYPED_TEST(StackOfTallied, PopTakesTheTopOutWithOneMoveOrOneCopy)
{
    const bool moveIsNoexcept = std::is_nothrow_move_constructible_v<TypeParam>;
#ifdef STACK_TEST_WITHOUT_COPY_ELISION
    const int movesOfTheResult = 2;
#else
    const int movesOfTheResult = 1;
#endif
    Stack<TypeParam> stack{};
    stack.push(TypeParam{1});
    stack.push(TypeParam{2});
    TypeParam::copies = 0;
    TypeParam::moves = 0;
    const TypeParam popped = stack.pop();
    EXPECT_EQ(popped.value, 2);
    EXPECT_EQ(TypeParam::moves, moveIsNoexcept ? movesOfTheResult : 0);
    EXPECT_EQ(TypeParam::copies, moveIsNoexcept ? 0 : 1);
    EXPECT_EQ(stack.top().value, 1);
}

#ifndef NDEBUG
// Reading the top of an empty stack is outside the contract; a debug build
// stops there with the assertion's message instead of reading past the end.
TEST(StackDeathTest, TopOfAnEmptyStackStopsADebugBuild)
{
    const Stack<char> stack{};
    EXPECT_DEATH(static_cast<void>(stack.top()), "top\\(\\) of an empty Stack");
}
#endif

}  // namespace
