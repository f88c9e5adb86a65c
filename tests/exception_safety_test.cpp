// Unit tests of Stack: what each operation leaves when a copy, a move, an
// assignment, an element's construction or an allocation throws.

#include "stack_test_support.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <list>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>
#include <version>
#if !defined(__SIZEOF_INT128__) && defined(__cpp_lib_ranges)
#include <ranges>  // std::views::iota's difference type
#endif

namespace {

using lifo::Stack;
using stack_test::FirstElements;
using stack_test::FreeStoreProbe;
using stack_test::movedOut;
using stack_test::NamedByType;
using stack_test::nameOf;
using stack_test::ReadOnce;
using stack_test::Removal;
using stack_test::sample;
using stack_test::SampledTypes;

// The tests run on each element type that has sample values.
template <typename T>
class ExceptionSafety : public ::testing::Test {};
TYPED_TEST_SUITE(ExceptionSafety, SampledTypes, NamedByType);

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

TYPED_TEST(ExceptionSafety, FailedAllocationInPushThrowsAndKeepsTheElements)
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

// A reserve that cannot have its storage, because memory runs out or the
// count is beyond max_size(), throws before it touches an element: the stack
// keeps its elements, in their order, and its capacity.
TYPED_TEST(ExceptionSafety, ReserveThatCannotHaveTheStorageLeavesTheStackUnchanged)
{
    Stack<TypeParam> stack{};
    for (int i = 0; i < 5; ++i) {
        stack.push(sample<TypeParam>(i));
    }
    const std::vector<TypeParam> before = stack.elements();
    const auto capacity = stack.capacity();
    const auto mostElements = stack.elements().max_size();
    ASSERT_LT(mostElements, std::numeric_limits<decltype(mostElements)>::max());
    struct Case {
        const char* what{};
        bool memoryRunsOut{};
        decltype(capacity) count{};
    };
    for (const Case& test : {Case{"memory runs out", true, capacity + 100},
                             Case{"beyond max_size()", false, mostElements + 1}}) {
        SCOPED_TRACE(test.what);
        bool threwWhatItShould = false;
        {
            const FreeStoreProbe probe{test.memoryRunsOut};
            try {
                stack.reserve(test.count);
            } catch (const std::bad_alloc&) {
                threwWhatItShould = test.memoryRunsOut;
            } catch (const std::length_error&) {
                threwWhatItShould = !test.memoryRunsOut;
            }
        }
        EXPECT_TRUE(threwWhatItShould);
        EXPECT_EQ(stack.elements(), before);
        EXPECT_EQ(stack.capacity(), capacity);
    }
}

// An element whose copy throws while copies are forbidden. It has no move
// constructor, so a move copies too and taking an element out may throw.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): copy-only on purpose
struct Fragile {
    static inline bool copiesThrow{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    int value{};

    Fragile() = default;
    // Implicit, so that push_range takes a range of ints.
    // cppcheck-suppress noExplicitConstructor
    Fragile(int v) : value{v}  // NOLINT(google-explicit-constructor,hicpp-explicit-conversions)
    {
        if (v < 0) {
            throw std::invalid_argument{"a negative Fragile"};
        }
    }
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

TEST(ExceptionSafety, PushWhoseCopyThrowsLeavesTheStackUnchanged)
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

TEST(ExceptionSafety, PopOrTryPopWhoseCopyThrowsKeepsTheTopElement)
{
    for (const Removal removal : {Removal::pop, Removal::tryPop}) {
        SCOPED_TRACE(nameOf(removal));
        Stack<Fragile> stack{};
        stack.push(Fragile{1});
        stack.push(Fragile{2});
        {
            const ScopedFlag forbidden{Fragile::copiesThrow};
            if (removal == Removal::pop) {
                EXPECT_THROW(static_cast<void>(stack.pop()), std::runtime_error);
            } else {
                EXPECT_THROW(static_cast<void>(stack.tryPop()), std::runtime_error);
            }
        }
        EXPECT_EQ(drain(stack, 2), fragiles(2));
    }
}

// An element whose copy never throws, and whose assignment throws once
// assignmentsLeft, if not negative, has run down to 0.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): copied, never moved
struct AssignmentMayThrow {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline int assignmentsLeft{-1};
    int value{};

    // cppcheck-suppress noExplicitConstructor
    AssignmentMayThrow(int v) noexcept
        : value{v} {}  // NOLINT(google-explicit-constructor,hicpp-explicit-conversions)
    AssignmentMayThrow(const AssignmentMayThrow&) noexcept = default;
    AssignmentMayThrow& operator=(const AssignmentMayThrow& other)
    {
        if (assignmentsLeft == 0) {
            throw std::runtime_error{"assignment of an AssignmentMayThrow"};
        }
        assignmentsLeft -= assignmentsLeft > 0 ? 1 : 0;
        value = other.value;
        return *this;
    }
    ~AssignmentMayThrow() = default;
    friend bool operator==(const AssignmentMayThrow&, const AssignmentMayThrow&) = default;
};

// Copy assignment copies first and only then lets the old elements go: if a
// copy, an element's assignment or an allocation throws, the stack assigned to
// is unchanged, whether the copies fit in its storage or not, and no storage
// is lost.
TEST(ExceptionSafety, CopyAssignmentIsAllOrNothing)
{
    for (const bool roomy : {false, true}) {
        SCOPED_TRACE(roomy ? "with room" : "growing");
        const Stack<Fragile> source{Fragile{7}, Fragile{8}, Fragile{9}};
        Stack<Fragile> target{Fragile{1}, Fragile{2}};
        const Stack<AssignmentMayThrow> assignedSource{7, 8, 9};
        Stack<AssignmentMayThrow> assignedTarget{1, 2};
        if (roomy) {
            target.reserve(8);
            assignedTarget.reserve(8);
        }
        {
            const FreeStoreProbe probe{};
            const ScopedFlag forbidden{Fragile::copiesThrow};
            EXPECT_THROW(target = source, std::runtime_error);
            EXPECT_EQ(probe.deallocations(), probe.allocations()) << "storage was lost";
        }
        EXPECT_EQ(drain(target, 2), fragiles(2));
        AssignmentMayThrow::assignmentsLeft = 1;
        bool assignmentThrew = false;
        try {
            assignedTarget = assignedSource;
        } catch (const std::runtime_error&) {
            assignmentThrew = true;
        }
        AssignmentMayThrow::assignmentsLeft = -1;
        const std::vector<AssignmentMayThrow> before{1, 2};
        EXPECT_EQ(assignedTarget.elements(), assignmentThrew ? before : assignedSource.elements());
    }
    Stack<int> numbers{1, 2};
    const Stack<int> more{1, 2, 3, 4, 5};
    {
        const FreeStoreProbe failing{true};
        EXPECT_THROW(numbers = more, std::bad_alloc);
    }
    EXPECT_EQ(numbers.elements(), (std::vector{1, 2}));
}

// emplace and push_range build elements from ints, which a negative one makes
// throw: alone, or third of four. Each leaves the stack as it was, whether the
// storage had to grow or had room, and whether the range's iterators are ones
// that vector::insert takes or not.
TEST(ExceptionSafety, EmplaceOrPushRangeWhoseElementConstructorThrowsLeavesTheStackUnchanged)
{
    const std::vector<int> numbers{7, 8, -1, 9};
    for (const bool roomy : {false, true}) {
        for (const int count : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << count << (roomy ? " elements, room for more" : ""));
            Stack<Fragile> stack{};
            if (roomy) {
                stack.reserve(16);
            }
            for (int i = 1; i <= count; ++i) {
                stack.push(Fragile{i});
            }
            EXPECT_THROW(stack.emplace(-1), std::invalid_argument);
            EXPECT_THROW(stack.push_range(numbers), std::invalid_argument);
            EXPECT_THROW(stack.push_range(FirstElements<int>{&numbers, 4}), std::invalid_argument);
            EXPECT_EQ(drain(stack, static_cast<std::size_t>(count)), fragiles(count));
        }
    }
}

// Pops a stack from a destructor, as cleanup code does, and catches what the
// pop throws, as a destructor must.
template <typename T>
class PopsWhenDestroyed {
public:
    PopsWhenDestroyed(Stack<T>& target, Removal way) noexcept : stack{&target}, removal{way} {}
    PopsWhenDestroyed(const PopsWhenDestroyed&) = delete;
    PopsWhenDestroyed& operator=(const PopsWhenDestroyed&) = delete;
    PopsWhenDestroyed(PopsWhenDestroyed&&) = delete;
    PopsWhenDestroyed& operator=(PopsWhenDestroyed&&) = delete;
    ~PopsWhenDestroyed()
    {
        try {
            if (removal == Removal::pop) {
                static_cast<void>(stack->pop());
            } else {
                static_cast<void>(stack->tryPop());
            }
        } catch (const std::runtime_error&) {
            // the stack is checked by the test
        }
    }

private:
    Stack<T>* stack;
    Removal removal;
};

// While another exception unwinds the stack, a pop still removes the element
// it took out, and still keeps the element whose copy threw: the guard counts
// only the exceptions thrown in its own scope.
TEST(ExceptionSafety, PopDuringUnwindingRemovesOnlyWhatItTookOut)
{
    struct Case {
        Removal removal{};
        bool copyThrows{};
        std::vector<Fragile> left;  // top first
    };
    for (const Case& test :
         {Case{Removal::pop, false, fragiles(1)}, Case{Removal::pop, true, fragiles(2)},
          Case{Removal::tryPop, false, fragiles(1)}, Case{Removal::tryPop, true, fragiles(2)}}) {
        SCOPED_TRACE(testing::Message()
                     << nameOf(test.removal) << (test.copyThrows ? ", copy throws" : ""));
        Stack<Fragile> stack{};
        stack.push(Fragile{1});
        stack.push(Fragile{2});
        Fragile::copiesThrow = test.copyThrows;
        try {
            const PopsWhenDestroyed<Fragile> cleanup{stack, test.removal};
            throw std::logic_error{"unwinding"};
        } catch (const std::logic_error&) {
            // the pop ran during the unwinding
        }
        Fragile::copiesThrow = false;
        EXPECT_EQ(drain(stack, 2), test.left);
    }
    // An element whose move cannot throw goes in every case, unwinding or not.
    Stack<int> numbers{1, 2};
    try {
        const PopsWhenDestroyed<int> cleanup{numbers, Removal::pop};
        throw std::logic_error{"unwinding"};
    } catch (const std::logic_error&) {
        // the pop ran during the unwinding
    }
    EXPECT_EQ(numbers.elements(), std::vector{1});
}

// An element whose move constructor may throw (it is not noexcept), and does
// while moves are forbidden; its copy always works, and is explicit. Taking
// such an element out by moving could lose it, so pop has to copy it, and
// the copy is direct-initialisation.
struct MoveMayThrow {
    static inline bool movesThrow{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    int value{};

    MoveMayThrow() = default;
    explicit MoveMayThrow(int v) : value{v} {}
    explicit MoveMayThrow(const MoveMayThrow&) = default;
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
};

// Without copy elision (the stack_test_without_elision build) as with it.
TEST(ExceptionSafety, PopAndTryPopCopyAnElementWhoseMoveMayThrow)
{
    for (const Removal removal : {Removal::pop, Removal::tryPop}) {
        SCOPED_TRACE(nameOf(removal));
        Stack<MoveMayThrow> stack{};
        stack.push(MoveMayThrow{1});
        stack.push(MoveMayThrow{2});
        {
            const ScopedFlag forbidden{MoveMayThrow::movesThrow};
            int popped{};
            if (removal == Removal::pop) {
                EXPECT_NO_THROW(popped = stack.pop().value);
            } else {
                EXPECT_NO_THROW(popped = stack.tryPop()->value);
            }
            EXPECT_EQ(popped, 2);
        }
        ASSERT_EQ(stack.size(), 1U);
        EXPECT_EQ(stack.top().value, 1);
    }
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

TEST(ExceptionSafety, PopWhoseMoveThrowsKeepsAMoveOnlyTopElement)
{
    Stack<MoveOnlyMayThrow> stack{};
    stack.push(MoveOnlyMayThrow{1});
    stack.push(MoveOnlyMayThrow{2});
    {
        const ScopedFlag forbidden{MoveOnlyMayThrow::movesThrow};
        EXPECT_THROW(static_cast<void>(stack.pop()), std::runtime_error);
    }
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.top().value, 2);
    EXPECT_EQ(stack.pop().value, 2);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.pop().value, 1);
    EXPECT_TRUE(stack.isEmpty());
}

// An owner of an int whose copy allocates and whose move may throw (but
// never does): a stack copies such elements when its storage grows, and a
// copy can run out of memory.
struct CopyAllocates {
    std::unique_ptr<int> value;

    explicit CopyAllocates(std::unique_ptr<int> owned) noexcept : value{std::move(owned)} {}
    CopyAllocates(const CopyAllocates& other) : value{std::make_unique<int>(*other.value)} {}
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): may throw, on purpose
    CopyAllocates(CopyAllocates&& other) noexcept(false) : value{std::move(other.value)} {}
    CopyAllocates& operator=(const CopyAllocates&) = delete;
    CopyAllocates& operator=(CopyAllocates&&) = delete;
    ~CopyAllocates() = default;
};

// The int an element holds, 0 where it holds none (moved from).
int held(const std::unique_ptr<int>& element)
{
    return element ? *element : 0;
}
int held(const CopyAllocates& element)
{
    return held(element.value);
}

// When the storage, or a copy of an element, cannot be had, push_range throws
// before it reads anything: the caller's elements stay where they are, and
// the stack is unchanged. Every allocation fails in turn, until none is left
// to fail. The ranges are read once (move iterators), counted by subtraction
// or by walking.
template <typename T, typename Source>
void expectRunningOutOfMemoryTakesNothing(const char* source)
{
    constexpr int count = 3;
    bool pushed = false;
    for (std::size_t failing = 1; failing <= 40 && !pushed; ++failing) {
        SCOPED_TRACE(testing::Message() << source << ", allocation " << failing);
        Stack<T> stack{};
        stack.emplace(std::make_unique<int>(100));
        stack.reserve(1);  // full
        Source caller{};
        for (int i = 1; i <= count; ++i) {
            caller.emplace_back(std::make_unique<int>(i));
        }
        free_store::failFromCall(free_store::calls() + failing);
        try {
            stack.push_range(movedOut(caller));
            pushed = true;
        } catch (const std::bad_alloc&) {
            free_store::failFromCall(0);
            EXPECT_EQ(stack.size(), 1U);
            EXPECT_EQ(held(stack.top()), 100);
            int expected = 0;
            for (const T& element : caller) {
                EXPECT_EQ(held(element), ++expected);
            }
        }
        free_store::failFromCall(0);
        if (pushed) {
            EXPECT_EQ(stack.size(), 1U + count);
            EXPECT_EQ(held(stack.top()), count);
        }
    }
    EXPECT_TRUE(pushed);
}

TEST(ExceptionSafety, PushRangeThatRunsOutOfMemoryTakesNothingFromTheRange)
{
    expectRunningOutOfMemoryTakesNothing<std::unique_ptr<int>, std::vector<std::unique_ptr<int>>>(
        "moved from a vector");
    expectRunningOutOfMemoryTakesNothing<std::unique_ptr<int>, std::list<std::unique_ptr<int>>>(
        "moved from a list");
    expectRunningOutOfMemoryTakesNothing<CopyAllocates, std::vector<CopyAllocates>>(
        "copied when growing, moved from a vector");
    expectRunningOutOfMemoryTakesNothing<CopyAllocates, std::list<CopyAllocates>>(
        "copied when growing, moved from a list");
}

// A constructor whose copy of an element throws destroys the copies made and
// releases the storage it had: counted by the free store, on every library.
TEST(ExceptionSafety, ConstructorWhoseCopyThrowsLosesNoStorage)
{
    const std::vector<Fragile> values{1, 2, 3};
    const Stack<Fragile> original(values);
    const FreeStoreProbe probe{};
    {
        const ScopedFlag copiesThrow{Fragile::copiesThrow};
        EXPECT_THROW(static_cast<void>(Stack<Fragile>{original}), std::runtime_error);
        EXPECT_THROW(static_cast<void>(Stack<Fragile>(values)), std::runtime_error);
        EXPECT_THROW(static_cast<void>(Stack<Fragile>{Fragile{1}, Fragile{2}}), std::runtime_error);
    }
    EXPECT_EQ(probe.allocations(), probe.deallocations());
}

// Where push_range must grow the storage under elements whose move may throw,
// it copies them, as a growing vector does, and never moves them: a move that
// throws there would leave the stack without the elements it held.
TEST(ExceptionSafety, PushRangeThatGrowsCopiesElementsWhoseMoveMayThrow)
{
    Stack<MoveMayThrow> stack{};
    stack.emplace(1);
    stack.emplace(2);
    stack.reserve(2);  // full
    const std::vector<MoveMayThrow> more(3, MoveMayThrow{3});
    {
        const ScopedFlag movesThrow{MoveMayThrow::movesThrow};
        stack.push_range(more);
    }
    ASSERT_EQ(stack.size(), 5U);
    EXPECT_EQ(stack.elements()[0].value, 1);
    EXPECT_EQ(stack.elements()[1].value, 2);
    EXPECT_EQ(stack.top().value, 3);
    // A range read once, whose count is known only once it is read, too.
    ASSERT_EQ(stack.capacity(), stack.size());
    {
        const ScopedFlag movesThrow{MoveMayThrow::movesThrow};
        stack.push_range(ReadOnce<MoveMayThrow>{&more});
    }
    ASSERT_EQ(stack.size(), 8U);
    EXPECT_EQ(stack.elements()[0].value, 1);
    EXPECT_EQ(stack.elements()[1].value, 2);
    EXPECT_EQ(stack.top().value, 3);
}

// A range of T{2}'s with a size larger than any storage, that counts its reads.
template <typename T>
struct Endless {
    struct Iterator {
        using iterator_concept = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        int* reads{};

        [[nodiscard]] T operator*() const
        {
            if (++*reads > 100) {
                throw std::logic_error{"read on and on"};  // bounds a faulty push
            }
            return T{2};
        }
        Iterator& operator++() { return *this; }
        void operator++(int) {}
        [[nodiscard]] bool operator==(std::default_sentinel_t /*end*/) const { return false; }
    };
    int* reads{};

    [[nodiscard]] Iterator begin() const { return {reads}; }
    [[nodiscard]] static std::default_sentinel_t end() { return {}; }
    [[nodiscard]] static std::size_t size() { return std::numeric_limits<std::size_t>::max(); }
};

// A range larger than the storage can ever be is refused before anything is
// read, with the std::length_error of a vector asked for too much, whether
// growing moves the elements or copies them: the sum of the sizes cannot wrap.
template <typename T>
void expectTooLargeARangeIsRefusedUnread(const char* name)
{
    SCOPED_TRACE(name);
    Stack<T> stack{};
    stack.emplace(1);
    stack.reserve(1);  // full
    int reads = 0;
    EXPECT_THROW(stack.push_range(Endless<T>{&reads}), std::length_error);
    EXPECT_EQ(reads, 0);
    ASSERT_EQ(stack.size(), 1U);
    EXPECT_EQ(stack.top().value, 1);
}

#ifdef __SIZEOF_INT128__
// An endless iterator of 2's whose difference type is wider than size_t, as
// some standard libraries allow, with an end 2^64 + 3 steps away.
__extension__ typedef __int128 Wide;  // NOLINT(modernize-use-using): __extension__ takes no using
struct WideSteps {
    using iterator_concept = std::input_iterator_tag;
    using value_type = int;
    using difference_type = Wide;
    int* reads{};

    [[nodiscard]] int operator*() const
    {
        if (++*reads > 100) {
            throw std::logic_error{"read on and on"};  // bounds a faulty push
        }
        return 2;
    }
    WideSteps& operator++() { return *this; }
    void operator++(int) {}
};
struct FarEnd {
    static constexpr Wide steps = (Wide{1} << 64U) + 3;
    // Unused where the stack counts the range, as it should.
    [[nodiscard, maybe_unused]] friend bool operator==(const WideSteps& /*at*/, FarEnd /*end*/)
    {
        return false;
    }
    [[nodiscard]] friend Wide operator-(FarEnd /*end*/, const WideSteps& /*at*/) { return steps; }
    [[nodiscard, maybe_unused]] friend Wide operator-(const WideSteps& /*at*/, FarEnd /*end*/)
    {
        return -steps;
    }
};
struct WideRange {
    int* reads;
    [[nodiscard]] WideSteps begin() const { return {reads}; }
    [[nodiscard]] static FarEnd end() { return {}; }
};

// Where the library takes such a difference type, a count that does not fit
// in size_t is refused as one beyond max_size(), before anything is read: it
// is never cut down to its low bits.
template <typename Iterator, typename End>
void expectWideCountRefusedUnread()
{
    if constexpr (std::sized_sentinel_for<End, Iterator>) {
        int reads = 0;
        Stack<int> stack{1};
        EXPECT_THROW(stack.push_range(WideRange{&reads}), std::length_error);
        EXPECT_THROW(static_cast<void>(Stack<int>(Iterator{&reads}, End{})), std::length_error);
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(stack.size(), 1U);
    } else {
        GTEST_SKIP() << "this standard library takes no 128-bit difference type";
    }
}

TEST(ExceptionSafety, ACountWiderThanSizeTIsRefusedUnread)
{
    expectWideCountRefusedUnread<WideSteps, FarEnd>();
}
#endif

// An iterator of Element{2}'s whose difference type is Difference: a forward
// iterator, so that a range of it whose end is a number of steps away is sized.
// It counts its reads, and stops a push that reads on.
template <typename Element, typename Difference>
struct CountingSteps {
    using iterator_concept = std::forward_iterator_tag;
    using value_type = Element;
    using difference_type = Difference;
    int* reads{};
    Difference position{};

    [[nodiscard]] Element operator*() const
    {
        if (++*reads > 100) {
            throw std::runtime_error{"read on and on"};  // bounds a faulty push
        }
        return Element{2};
    }
    CountingSteps& operator++()
    {
        ++position;
        return *this;
    }
    CountingSteps operator++(int)
    {
        CountingSteps before = *this;
        ++position;
        return before;
    }
    [[nodiscard]] bool operator==(const CountingSteps& other) const
    {
        return position == other.position;
    }
};

// The end of CountingSteps, count steps from their start.
template <typename Difference>
struct StepsAway {
    Difference count{};

    template <typename Element>
    [[nodiscard]] friend bool operator==(const CountingSteps<Element, Difference>& at,
                                         StepsAway end)
    {
        return at.position == end.count;
    }
    template <typename Element>
    [[nodiscard]] friend Difference operator-(StepsAway end,
                                              const CountingSteps<Element, Difference>& at)
    {
        return static_cast<Difference>(end.count - at.position);
    }
    template <typename Element>
    [[nodiscard]] friend Difference operator-(const CountingSteps<Element, Difference>& at,
                                              StepsAway end)
    {
        return static_cast<Difference>(at.position - end.count);
    }
};

// A range of count steps, which std::ranges::size counts by subtraction.
template <typename Element, typename Difference>
struct StepsRange {
    int* reads{};
    Difference count{};
    [[nodiscard]] CountingSteps<Element, Difference> begin() const { return {reads, Difference{}}; }
    [[nodiscard]] StepsAway<Difference> end() const { return {count}; }
};

// Steps without end, whose size() gives count, of any integer type.
template <typename Element, typename Count>
struct SizedBy {
    int* reads{};
    Count count{};
    [[nodiscard]] CountingSteps<Element, std::ptrdiff_t> begin() const { return {reads, 0}; }
    [[nodiscard]] static std::unreachable_sentinel_t end() { return {}; }
    [[nodiscard]] Count size() const { return count; }
};

// An element of 12 bytes, whose max_size() is no power of two less one.
struct TwelveBytes {
    std::int32_t first{};
    std::int32_t second{};
    std::int32_t third{};
    TwelveBytes() = default;
    explicit TwelveBytes(std::int32_t value) : first{value} {}
    friend bool operator==(const TwelveBytes&, const TwelveBytes&) = default;
};
static_assert(sizeof(TwelveBytes) == 12);

// What a call throws, or "nothing", with every allocation failing where
// memory runs out.
template <typename Call>
const char* thrownBy(bool memoryRunsOut, const Call& call)
{
    const FreeStoreProbe probe{memoryRunsOut};
    try {
        call();
    } catch (const std::length_error&) {
        return "std::length_error";
    } catch (const std::bad_alloc&) {
        return "std::bad_alloc";
    } catch (const std::runtime_error&) {
        return "the error of a read past the bound";
    }
    return "nothing";
}

// A count type, and its name.
template <typename Count>
struct NamedCount {
    const char* name;
};

// A count of Count, whatever its width and sign, is taken whole: 3 elements
// are pushed; the type's largest value, or max_size() where that is smaller,
// is a count that the storage is asked for, before anything is read (here
// memory runs out, so that no terabytes are allocated, and the request that
// failed is seen to be that storage's); and max_size() + 1, where
// Count holds it, is refused with std::length_error, unread. Through
// push_range of a range whose size() gives a Count, and where Count is signed,
// as a difference type: push_range of a range that std::ranges::size counts by
// subtraction (in Count's unsigned kind), and the iterator constructor.
template <typename Element, typename Count>
void expectCountsTaken(NamedCount<Count> countType)
{
    const std::size_t most = Stack<Element>{}.elements().max_size();
    ASSERT_LT(most, std::numeric_limits<std::size_t>::max());
    static_assert(std::numeric_limits<Count>::is_specialized);
    constexpr Count largest = std::numeric_limits<Count>::max();
    const auto largestAsSize = static_cast<std::size_t>(largest);
    const bool withinMaxSize =
        static_cast<Count>(largestAsSize) == largest && largestAsSize <= most;
    struct Case {
        const char* what;
        Count count;
        bool memoryRunsOut;
        const char* throws;
        int reads;
    };
    std::vector<Case> cases{
        {"3", Count{3}, false, "nothing", 3},
        {"the largest or max_size()", withinMaxSize ? largest : static_cast<Count>(most), true,
         "std::bad_alloc", 0}};
    if (!withinMaxSize) {
        cases.push_back(
            {"max_size() + 1", static_cast<Count>(most + 1), false, "std::length_error", 0});
    }
    for (const Case& test : cases) {
        const auto expectTaken = [&test, &countType](const char* route, const auto& push) {
            SCOPED_TRACE(testing::Message()
                         << "a count of " << test.what << " as " << countType.name << ", "
                         << sizeof(Element) << "-byte elements, " << route);
            int reads = 0;
            Stack<Element> stack{};
            const char* const thrown = thrownBy(test.memoryRunsOut, [&] { push(stack, reads); });
            const std::size_t refused = free_store::lastRequest();
            EXPECT_STREQ(thrown, test.throws);
            if (test.memoryRunsOut) {
                // Not the few bytes of a std::length_error's message, which fails as well.
                EXPECT_GE(refused / sizeof(Element), static_cast<std::size_t>(test.count))
                    << "bytes refused: " << refused;
            }
            EXPECT_EQ(reads, test.reads);
            EXPECT_EQ(stack.elements(),
                      std::vector<Element>(static_cast<std::size_t>(test.reads), Element{2}));
        };
        expectTaken("push_range, size()", [&test](Stack<Element>& stack, int& reads) {
            stack.push_range(SizedBy<Element, Count>{&reads, test.count});
        });
        if constexpr (std::numeric_limits<Count>::is_signed) {
            expectTaken("push_range, counted by subtraction",
                        [&test](Stack<Element>& stack, int& reads) {
                            stack.push_range(StepsRange<Element, Count>{&reads, test.count});
                        });
            expectTaken("iterator constructor", [&test](Stack<Element>& stack, int& reads) {
                stack = Stack<Element>(CountingSteps<Element, Count>{&reads, Count{}},
                                       StepsAway<Count>{test.count});
            });
        }
    }
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 UnsignedWide;  // NOLINT(modernize-use-using)
#elif defined(__cpp_lib_ranges)
// Where there is no 128-bit integer, libstdc++'s std::views::iota over long long
// counts in an integer-class type.
using IotaDifference =
    std::ranges::range_difference_t<std::ranges::iota_view<long long, long long>>;
#endif

TEST(ExceptionSafety, ACountOfEveryIntegerTypeIsTakenUpToMaxSizeAndRefusedUnreadBeyond)
{
    const std::tuple standardTypes{NamedCount<std::int8_t>{"int8_t"},
                                   NamedCount<std::uint8_t>{"uint8_t"},
                                   NamedCount<std::int16_t>{"int16_t"},
                                   NamedCount<std::uint16_t>{"uint16_t"},
                                   NamedCount<std::int32_t>{"int32_t"},
                                   NamedCount<std::uint32_t>{"uint32_t"},
                                   NamedCount<std::int64_t>{"int64_t"},
                                   NamedCount<std::uint64_t>{"uint64_t"},
                                   NamedCount<long>{"long"},
                                   NamedCount<unsigned long>{"unsigned long"},
                                   NamedCount<long long>{"long long"},
                                   NamedCount<unsigned long long>{"unsigned long long"},
                                   NamedCount<std::ptrdiff_t>{"ptrdiff_t"},
                                   NamedCount<std::size_t>{"size_t"}};
#ifdef __SIZEOF_INT128__
    const auto countTypes = std::tuple_cat(
        standardTypes,
        std::tuple{NamedCount<Wide>{"__int128"}, NamedCount<UnsignedWide>{"unsigned __int128"}});
#elif defined(__cpp_lib_ranges)
    const auto countTypes = std::tuple_cat(
        standardTypes, std::tuple{NamedCount<IotaDifference>{"iota<long long>'s difference"}});
#else
    const auto& countTypes = standardTypes;
#endif
    std::apply(
        [](auto... countType) {
            (expectCountsTaken<char>(countType), ...);
            (expectCountsTaken<TwelveBytes>(countType), ...);
        },
        countTypes);
}

// An element that growing moves.
struct MovesFreely {
    int value{};
    explicit MovesFreely(int v) noexcept : value{v} {}
};

TEST(ExceptionSafety, APushRangeTooLargeForAnyStorageReadsNothing)
{
    expectTooLargeARangeIsRefusedUnread<MoveMayThrow>("copied when growing");
    expectTooLargeARangeIsRefusedUnread<MovesFreely>("moved when growing");
}

}  // namespace
