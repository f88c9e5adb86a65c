// Concepts asked of a stack inside the definition of its own element type,
// which is incomplete there, answer, as they do for std::vector, and are no
// error. Building this file is the test. It stands alone: a translation unit
// keeps each concept's first answer, and in the unit tests' program another
// file would ask first.
#include <stack/Stack.hpp>

#include <array>
#include <compare>
#include <concepts>

namespace inside_element {

// A tree's node, which holds its children on a stack of its own type and asks
// about that stack before its comparisons are declared; once whole, it
// compares.
struct Node {
    int value{};
    lifo::Stack<Node> children{};
    // cppcheck-suppress unusedStructMember ; the asking is the test, the answers the compiler's
    static constexpr std::array asked{std::equality_comparable<lifo::Stack<Node>>,
                                      std::three_way_comparable<lifo::Stack<Node>>,
                                      std::totally_ordered<lifo::Stack<Node>>};
    friend bool operator==(const Node&, const Node&) = default;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the made comparison
    friend std::strong_ordering operator<=>(const Node&, const Node&) = default;
};
static_assert(std::totally_ordered<Node> && std::three_way_comparable<Node, std::strong_ordering>);

bool inOrder(const Node& first, const Node& second)
{
    return first <= second && first.children <= second.children && first != second;
}

// A value that is a stack of its own type, which asks the same inside itself.
struct Tree : lifo::Stack<Tree> {
    // cppcheck-suppress unusedStructMember ; the asking is the test, the answers the compiler's
    static constexpr std::array asked{std::equality_comparable<lifo::Stack<Tree>>,
                                      std::three_way_comparable<lifo::Stack<Tree>>,
                                      std::totally_ordered<lifo::Stack<Tree>>};
};

// Once whole, it compares as its stack (clang++ used to recurse here for good).
bool notAfter(const Tree& first, const Tree& second)
{
    return first < second || first == second;
}

}  // namespace inside_element
