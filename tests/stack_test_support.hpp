// What the unit tests of Stack share: a probe of the counting, failing free
// store that the test program links, the values of each element type, the
// names of the typed suites' instances, the ways to take the top off, a range
// of another iterator and sentinel type, and an element that holds a stack of
// its own type.
#pragma once

#include "free_store.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <iterator>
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
        using value_type = T;
        using difference_type = std::ptrdiff_t;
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

}  // namespace stack_test
