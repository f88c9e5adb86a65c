// Unit tests of Stack: its constructors and the element type deduced from
// their arguments, copy and move assignment, and destruction.

#include "stack_test_support.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stack>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using lifo::Stack;
using stack_test::Allocations;
using stack_test::Capacity;
using stack_test::CopiedWithoutThrowing;
using stack_test::CopyMayThrow;
using stack_test::elementsHeld;
using stack_test::elementsInRange;
using stack_test::elementsValued;
using stack_test::expectAsPromised;
using stack_test::FreeStoreProbe;
using stack_test::Measured;
using stack_test::NamedByType;
using stack_test::nameOf;
using stack_test::Node;
using stack_test::numbersFrom;
using stack_test::RangeKind;
using stack_test::sample;
using stack_test::SampledTypes;
using stack_test::samples;
using stack_test::stackIn;
using stack_test::StackState;
using stack_test::TriviallyCopied;
using stack_test::valuesHeldBy;
using stack_test::withRangeOf;

// The tests run on each element type that has sample values.
template <typename T>
class Construction : public ::testing::Test {};
TYPED_TEST_SUITE(Construction, SampledTypes, NamedByType);

TYPED_TEST(Construction, IsBuiltFromValuesFromAContainerOrFromIterators)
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
TEST(Construction, BracesAroundAVectorTakeItsElementsAsForStdStack)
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

// As std::stack's, the constructors from a container are explicit.
static_assert(!std::is_convertible_v<const std::vector<int>&, Stack<int>> &&
              !std::is_convertible_v<std::vector<int>&&, Stack<int>>);
static_assert(std::is_constructible_v<Stack<int>, const std::vector<int>&> &&
              std::is_constructible_v<Stack<int>, std::vector<int>&&>);

// A program's elements read from a stream: the iterators pass over the input once.
TEST(Construction, IsBuiltFromASinglePassOfInput)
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

// Moving a stack, by construction or assignment, cannot throw.
static_assert(std::is_nothrow_move_constructible_v<Stack<std::string>>);
static_assert(std::is_nothrow_move_assignable_v<Stack<std::string>>);

TEST(Construction, NothingIsAllocatedBeforeTheFirstPush)
{
    const FreeStoreProbe probe{};
    const Stack<char> stack{};
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(probe.allocations(), 0U);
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
TEST(Construction, CopyAssignmentReusesTheStorageOfPlainElements)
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
    Stack<bool> bits{};
    bits.reserve(64);
    const Stack<bool> moreBits{true, false, true};
    bits = moreBits;
    EXPECT_EQ(bits.elements(), moreBits.elements());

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

// A node's children become those of its first child, copied or moved: the
// stack assigned to lives inside an element of the stack it replaces, which
// has room for them, so that its storage could be reused.
TEST(Construction, NodeTakesTheChildrenOfItsOwnChild)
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
TEST(Construction, DestroysTheElementsTopFirst)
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

// Copy assignment builds copies of the other's elements and never assigns
// over its own, even where it reuses its storage: an element whose assignment
// writes through what it refers to shows which happened.
struct WritesThrough {
    int* target{};
    WritesThrough() = default;
    explicit WritesThrough(int* t) noexcept : target{t} {}
    WritesThrough(const WritesThrough&) = default;
    WritesThrough(WritesThrough&&) = default;
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment,cert-oop54-cpp): writes the same value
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

TEST(Construction, CopyAssignmentCopiesAndNeverAssigns)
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
}

// An element with a constructor template that takes anything, as wrappers
// have, beside its copy constructor: copying a const element must call the
// copy constructor, as the vector's copy does, where the copies fit in the
// storage the stack has and where they do not.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): copy-only on purpose
struct Wrapper {
    int value{};
    explicit Wrapper(int v) noexcept : value{v} {}
    Wrapper(const Wrapper&) noexcept = default;
    template <typename Other>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): what this element tests
    explicit Wrapper(Other&& /*other*/) noexcept : value{-1}
    {}
    // Not trivial, on purpose.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment,cert-oop54-cpp,modernize-use-equals-default)
    Wrapper& operator=(const Wrapper& other) noexcept
    {
        value = other.value;
        return *this;
    }
    ~Wrapper() = default;
};

TEST(Construction, CopyAssignmentCallsTheCopyConstructor)
{
    for (const std::size_t room : {0U, 4U}) {
        SCOPED_TRACE(testing::Message() << "room for " << room);
        const Stack<Wrapper> source{Wrapper{7}};
        Stack<Wrapper> target{};
        target.reserve(room);
        target = source;
        ASSERT_EQ(target.size(), 1U);
        EXPECT_EQ(target.top().value, 7);
    }
}

// Assigned to itself, a stack stays as it was: its elements, its storage, and
// no allocation, whatever its elements.
template <typename T>
void expectSelfAssignmentChangesNothing()
{
    Stack<T> self{stack_test::sample<T>(1), stack_test::sample<T>(2), stack_test::sample<T>(3)};
    const Stack<T> before = self;
    self.reserve(100);
    const std::size_t capacity = self.capacity();
    const Stack<T>& same = self;
    const FreeStoreProbe probe{};
    self = same;
    EXPECT_EQ(probe.allocations(), 0U);
    EXPECT_EQ(self.capacity(), capacity);
    EXPECT_EQ(self, before);
}

TEST(Construction, SelfAssignmentKeepsTheElementsAndTheStorage)
{
    expectSelfAssignmentChangesNothing<int>();
    expectSelfAssignmentChangesNothing<std::string>();
    expectSelfAssignmentChangesNothing<bool>();
}

// Move assignment takes the other's elements as they are: no element is
// copied or moved, and nothing is allocated.
TEST(Construction, MoveAssignmentTakesMoveOnlyElementsWithoutAllocating)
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

// The ways to build or assign a stack, and a case of one.
enum class Building {
    byDefault,
    fromList,
    fromCopiedVector,
    fromMovedVector,
    fromIterators,
    byCopy,
    byMove,
    copyAssignment,
    copyAssignmentOfItself,
    moveAssignment
};

struct BuildingCase {
    Building building{};
    RangeKind range{};
    StackState state{};             // of the stack assigned to; a new one is empty
    Allocations triviallyCopied{};  // what a stack of each kind of element allocates
    Allocations copiedWithoutThrowing{};
    Allocations copyMayThrow{};
    Capacity capacity{};
};

const char* nameOf(Building building)
{
    static constexpr std::array names{"the default constructor",
                                      "the constructor from a list",
                                      "the constructor from a copied vector",
                                      "the constructor from a moved vector",
                                      "the constructor from iterators",
                                      "the copy constructor",
                                      "the move constructor",
                                      "copy assignment",
                                      "copy assignment of itself",
                                      "move assignment"};
    return names.at(static_cast<std::size_t>(building));
}

// Builds a stack of T as the case says, or assigns to one in the case's state,
// and counts what that alone allocates. What is built holds elementsInRange
// elements; what is assigned, as many as the stack with room has room for, and
// more than the one without room has.
template <typename T>
Measured measureBuilding(const BuildingCase& test)
{
    static_assert(elementsInRange == 3, "the list below holds the elements of a range");
    const std::initializer_list<T> listed{T{1}, T{2}, T{3}};
    std::vector<T> values = elementsValued<T>(1, elementsInRange);
    Stack<T> source(values);
    Stack<T> other(elementsValued<T>(1, elementsHeld + elementsInRange));
    Stack<T> target = stackIn<T>(test.state);
    Measured measured{};
    measured.sizeBefore = target.size();
    measured.capacityBefore = target.capacity();
    measured.expectedValues = numbersFrom(1, elementsInRange);
    const auto counted = [&measured](const auto& build) {
        const FreeStoreProbe probe{};
        build();
        measured.allocations = probe.allocations();
    };
    std::optional<Stack<T>> built{};
    switch (test.building) {
    case Building::byDefault:
        counted([&] { built.emplace(); });
        measured.expectedValues.clear();
        break;
    case Building::fromList:
        counted([&] { built.emplace(listed); });
        break;
    case Building::fromCopiedVector:
        counted([&] { built.emplace(std::as_const(values)); });
        break;
    case Building::fromMovedVector:
        counted([&] { built.emplace(std::move(values)); });
        break;
    case Building::fromIterators:
        withRangeOf<T>(test.range, [&](const auto& range) {
            counted([&] { built.emplace(std::ranges::begin(range), std::ranges::end(range)); });
        });
        break;
    case Building::byCopy:
        counted([&] { built.emplace(std::as_const(source)); });
        break;
    case Building::byMove:
        counted([&] { built.emplace(std::move(source)); });
        break;
    case Building::copyAssignment:
        counted([&] { target = std::as_const(other); });
        measured.expectedValues = numbersFrom(1, elementsHeld + elementsInRange);
        break;
    case Building::copyAssignmentOfItself:
        measured.expectedValues = valuesHeldBy(target);
        counted([&] {
            const Stack<T>& same = target;
            target = same;
        });
        break;
    case Building::moveAssignment:
        counted([&] { target = std::move(other); });
        measured.expectedValues = numbersFrom(1, elementsHeld + elementsInRange);
        break;
    }
    const Stack<T>& result = built ? *built : target;
    measured.capacityAfter = result.capacity();
    measured.values = valuesHeldBy(result);
    return measured;
}

// What building or assigning a stack allocates, for each kind of element,
// range and stack assigned to, as promised: nothing for an empty stack, nor
// where one takes a vector's or a stack's storage; the storage once for a copy
// and for a range counted unread; for a range read once, what pushes of its
// elements allocate. Copy assignment allocates nothing where elements that own
// nothing and copy without throwing fit in the storage, and else the new
// storage once; assignment of a stack to itself, nothing.
TEST(Construction, EachWayOfBuildingAllocatesAsOftenAsPromised)
{
    using enum Building;
    using enum RangeKind;
    using enum StackState;
    using enum Capacity;
    constexpr Allocations nothing{0, false};
    constexpr Allocations once{1, false};
    constexpr Allocations pushes{0, true};
    // way, range, state; what a stack of trivially copied elements, of elements copied without
    // throwing, and of elements whose copy may throw allocates; the capacity after.
    const std::array cases{
        BuildingCase{byDefault, none, empty, nothing, nothing, nothing, any},
        BuildingCase{fromList, none, empty, once, once, once, any},
        BuildingCase{fromCopiedVector, none, empty, once, once, once, any},
        BuildingCase{fromMovedVector, none, empty, nothing, nothing, nothing, any},
        BuildingCase{fromIterators, sized, empty, once, once, once, any},
        BuildingCase{fromIterators, walked, empty, once, once, once, any},
        BuildingCase{fromIterators, readOnce, empty, pushes, pushes, pushes, any},
        BuildingCase{fromIterators, movedSized, empty, once, once, once, any},
        BuildingCase{fromIterators, movedWalked, empty, once, once, once, any},
        BuildingCase{fromIterators, movedReadOnce, empty, pushes, pushes, pushes, any},
        BuildingCase{byCopy, none, empty, once, once, once, any},
        BuildingCase{byMove, none, empty, nothing, nothing, nothing, any},
        BuildingCase{copyAssignment, none, empty, once, once, once, any},
        BuildingCase{copyAssignment, none, withRoom, nothing, nothing, once, any},
        BuildingCase{copyAssignment, none, withoutRoom, once, once, once, any},
        BuildingCase{copyAssignmentOfItself, none, withRoom, nothing, nothing, nothing, kept},
        BuildingCase{moveAssignment, none, empty, nothing, nothing, nothing, any},
        BuildingCase{moveAssignment, none, withRoom, nothing, nothing, nothing, any},
        BuildingCase{moveAssignment, none, withoutRoom, nothing, nothing, nothing, any},
    };
    for (const BuildingCase& test : cases) {
        testing::Message trace{};
        trace << nameOf(test.building);
        if (test.range != none) {
            trace << ", " << nameOf(test.range);
        }
        if (test.building == copyAssignment || test.building == copyAssignmentOfItself ||
            test.building == moveAssignment) {
            trace << ", to " << nameOf(test.state);
        }
        SCOPED_TRACE(trace);
        expectAsPromised<TriviallyCopied>(measureBuilding<TriviallyCopied>(test),
                                          test.triviallyCopied, test.capacity);
        expectAsPromised<CopiedWithoutThrowing>(measureBuilding<CopiedWithoutThrowing>(test),
                                                test.copiedWithoutThrowing, test.capacity);
        expectAsPromised<CopyMayThrow>(measureBuilding<CopyMayThrow>(test), test.copyMayThrow,
                                       test.capacity);
    }
}

}  // namespace
