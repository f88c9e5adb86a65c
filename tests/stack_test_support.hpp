// What the unit tests of Stack share: a probe of the counting, failing free
// store that the test program links, the values of each element type, the
// names of the typed suites' instances, the ways to take the top off, a range
// of another iterator and sentinel type, an element that holds a stack of its
// own type; and for counting what operations allocate, three kinds of element
// that allocate nothing, stacks in three states, and ranges of each kind.
#pragma once

#include "free_store.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <forward_list>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace stack_test {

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

template <typename T>
std::vector<T> samples(const std::vector<int>& indices)
{
    std::vector<T> values{};
    std::transform(indices.begin(), indices.end(), std::back_inserter(values), sample<T>);
    return values;
}

// The element types that sample() has values of, over which the typed suites
// run. bool is held in std::vector<bool>, whose elements are bits handed out as
// proxy objects rather than references.
using SampledTypes = ::testing::Types<char, float, std::size_t, std::string, bool>;

// The name of each instance of a typed suite: its type as a reader writes it,
// instead of its index in the list. The standard types are named here; a
// test's own type names itself with a member
//     static constexpr const char* testName = "...";
template <typename T>
concept NamesItself = requires
{
    {
        T::testName
        } -> std::convertible_to<std::string_view>;
};

template <typename T>
constexpr std::string_view ownTestName()
{
    static_assert(NamesItself<T>,
                  "a type of a typed suite needs a test name: give it a member "
                  "static constexpr const char* testName, or, for a type that is not the "
                  "tests' own, specialise stack_test::testName in stack_test_support.hpp");
    if constexpr (NamesItself<T>) {
        return T::testName;
    } else {
        return {};
    }
}

template <typename T>
inline constexpr std::string_view testName = ownTestName<T>();
template <>
inline constexpr std::string_view testName<char> = "char";
template <>
inline constexpr std::string_view testName<float> = "float";
template <>
inline constexpr std::string_view testName<std::size_t> = "size_t";
template <>
inline constexpr std::string_view testName<std::string> = "string";
template <>
inline constexpr std::string_view testName<bool> = "bool";

// The one name generator of the typed suites: TYPED_TEST_SUITE(Suite, Types, NamedByType).
struct NamedByType {
    template <typename T>
    // NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest calls
    static std::string GetName(int /*index*/)
    {
        return std::string{testName<T>};
    }
};

// The ways to take the top off: each gives the elements back top first, and
// size follows every step.
enum class Removal { pop, tryPop, topThenDrop };

inline const char* nameOf(Removal removal)
{
    switch (removal) {
    case Removal::pop:
        return "pop";
    case Removal::tryPop:
        return "tryPop";
    default:
        return "top, then drop";
    }
}

// The first count elements of a vector, as a range whose end is a sentinel of
// another type than its iterator, as many views are.
template <typename T>
struct FirstElements {
    const std::vector<T>* values;
    std::ptrdiff_t count;

    [[nodiscard]] auto begin() const { return std::counted_iterator{values->begin(), count}; }
    [[nodiscard]] static std::default_sentinel_t end() { return {}; }
};

// A node of a tree, which holds its children on a stack of its own type: the
// type is incomplete where the stack is declared, as std::vector allows.
// Its comparisons, defaulted, compare the children too: the stack's own
// comparisons must not ask about Node while Node's are being made. The
// stack's are asked first, before anything has asked about Node itself, in
// every file that includes this one.
struct Node {
    int value{};
    Stack<Node> children{};
    friend bool operator==(const Node&, const Node&) = default;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    friend std::strong_ordering operator<=>(const Node&, const Node&) = default;
};
static_assert(std::totally_ordered<Stack<Node>> &&
              std::three_way_comparable<Stack<Node>, std::strong_ordering>);
static_assert(std::totally_ordered<Node>);

// A container's elements as a range that moves them out as it is read, as
// std::ranges::subrange of two std::move_iterators would be, which clang++ 13
// to 15 reject with libstdc++ 12.
template <typename Container>
struct MovedOut {
    Container& from;
    [[nodiscard]] auto begin() const { return std::move_iterator{from.begin()}; }
    [[nodiscard]] auto end() const { return std::move_iterator{from.end()}; }
};
template <typename Container>
[[nodiscard]] MovedOut<Container> movedOut(Container& from)
{
    return MovedOut<Container>{from};
}

// The elements of a vector as a range that can be read only once: its
// iterators are input iterators, which cannot be counted before reading.
template <typename T>
struct ReadOnce {
    struct Iterator {
        using iterator_concept = std::input_iterator_tag;
        // Its C++17 traits too, which libc++ 14's std::move_iterator reads.
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;
        typename std::vector<T>::const_iterator at;

        [[nodiscard]] decltype(auto) operator*() const { return *at; }
        Iterator& operator++()
        {
            ++at;
            return *this;
        }
        void operator++(int) { ++at; }
        [[nodiscard]] bool operator==(const Iterator&) const = default;
    };
    const std::vector<T>* values;

    [[nodiscard]] Iterator begin() const { return {values->begin()}; }
    [[nodiscard]] Iterator end() const { return {values->end()}; }
};

// Three kinds of element that allocate nothing themselves, so that a probe
// counts the stack's own storage alone: one that is trivially copyable; one
// that owns nothing and whose copy is its own and, as its move, cannot throw;
// and one whose copy may throw, as may its move, so that growing copies it.
struct TriviallyCopied {
    static constexpr const char* testName = "triviallyCopied";
    int value{};
    explicit TriviallyCopied(int v) noexcept : value{v} {}
};
static_assert(std::is_trivially_copyable_v<TriviallyCopied>);

struct CopiedWithoutThrowing {
    static constexpr const char* testName = "copiedWithoutThrowing";
    int value{};
    explicit CopiedWithoutThrowing(int v) noexcept : value{v} {}
    // NOLINTNEXTLINE(modernize-use-equals-default): not trivial, on purpose
    CopiedWithoutThrowing(const CopiedWithoutThrowing& other) noexcept : value{other.value} {}
    CopiedWithoutThrowing(CopiedWithoutThrowing&&) noexcept = default;
    CopiedWithoutThrowing& operator=(const CopiedWithoutThrowing&) noexcept = default;
    CopiedWithoutThrowing& operator=(CopiedWithoutThrowing&&) noexcept = default;
    ~CopiedWithoutThrowing() = default;
};
static_assert(!std::is_trivially_copyable_v<CopiedWithoutThrowing> &&
              std::is_nothrow_copy_constructible_v<CopiedWithoutThrowing> &&
              std::is_nothrow_move_constructible_v<CopiedWithoutThrowing> &&
              std::is_trivially_destructible_v<CopiedWithoutThrowing>);

struct CopyMayThrow {
    static constexpr const char* testName = "copyMayThrow";
    int value{};
    explicit CopyMayThrow(int v) noexcept : value{v} {}
    // NOLINTNEXTLINE(modernize-use-equals-default): may throw, as far as the stack knows
    CopyMayThrow(const CopyMayThrow& other) : value{other.value} {}
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): may throw on purpose
    CopyMayThrow(CopyMayThrow&& other) noexcept(false) : value{other.value} {}
    CopyMayThrow& operator=(const CopyMayThrow&) = default;
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): may throw on purpose
    CopyMayThrow& operator=(CopyMayThrow&&) noexcept(false) = default;
    ~CopyMayThrow() = default;
};
static_assert(!std::is_nothrow_copy_constructible_v<CopyMayThrow> &&
              !std::is_nothrow_move_constructible_v<CopyMayThrow>);

// The values of the elements of a stack of one of those kinds, bottom first.
template <typename T>
std::vector<int> valuesHeldBy(const Stack<T>& stack)
{
    std::vector<int> values{};
    std::transform(stack.elements().begin(), stack.elements().end(), std::back_inserter(values),
                   [](const T& element) { return element.value; });
    return values;
}

// The numbers from first to last.
inline std::vector<int> numbersFrom(int first, int last)
{
    std::vector<int> numbers{};
    for (int number = first; number <= last; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

// Elements of one of those kinds, valued first to last.
template <typename T>
std::vector<T> elementsValued(int first, int last)
{
    const std::vector<int> numbers = numbersFrom(first, last);
    return std::vector<T>(numbers.begin(), numbers.end());
}

// The states a stack is taken in: empty, without storage; or holding
// elementsHeld elements, valued 101 up, with room for elementsInRange more, or
// with no room left. A range holds fewer elements than such a stack, so that
// growing twofold is more than growing to hold them.
enum class StackState { empty, withRoom, withoutRoom };
inline constexpr int elementsHeld = 4;
inline constexpr int elementsInRange = 3;

// A stack of T in that state.
template <typename T>
Stack<T> stackIn(StackState state)
{
    Stack<T> stack{};
    if (state != StackState::empty) {
        const std::size_t room = state == StackState::withRoom ? elementsInRange : 0;
        stack.reserve(elementsHeld + room);
        for (int i = 1; i <= elementsHeld; ++i) {
            stack.emplace(100 + i);
        }
        EXPECT_EQ(stack.capacity(), stack.size() + room)
            << "a stack not in the state it is said to be in";
    }
    return stack;
}

inline const char* nameOf(StackState state)
{
    static constexpr std::array names{"an empty stack", "a stack with room",
                                      "a stack without room"};
    return names.at(static_cast<std::size_t>(state));
}

// How a range is read: counted by its size, counted by a walk over it (a
// forward range without a size), or once, uncounted; and each of those
// through std::move_iterator. none: no range.
enum class RangeKind { none, sized, walked, readOnce, movedSized, movedWalked, movedReadOnce };

inline const char* nameOf(RangeKind kind)
{
    static constexpr std::array names{"no range",
                                      "a sized range",
                                      "a range walked to count",
                                      "a range read once",
                                      "moved from a sized range",
                                      "moved from a range walked to count",
                                      "moved from a range read once"};
    return names.at(static_cast<std::size_t>(kind));
}

// Calls use with a range of that kind over elementsInRange elements valued 1
// up, all made before the call, so that what use allocates is the stack's.
template <typename T, typename Use>
void withRangeOf(RangeKind kind, const Use& use)
{
    std::vector<T> values = elementsValued<T>(1, elementsInRange);
    std::forward_list<T> walked(values.begin(), values.end());
    const ReadOnce<T> readOnce{&values};
    switch (kind) {
    case RangeKind::walked:
        use(walked);
        break;
    case RangeKind::readOnce:
        use(readOnce);
        break;
    case RangeKind::movedSized:
        use(movedOut(values));
        break;
    case RangeKind::movedWalked:
        use(movedOut(walked));
        break;
    case RangeKind::movedReadOnce:
        use(movedOut(readOnce));
        break;
    default:
        use(values);
    }
}
static_assert(
    std::ranges::forward_range<std::forward_list<int>> &&
    !std::ranges::sized_range<std::forward_list<int>> &&
    !std::sized_sentinel_for<std::forward_list<int>::iterator, std::forward_list<int>::iterator>);

// The allocations an operation is promised to make: a number of them, and
// where it pushes a range's elements one by one, those of the pushes besides.
struct Allocations {
    std::size_t count{};
    bool andThoseOfPushes{};
};

// What the capacity becomes: anything, what it was, or at least twice the
// number of elements held before.
enum class Capacity { any, kept, twofold };

// What an operation did: the allocations a probe counted around it alone, the
// stack before and after it, and the values it was to hold after it.
struct Measured {
    std::size_t allocations{};
    std::size_t sizeBefore{};
    std::size_t capacityBefore{};
    std::size_t capacityAfter{};
    std::vector<int> values{};
    std::vector<int> expectedValues{};
};

// What pushing elementsInRange elements one by one onto an empty
// std::vector<T> allocates, as this standard library grows its storage.
template <typename T>
std::size_t allocationsOfPushes()
{
    std::vector<T> pushed{};
    const FreeStoreProbe probe{};
    for (int i = 1; i <= elementsInRange; ++i) {
        pushed.emplace_back(i);
        // Each storage is seen outside, so that an optimiser (clang++ -O2)
        // leaves out none of the allocations of a vector nothing else reads.
        [[maybe_unused]] static const void* volatile seen{};
        seen = pushed.data();
    }
    return probe.allocations();
}

// Holds what an operation on a stack of T did to what it was promised.
template <typename T>
void expectAsPromised(const Measured& measured, Allocations promised, Capacity capacity)
{
    SCOPED_TRACE(testName<T>);
    const std::size_t pushes = promised.andThoseOfPushes ? allocationsOfPushes<T>() : 0;
    EXPECT_EQ(measured.allocations, promised.count + pushes)
        << "promised: " << promised.count
        << (promised.andThoseOfPushes ? ", and those of pushing the range one by one" : "");
    if (capacity == Capacity::kept) {
        EXPECT_EQ(measured.capacityAfter, measured.capacityBefore) << "the storage was not kept";
    } else if (capacity == Capacity::twofold) {
        EXPECT_GE(measured.capacityAfter, 2 * measured.sizeBefore) << "it grew less than twofold";
    }
    EXPECT_EQ(measured.values, measured.expectedValues);
}

}  // namespace stack_test
