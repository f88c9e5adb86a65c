// Unit tests of Stack: push, emplace, push_range, pop, tryPop, drop, clear,
// reserve and swap, and how the storage grows and is kept.

#include "stack_test_support.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <ctime>
#include <functional>
#include <iterator>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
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
using stack_test::expectAsPromised;
using stack_test::FirstElements;
using stack_test::FreeStoreProbe;
using stack_test::Measured;
using stack_test::NamedByType;
using stack_test::nameOf;
using stack_test::numbersFrom;
using stack_test::RangeKind;
using stack_test::ReadOnce;
using stack_test::Removal;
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
class Modifiers : public ::testing::Test {};
TYPED_TEST_SUITE(Modifiers, SampledTypes, NamedByType);

TYPED_TEST(Modifiers, EmptyStackStaysEmptyWhateverIsTakenFromIt)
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

TYPED_TEST(Modifiers, PushedOrEmplacedValueIsOnTop)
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

TYPED_TEST(Modifiers, GivesElementsBackInReverseOrderOfPushes)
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

TYPED_TEST(Modifiers, ClearEmptiesTheStackAndKeepsItsStorage)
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

TYPED_TEST(Modifiers, PushRangePushesInOrderTheLastOnTop)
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

static_assert(std::ranges::input_range<ReadOnce<int>> &&
              !std::ranges::forward_range<ReadOnce<int>>);

// The range may be the stack's own elements, or a view of them, whether the
// storage has to grow for them or has room.
TYPED_TEST(Modifiers, PushRangeOfItsOwnElementsAppendsThemOnceMore)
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

TYPED_TEST(Modifiers, SwapExchangesTheElementsByMemberOrByArgumentDependentLookup)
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

// swap exchanges the storage along with the elements, as std::vector::swap
// does: each stack takes the other's capacity, and an iterator into one
// stack's elements then points into the other's. An empty stack that has
// never allocated hands over no storage.
TYPED_TEST(Modifiers, SwapExchangesTheStorageWithTheElements)
{
    struct Case {
        std::vector<int> left;
        std::size_t leftRoom{};
        std::vector<int> right;
        std::size_t rightRoom{};
    };
    // Rooms of more than one word, as a std::vector<bool> holds whole words of bits.
    const std::array cases{Case{{0, 1, 2}, 200, {3}, 0}, Case{{}, 0, {4, 5}, 100},
                           Case{{6}, 300, {7, 8}, 2}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.left.size() << " elements with room for "
                                        << test.leftRoom << ", swapped with " << test.right.size()
                                        << " with room for " << test.rightRoom);
        const std::vector<TypeParam> leftElements = samples<TypeParam>(test.left);
        const std::vector<TypeParam> rightElements = samples<TypeParam>(test.right);
        Stack<TypeParam> left(leftElements);
        left.reserve(test.leftRoom);
        Stack<TypeParam> right(rightElements);
        right.reserve(test.rightRoom);
        const auto leftCapacity = left.capacity();
        const auto rightCapacity = right.capacity();
        ASSERT_NE(leftCapacity, rightCapacity) << "a case that cannot tell the storages apart";
        const auto leftBottom = left.elements().begin();
        const auto rightBottom = right.elements().begin();
        left.swap(right);
        EXPECT_EQ(left.elements(), rightElements);
        EXPECT_EQ(right.elements(), leftElements);
        EXPECT_EQ(left.capacity(), rightCapacity);
        EXPECT_EQ(right.capacity(), leftCapacity);
        if (!leftElements.empty()) {
            EXPECT_TRUE(right.elements().begin() == leftBottom) << "the elements were moved";
        }
        if (!rightElements.empty()) {
            EXPECT_TRUE(left.elements().begin() == rightBottom) << "the elements were moved";
        }
    }
}

// emplace gives a reference to the element it made; drop, clear and swap cannot throw.
static_assert(std::is_same_v<decltype(std::declval<Stack<int>&>().emplace()), int&>);
static_assert(noexcept(std::declval<Stack<std::string>&>().drop()));
static_assert(noexcept(std::declval<Stack<std::string>&>().clear()));
static_assert(std::is_nothrow_swappable_v<Stack<std::string>>);

// A folder that holds folders. Growing a stack of them copies the folders and
// destroys the old ones, and what they held with them: the move of a Folder
// that may throw is not used, and a Folder that copies cannot throw, which has
// no move constructor, is copied by what the stack takes for a move.
// A destroyed folder is no longer alive, so a copy of one is counted.
template <bool moveMayThrow>
struct Folder {
    static constexpr const char* testName = moveMayThrow ? "moveMayThrow" : "copiedForAMove";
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
class ModifiersOfFolders : public ::testing::Test {};
using FolderTypes = ::testing::Types<Folder<true>, Folder<false>>;
TYPED_TEST_SUITE(ModifiersOfFolders, FolderTypes, NamedByType);

// A stack's folders take in the folders of its top folder: the range lies in
// what one of the stack's own elements holds, and the storage has to grow.
TYPED_TEST(ModifiersOfFolders, PushRangeOfWhatAnElementHolds)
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

// Every way of emptying a stack keeps its storage, which later pushes reuse.
TEST(Modifiers, EmptyingKeepsStorageAndLaterPushesReuseIt)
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
// has one and else by a walk: the storage grows once for it, also where the
// stack already holds elements, which the range may be or hold: int's are
// trivially copyable, so the elements moved into the grown storage are left
// as they were for the range to read, and nothing else is allocated.
TEST(Modifiers, ARangeThatCanBeCountedGrowsTheStorageOnce)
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
            EXPECT_EQ(probe.allocations(), 1U);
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

TEST(Modifiers, ReserveMakesRoomOnceAndNeverShrinks)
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

TEST(Modifiers, PushGrowsTheStorageGeometrically)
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

TEST(Modifiers, PushOfAMovedStringAndPopTakeNoCopy)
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

// An element that counts how often it is copied and moved; its move
// constructor is noexcept or not as the parameter says.
template <bool moveIsNoexcept>
struct Tallied {
    static constexpr const char* testName = moveIsNoexcept ? "noexceptMove" : "moveMayThrow";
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
class ModifiersOfTallied : public ::testing::Test {};

using TalliedTypes = ::testing::Types<Tallied<true>, Tallied<false>>;

TYPED_TEST_SUITE(ModifiersOfTallied, TalliedTypes, NamedByType);

// pop and tryPop build their result in the caller's object with one move, or
// one copy when the move may throw, and nothing after the element is removed.
// This holds at every optimisation level, the debug presets' -O0 included, and
// without copy elision: the result is built straight from the top element.
// drop neither copies nor moves.
TYPED_TEST(ModifiersOfTallied, PopAndTryPopTakeTheTopOutWithOneMoveOrOneCopy)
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

// push_range takes what C++23's takes: elements that convert to T implicitly,
// and T's own, whose copy may be explicit; never what converts only explicitly.
static_assert(PushesRange<Stack<long>, std::vector<int>>);
static_assert(!PushesRange<Stack<std::vector<int>>, std::vector<int>>);  // explicit vector(count)
static_assert(!PushesRange<Stack<std::unique_ptr<int>>, std::vector<int*>>);  // explicit adoption
static_assert(!PushesRange<Stack<std::unique_ptr<int>>, std::vector<std::unique_ptr<int>>&>);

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

TEST(Modifiers, ClearAndMoveAssignmentOfPlainElementsDoNotWalkThem)
{
    expectEmptyingCostsWhatTheVectorsDoes<bool>(std::size_t{1} << 26U);
    expectEmptyingCostsWhatTheVectorsDoes<int>(std::size_t{1} << 22U);
}

// A range read once, whose count is known only once it is read, that fits in
// the room the stack has, is appended there: the storage stays where it was,
// and nothing is allocated. What does not fit is read on into storage of its
// own, and the stack's storage grows once, twofold.
TEST(Modifiers, ASinglePassRangeThatFitsStaysInTheStorage)
{
    Stack<int> stack{1, 2};
    stack.reserve(8);
    const int* const storage = stack.elements().data();
    const std::vector<int> more{3, 4, 5};
    {
        const FreeStoreProbe probe{};
        stack.push_range(ReadOnce<int>{&more});
        EXPECT_EQ(probe.allocations(), 0U);
    }
    EXPECT_EQ(stack.elements(), (std::vector{1, 2, 3, 4, 5}));
    EXPECT_EQ(stack.elements().data(), storage);
    EXPECT_EQ(stack.capacity(), 8U);
    {
        const FreeStoreProbe probe{};
        stack.push_range(ReadOnce<int>{&more});
        EXPECT_EQ(probe.allocations(), 0U);
    }
    stack.push_range(ReadOnce<int>{&more});
    EXPECT_EQ(stack.elements(), (std::vector{1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5}));
    EXPECT_EQ(stack.capacity(), 16U);
}

// The strings of a vector through a forward iterator (C++20) whose older
// (C++17) category says only input, as many views' iterators do.
struct ForwardOverStrings {
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    std::vector<std::string>* strings{};
    std::size_t at{};

    [[nodiscard]] std::string& operator*() const { return (*strings)[at]; }
    ForwardOverStrings& operator++()
    {
        ++at;
        return *this;
    }
    ForwardOverStrings operator++(int)
    {
        ForwardOverStrings before = *this;
        ++at;
        return before;
    }
    [[nodiscard]] bool operator==(const ForwardOverStrings& other) const { return at == other.at; }
};
static_assert(std::forward_iterator<ForwardOverStrings>);

// A std::move_iterator is counted where the iterator it wraps is a forward
// iterator, whatever that iterator's older category says: the storage is had
// once, before any element is moved.
TEST(Modifiers, MoveIteratorsOverAForwardIteratorAreCountedFirst)
{
    std::vector<std::string> source{};
    source.reserve(16);
    for (int i = 0; i < 16; ++i) {
        source.push_back(sample<std::string>(i));
    }
    const std::vector<std::string> expected = source;
    const FreeStoreProbe probe{};
    using Moving = std::move_iterator<ForwardOverStrings>;
    const Stack<std::string> stack(Moving{ForwardOverStrings{&source, 0}},
                                   Moving{ForwardOverStrings{&source, source.size()}});
    EXPECT_EQ(probe.allocations(), 1U);
    EXPECT_EQ(stack.elements(), expected);
}

// The end of a stack's elements as they were when it was taken, which checks
// on each use that the stack still has that many.
struct WatchedEnd {
    const Stack<int>* stack;
    std::size_t sizeAtEnd;
    // Unused where the stack counts the range, as it should.
    [[nodiscard, maybe_unused]] friend bool operator==(std::vector<int>::const_iterator at,
                                                       const WatchedEnd& end)
    {
        EXPECT_EQ(end.stack->size(), end.sizeAtEnd) << "compared with a stale end";
        return at == end.stack->elements().begin() + static_cast<std::ptrdiff_t>(end.sizeAtEnd);
    }
    [[nodiscard]] friend std::ptrdiff_t operator-(const WatchedEnd& end,
                                                  std::vector<int>::const_iterator at)
    {
        return end.stack->elements().begin() + static_cast<std::ptrdiff_t>(end.sizeAtEnd) - at;
    }
    [[nodiscard, maybe_unused]] friend std::ptrdiff_t operator-(std::vector<int>::const_iterator at,
                                                                const WatchedEnd& end)
    {
        return -(end - at);
    }
};
struct OwnElements {
    const Stack<int>* stack;
    [[nodiscard]] auto begin() const { return stack->elements().begin(); }
    [[nodiscard]] WatchedEnd end() const { return {stack, stack->size()}; }
};

// Pushing the stack's own elements where they fit reads them by count: the
// end of the range, which each push invalidates, is never read again. The
// range here checks that on each comparison with its end.
TEST(Modifiers, PushRangeOfItsOwnElementsNeverComparesWithAStaleEnd)
{
    Stack<int> stack{1, 2, 3};
    stack.reserve(8);
    stack.push_range(OwnElements{&stack});
    EXPECT_EQ(stack.elements(), (std::vector{1, 2, 3, 1, 2, 3}));
    const OwnElements own{&stack};
    const Stack<int> copy(own.begin(), own.end());
    EXPECT_EQ(copy, stack);
}

// pop is a member template, so that T{} is asked only where pop is used; its
// address is that of its one specialisation, pop<>, on every compiler.
TEST(Modifiers, PopIsCalledThroughItsAddress)
{
    Stack<int> stack{1, 2, 3};
    int (Stack<int>::*const pop)() = &Stack<int>::pop<>;
    EXPECT_EQ((stack.*pop)(), 3);
    EXPECT_EQ(std::mem_fn(&Stack<int>::pop<>)(stack), 2);
    EXPECT_EQ(std::invoke(&Stack<int>::pop<>, stack), 1);
    EXPECT_EQ(std::invoke(&Stack<int>::pop<>, stack), 0);
}

// The modifiers that allocate, or are promised not to, and a case of one.
enum class Modifier { pushCopy, pushMoved, emplace, pushRange, reserve, clear };

struct ModifierCase {
    Modifier modifier{};
    RangeKind range{};
    StackState state{};
    Allocations triviallyCopied{};  // what a stack of each kind of element allocates
    Allocations copiedWithoutThrowing{};
    Allocations copyMayThrow{};
    Capacity capacity{};
};

const char* nameOf(Modifier modifier)
{
    static constexpr std::array names{
        "push of a copy", "push of a moved value", "emplace", "push_range", "reserve", "clear"};
    return names.at(static_cast<std::size_t>(modifier));
}

// Applies the case's modifier to a stack of T in the case's state, and counts
// what the modifier alone allocates: one element, a range's elements, or
// reserve for as many as the stack holds and a range has.
template <typename T>
Measured measureModifier(const ModifierCase& test)
{
    Stack<T> stack = stackIn<T>(test.state);
    Measured measured{};
    measured.sizeBefore = stack.size();
    measured.capacityBefore = stack.capacity();
    measured.expectedValues = valuesHeldBy(stack);
    const auto counted = [&measured](const auto& modify) {
        const FreeStoreProbe probe{};
        modify();
        measured.allocations = probe.allocations();
    };
    T pushed{1};
    std::vector<int> added{1};
    switch (test.modifier) {
    case Modifier::pushCopy:
        counted([&] { stack.push(std::as_const(pushed)); });
        break;
    case Modifier::pushMoved:
        counted([&] { stack.push(std::move(pushed)); });
        break;
    case Modifier::emplace:
        counted([&] { stack.emplace(1); });
        break;
    case Modifier::pushRange:
        withRangeOf<T>(test.range,
                       [&](const auto& range) { counted([&] { stack.push_range(range); }); });
        added = numbersFrom(1, elementsInRange);
        break;
    case Modifier::reserve:
        counted([&] { stack.reserve(elementsHeld + elementsInRange); });
        added.clear();
        break;
    case Modifier::clear:
        counted([&] { stack.clear(); });
        measured.expectedValues.clear();
        added.clear();
        break;
    }
    measured.expectedValues.insert(measured.expectedValues.end(), added.begin(), added.end());
    measured.capacityAfter = stack.capacity();
    measured.values = valuesHeldBy(stack);
    return measured;
}

// What each modifier allocates, for each kind of element, range and stack, as
// promised. A push allocates only where the storage is full. push_range of a
// range counted unread grows the storage at most once, at least twofold, but
// where it must grow for elements that are not trivially copyable and whose
// move cannot throw, it first reads the range into storage of its own. A range
// read once is pushed onto an empty stack as pushes would push it; onto one
// that holds elements, it is appended in place, allocating nothing, while it
// fits, and the rest is read into storage of its own and joined in storage
// grown once, at least twofold. reserve grows the storage only past its
// capacity, and clear keeps it.
TEST(Modifiers, EachModifierAllocatesAsOftenAsPromised)
{
    using enum Modifier;
    using enum RangeKind;
    using enum StackState;
    using enum Capacity;
    constexpr Allocations nothing{0, false};
    constexpr Allocations once{1, false};
    constexpr Allocations twice{2, false};
    constexpr Allocations pushes{0, true};
    constexpr Allocations pushesAndOnce{1, true};
    // modifier, range, state; what a stack of trivially copied elements, of elements copied
    // without throwing, and of elements whose copy may throw allocates; the capacity after.
    const std::array cases{
        ModifierCase{pushCopy, none, empty, once, once, once, any},
        ModifierCase{pushCopy, none, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{pushCopy, none, withoutRoom, once, once, once, any},
        ModifierCase{pushMoved, none, empty, once, once, once, any},
        ModifierCase{pushMoved, none, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{pushMoved, none, withoutRoom, once, once, once, any},
        ModifierCase{emplace, none, empty, once, once, once, any},
        ModifierCase{emplace, none, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{emplace, none, withoutRoom, once, once, once, any},
        ModifierCase{pushRange, sized, empty, once, once, once, any},
        ModifierCase{pushRange, sized, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{pushRange, sized, withoutRoom, once, twice, once, twofold},
        ModifierCase{pushRange, walked, empty, once, once, once, any},
        ModifierCase{pushRange, walked, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{pushRange, walked, withoutRoom, once, twice, once, twofold},
        ModifierCase{pushRange, readOnce, empty, pushes, pushes, pushes, any},
        ModifierCase{pushRange, readOnce, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{pushRange, readOnce, withoutRoom, pushesAndOnce, pushesAndOnce, pushesAndOnce,
                     twofold},
        ModifierCase{pushRange, movedSized, empty, once, once, once, any},
        ModifierCase{pushRange, movedSized, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{pushRange, movedSized, withoutRoom, once, twice, once, twofold},
        ModifierCase{pushRange, movedWalked, empty, once, once, once, any},
        ModifierCase{pushRange, movedWalked, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{pushRange, movedWalked, withoutRoom, once, twice, once, twofold},
        ModifierCase{pushRange, movedReadOnce, empty, pushes, pushes, pushes, any},
        ModifierCase{pushRange, movedReadOnce, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{pushRange, movedReadOnce, withoutRoom, pushesAndOnce, pushesAndOnce,
                     pushesAndOnce, twofold},
        ModifierCase{reserve, none, empty, once, once, once, any},
        ModifierCase{reserve, none, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{reserve, none, withoutRoom, once, once, once, any},
        ModifierCase{clear, none, empty, nothing, nothing, nothing, kept},
        ModifierCase{clear, none, withRoom, nothing, nothing, nothing, kept},
        ModifierCase{clear, none, withoutRoom, nothing, nothing, nothing, kept},
    };
    for (const ModifierCase& test : cases) {
        testing::Message trace{};
        trace << nameOf(test.modifier);
        if (test.range != none) {
            trace << ", " << nameOf(test.range);
        }
        SCOPED_TRACE(trace << ", on " << nameOf(test.state));
        expectAsPromised<TriviallyCopied>(measureModifier<TriviallyCopied>(test),
                                          test.triviallyCopied, test.capacity);
        expectAsPromised<CopiedWithoutThrowing>(measureModifier<CopiedWithoutThrowing>(test),
                                                test.copiedWithoutThrowing, test.capacity);
        expectAsPromised<CopyMayThrow>(measureModifier<CopyMayThrow>(test), test.copyMayThrow,
                                       test.capacity);
    }
}

}  // namespace
