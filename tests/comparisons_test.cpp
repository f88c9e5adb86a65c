// Unit tests of Stack: ==, !=, <, <=, >, >= and <=>, as far as the element
// offers them, compared with std::vector's and std::stack's.

#include "stack_test_support.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <set>
#include <stack>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using lifo::Stack;
using stack_test::NamedByType;
using stack_test::SampledTypes;
using stack_test::samples;

// The tests run on each element type that has sample values.
template <typename T>
class Comparisons : public ::testing::Test {};
TYPED_TEST_SUITE(Comparisons, SampledTypes, NamedByType);

// Every comparison agrees with the order of the same values in vectors:
// lexicographical, from the bottom of the stack, as std::stack on a vector.
TYPED_TEST(Comparisons, ComparesLexicographicallyFromTheBottom)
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
TEST(Comparisons, FloatStacksHoldingNotANumberAreUnordered)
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

TEST(Comparisons, RunsCodeWrittenForStdStackWithTheSameResults)
{
    EXPECT_EQ(whatTheStandardScriptSees<Stack<int>>(),
              (whatTheStandardScriptSees<std::stack<int, std::vector<int>>>()));
}

TEST(Comparisons, StackOfStringsIsAKeyOfAnOrderedSet)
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
    static constexpr const char* testName = "ThreeWayAndEquality";
    float value{};
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    friend auto operator<=>(const ThreeWayAndEquality&, const ThreeWayAndEquality&) = default;
};
struct OnlyThreeWay {
    static constexpr const char* testName = "OnlyThreeWay";
    float value{};
    friend std::partial_ordering operator<=>(const OnlyThreeWay& left, const OnlyThreeWay& right)
    {
        return left.value <=> right.value;
    }
};
struct LessAndEquality {
    static constexpr const char* testName = "LessAndEquality";
    float value{};
    friend bool operator==(const LessAndEquality&, const LessAndEquality&) = default;
    friend bool operator<(const LessAndEquality& left, const LessAndEquality& right)
    {
        return left.value < right.value;
    }
};
struct OnlyLess {
    static constexpr const char* testName = "OnlyLess";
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

TEST(Comparisons, AnElementWhoseEqualityGivesAnExplicitBool)
{
    static_assert(std::equality_comparable<Stack<Opinion>>);
    const Stack<Opinion> twice{Opinion{1}, Opinion{2}};
    EXPECT_TRUE(twice == (Stack<Opinion>{Opinion{1}, Opinion{2}}));
    EXPECT_FALSE(twice != (Stack<Opinion>{Opinion{1}, Opinion{2}}));
    EXPECT_FALSE(twice == (Stack<Opinion>{Opinion{1}, Opinion{3}}));
    EXPECT_TRUE(twice != (Stack<Opinion>{Opinion{1}}));
}

TEST(Comparisons, AnElementWithOnlyLessOrdersTheStacksByIt)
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
class ComparisonsWithVectors : public ::testing::Test {};
using ComparedTypes =
    ::testing::Types<float, ThreeWayAndEquality, OnlyThreeWay, LessAndEquality, OnlyLess>;
TYPED_TEST_SUITE(ComparisonsWithVectors, ComparedTypes, NamedByType);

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

TYPED_TEST(ComparisonsWithVectors, GivesWhatVectorsOfTheSameElementsGive)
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

// A helper named compare in the element's namespace, which argument-dependent
// lookup would find beside the stack's own, constrained or not.
}  // namespace
namespace geo {
struct Point {
    int x{};
    int y{};
    friend bool operator==(const Point&, const Point&) = default;
    friend auto operator<=>(const Point&, const Point&) = default;  // NOLINT(modernize-use-nullptr)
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
    friend auto operator<=>(const Cell&, const Cell&) = default;  // NOLINT(modernize-use-nullptr)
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

TEST(Comparisons, ACompareInTheElementsNamespaceChangesNothing)
{
    const Stack<geo::Point> low{geo::Point{1, 2}};
    const Stack<geo::Point> high{geo::Point{1, 3}};
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(high >= low);
    EXPECT_EQ(low <=> high, std::strong_ordering::less);
    const Stack<grid::Cell> cells{grid::Cell{1}, grid::Cell{2}};
    EXPECT_EQ(cells <=> Stack<grid::Cell>{grid::Cell{1}}, std::strong_ordering::greater);
}

// A type that is a stack of its own kind, as a tree of lists is, compares as
// std::stack of it does: == and != compare the children in order, and the
// order is strong, from the bottom.
struct Tree : Stack<Tree> {};
struct StdTree : std::stack<StdTree, std::vector<StdTree>> {};
static_assert(std::equality_comparable<Tree> && std::equality_comparable<StdTree>);
static_assert(std::three_way_comparable<Tree, std::strong_ordering> && std::totally_ordered<Tree>);

TEST(Comparisons, ATypeThatIsAStackOfItsOwnKindComparesAsStdStackDoes)
{
    // The trees of n leaves under one root, and the root with n - 1 of them
    // under a first child.
    const auto trees = [](int leaves) {
        Tree flat{};
        StdTree standardFlat{};
        for (int i = 0; i < leaves; ++i) {
            flat.push(Tree{});
            standardFlat.push(StdTree{});
        }
        Tree deep{};
        deep.push(flat);
        deep.top().drop();
        StdTree standardDeep{};
        standardDeep.push(standardFlat);
        standardDeep.top().pop();
        return std::tuple{flat, deep, standardFlat, standardDeep};
    };
    for (const int leaves : {1, 2, 3}) {
        for (const int others : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << leaves << " and " << others << " leaves");
            const auto [flat, deep, standardFlat, standardDeep] = trees(leaves);
            const auto [otherFlat, otherDeep, standardOtherFlat, standardOtherDeep] = trees(others);
            EXPECT_EQ(flat == otherFlat, standardFlat == standardOtherFlat);
            EXPECT_EQ(deep == otherFlat, standardDeep == standardOtherFlat);
            EXPECT_EQ(deep != otherDeep, standardDeep != standardOtherDeep);
            // An empty first child comes before one with leaves.
            EXPECT_EQ(flat<otherDeep, others> 1);
            EXPECT_EQ(flat <=> otherFlat, leaves <=> others);
        }
    }
}

}  // namespace

// Elements that are stacks of their own type, as a JSON value may be a vector
// of values, each with a member beside, and with comparisons of their own or
// none. (Outside the unnamed namespace, where clang++ 13 would warn of unused
// operators.)
namespace comparisons {
// A member ordered weakly, made from a number.
struct WeakMember {
    int value{};
    WeakMember() = default;
    explicit WeakMember(double v) : value{static_cast<int>(v)} {}
    friend bool operator==(const WeakMember&, const WeakMember&) = default;
    friend std::weak_ordering operator<=>(const WeakMember& left, const WeakMember& right)
    {
        return left.value <=> right.value;
    }
};

struct OwnNone : lifo::Stack<OwnNone> {
    // cppcheck-suppress unusedStructMember ; set by ownStackElement() below, and compared by none
    int value{};
};
struct OwnEquality : lifo::Stack<OwnEquality> {
    int value{};
    bool operator==(const OwnEquality&) const = default;
};
// A defaulted auto <=> would deduce its type from its stack's, which is its
// own: it is deleted, as with std::vector (clang++ says so).
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdefaulted-function-deleted"
#endif
struct OwnAutoInt : lifo::Stack<OwnAutoInt> {
    int value{};
    auto operator<=>(const OwnAutoInt&) const = default;  // NOLINT(modernize-use-nullptr)
};
struct OwnAutoWeak : lifo::Stack<OwnAutoWeak> {
    WeakMember value{};
    auto operator<=>(const OwnAutoWeak&) const = default;  // NOLINT(modernize-use-nullptr)
};
struct OwnAutoDouble : lifo::Stack<OwnAutoDouble> {
    double value{};
    auto operator<=>(const OwnAutoDouble&) const = default;  // NOLINT(modernize-use-nullptr)
};
#ifdef __clang__
#pragma clang diagnostic pop
#endif
struct OwnStrong : lifo::Stack<OwnStrong> {
    int value{};
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    std::strong_ordering operator<=>(const OwnStrong&) const = default;
};
struct OwnWeak : lifo::Stack<OwnWeak> {
    int value{};
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    std::weak_ordering operator<=>(const OwnWeak&) const = default;
};
struct OwnPartial : lifo::Stack<OwnPartial> {
    double value{};
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    friend std::partial_ordering operator<=>(const OwnPartial&, const OwnPartial&) = default;
};
struct OwnLess : lifo::Stack<OwnLess> {
    int value{};
    bool operator<(const OwnLess& other) const { return value < other.value; }
};
}  // namespace comparisons

namespace {

using comparisons::OwnAutoDouble;
using comparisons::OwnAutoInt;
using comparisons::OwnAutoWeak;
using comparisons::OwnEquality;
using comparisons::OwnLess;
using comparisons::OwnNone;
using comparisons::OwnPartial;
using comparisons::OwnStrong;
using comparisons::OwnWeak;

template <typename Order>
const char* nameOfOrder(Order order)
{
    if (std::is_lt(order)) {
        return "less";
    }
    if (std::is_gt(order)) {
        return "greater";
    }
    return std::is_eq(order) ? "equivalent" : "unordered";
}

// Whether T orders, and its <=> gives Order; void: T does not order, and no
// concept says it does.
template <typename T, typename Order>
constexpr bool ordersAs = [] {
    if constexpr (std::is_void_v<Order>) {
        return !std::three_way_comparable<T> && !std::totally_ordered<T>;
    } else {
        return std::three_way_comparable<T> && std::totally_ordered<T> &&
               std::is_same_v<std::compare_three_way_result_t<T>, Order>;
    }
}();

// An element that is its own stack, of the value given, holding children.
template <typename Element>
Element ownStackElement(double value, std::initializer_list<Element> children)
{
    Element element{};
    element.value = static_cast<decltype(element.value)>(value);
    for (const Element& child : children) {
        element.push(child);
    }
    return element;
}

// A stack of those elements, bottom first. Not braces: braces around one
// element, a class derived from the stack, would copy its stack.
template <typename Element>
Stack<Element> stackHolding(std::initializer_list<Element> elements)
{
    Stack<Element> stack{};
    for (const Element& element : elements) {
        stack.push(element);
    }
    return stack;
}

// A kind of element that is its own stack, and the order that it, and so a
// stack of it, has: void for none.
template <typename Element, typename Order>
struct OwnStackKind {
    const char* name;
};

// A stack of such elements compares exactly as the element does, in type and
// in result, and orders them by their <=>, as a vector does, where their own <
// may say otherwise; where the element has no order, neither has its stack,
// and the concepts say so; == is always there. Each operator the concepts
// claim is used, so that a claim that does not compile fails to build.
template <typename Element, typename Order>
void expectComparedAsTheElementSays(OwnStackKind<Element, Order> kind)
{
    static_assert(std::equality_comparable<Element> && std::equality_comparable<Stack<Element>>);
    static_assert(ordersAs<Element, Order> && ordersAs<Stack<Element>, Order>);
    SCOPED_TRACE(kind.name);
    std::vector<Element> elements{ownStackElement<Element>(1, {}), ownStackElement<Element>(2, {}),
                                  ownStackElement<Element>(1, {Element{}}),
                                  ownStackElement<Element>(2, {Element{}})};
    if constexpr (std::is_floating_point_v<decltype(Element::value)>) {
        elements.push_back(ownStackElement<Element>(std::numeric_limits<double>::quiet_NaN(), {}));
    }
    const Element& bottom = elements.front();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (std::size_t j = 0; j < elements.size(); ++j) {
            SCOPED_TRACE(testing::Message() << "elements " << i << " and " << j);
            const Element& left = elements[i];
            const Element& right = elements[j];
            // Alone, and above an element equal to itself.
            for (const auto& [one, other] :
                 {std::pair{stackHolding({left}), stackHolding({right})},
                  std::pair{stackHolding({bottom, left}), stackHolding({bottom, right})}}) {
                EXPECT_EQ(one == other, left == right);
                EXPECT_EQ(one != other, left != right);
                if constexpr (!std::is_void_v<Order>) {
                    const auto order = left <=> right;
                    EXPECT_STREQ(nameOfOrder(one <=> other), nameOfOrder(order));
                    EXPECT_EQ(one < other, std::is_lt(order));
                    EXPECT_EQ(one <= other, std::is_lteq(order));
                    EXPECT_EQ(one > other, std::is_gt(order));
                    EXPECT_EQ(one >= other, std::is_gteq(order));
#if __cpp_lib_three_way_comparison >= 201907L
                    EXPECT_STREQ(nameOfOrder(one <=> other),
                                 nameOfOrder(one.elements() <=> other.elements()));
#endif
                }
            }
        }
    }
}

TEST(Comparisons, AnElementThatIsItsOwnStackComparesAsItsOwnComparisonSays)
{
    std::apply(
        [](auto... kinds) { (expectComparedAsTheElementSays(kinds), ...); },
        std::tuple{OwnStackKind<OwnNone, std::strong_ordering>{"none: as its stack"},
                   OwnStackKind<OwnEquality, std::strong_ordering>{"== alone: <=> as its stack"},
                   OwnStackKind<OwnAutoInt, void>{"defaulted auto <=>, an int"},
                   OwnStackKind<OwnAutoWeak, void>{"defaulted auto <=>, a weak ordering"},
                   OwnStackKind<OwnAutoDouble, void>{"defaulted auto <=>, a double"},
                   OwnStackKind<OwnStrong, std::strong_ordering>{"std::strong_ordering <=>"},
                   OwnStackKind<OwnWeak, std::weak_ordering>{"std::weak_ordering <=>"},
                   OwnStackKind<OwnPartial, std::partial_ordering>{"std::partial_ordering <=>"},
                   OwnStackKind<OwnLess, std::strong_ordering>{"< alone: <=> as its stack"}});
    // What those comparisons say: the stack alone where the element has none,
    // the stack first and then the member where it has its own, and by <=>
    // where it has < alone; NaN unordered.
    const auto none = ownStackElement<OwnNone>;
    EXPECT_TRUE(stackHolding({none(1, {})}) == stackHolding({none(2, {})}));
    EXPECT_EQ(stackHolding({none(2, {})}) <=> stackHolding({none(1, {OwnNone{}})}),
              std::strong_ordering::less);
    const auto strong = ownStackElement<OwnStrong>;
    EXPECT_EQ(stackHolding({strong(1, {})}) <=> stackHolding({strong(2, {})}),
              std::strong_ordering::less);
    EXPECT_EQ(stackHolding({strong(2, {})}) <=> stackHolding({strong(1, {OwnStrong{}})}),
              std::strong_ordering::less);
    const auto less = ownStackElement<OwnLess>;
    EXPECT_FALSE(less(2, {}) < less(1, {OwnLess{}}));
    EXPECT_TRUE(stackHolding({less(2, {})}) < stackHolding({less(1, {OwnLess{}})}));
    const auto partial = ownStackElement<OwnPartial>;
    const Stack<OwnPartial> notANumber = stackHolding({partial(std::nan(""), {})});
    EXPECT_STREQ(nameOfOrder(notANumber <=> notANumber), "unordered");
    EXPECT_FALSE(notANumber == notANumber);
    EXPECT_FALSE(stackHolding({ownStackElement<OwnAutoDouble>(std::nan(""), {})}) ==
                 stackHolding({ownStackElement<OwnAutoDouble>(std::nan(""), {})}));
}

}  // namespace
