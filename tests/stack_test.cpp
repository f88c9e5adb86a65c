// Unit tests of Stack. This binary links the counting, failing free store, so
// that a test can count the allocations a stack makes and make them fail.

#include "free_store.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <bit>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <list>
#include <memory>
#include <new>
#include <optional>
#include <ranges>
#include <set>
#include <sstream>
#include <stack>
#include <stdexcept>
#include <string>
#include <tuple>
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

// Names each instance of a typed suite by its element type, as a reader
// writes it, instead of by its index in the list.
struct ElementTypeName {
    template <typename T>
    // NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest calls
    static std::string GetName(int /*index*/)
    {
        if constexpr (std::is_same_v<T, char>) {
            return "char";
        } else if constexpr (std::is_same_v<T, float>) {
            return "float";
        } else if constexpr (std::is_same_v<T, std::size_t>) {
            return "size_t";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return "string";
        } else {
            static_assert(std::is_same_v<T, bool>, "name the new element type here");
            return "bool";
        }
    }
};

TYPED_TEST_SUITE(StackOf, ElementTypes, ElementTypeName);

TYPED_TEST(StackOf, EmptyStackStaysEmptyWhateverIsTakenFromIt)
{
    Stack<TypeParam> stack{};
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_TRUE(stack.empty());
    EXPECT_TRUE(std::empty(stack));
    EXPECT_EQ(stack.size(), 0U);
    EXPECT_EQ(stack.pop(), TypeParam{});
    EXPECT_EQ(stack.tryPop(), std::nullopt);
    stack.drop();
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(stack.size(), 0U);
}

TYPED_TEST(StackOf, PushedOrEmplacedValueIsOnTop)
{
    Stack<TypeParam> stack{};
    stack.push(sample<TypeParam>(0));
    EXPECT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.size(), 1U);
    EXPECT_EQ(std::as_const(stack).top(), sample<TypeParam>(0));
    const TypeParam emplaced = stack.emplace(sample<TypeParam>(1));
    EXPECT_EQ(emplaced, sample<TypeParam>(1));
    EXPECT_EQ(stack.size(), 2U);
    EXPECT_EQ(std::as_const(stack).top(), sample<TypeParam>(1));
}

TYPED_TEST(StackOf, TopAndEmplaceGiveTheElementToChange)
{
    Stack<TypeParam> stack{};
    stack.push(sample<TypeParam>(0));
    stack.emplace(sample<TypeParam>(0)) = sample<TypeParam>(1);
    EXPECT_EQ(std::as_const(stack).top(), sample<TypeParam>(1));
    stack.top() = sample<TypeParam>(0);
    EXPECT_EQ(stack.pop(), sample<TypeParam>(0));
    EXPECT_EQ(stack.pop(), sample<TypeParam>(0)) << "the element below changed";
}

// The ways to take the top off: each gives the elements back top first, and
// size follows every step.
enum class Removal { pop, tryPop, topThenDrop };

const char* nameOf(Removal removal)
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

TYPED_TEST(StackOf, GivesElementsBackInReverseOrderOfPushes)
{
    for (const Removal removal : {Removal::pop, Removal::tryPop, Removal::topThenDrop}) {
        for (const int count : {1, 2, 3, 17, 1000}) {
            SCOPED_TRACE(testing::Message() << nameOf(removal) << ", " << count << " elements");
            Stack<TypeParam> stack{};
            for (int i = 0; i < count; ++i) {
                stack.push(sample<TypeParam>(i));
            }
            for (int i = count - 1; i >= 0; --i) {
                ASSERT_FALSE(stack.isEmpty());
                ASSERT_EQ(stack.size(), static_cast<std::size_t>(i) + 1);
                ASSERT_EQ(std::as_const(stack).top(), sample<TypeParam>(i));
                if (removal == Removal::pop) {
                    ASSERT_EQ(stack.pop(), sample<TypeParam>(i));
                } else if (removal == Removal::tryPop) {
                    ASSERT_EQ(stack.tryPop(), std::optional{sample<TypeParam>(i)});
                } else {
                    stack.drop();
                }
            }
            EXPECT_TRUE(stack.isEmpty());
            EXPECT_EQ(stack.size(), 0U);
        }
    }
}

TYPED_TEST(StackOf, ClearEmptiesTheStackAndKeepsItsStorage)
{
    Stack<TypeParam> stack{sample<TypeParam>(0), sample<TypeParam>(1), sample<TypeParam>(2)};
    const auto capacity = stack.capacity();
    stack.clear();
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(stack.size(), 0U);
    EXPECT_EQ(stack.capacity(), capacity);
    stack.push(sample<TypeParam>(3));
    EXPECT_EQ(stack.elements(), std::vector{sample<TypeParam>(3)});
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

template <typename T>
std::vector<T> samples(const std::vector<int>& indices)
{
    std::vector<T> values{};
    std::transform(indices.begin(), indices.end(), std::back_inserter(values), sample<T>);
    return values;
}

TYPED_TEST(StackOf, IsBuiltFromValuesFromAContainerOrFromIterators)
{
    const std::vector<TypeParam> values = samples<TypeParam>({0, 1, 2});
    std::vector<TypeParam> moved = values;
    const Stack<TypeParam> listed{sample<TypeParam>(0), sample<TypeParam>(1), sample<TypeParam>(2)};
    const Stack<TypeParam> copied(values);
    const FreeStoreProbe probe{};
    const Stack<TypeParam> taken(std::move(moved));
    EXPECT_EQ(probe.allocations(), 0U) << "the container was copied, not moved";
    const Stack<TypeParam> ranged(values.begin(), values.end());
    const std::counted_iterator firstThree{values.begin(), 3};
    const Stack<TypeParam> counted(firstThree, std::default_sentinel);
    for (const Stack<TypeParam>* stack : {&listed, &copied, &taken, &ranged, &counted}) {
        EXPECT_EQ(stack->elements(), values);
        EXPECT_EQ(stack->top(), sample<TypeParam>(2));
    }
}

// Braces around one vector take its elements, as they do for std::stack; braces
// around a stack copy it. Only a stack of an element that a vector converts to,
// as std::any, takes the vector itself as its one element.
TEST(StackOfInt, BracesAroundAVectorTakeItsElementsAsForStdStack)
{
    const std::vector<int> values{4, 5, 6};
    lifo::Stack fromVector{values};
    std::stack fromVectorStd{values};
    fromVector.push(7);
    fromVectorStd.push(7);
    EXPECT_EQ(fromVector.size(), fromVectorStd.size());
    EXPECT_EQ(fromVector.top(), fromVectorStd.top());
    const lifo::Stack copied{fromVector};
    EXPECT_EQ(copied.elements(), (std::vector{4, 5, 6, 7}));
    const std::vector<std::any> anything(3);
    EXPECT_EQ((Stack<std::any>{anything}.size()), 1U);
    EXPECT_EQ((std::stack<std::any, std::vector<std::any>>{anything}.size()), 3U);
    EXPECT_EQ((Stack<std::any>(anything).size()), 3U);
    // Braces make their values the elements, as for std::vector: where code
    // for std::stack puts a container's values in braces inside braces, the
    // stack takes them in parentheses.
    const std::stack<std::string, std::vector<std::string>> standard{{"a", "b"}};
    const Stack<std::string> parenthesised({"a", "b"});
    EXPECT_EQ(parenthesised.size(), standard.size());
    EXPECT_EQ(parenthesised.top(), standard.top());
    EXPECT_EQ((Stack<int>{{}}.size()), 1U);
}

// As std::stack's, the constructors from a container are explicit, and only an
// object type that a vector holds by value is an element.
static_assert(!std::is_convertible_v<const std::vector<int>&, Stack<int>> &&
              !std::is_convertible_v<std::vector<int>&&, Stack<int>>);
static_assert(std::is_constructible_v<Stack<int>, const std::vector<int>&> &&
              std::is_constructible_v<Stack<int>, std::vector<int>&&>);
static_assert(lifo::StackElement<int> && lifo::StackElement<std::string> &&
              lifo::StackElement<int*> && lifo::StackElement<const int*>);
static_assert(!lifo::StackElement<const int> && !lifo::StackElement<volatile int> &&
              !lifo::StackElement<int&> && !lifo::StackElement<void> && !lifo::StackElement<int()>);
static_assert(!lifo::StackElement<int[2]>);  // NOLINT(*-avoid-c-arrays): refused, as it should be

// A program's elements read from a stream: the iterators pass over the input once.
TEST(StackOfInt, IsBuiltFromASinglePassOfInput)
{
    std::istringstream input{"4 5 6"};
    const lifo::Stack stack(std::istream_iterator<int>{input}, std::istream_iterator<int>{});
    EXPECT_EQ(stack.elements(), (std::vector{4, 5, 6}));
}

// The element type is deduced from the values, the container or the iterators.
static_assert(std::is_same_v<decltype(lifo::Stack{1, 2}), Stack<int>>);
static_assert(std::is_same_v<decltype(lifo::Stack(std::vector<float>{})), Stack<float>>);
static_assert(std::is_same_v<decltype(lifo::Stack{std::vector<float>{}}), Stack<float>>);
static_assert(std::is_same_v<decltype(lifo::Stack{Stack<float>{}}), Stack<float>>);
static_assert(
    std::is_same_v<decltype(lifo::Stack(std::string{}.begin(), std::string{}.end())), Stack<char>>);
static_assert(std::is_same_v<decltype(lifo::Stack(std::counted_iterator{std::string{}.begin(), 0},
                                                  std::default_sentinel)),
                             Stack<char>>);

TYPED_TEST(StackOf, PushRangePushesInOrderTheLastOnTop)
{
    Stack<TypeParam> stack{sample<TypeParam>(0)};
    std::vector<TypeParam> expected = samples<TypeParam>({0});
    // Ranges whose iterators vector::insert takes, and ranges it does not.
    for (const int round : {1, 2, 3, 4}) {
        SCOPED_TRACE(round);
        const std::vector<TypeParam> values = samples<TypeParam>({round, 2 * round, 3 * round});
        if (round % 2 == 0) {
            stack.push_range(values);
        } else {
            stack.push_range(FirstElements<TypeParam>{&values, round == 1 ? 3 : 2});
        }
        expected.insert(expected.end(), values.begin(), values.begin() + (round == 3 ? 2 : 3));
        ASSERT_EQ(stack.elements(), expected);
    }
    stack.push_range(samples<TypeParam>({5, 6}));
    stack.push_range(std::vector<TypeParam>{});
    expected.push_back(sample<TypeParam>(5));
    expected.push_back(sample<TypeParam>(6));
    EXPECT_EQ(stack.elements(), expected);
}

// push_range takes a range whose elements can be read and make the stack's
// elements: not a range of strings into a stack of ints, nor what has a begin
// and no end, nor what can be written and not read.
struct BeginOnly {
    [[nodiscard]] static const int* begin() { return nullptr; }
};
struct WriteOnly {
    struct Sink {
        using difference_type = std::ptrdiff_t;
        Sink& operator*() { return *this; }
        Sink& operator=(int /*value*/) { return *this; }
        Sink& operator++() { return *this; }
        Sink operator++(int) { return *this; }
        [[nodiscard]] bool operator==(std::default_sentinel_t /*end*/) const { return true; }
        operator int() const
        {
            return 0;
        }  // NOLINT(google-explicit-constructor,hicpp-explicit-conversions)
    };
    [[nodiscard]] static Sink begin() { return {}; }
    [[nodiscard]] static std::default_sentinel_t end() { return {}; }
};
static_assert(std::output_iterator<WriteOnly::Sink, int> && !std::input_iterator<WriteOnly::Sink>);
template <typename S, typename R>
concept PushesRange = requires(S& stack, R&& range)
{
    stack.push_range(std::forward<R>(range));
};
static_assert(PushesRange<Stack<int>, std::vector<int>> &&
              PushesRange<Stack<int>, const std::list<short>&> &&
              PushesRange<Stack<std::string>, std::vector<const char*>>);
static_assert(!PushesRange<Stack<int>, std::vector<std::string>> &&
              !PushesRange<Stack<int>, BeginOnly> && !PushesRange<Stack<int>, WriteOnly> &&
              !PushesRange<Stack<int>, int>);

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
static_assert(std::ranges::input_range<ReadOnce<int>> &&
              !std::ranges::forward_range<ReadOnce<int>>);

// The range may be the stack's own elements, or a view of them, whether the
// storage has to grow for them or has room.
TYPED_TEST(StackOf, PushRangeOfItsOwnElementsAppendsThemOnceMore)
{
    Stack<TypeParam> stack{sample<TypeParam>(0), sample<TypeParam>(1), sample<TypeParam>(2)};
    std::vector<TypeParam> expected = stack.elements();
    stack.push_range(FirstElements<TypeParam>{&stack.elements(), 2});
    expected.insert(expected.end(), {sample<TypeParam>(0), sample<TypeParam>(1)});
    ASSERT_EQ(stack.elements(), expected);
    stack.push_range(ReadOnce<TypeParam>{&stack.elements()});
    const std::vector<TypeParam> once = expected;
    expected.insert(expected.end(), once.begin(), once.end());
    ASSERT_EQ(stack.elements(), expected);
    for (const bool roomy : {false, true}) {
        SCOPED_TRACE(roomy ? "with room" : "growing");
        if (roomy) {
            stack.reserve(4 * stack.size());
        }
        const auto capacity = stack.capacity();
        stack.push_range(stack.elements());
        const std::vector<TypeParam> before = expected;
        expected.insert(expected.end(), before.begin(), before.end());
        ASSERT_EQ(stack.elements(), expected);
        if (roomy) {
            EXPECT_EQ(stack.capacity(), capacity);
        }
    }
}

TYPED_TEST(StackOf, SwapExchangesTheElementsByMemberOrByArgumentDependentLookup)
{
    const std::vector<TypeParam> twoElements = samples<TypeParam>({0, 1});
    const std::vector<TypeParam> oneElement = samples<TypeParam>({2});
    Stack<TypeParam> left(twoElements);
    Stack<TypeParam> right(oneElement);
    for (const bool byMember : {true, false}) {
        SCOPED_TRACE(byMember ? "member swap" : "swap found by argument-dependent lookup");
        {
            const FreeStoreProbe probe{};
            if (byMember) {
                left.swap(right);
            } else {
                swap(left, right);
            }
            EXPECT_EQ(probe.allocations(), 0U) << "swap copied the elements";
        }
        EXPECT_EQ(left.elements(), byMember ? oneElement : twoElements);
        EXPECT_EQ(right.elements(), byMember ? twoElements : oneElement);
    }
}

// Every comparison agrees with the order of the same values in vectors:
// lexicographical, from the bottom of the stack, as std::stack on a vector.
TYPED_TEST(StackOf, ComparesLexicographicallyFromTheBottom)
{
    const std::vector<std::vector<int>> cases{{},     {0},    {1},    {0, 0},
                                              {0, 1}, {1, 0}, {0, 3}, {0, 1, 2}};
    for (const auto& leftIndices : cases) {
        for (const auto& rightIndices : cases) {
            const std::vector<TypeParam> leftValues = samples<TypeParam>(leftIndices);
            const std::vector<TypeParam> rightValues = samples<TypeParam>(rightIndices);
            const Stack<TypeParam> left(leftValues);
            const Stack<TypeParam> right(rightValues);
            const bool equal = leftValues == rightValues;
            const bool less = std::lexicographical_compare(leftValues.begin(), leftValues.end(),
                                                           rightValues.begin(), rightValues.end());
            const bool greater = !equal && !less;
            SCOPED_TRACE(testing::Message() << left.size() << " against " << right.size()
                                            << " elements, equal " << equal << ", less " << less);
            EXPECT_EQ(left == right, equal);
            EXPECT_EQ(left != right, !equal);
            EXPECT_EQ(left < right, less);
            EXPECT_EQ(left <= right, !greater);
            EXPECT_EQ(left > right, greater);
            EXPECT_EQ(left >= right, !less);
            EXPECT_EQ(std::is_eq(left <=> right), equal);
            EXPECT_EQ(std::is_lt(left <=> right), less);
        }
    }
}

// A float that is not a number is unordered with every float, itself too: so
// are two stacks that hold it at the same depth, unless they differ below it.
TEST(StackOfFloat, StacksHoldingNotANumberAreUnordered)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const Stack<float> left{1.0F, notANumber};
    const Stack<float> right{1.0F, notANumber};
    EXPECT_TRUE((left <=> right) == std::partial_ordering::unordered);
    EXPECT_FALSE(left == right);
    EXPECT_FALSE(left < right || left > right || left <= right || left >= right);
    EXPECT_TRUE((Stack<float>{0.0F, notANumber} < Stack<float>{1.0F, notANumber}));
}

// Code written for std::stack<T, std::vector<T>> runs on Stack<T> once the type
// is renamed and a discarding pop() becomes drop(), with the same results: the
// same script runs on both, and all that it sees is compared.
// clang++ 16 finds std::stack's orderings ambiguous in libstdc++ 12; where the
// standard library cannot order its std::stack, the script does not order.
template <typename Adaptor>
concept Orderable = requires(const Adaptor& left, const Adaptor& right)
{
    left < right;
    left <= right;
    left > right;
    left >= right;
};
constexpr bool standardStackOrders = Orderable<std::stack<int, std::vector<int>>>;
// libc++ 14 and 16 have no <=> of std::stack.
constexpr bool standardStackComparesThreeWay =
    std::three_way_comparable<std::stack<int, std::vector<int>>>;

template <typename Adaptor>
std::vector<std::size_t> whatTheStandardScriptSees()
{
    const auto discardTop = [](Adaptor& stack) {
        if constexpr (requires { stack.drop(); }) {
            stack.drop();
        } else {
            // cppcheck-suppress ignoredReturnValue ; std::stack's pop gives back nothing
            stack.pop();
        }
    };
    std::vector<std::size_t> seen{};
    const auto see = [&seen](auto value) {
        seen.push_back(static_cast<std::size_t>(value));
    };
    typename Adaptor::container_type source{3, 1, 4};
    Adaptor empty{};
    Adaptor copied(source);
    Adaptor moved(std::move(source));
    Adaptor stack{};
    stack.push(1);
    stack.emplace(5);
    typename Adaptor::value_type nine = 9;
    stack.push(nine);
    see(stack.top());
    see(stack.size());
    see(stack.empty());
    see(empty.empty());
    stack.top() = 2;
    const Adaptor& view = stack;
    typename Adaptor::const_reference top = view.top();
    see(top);
    discardTop(stack);
    see(stack.top());
    swap(stack, copied);
    stack.swap(moved);
    for (const Adaptor* other : {&empty, &copied, &moved}) {
        see(stack == *other);
        see(stack != *other);
        // Each comparison can be named, as a function is.
        see(operator==(stack, *other));
        see(operator!=(stack, *other));
        if constexpr (standardStackOrders) {
            see(stack < *other);
            see(stack <= *other);
            see(stack > *other);
            see(stack >= *other);
            see(operator<(stack, *other));
            see(operator<=(stack, *other));
            see(operator>(stack, *other));
            see(operator>=(stack, *other));
        }
        if constexpr (standardStackComparesThreeWay) {
            see(std::is_lt(operator<=>(stack, *other)));
            see(std::is_gt(stack <=> *other));
        }
    }
    typename Adaptor::size_type count = stack.size();
    for (; count > 0; --count) {
        see(stack.top());
        discardTop(stack);
    }
    see(stack.empty());
    return seen;
}

TEST(StackAsStdStack, RunsCodeWrittenForStdStackWithTheSameResults)
{
    EXPECT_EQ(whatTheStandardScriptSees<Stack<int>>(),
              (whatTheStandardScriptSees<std::stack<int, std::vector<int>>>()));
}

TEST(StackOfString, IsAKeyOfAnOrderedSet)
{
    using Strings = Stack<std::string>;
    const std::set<Strings> keys{Strings{"b"}, Strings{"a", "c"}, Strings{"a"}, Strings{"b"}};
    EXPECT_EQ(std::vector(keys.begin(), keys.end()),
              (std::vector{Strings{"a"}, Strings{"a", "c"}, Strings{"b"}}));
}

}  // namespace

// Comparisons are offered as far as the element offers them, so that concepts
// answer for any element: == needs the element's ==; the orderings need its
// <=> with ==, or its < alone, which gives a weak ordering. (Outside the
// unnamed namespace, where clang++ 13 would warn of unused operators.)
namespace comparisons {
struct WithoutEquality {};
struct OnlyEquality {
    int value{};
    friend bool operator==(const OnlyEquality&, const OnlyEquality&) = default;
};
struct OnlyEqualityAndLess {
    int value{};
    friend bool operator==(const OnlyEqualityAndLess&, const OnlyEqualityAndLess&) = default;
    friend bool operator<(const OnlyEqualityAndLess& left, const OnlyEqualityAndLess& right)
    {
        return left.value < right.value;
    }
};

// Elements that hold a float, which may be a NaN, and compare it by what
// their names say: C++20 orders a vector of each in its own way.
struct ThreeWayAndEquality {
    float value{};
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    friend auto operator<=>(const ThreeWayAndEquality&, const ThreeWayAndEquality&) = default;
};
struct OnlyThreeWay {
    float value{};
    friend std::partial_ordering operator<=>(const OnlyThreeWay& left, const OnlyThreeWay& right)
    {
        return left.value <=> right.value;
    }
};
struct LessAndEquality {
    float value{};
    friend bool operator==(const LessAndEquality&, const LessAndEquality&) = default;
    friend bool operator<(const LessAndEquality& left, const LessAndEquality& right)
    {
        return left.value < right.value;
    }
};
struct OnlyLess {
    float value{};
    friend bool operator<(const OnlyLess& left, const OnlyLess& right)
    {
        return left.value < right.value;
    }
};

// An element whose == gives what converts to bool only explicitly, as the
// result of a predicate may.
struct Verdict {
    bool holds{};
    explicit operator bool() const { return holds; }
};
struct Opinion {
    int value{};
    friend Verdict operator==(const Opinion& left, const Opinion& right)
    {
        return Verdict{left.value == right.value};
    }
};

// Elements that fall short of std::three_way_comparable in one way each,
// though their <=> and == are there: a vector, and so a stack, orders them by
// < alone, as a weak ordering. And elements whose < gives what is not a
// bool to test, which order no vector, and so no stack.
struct WithoutGreater {
    int value{};
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    friend std::strong_ordering operator<=>(const WithoutGreater&, const WithoutGreater&) = default;
    friend bool operator>(const WithoutGreater&, const WithoutGreater&) = delete;
};
struct WithoutLessOrEqual {
    int value{};
    using Self = WithoutLessOrEqual;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    friend std::strong_ordering operator<=>(const Self&, const Self&) = default;
    friend bool operator<=(const WithoutLessOrEqual&, const WithoutLessOrEqual&) = delete;
};
struct ThreeWayGivesInt {
    int value{};
    friend bool operator==(const ThreeWayGivesInt&, const ThreeWayGivesInt&) = default;
    friend int operator<=>(const ThreeWayGivesInt& left, const ThreeWayGivesInt& right)
    {
        return left.value - right.value;
    }
};
struct LessGivesVerdict {
    int value{};
    friend Verdict operator<(const LessGivesVerdict& left, const LessGivesVerdict& right)
    {
        return Verdict{left.value < right.value};
    }
};
// Converts to bool, but its ! gives nothing.
struct Unnegatable {
    bool holds{};
    operator bool() const
    {
        return holds;
    }  // NOLINT(google-explicit-constructor,hicpp-explicit-conversions)
    void operator!() const {}
};
struct LessGivesUnnegatable {
    int value{};
    friend Unnegatable operator<(const LessGivesUnnegatable& left,
                                 const LessGivesUnnegatable& right)
    {
        return Unnegatable{left.value < right.value};
    }
};
}  // namespace comparisons

namespace {

using comparisons::LessAndEquality;
using comparisons::LessGivesUnnegatable;
using comparisons::LessGivesVerdict;
using comparisons::OnlyEquality;
using comparisons::OnlyEqualityAndLess;
using comparisons::OnlyLess;
using comparisons::OnlyThreeWay;
using comparisons::Opinion;
using comparisons::ThreeWayAndEquality;
using comparisons::ThreeWayGivesInt;
using comparisons::WithoutEquality;
using comparisons::WithoutGreater;
using comparisons::WithoutLessOrEqual;

static_assert(!std::equality_comparable<Stack<WithoutEquality>>);
static_assert(!std::totally_ordered<Stack<WithoutEquality>>);
static_assert(std::equality_comparable<Stack<OnlyEquality>>);
static_assert(!std::totally_ordered<Stack<OnlyEquality>>);
static_assert(!std::three_way_comparable<Stack<OnlyEquality>>);
static_assert(std::totally_ordered<Stack<OnlyEqualityAndLess>>);
static_assert(std::three_way_comparable<Stack<OnlyEqualityAndLess>, std::weak_ordering>);
static_assert(!std::three_way_comparable<Stack<OnlyEqualityAndLess>, std::strong_ordering>);
static_assert(std::totally_ordered<Stack<std::string>>);
// Where the standard library's vector claims an ordering it lacks, as libc++'s
// does, the stack's answer agrees with the vector's, without an error.
static_assert(std::totally_ordered<Stack<std::vector<OnlyEquality>>> ==
              std::totally_ordered<std::vector<OnlyEquality>>);

// The result of <=> is that of C++20's std::vector and std::stack on it: the
// elements' own where they are three-way comparable, which asks for their ==
// too, and else a weak ordering made of their <.
static_assert(std::is_same_v<std::compare_three_way_result_t<Stack<ThreeWayAndEquality>>,
                             std::partial_ordering>);
static_assert(
    std::is_same_v<std::compare_three_way_result_t<Stack<OnlyThreeWay>>, std::weak_ordering>);
static_assert(
    std::is_same_v<std::compare_three_way_result_t<Stack<LessAndEquality>>, std::weak_ordering>);
static_assert(std::is_same_v<std::compare_three_way_result_t<Stack<OnlyLess>>, std::weak_ordering>);
// Without == they are ordered, but not three-way comparable, which asks for ==.
static_assert(!std::equality_comparable<Stack<OnlyThreeWay>> &&
              !std::three_way_comparable<Stack<OnlyThreeWay>> && Orderable<Stack<OnlyThreeWay>> &&
              Orderable<Stack<OnlyLess>>);
static_assert(
    std::is_same_v<std::compare_three_way_result_t<Stack<WithoutGreater>>, std::weak_ordering>);
static_assert(
    std::is_same_v<std::compare_three_way_result_t<Stack<WithoutLessOrEqual>>, std::weak_ordering>);
static_assert(
    std::is_same_v<std::compare_three_way_result_t<Stack<ThreeWayGivesInt>>, std::weak_ordering>);
static_assert(!Orderable<Stack<LessGivesVerdict>> && !Orderable<Stack<LessGivesUnnegatable>>);
#if __cpp_lib_three_way_comparison >= 201907L
// Where the library's vector follows C++20, it agrees with each of these.
template <typename T>
constexpr bool ordersAsVector = std::is_same_v<std::compare_three_way_result_t<Stack<T>>,
                                               std::compare_three_way_result_t<std::vector<T>>>;
static_assert(ordersAsVector<WithoutGreater> && ordersAsVector<WithoutLessOrEqual> &&
              ordersAsVector<ThreeWayGivesInt> && ordersAsVector<OnlyThreeWay>);
static_assert(!Orderable<std::vector<LessGivesVerdict>> &&
              !Orderable<std::vector<LessGivesUnnegatable>>);
#endif

TEST(StackComparisons, AnElementWhoseEqualityGivesAnExplicitBool)
{
    static_assert(std::equality_comparable<Stack<Opinion>>);
    const Stack<Opinion> twice{Opinion{1}, Opinion{2}};
    EXPECT_TRUE(twice == (Stack<Opinion>{Opinion{1}, Opinion{2}}));
    EXPECT_FALSE(twice != (Stack<Opinion>{Opinion{1}, Opinion{2}}));
    EXPECT_FALSE(twice == (Stack<Opinion>{Opinion{1}, Opinion{3}}));
    EXPECT_TRUE(twice != (Stack<Opinion>{Opinion{1}}));
}

TEST(StackComparisons, AnElementWithOnlyLessOrdersTheStacksByIt)
{
    using Stacks = Stack<OnlyEqualityAndLess>;
    const Stacks low{OnlyEqualityAndLess{1}, OnlyEqualityAndLess{2}};
    const Stacks high{OnlyEqualityAndLess{1}, OnlyEqualityAndLess{3}};
    EXPECT_TRUE(low < high && low <= high && high > low && high >= low && low != high);
    EXPECT_FALSE(high < low || high <= low || low > high || low >= high || low == high);
    EXPECT_TRUE((low <=> high) == std::weak_ordering::less);
    EXPECT_TRUE((high <=> low) == std::weak_ordering::greater);
    EXPECT_TRUE((low <=> Stacks{low}) == std::weak_ordering::equivalent);
}
#if __cpp_lib_three_way_comparison >= 201907L
// Where the standard library's std::vector orders as C++20 says (libstdc++; not
// libc++ 14 or 16, which orders it by < alone), each comparison of two stacks
// gives what it gives for vectors of the same elements: the same type, and
// the same answer, NaN included, for every way an element may compare.
template <typename T>
class StackComparedWithVector : public ::testing::Test {};
using ComparedTypes =
    ::testing::Types<float, ThreeWayAndEquality, OnlyThreeWay, LessAndEquality, OnlyLess>;
struct ComparedTypeName {
    template <typename T>
    // NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest calls
    static std::string GetName(int /*index*/)
    {
        if constexpr (std::is_same_v<T, float>) {
            return "float";
        } else if constexpr (std::is_same_v<T, ThreeWayAndEquality>) {
            return "ThreeWayAndEquality";
        } else if constexpr (std::is_same_v<T, OnlyThreeWay>) {
            return "OnlyThreeWay";
        } else if constexpr (std::is_same_v<T, LessAndEquality>) {
            return "LessAndEquality";
        } else {
            static_assert(std::is_same_v<T, OnlyLess>, "name the new element type here");
            return "OnlyLess";
        }
    }
};
TYPED_TEST_SUITE(StackComparedWithVector, ComparedTypes, ComparedTypeName);

template <typename Order>
const char* nameOf(Order order)
{
    if (std::is_lt(order)) {
        return "less";
    }
    if (std::is_gt(order)) {
        return "greater";
    }
    return std::is_eq(order) ? "equivalent" : "unordered";
}

TYPED_TEST(StackComparedWithVector, GivesWhatVectorsOfTheSameElementsGive)
{
    using Vector = std::vector<TypeParam>;
    static_assert(std::is_same_v<std::compare_three_way_result_t<Stack<TypeParam>>,
                                 std::compare_three_way_result_t<Vector>>);
    // A vector claims == whatever its elements have; a stack only where they have it.
    static_assert(std::three_way_comparable<Stack<TypeParam>> ==
                  (std::three_way_comparable<Vector> && std::equality_comparable<TypeParam>));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<float>> cases{{},     {1},    {2},      {nan},    {1, 1},
                                                {1, 2}, {2, 1}, {1, nan}, {nan, 1}, {1, nan, 2}};
    const auto elements = [](const std::vector<float>& values) {
        Vector vector{};
        for (const float value : values) {
            vector.push_back(TypeParam{value});
        }
        return vector;
    };
    for (const auto& leftValues : cases) {
        for (const auto& rightValues : cases) {
            const Vector leftVector = elements(leftValues);
            const Vector rightVector = elements(rightValues);
            const Stack<TypeParam> left(leftVector);
            const Stack<TypeParam> right(rightVector);
            const auto expected = leftVector <=> rightVector;
            SCOPED_TRACE(testing::Message()
                         << testing::PrintToString(leftValues) << " against "
                         << testing::PrintToString(rightValues) << ", " << nameOf(expected));
            EXPECT_STREQ(nameOf(left <=> right), nameOf(expected));
            EXPECT_EQ(left < right, leftVector < rightVector);
            EXPECT_EQ(left <= right, leftVector <= rightVector);
            EXPECT_EQ(left > right, leftVector > rightVector);
            EXPECT_EQ(left >= right, leftVector >= rightVector);
            if constexpr (std::equality_comparable<TypeParam>) {
                EXPECT_EQ(left == right, leftVector == rightVector);
                EXPECT_EQ(left != right, leftVector != rightVector);
            }
        }
    }
}
#endif

static_assert(std::is_same_v<std::compare_three_way_result_t<Stack<int>>, std::strong_ordering>);
static_assert(std::is_same_v<std::compare_three_way_result_t<Stack<float>>, std::partial_ordering>);

// The member types of a standard container adaptor, taken from the vector.
// The const top gives a real reference where the vector has one, and a value
// for bool, whose vector hands out proxies: in libc++ its const_reference is a
// proxy into the storage, which a later push may release.
static_assert(std::is_same_v<decltype(std::declval<const Stack<bool>&>().top()), bool>);
static_assert(
    std::is_same_v<decltype(std::declval<Stack<bool>&>().top()), std::vector<bool>::reference>);
static_assert(std::is_same_v<decltype(std::declval<const Stack<int>&>().top()), const int&>);
static_assert(std::is_same_v<decltype(std::declval<Stack<int>&>().top()), int&>);
static_assert(std::is_same_v<decltype(std::declval<Stack<int>&>().emplace()), int&>);
static_assert(std::is_same_v<Stack<int>::size_type, std::vector<int>::size_type>);
static_assert(std::is_same_v<decltype(std::declval<const Stack<int>&>().elements()),
                             const std::vector<int>&>);
static_assert(noexcept(std::declval<Stack<std::string>&>().drop()));
static_assert(noexcept(std::declval<Stack<std::string>&>().clear()));
static_assert(noexcept(std::declval<const Stack<std::string>&>().size()));
static_assert(noexcept(std::declval<const Stack<std::string>&>().elements()));
static_assert(std::is_nothrow_move_constructible_v<Stack<std::string>>);
static_assert(std::is_nothrow_move_assignable_v<Stack<std::string>>);
static_assert(std::is_nothrow_swappable_v<Stack<std::string>>);

// An element without a default constructor, as a reference_wrapper or a
// class whose every constructor takes arguments. pop, which gives back T{}
// from an empty stack, is not offered; every other member is.
struct NoDefault {
    explicit NoDefault(int v) : value{v} {}
    int value;
    friend bool operator==(const NoDefault&, const NoDefault&) = default;
};
static_assert(!std::default_initializable<NoDefault>);
template <typename S>
concept Poppable = requires(S& stack)
{
    stack.pop();
};
static_assert(!Poppable<Stack<NoDefault>>);
static_assert(Poppable<Stack<int>>);

// pop needs T{} and nothing more: an aggregate with a const member has it,
// though it cannot be default-initialised.
struct ConstMember {
    // cppcheck-suppress unusedStructMember ; read through pop() below
    const int value;
};
static_assert(!std::default_initializable<ConstMember> && Poppable<Stack<ConstMember>>);

TEST(StackOfConstMember, PopGivesBackTheValueOfEmptyBraces)
{
    Stack<ConstMember> stack{};
    EXPECT_EQ(stack.pop().value, 0);
    stack.push(ConstMember{4});
    EXPECT_EQ(stack.pop().value, 4);
    EXPECT_TRUE(stack.isEmpty());
}

TEST(StackOfNoDefault, GrowsAndShrinksWithoutPop)
{
    Stack<NoDefault> stack{};
    EXPECT_EQ(stack.tryPop(), std::nullopt);
    stack.push(NoDefault{1});
    EXPECT_EQ(stack.emplace(2).value, 2);
    stack.emplace(3);
    EXPECT_EQ(stack.size(), 3U);
    Stack<NoDefault> copy = stack;
    EXPECT_EQ(copy, stack);
    stack.top().value = 30;
    EXPECT_NE(copy, stack);
    EXPECT_EQ(stack.tryPop(), std::optional{NoDefault{30}});
    stack.drop();
    EXPECT_EQ(std::as_const(stack).top(), NoDefault{1});
    stack.drop();
    stack.drop();
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(copy.size(), 3U);
}

// A node of a tree, which holds its children on a stack of its own type: the
// type is incomplete where the stack is declared, as std::vector allows.
// Its comparisons, defaulted, compare the children too: the stack's own
// comparisons must not ask about Node while Node's are being made. The
// stack's are asked first, before anything has asked about Node itself.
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

// The same with comparisons that are members, not friends.
struct Twig {
    int value{};
    Stack<Twig> twigs{};
    bool operator==(const Twig&) const = default;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    std::strong_ordering operator<=>(const Twig&) const = default;
};
static_assert(std::three_way_comparable<Stack<Twig>, std::strong_ordering> &&
              std::totally_ordered<Stack<Twig>> && std::totally_ordered<Twig>);

// A defaulted auto <=> deduces its type from the children's, which is its
// own: a circle, so that <=> is deleted, as with std::stack, on every
// compiler, and == stays. The type still compiles, and no concept says yes
// to what cannot be used.
#ifdef __clang__  // which says so, as this test means it to be
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdefaulted-function-deleted"
#endif
struct Sprout {
    int height{};
    Stack<Sprout> shoots{};
    auto operator<=>(const Sprout&) const = default;  // NOLINT(modernize-use-nullptr)
};
#ifdef __clang__
#pragma clang diagnostic pop
#endif
static_assert(std::equality_comparable<Sprout> && std::equality_comparable<Stack<Sprout>>);
static_assert(!std::three_way_comparable<Sprout> && !std::three_way_comparable<Stack<Sprout>> &&
              !std::totally_ordered<Stack<Sprout>>);

TEST(StackOfNode, HoldsTheTypeThatHoldsIt)
{
    Node root{1, Stack<Node>{Node{2, {}}}};
    root.children.emplace(Node{3, Stack<Node>{Node{4, {}}}});
    const Node copy = root;
    EXPECT_EQ(copy, root);
    const Node three = root.children.pop();
    EXPECT_EQ(three.value, 3);
    EXPECT_EQ(three.children.top().value, 4);
    EXPECT_NE(copy, root);
    EXPECT_EQ(root.children.tryPop(), (Node{2, {}}));
    EXPECT_TRUE(root.children.empty());
    EXPECT_EQ(copy.children.size(), 2U);
    const std::set<Node> ordered{copy, root, three, Node{0, {}}};
    EXPECT_EQ(std::vector(ordered.begin(), ordered.end()),
              (std::vector{Node{0, {}}, root, copy, three}));
    const Twig twig{1, Stack<Twig>{Twig{2, {}}}};
    EXPECT_LT((Twig{1, {}}), twig);
    EXPECT_LT(twig, (Twig{1, Stack<Twig>{Twig{3, {}}}}));
    const Twig same{1, Stack<Twig>{Twig{2, {}}}};
    EXPECT_FALSE(twig < same);
    const Sprout sprout{1, Stack<Sprout>{Sprout{2, {}}}};
    EXPECT_EQ(sprout, (Sprout{1, Stack<Sprout>{Sprout{2, {}}}}));
    EXPECT_NE(sprout, (Sprout{1, Stack<Sprout>{Sprout{3, {}}}}));
}

// A node's children become those of its first child, copied or moved: the
// stack assigned to lives inside an element of the stack it replaces, which
// has room for them, so that its storage could be reused.
TEST(StackOfNode, TakesTheChildrenOfItsOwnChild)
{
    for (const bool byCopy : {true, false}) {
        SCOPED_TRACE(byCopy ? "copy assignment" : "move assignment");
        Node root{1, Stack<Node>{Node{2, Stack<Node>{Node{3, {}}, Node{4, {}}}}}};
        root.children.reserve(4);
        if (byCopy) {
            root.children = root.children.top().children;
        } else {
            root.children = std::move(root.children.top().children);
        }
        EXPECT_EQ(root.children.elements(), (std::vector{Node{3, {}}, Node{4, {}}}));
        root.children.push(Node{5, {}});
        EXPECT_EQ(root.children.size(), 3U);
    }
}

// A folder that holds folders. Growing a stack of them copies the folders and
// destroys the old ones, and what they held with them: the move of a Folder
// that may throw is not used, and a Folder that copies cannot throw, which has
// no move constructor, is copied by what the stack takes for a move.
// A destroyed folder is no longer alive, so a copy of one is counted.
template <bool moveMayThrow>
struct Folder {
    static constexpr int alive = 0x00F01DE4;
    static inline int
        copiesOfTheDead{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    int state{alive};
    std::string name;
    Stack<Folder> folders{};

    explicit Folder(std::string text) : name{std::move(text)} {}
    Folder(const Folder& other) noexcept(!moveMayThrow) : name{other.name}, folders{other.folders}
    {
        copiesOfTheDead += other.state == alive ? 0 : 1;
    }
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): may throw, as far as Stack knows
    Folder(Folder&&) noexcept(false) requires moveMayThrow = default;
    Folder& operator=(const Folder&) = default;
    Folder& operator=(Folder&&) noexcept(false) requires moveMayThrow = default;
    ~Folder() { state = 0; }
    friend bool operator==(const Folder&, const Folder&) = default;
};
// Asked of the stack before anything asks it of Folder itself.
static_assert(std::equality_comparable<Stack<Folder<true>>>);
static_assert(!std::is_nothrow_move_constructible_v<Folder<true>> &&
              std::is_nothrow_move_constructible_v<Folder<false>>);

template <typename T>
class StackOfFolder : public ::testing::Test {};
using FolderTypes = ::testing::Types<Folder<true>, Folder<false>>;
struct FolderName {
    template <typename T>
    // NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest calls
    static std::string GetName(int /*index*/)
    {
        if constexpr (std::is_nothrow_move_constructible_v<T>) {
            return "copiedForAMove";
        } else {
            return "moveMayThrow";
        }
    }
};
TYPED_TEST_SUITE(StackOfFolder, FolderTypes, FolderName);

// A stack's folders take in the folders of its top folder: the range lies in
// what one of the stack's own elements holds, and the storage has to grow.
TYPED_TEST(StackOfFolder, PushRangeOfWhatAnElementHolds)
{
    const std::string longName(40, 'f');
    TypeParam::copiesOfTheDead = 0;
    Stack<TypeParam> stack{};
    stack.emplace(longName + "0");
    stack.top().folders.emplace(longName + "1");
    stack.top().folders.emplace(longName + "2");
    ASSERT_EQ(stack.capacity(), 1U);
    stack.push_range(stack.top().folders.elements());
    EXPECT_EQ(TypeParam::copiesOfTheDead, 0);
    ASSERT_EQ(stack.size(), 3U);
    EXPECT_EQ(stack.elements()[1].name, longName + "1");
    EXPECT_EQ(stack.elements()[2].name, longName + "2");
    const Stack<TypeParam> held(stack.elements().begin() + 1, stack.elements().end());
    EXPECT_TRUE(held == stack.elements()[0].folders) << "the folders held are not their copies";
}

// Writes its number into a log when it is destroyed; a copy or one moved from
// writes nothing, so the log shows when each element proper was destroyed.
class Logged {
public:
    Logged(int number, std::vector<int>& log) noexcept : id{number}, destructions{&log} {}
    Logged(const Logged& other) noexcept : id{other.id} {}
    // Plain, so that only the stack's own care destroys its elements in order.
    Logged& operator=(const Logged&) = default;
    Logged(Logged&& other) noexcept
        : id{other.id}, destructions{std::exchange(other.destructions, nullptr)}
    {}
    Logged& operator=(Logged&&) = delete;
    ~Logged()
    {
        if (destructions != nullptr) {
            destructions->push_back(id);
        }
    }

private:
    int id;
    std::vector<int>* destructions{};
};

// A last-in, first-out container of resources releases them top first, on
// every standard library: when it is destroyed, cleared or assigned anew.
TEST(StackDestruction, DestroysTheElementsTopFirst)
{
    const std::initializer_list<std::pair<const char*, void (*)(std::optional<Stack<Logged>>&)>>
        ways = {{"destructor",
                 [](std::optional<Stack<Logged>>& stack) {
                     stack.reset();
                 }},
                {"clear",
                 [](std::optional<Stack<Logged>>& stack) {
                     stack->clear();
                 }},
                {"move assignment",
                 [](std::optional<Stack<Logged>>& stack) {
                     *stack = Stack<Logged>{};
                 }},
                {"copy assignment", [](std::optional<Stack<Logged>>& stack) {
                     const Stack<Logged> empty{};
                     *stack = empty;
                 }}};
    for (const auto& [name, destroy] : ways) {
        SCOPED_TRACE(name);
        std::vector<int> log{};
        std::optional<Stack<Logged>> stack{std::in_place};
        for (const int number : {1, 2, 3}) {
            stack->emplace(number, log);
        }
        ASSERT_TRUE(log.empty());
        destroy(stack);
        EXPECT_EQ(log, (std::vector{3, 2, 1}));
    }
}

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

// Every way of emptying a stack keeps its storage, which later pushes reuse.
TEST(StackStorage, EmptyingKeepsStorageAndLaterPushesReuseIt)
{
    constexpr int count = 100;
    const std::initializer_list<std::pair<const char*, void (*)(Stack<std::string>&)>> ways = {
        {"pop",
         [](Stack<std::string>& stack) {
             static_cast<void>(stack.pop());
         }},
        {"tryPop",
         [](Stack<std::string>& stack) {
             static_cast<void>(stack.tryPop());
         }},
        {"drop",
         [](Stack<std::string>& stack) {
             stack.drop();
         }},
        {"clear", [](Stack<std::string>& stack) {
             stack.clear();
             stack.clear();  // of an empty stack: nothing
         }}};
    for (const auto& [name, removeSome] : ways) {
        SCOPED_TRACE(name);
        Stack<std::string> stack{};
        for (int i = 0; i < count; ++i) {
            stack.push(sample<std::string>(i));
        }
        const auto capacity = stack.capacity();
        {
            const FreeStoreProbe probe{};
            for (int calls = 0; !stack.isEmpty() && calls <= count; ++calls) {
                removeSome(stack);
            }
            // Each string released its own block, and the stack none.
            EXPECT_EQ(probe.deallocations(), static_cast<std::size_t>(count));
        }
        EXPECT_EQ(stack.capacity(), capacity);
        const FreeStoreProbe probe{};
        for (int i = 0; i < count; ++i) {
            stack.emplace(i % 2 == 0 ? "short" : "");
        }
        EXPECT_EQ(probe.allocations(), 0U) << "push after emptying allocated";
        EXPECT_EQ(stack.top(), "");
    }
}

// The elements of a vector as a range that can be walked twice and counts the
// steps its iterators take, with a size() that costs no step or without one,
// and with iterators that tell their distance by subtraction or not.
template <bool knowsItsSize, bool iteratorsSubtract = false>
struct Walked {
    struct Iterator {
        using iterator_concept = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        std::vector<int>::const_iterator at{};
        std::size_t* steps{};

        [[nodiscard]] const int& operator*() const { return *at; }
        Iterator& operator++()
        {
            ++*steps;
            ++at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        [[nodiscard]] bool operator==(const Iterator& other) const { return at == other.at; }
        [[nodiscard]] difference_type operator-(const Iterator& other) const requires
            iteratorsSubtract
        {
            return at - other.at;
        }
    };
    const std::vector<int>* values;
    std::size_t* steps;

    [[nodiscard]] Iterator begin() const { return {values->begin(), steps}; }
    [[nodiscard]] Iterator end() const { return {values->end(), steps}; }
    [[nodiscard]] std::size_t size() const requires knowsItsSize { return values->size(); }
};
static_assert(std::ranges::sized_range<Walked<true>> && !std::ranges::sized_range<Walked<false>>);
static_assert(std::sized_sentinel_for<typename Walked<false, true>::Iterator,
                                      typename Walked<false, true>::Iterator>);

// A range that can be walked twice is counted first, by its size() where it
// has one and else by a walk: the storage grows once for it, and twice where
// the stack already holds elements, which the range may be or hold: the range
// is then read into storage of its own first, whatever it is.
TEST(StackStorage, ARangeThatCanBeCountedGrowsTheStorageOnce)
{
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const bool sized : {true, false}) {
        SCOPED_TRACE(sized ? "a range with a size" : "a range to walk");
        const auto pushInto = [&](Stack<int>& stack) {
            std::size_t steps = 0;
            if (sized) {
                stack.push_range(Walked<true>{&numbers, &steps});
            } else {
                stack.push_range(Walked<false>{&numbers, &steps});
            }
            return steps;
        };
        const std::size_t passes = sized ? 1 : 2;
        Stack<int> stack{};
        {
            const FreeStoreProbe probe{};
            EXPECT_EQ(pushInto(stack), passes * numbers.size());
            EXPECT_EQ(probe.allocations(), 1U);
        }
        {
            const FreeStoreProbe probe{};
            EXPECT_EQ(pushInto(stack), passes * numbers.size());
            EXPECT_EQ(probe.allocations(), 2U);
        }
        stack.reserve(3 * numbers.size());
        {
            const FreeStoreProbe probe{};
            EXPECT_EQ(pushInto(stack), passes * numbers.size());
            EXPECT_EQ(probe.allocations(), 0U);
        }
        std::vector<int> expected = numbers;
        expected.insert(expected.end(), numbers.begin(), numbers.end());
        expected.insert(expected.end(), numbers.begin(), numbers.end());
        EXPECT_EQ(stack.elements(), expected);
    }
    // From two iterators: counted by subtracting them where they can be, and
    // else by a walk.
    std::size_t subtracted = 0;
    std::size_t walked = 0;
    const Walked<false, true> subtracting{&numbers, &subtracted};
    const Walked<false> walking{&numbers, &walked};
    const FreeStoreProbe probe{};
    const Stack<int> fromSubtracting(subtracting.begin(), subtracting.end());
    const Stack<int> fromWalking(walking.begin(), walking.end());
    EXPECT_EQ(probe.allocations(), 2U);
    EXPECT_EQ(subtracted, numbers.size());
    EXPECT_EQ(walked, 2 * numbers.size());
    EXPECT_EQ(fromSubtracting.elements(), numbers);
    EXPECT_EQ(fromWalking.elements(), numbers);
}

TEST(StackStorage, ReserveMakesRoomOnceAndNeverShrinks)
{
    Stack<char> stack{};
    EXPECT_EQ(stack.capacity(), 0U);
    {
        const FreeStoreProbe probe{};
        stack.reserve(100);
        EXPECT_EQ(probe.allocations(), 1U);
    }
    EXPECT_GE(stack.capacity(), 100U);
    const FreeStoreProbe probe{};
    for (int i = 0; i < 100; ++i) {
        stack.push(sample<char>(i));
    }
    const auto capacity = stack.capacity();
    stack.reserve(1);
    EXPECT_EQ(stack.capacity(), capacity);
    EXPECT_EQ(probe.allocations(), 0U);
    EXPECT_EQ(stack.size(), 100U);
}

TEST(StackStorage, PushGrowsTheStorageGeometrically)
{
    // Doubling the storage grows it log2(count) + 1 times; allow any growth
    // factor down to about 1.4. Growing by a fixed step instead would grow it
    // on every push and copy the whole stack each time. Each way of pushing
    // fills a stack of its own: push of a copy, push of a temporary, and
    // push_range of one element, which must not grow the storage by one.
    enum class Way { copy, temporary, range };
    const std::array<char, 1> one{'x'};
    for (const Way way : {Way::copy, Way::temporary, Way::range}) {
        for (const std::size_t count : {1U, 2U, 100U, 4096U, 65536U}) {
            SCOPED_TRACE(testing::Message() << count << " pushes, way " << static_cast<int>(way));
            Stack<char> stack{};
            const char value = 'x';
            std::size_t growths = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const auto capacity = stack.capacity();
                if (way == Way::copy) {
                    stack.push(value);
                } else if (way == Way::temporary) {
                    stack.push('x');
                } else {
                    stack.push_range(one);
                }
                growths += stack.capacity() != capacity ? 1 : 0;
            }
            EXPECT_LE(growths, static_cast<std::size_t>(2 * std::bit_width(count)));
            EXPECT_EQ(stack.size(), count);
        }
    }
}

TEST(StackStorage, PushOfAMovedStringAndPopTakeNoCopy)
{
    Stack<std::string> stack{};
    stack.push(sample<std::string>(0));
    stack.drop();  // leaves room for one element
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

TEST(StackOfFragile, PopOrTryPopWhoseCopyThrowsKeepsTheTopElement)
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

// Copy assignment copies first and only then lets the old elements go: if a
// copy throws, the stack assigned to is unchanged. Elements that own nothing
// are copied into the storage the stack has, with no allocation.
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
TEST(StackAssignment, CopyAssignmentIsAllOrNothing)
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

// A temperature whose assignment is written out, and cannot throw: it owns
// nothing, but is not trivially copyable.
struct Celsius {
    int degrees{};

    explicit Celsius(int value) noexcept : degrees{value} {}
    Celsius(const Celsius&) noexcept = default;
    Celsius(Celsius&&) noexcept = default;
    // NOLINTNEXTLINE(modernize-use-equals-default): not trivial, on purpose
    Celsius& operator=(const Celsius& other) noexcept
    {
        degrees = other.degrees;
        return *this;
    }
    Celsius& operator=(Celsius&&) noexcept = default;
    ~Celsius() = default;
    friend bool operator==(const Celsius&, const Celsius&) = default;
};
static_assert(!std::is_trivially_copyable_v<Celsius>);

// Elements that own nothing and whose copies cannot throw are copied into
// the storage the stack has, where they fit in it, with no allocation; an
// element that can be copied but not assigned is copied anew.
TEST(StackAssignment, CopyAssignmentReusesTheStorageOfPlainElements)
{
    Stack<int> numbers{};
    numbers.reserve(10);
    Stack<Celsius> temperatures{};
    temperatures.reserve(10);
    const Stack<int> more{1, 2, 3, 4, 5};
    const Stack<Celsius> moreTemperatures{Celsius{12}, Celsius{-4}};
    {
        const FreeStoreProbe probe{};
        numbers = more;
        temperatures = moreTemperatures;
        EXPECT_EQ(probe.allocations(), 0U);
    }
    EXPECT_EQ(numbers.elements(), more.elements());
    EXPECT_EQ(temperatures.elements(), moreTemperatures.elements());

    struct Fixed {
        // cppcheck-suppress unusedStructMember ; read through top() below
        const int value;
    };
    static_assert(!std::is_copy_assignable_v<Fixed>);
    Stack<Fixed> fixed{};
    fixed.push(Fixed{1});
    const Stack<Fixed> other{Fixed{2}, Fixed{3}};
    fixed = other;
    EXPECT_EQ(fixed.size(), 2U);
    EXPECT_EQ(fixed.top().value, 3);
}

// emplace and push_range build elements from ints, which a negative one makes
// throw: alone, or third of four. Each leaves the stack as it was, whether the
// storage had to grow or had room, and whether the range's iterators are ones
// that vector::insert takes or not.
TEST(StackOfFragile, EmplaceOrPushRangeWhoseConstructionThrowsLeavesTheStackUnchanged)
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
TEST(StackOfFragile, PopDuringUnwindingRemovesOnlyWhatItTookOut)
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
TEST(StackOfMoveMayThrow, PopAndTryPopCopyAnElementWhoseMoveMayThrow)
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

// An element whose copy constructor is explicit and cannot throw, and which
// has no move constructor, as a handle of a resource may be.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): copy-only on purpose
struct Handle {
    int descriptor{-1};

    Handle() = default;
    explicit Handle(int d) noexcept : descriptor{d} {}
    explicit Handle(const Handle&) = default;
    Handle& operator=(const Handle&) = default;
    ~Handle() = default;
};

// An element whose move constructor is explicit and cannot throw, and whose
// copy constructor throws: pop must move it, and never copy it.
struct ExplicitMove {
    static inline int moves{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    int value{};

    ExplicitMove() = default;
    explicit ExplicitMove(int v) noexcept : value{v} {}
    // NOLINTNEXTLINE(bugprone-exception-escape): throws on purpose, to catch a copy
    ExplicitMove(const ExplicitMove& /*other*/) { throw std::logic_error{"ExplicitMove copied"}; }
    explicit ExplicitMove(ExplicitMove&& other) noexcept : value{std::exchange(other.value, -1)}
    {
        ++moves;
    }
    ExplicitMove& operator=(const ExplicitMove&) = delete;
    ExplicitMove& operator=(ExplicitMove&&) = delete;
    ~ExplicitMove() = default;
};

// Both are taken out by direct-initialisation, with copy elision as without
// it (the stack_test_without_elision build): one explicit copy of a Handle,
// one explicit move of an ExplicitMove.
TEST(StackOfExplicitCopyOrMove, PopAndTryPopBuildTheResultByDirectInitialisation)
{
    for (const Removal removal : {Removal::pop, Removal::tryPop}) {
        SCOPED_TRACE(nameOf(removal));
        Stack<Handle> handles{};
        handles.emplace(3);
        handles.emplace(4);
        Stack<ExplicitMove> moved{};
        moved.emplace(1);
        moved.emplace(2);
        ExplicitMove::moves = 0;
        if (removal == Removal::pop) {
            EXPECT_EQ(handles.pop().descriptor, 4);
            EXPECT_EQ(moved.pop().value, 2);
        } else {
            EXPECT_EQ(handles.tryPop()->descriptor, 4);
            EXPECT_EQ(moved.tryPop()->value, 2);
        }
        EXPECT_EQ(ExplicitMove::moves, 1);
        EXPECT_EQ(handles.top().descriptor, 3);
        EXPECT_EQ(moved.top().value, 1);
        EXPECT_EQ(handles.size() + moved.size(), 2U);
    }
}

}  // namespace

// An element of an expression-template library, whose namespace takes unary &
// over for every type: for a vector of its elements too.
namespace expressions {
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): copy-only on purpose
struct Term {
    int value{};

    Term() = default;
    explicit Term(int v) : value{v} {}
    // Not noexcept, so that pop copies it under its removal guard.
    Term(const Term&) noexcept(false) = default;
    Term& operator=(const Term&) = default;
    ~Term() = default;
};
template <typename Operand>
void operator&(Operand&&) = delete;
}  // namespace expressions

namespace {

TEST(StackOfTerm, WorksWhereTheElementsNamespaceTakesOverUnaryAmpersand)
{
    Stack<expressions::Term> stack{};
    stack.push_range(std::vector<expressions::Term>(3));
    stack.emplace(4);
    EXPECT_EQ(stack.pop().value, 4);
    EXPECT_EQ(stack.tryPop()->value, 0);
    EXPECT_EQ(stack.size(), 2U);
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
        EXPECT_THROW(static_cast<void>(stack.pop()), std::runtime_error);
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
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): may throw on purpose
    Tallied& operator=(Tallied&&) noexcept(moveIsNoexcept) = default;
    ~Tallied() = default;
};

template <typename T>
class StackOfTallied : public ::testing::Test {};

using TalliedTypes = ::testing::Types<Tallied<true>, Tallied<false>>;

struct TalliedName {
    template <typename T>
    // NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest calls
    static std::string GetName(int /*index*/)
    {
        if constexpr (std::is_nothrow_move_constructible_v<T>) {
            return "noexceptMove";
        } else {
            return "moveMayThrow";
        }
    }
};

TYPED_TEST_SUITE(StackOfTallied, TalliedTypes, TalliedName);

// pop and tryPop build their result in the caller's object with one move, or
// one copy when the move may throw, and nothing after the element is removed.
// This holds at every optimisation level, the debug presets' -O0 included, and
// without copy elision: the result is built straight from the top element.
// drop neither copies nor moves.
TYPED_TEST(StackOfTallied, PopAndTryPopTakeTheTopOutWithOneMoveOrOneCopy)
{
    const bool moveIsNoexcept = std::is_nothrow_move_constructible_v<TypeParam>;
    for (const Removal removal : {Removal::pop, Removal::tryPop, Removal::topThenDrop}) {
        SCOPED_TRACE(nameOf(removal));
        Stack<TypeParam> stack{};
        stack.push(TypeParam{1});
        stack.push(TypeParam{2});
        TypeParam::copies = 0;
        TypeParam::moves = 0;
        if (removal == Removal::pop) {
            const TypeParam popped = stack.pop();
            EXPECT_EQ(popped.value, 2);
        } else if (removal == Removal::tryPop) {
            const std::optional<TypeParam> popped = stack.tryPop();
            ASSERT_TRUE(popped.has_value());
            EXPECT_EQ(popped->value, 2);
        } else {
            EXPECT_EQ(stack.top().value, 2);
            stack.drop();
        }
        const bool removes = removal != Removal::topThenDrop;
        EXPECT_EQ(TypeParam::moves, removes && moveIsNoexcept ? 1 : 0);
        EXPECT_EQ(TypeParam::copies, removes && !moveIsNoexcept ? 1 : 0);
        ASSERT_EQ(stack.size(), 1U);
        EXPECT_EQ(stack.top().value, 1);
    }
}

#ifndef NDEBUG
// Reading the top of an empty stack is outside the contract; a debug build
// stops there with the assertion's message instead of reading past the end.
TEST(StackDeathTest, TopOfAnEmptyStackStopsADebugBuild)
{
    Stack<char> stack{};
    EXPECT_DEATH(static_cast<void>(std::as_const(stack).top()), "top\\(\\) of an empty Stack");
    EXPECT_DEATH(static_cast<void>(stack.top()), "top\\(\\) of an empty Stack");
}
#endif

// ---- 2.4 ----

// A helper named compare in the element's namespace, which argument-dependent
// lookup would find beside the stack's own, constrained or not.
}  // namespace
namespace geo {
struct Point {
    int x{};
    int y{};
    friend bool operator==(const Point&, const Point&) = default;
    friend auto operator<=>(const Point&, const Point&) = default;
};
template <typename T>
constexpr bool compare(const T& /*left*/, const T& /*right*/, int /*tolerance*/)
{
    return true;
}
}  // namespace geo
namespace grid {
struct Cell {
    int row{};
    friend bool operator==(const Cell&, const Cell&) = default;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};
template <typename T>
requires std::equality_comparable<T>
constexpr bool compare(const T& /*left*/, const T& /*right*/, int /*tolerance*/)
{
    return false;
}
}  // namespace grid
namespace {

static_assert(std::totally_ordered<Stack<geo::Point>> &&
              std::three_way_comparable<Stack<geo::Point>, std::strong_ordering>);
static_assert(std::totally_ordered<Stack<grid::Cell>> &&
              std::three_way_comparable<Stack<grid::Cell>, std::strong_ordering>);

TEST(StackComparisons, ACompareInTheElementsNamespaceChangesNothing)
{
    const Stack<geo::Point> low{geo::Point{1, 2}};
    const Stack<geo::Point> high{geo::Point{1, 3}};
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(high >= low);
    EXPECT_EQ(low <=> high, std::strong_ordering::less);
    const Stack<grid::Cell> cells{grid::Cell{1}, grid::Cell{2}};
    EXPECT_EQ(cells <=> Stack<grid::Cell>{grid::Cell{1}}, std::strong_ordering::greater);
}

// push_range takes what C++23's takes: elements that convert to T implicitly,
// and T's own, whose copy may be explicit; never what converts only explicitly.
static_assert(PushesRange<Stack<long>, std::vector<int>>);
static_assert(!PushesRange<Stack<std::vector<int>>, std::vector<int>>);  // explicit vector(count)
static_assert(!PushesRange<Stack<std::unique_ptr<int>>, std::vector<int*>>);  // explicit adoption
static_assert(!PushesRange<Stack<std::unique_ptr<int>>, std::vector<std::unique_ptr<int>>&>);
static_assert(PushesRange<Stack<Handle>, std::vector<Handle>> &&
              PushesRange<Stack<Handle>, const std::vector<Handle>&>);

TEST(StackOfExplicitCopyOrMove, PushRangeOfItsOwnKind)
{
    Stack<Handle> handles{};
    handles.emplace(1);
    const std::vector<Handle> more{Handle{2}, Handle{3}};
    handles.push_range(more);
    ASSERT_EQ(handles.size(), 3U);
    EXPECT_EQ(handles.top().descriptor, 3);
    Stack<ExplicitMove> moved{};
    std::vector<ExplicitMove> source{};
    source.emplace_back(4);
    moved.push_range(std::ranges::subrange(std::move_iterator{source.begin()},
                                           std::move_iterator{source.end()}));
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved.top().value, 4);
    EXPECT_EQ(source.front().value, -1);
}

// When the storage cannot be had, push_range throws before it reads anything:
// the caller's elements stay where they are, as with std::vector::insert. The
// ranges are read once (move iterators), counted or counted by walking.
TEST(StackStorage, PushRangeThatRunsOutOfMemoryTakesNothingFromTheRange)
{
    constexpr std::size_t count = 3;
    for (const std::size_t failing : {1U, 2U}) {  // the first allocation, or the second
        for (const bool sized : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "allocation " << failing << (sized ? ", sized" : ", walked"));
            Stack<std::unique_ptr<int>> stack{};
            stack.push(std::make_unique<int>(0));
            stack.reserve(1);
            ASSERT_EQ(stack.capacity(), stack.size());
            std::vector<std::unique_ptr<int>> caller{};
            std::list<std::unique_ptr<int>> walked{};
            for (std::size_t i = 1; i <= count; ++i) {
                caller.push_back(std::make_unique<int>(static_cast<int>(i)));
                walked.push_back(std::make_unique<int>(static_cast<int>(i)));
            }
            {
                free_store::failFromCall(free_store::calls() + failing);
                if (sized) {
                    EXPECT_THROW(
                        stack.push_range(std::ranges::subrange(std::move_iterator{caller.begin()},
                                                               std::move_iterator{caller.end()})),
                        std::bad_alloc);
                } else {
                    EXPECT_THROW(
                        stack.push_range(std::ranges::subrange(std::move_iterator{walked.begin()},
                                                               std::move_iterator{walked.end()})),
                        std::bad_alloc);
                }
                free_store::failFromCall(0);
            }
            EXPECT_EQ(stack.size(), 1U);
            EXPECT_EQ(*stack.top(), 0);
            EXPECT_TRUE(
                std::ranges::all_of(caller, [](const auto& held) { return held != nullptr; }));
            EXPECT_TRUE(
                std::ranges::all_of(walked, [](const auto& held) { return held != nullptr; }));
        }
    }
}

// Copy assignment builds copies of the other's elements and never assigns
// over its own, even where it reuses its storage: an element whose assignment
// writes through what it refers to shows which happened.
struct WritesThrough {
    int* target{};
    WritesThrough() = default;
    explicit WritesThrough(int* t) noexcept : target{t} {}
    WritesThrough(const WritesThrough&) = default;
    WritesThrough(WritesThrough&&) = default;
    // NOLINTNEXTLINE(cert-oop54-cpp): assigning to itself writes the same value
    WritesThrough& operator=(const WritesThrough& other) noexcept
    {
        *target = *other.target;
        return *this;
    }
    WritesThrough& operator=(WritesThrough&& other) noexcept
    {
        *target = *other.target;
        return *this;
    }
    ~WritesThrough() = default;
};
static_assert(std::is_trivially_destructible_v<WritesThrough> &&
              std::is_nothrow_copy_constructible_v<WritesThrough> &&
              std::is_nothrow_copy_assignable_v<WritesThrough>);

TEST(StackAssignment, CopyAssignmentCopiesAndNeverAssigns)
{
    for (const std::size_t room : {0U, 4U}) {
        SCOPED_TRACE(testing::Message() << "room for " << room);
        int x = 1;
        int y = 2;
        Stack<WritesThrough> target{};
        target.reserve(room);
        target.emplace(&x);
        const Stack<WritesThrough> source{WritesThrough{&y}, WritesThrough{&y}};
        target = source;
        EXPECT_EQ(x, 1);
        ASSERT_EQ(target.size(), 2U);
        EXPECT_EQ(target.top().target, &y);
        int z = 3;
        Stack<std::tuple<int&>> tuples{std::tuple<int&>{z}};
        tuples.reserve(room);
        const Stack<std::tuple<int&>> others{std::tuple<int&>{y}, std::tuple<int&>{y}};
        tuples = others;
        EXPECT_EQ(z, 3);
        EXPECT_EQ(&std::get<0>(tuples.top()), &y);
    }
    // Assigned to itself, a stack stays as it was, storage reused or not.
    Stack<int> self{1, 2, 3};
    const Stack<int>& same = self;
    self = same;
    EXPECT_EQ(self, (Stack<int>{1, 2, 3}));
}

// Move assignment takes the other's elements as they are: no element is
// copied or moved, and nothing is allocated.
TEST(StackAssignment, MoveAssignmentTakesMoveOnlyElementsWithoutAllocating)
{
    Stack<std::unique_ptr<int>> target{};
    target.push(std::make_unique<int>(1));
    Stack<std::unique_ptr<int>> source{};
    source.push(std::make_unique<int>(2));
    source.push(std::make_unique<int>(3));
    const int* const top = source.top().get();
    const FreeStoreProbe probe{};
    target = std::move(source);
    EXPECT_EQ(probe.allocations(), 0U);
    EXPECT_EQ(probe.deallocations(), 2U);  // target's element and its storage
    ASSERT_EQ(target.size(), 2U);
    EXPECT_EQ(target.top().get(), top);
}

// Emptying a stack of elements that need no destruction does no more than
// emptying the vector does: it does not walk the elements. Measured in
// processor time, the least of three tries, against the vector's own.
template <typename T, typename Empty>
double leastSecondsOf(const Empty& empty, std::size_t count)
{
    double least = std::numeric_limits<double>::max();
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<T> elements(count);
        const std::clock_t start = std::clock();
        empty(elements);
        const std::clock_t stop = std::clock();
        EXPECT_TRUE(elements.empty());
        least = std::min(least, static_cast<double>(stop - start) / CLOCKS_PER_SEC);
    }
    return least;
}

template <typename T>
void expectEmptyingCostsWhatTheVectorsDoes(std::size_t count)
{
    // Each empties count elements and releases their storage.
    const double vector = leastSecondsOf<T>(
        [](std::vector<T>& held) {
            std::vector<T> taken = std::move(held);
            taken.clear();
        },
        count);
    const double cleared = leastSecondsOf<T>(
        [](std::vector<T>& held) {
            Stack<T> stack(std::move(held));
            stack.clear();
            held = stack.elements();
        },
        count);
    const double moved = leastSecondsOf<T>(
        [](std::vector<T>& held) {
            Stack<T> stack(std::move(held));
            stack = Stack<T>{};
            held = stack.elements();
        },
        count);
    EXPECT_LE(cleared, 2 * vector + 0.005);
    EXPECT_LE(moved, 2 * vector + 0.005);
}

TEST(StackStorage, ClearAndMoveAssignmentOfPlainElementsDoNotWalkThem)
{
    expectEmptyingCostsWhatTheVectorsDoes<bool>(std::size_t{1} << 26U);
    expectEmptyingCostsWhatTheVectorsDoes<int>(std::size_t{1} << 22U);
}

}  // namespace
