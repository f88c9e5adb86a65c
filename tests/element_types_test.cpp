// Unit tests of Stack: the element types it takes, and those it refuses: an
// element without a default constructor, with a const member, with an explicit
// copy or move, that holds a stack of its own type, or whose namespace takes
// over an operator.

#include "stack_test_support.hpp"

#include <stack/Stack.hpp>

#include <gtest/gtest.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using lifo::Stack;
using stack_test::movedOut;
using stack_test::nameOf;
using stack_test::Node;
using stack_test::Removal;

// Only an object type that a vector holds by value is an element.
static_assert(lifo::StackElement<int> && lifo::StackElement<std::string> &&
              lifo::StackElement<int*> && lifo::StackElement<const int*>);
static_assert(!lifo::StackElement<const int> && !lifo::StackElement<volatile int> &&
              !lifo::StackElement<int&> && !lifo::StackElement<void> && !lifo::StackElement<int()>);
static_assert(!lifo::StackElement<int[2]>);  // NOLINT(*-avoid-c-arrays): refused, as it should be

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

TEST(ElementTypes, ConstMemberPopGivesBackTheValueOfEmptyBraces)
{
    Stack<ConstMember> stack{};
    EXPECT_EQ(stack.pop().value, 0);
    stack.push(ConstMember{4});
    EXPECT_EQ(stack.pop().value, 4);
    EXPECT_TRUE(stack.isEmpty());
}

TEST(ElementTypes, NoDefaultGrowsAndShrinksWithoutPop)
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

// Node, a node of a tree that holds its children on a stack of its own type,
// is in stack_test_support.hpp together with the checks of its comparisons:
// construction_test.cpp assigns its children too. Twig is the same with
// comparisons that are members, not friends.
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

TEST(ElementTypes, NodeHoldsTheTypeThatHoldsIt)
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
TEST(ElementTypes, ExplicitCopyOrMovePopAndTryPopBuildTheResultByDirectInitialisation)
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

TEST(ElementTypes, TermWorksWhereTheElementsNamespaceTakesOverUnaryAmpersand)
{
    Stack<expressions::Term> stack{};
    stack.push_range(std::vector<expressions::Term>(3));
    stack.emplace(4);
    EXPECT_EQ(stack.pop().value, 4);
    EXPECT_EQ(stack.tryPop()->value, 0);
    EXPECT_EQ(stack.size(), 2U);
}

}  // namespace

// Elements whose namespace offers == and != for any two objects, as a
// careless library may: they would take over a comparison of the vector's
// iterators, whose namespaces include the element's. One element of each
// kind of copy: trivial; noexcept but not trivially copyable; a move that may
// throw, so that growing copies. (A copy of a stack of trivially copyable
// elements is the vector's own, which libstdc++ 12 makes with such
// comparisons of its iterators.)
namespace greedy {
struct Plain {
    // cppcheck-suppress unusedStructMember ; read through valuesOf() below
    int value{};
};
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): copy-only on purpose
struct Assigned {
    int value{};
    Assigned() = default;
    explicit Assigned(int v) noexcept : value{v} {}
    Assigned(const Assigned&) noexcept = default;
    // Not trivial, on purpose.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment,cert-oop54-cpp,modernize-use-equals-default)
    Assigned& operator=(const Assigned& other) noexcept
    {
        value = other.value;
        return *this;
    }
    ~Assigned() = default;
};
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): copy-only on purpose
struct Copied {
    int value{};
    Copied() = default;
    explicit Copied(int v) noexcept : value{v} {}
    // NOLINTNEXTLINE(modernize-use-equals-default): not trivial, so that the stack copies it
    Copied(const Copied& other) noexcept(false) : value{other.value} {}
    Copied& operator=(const Copied&) = default;
    ~Copied() = default;
};
template <typename Left, typename Right>
bool operator==(Left& /*left*/, Right& /*right*/)
{
    return true;
}
template <typename Left, typename Right>
bool operator!=(Left& /*left*/, Right& /*right*/)
{
    return false;
}
}  // namespace greedy

namespace {

template <typename T>
std::vector<int> valuesOf(const Stack<T>& stack)
{
    std::vector<int> values{};
    for (std::size_t i = 0; i < stack.size(); ++i) {
        values.push_back(stack.elements()[i].value);
    }
    return values;
}

template <typename T>
void expectTheNamespacesComparisonsHaveNoSay(const char* name)
{
    SCOPED_TRACE(name);
    const std::vector<T> three{T{1}, T{2}, T{3}};
    Stack<T> grown(three.begin(), three.end());  // full
    grown.push_range(std::vector<T>{T{4}});
    EXPECT_EQ(valuesOf(grown), (std::vector{1, 2, 3, 4}));
    // Storage had before the first push: libc++ 16 moves elements into grown
    // storage with such comparisons of its own.
    Stack<T> assigned{};
    assigned.reserve(8);
    assigned.emplace(T{9});
    assigned = grown;
    EXPECT_EQ(valuesOf(assigned), (std::vector{1, 2, 3, 4}));
    Stack<T> listed{T{5}, T{6}};
    EXPECT_EQ(valuesOf(listed), (std::vector{5, 6}));
}

TEST(ElementTypes, TheElementsNamespaceHasNoSayInComparingTheVectorsIterators)
{
    expectTheNamespacesComparisonsHaveNoSay<greedy::Plain>("trivially copyable");
    expectTheNamespacesComparisonsHaveNoSay<greedy::Assigned>("copied without throwing");
    expectTheNamespacesComparisonsHaveNoSay<greedy::Copied>("copied when growing");
}

// A range of an explicit-copy element's own kind is pushed, as a range of
// what converts to it only explicitly is not.
template <typename Range>
concept HandlesPush = requires(Stack<Handle>& stack, Range&& range)
{
    stack.push_range(std::forward<Range>(range));
};
static_assert(HandlesPush<std::vector<Handle>> && HandlesPush<const std::vector<Handle>&> &&
              !HandlesPush<const std::vector<int>&>);

TEST(ElementTypes, ExplicitCopyOrMovePushRangeOfItsOwnKind)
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
    moved.push_range(movedOut(source));
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved.top().value, 4);
    EXPECT_EQ(source.front().value, -1);
}

}  // namespace
