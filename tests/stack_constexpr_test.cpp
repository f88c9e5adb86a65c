// Stack's contract checked by the compiler: every static_assert below runs a
// script of operations in a constant expression. Building this file is the test.

#include <stack/Stack.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace {

using lifo::Stack;

// The demonstration's script: what each step gives back, in order.
template <typename T>
struct ScriptResult {
    T lastValue{};
    T popped{};
    T nowLast{};
    bool empty{};
};

template <typename T>
constexpr ScriptResult<T> runScript(T first, T second, T third)
{
    Stack<T> stack{};
    stack.push(first);
    stack.push(second);
    stack.push(third);
    ScriptResult<T> result{};
    result.lastValue = stack.top();
    result.popped = stack.pop();
    result.nowLast = stack.top();
    result.empty = stack.isEmpty();
    return result;
}

constexpr auto charScript = runScript('a', 'b', 'c');
static_assert(charScript.lastValue == 'c' && charScript.popped == 'c');
static_assert(charScript.nowLast == 'b' && !charScript.empty);

constexpr auto floatScript = runScript(1.1F, 2.2F, 3.3F);
static_assert(floatScript.lastValue == 3.3F && floatScript.popped == 3.3F);
static_assert(floatScript.nowLast == 2.2F && !floatScript.empty);

// A new stack is empty; popping it gives a value-initialised element and
// leaves it empty.
static_assert([] {
    Stack<int> stack{};
    const bool emptyAtFirst = stack.isEmpty();
    const int popped = stack.pop();
    return emptyAtFirst && popped == 0 && stack.isEmpty();
}());

// Elements come back in reverse order of their pushes, through growth of the
// storage, and a final pop of the emptied stack changes nothing.
static_assert([] {
    constexpr std::size_t count = 40;
    Stack<std::size_t> stack{};
    for (std::size_t i = 0; i < count; ++i) {
        stack.push(i);
    }
    for (std::size_t i = count; i-- > 0;) {
        if (stack.isEmpty() || stack.top() != i || stack.pop() != i) {
            return false;
        }
    }
    return stack.isEmpty() && stack.pop() == 0 && stack.isEmpty();
}());

// A push after a pop puts the new element on top of the one below.
static_assert([] {
    Stack<char> stack{};
    stack.push('x');
    stack.push('y');
    const char popped = stack.pop();
    stack.push('z');
    std::array<char, 3> order{};
    order[0] = popped;
    order[1] = stack.pop();
    order[2] = stack.pop();
    return order == std::array{'y', 'z', 'x'} && stack.isEmpty();
}());

// The members beside the four operations: emplace, the top to change, size,
// ==, tryPop and drop.
static_assert([] {
    Stack<int> stack{};
    stack.push(1);
    stack.emplace(2) += 10;
    stack.top() *= 2;
    const Stack<int> copy = stack;
    const bool equalCopy = copy == stack && copy.size() == 2;
    const std::optional<int> taken = stack.tryPop();
    const bool unequalAfterTryPop = !(copy == stack);
    stack.drop();
    stack.drop();  // of an empty stack: nothing
    return equalCopy && taken == 24 && unequalAfterTryPop && stack.isEmpty() && stack.size() == 0 &&
           !stack.tryPop().has_value() && copy.top() == 24;
}());

// An element without a default constructor goes on and comes off without pop.
struct NoDefault {
    int value;
    constexpr explicit NoDefault(int v) : value{v} {}
};
static_assert([] {
    Stack<NoDefault> stack{};
    stack.emplace(3);
    stack.push(NoDefault{4});
    const std::optional<NoDefault> taken = stack.tryPop();
    stack.drop();
    return taken.has_value() && taken->value == 4 && stack.isEmpty();
}());

// Construction from values, a container and iterators, with the element type
// deduced; push_range, of the stack's own elements too; swap, the comparisons,
// elements, clear, reserve and capacity.
static_assert([] {
    lifo::Stack listed{1, 2, 3};
    const std::array<int, 2> more{4, 5};
    lifo::Stack ranged(more.begin(), more.end());
    Stack<int> contained(std::vector{1, 2});
    listed.push_range(more);
    listed.push_range(listed.elements());
    const bool doubled = listed.elements() == std::vector{1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    swap(listed, ranged);
    ranged.swap(contained);
    contained.clear();
    const bool cleared = contained.empty() && contained.capacity() >= 5;
    contained.reserve(40);
    return doubled && cleared && contained.capacity() >= 40 &&
           listed.elements() == std::vector{4, 5} && ranged.elements() == std::vector{1, 2} &&
           listed > ranged && ranged < listed && ranged <= ranged && (listed <=> ranged) > 0 &&
           ranged != listed && Stack<int>{1, 2} < Stack<int>{1, 2, 0} && Stack<int>{} == contained;
}());

// A range whose size() gives an int, as a user's may: its count is taken whole.
struct SizedAsInt {
    std::array<int, 3> values{4, 5, 6};
    [[nodiscard]] constexpr auto begin() const { return values.begin(); }
    [[nodiscard]] constexpr auto end() const { return values.end(); }
    [[nodiscard]] constexpr int size() const { return static_cast<int>(values.size()); }
};
static_assert([] {
    Stack<int> stack{1};
    stack.push_range(SizedAsInt{});
    return stack.elements() == std::vector{1, 4, 5, 6};
}());

// Braces around a vector take its elements; copy assignment, of elements that
// own nothing and of ones that do; each comparison named as a function.
static_assert([] {
    const std::vector<int> values{1, 2, 3};
    lifo::Stack fromVector{values};
    Stack<int> copy{9};
    copy = fromVector;
    Stack<std::vector<int>> vectors{values, values};
    vectors = Stack<std::vector<int>>{values};
    const Stack<int> less{1, 2};
    return fromVector.size() == 3 && copy.elements() == values && vectors.size() == 1 &&
           vectors.top() == values && operator<(less, copy) && operator<=(less, copy) &&
                                                               operator>(copy, less) &&
                                                               operator>=(copy, less) &&
                                                               operator!=(less, copy) &&
           !operator==(less, copy) && operator<=>(less, copy) < 0;
}());

// Elements are destroyed top first, at clear as at the end of the stack's life.
struct Logged {
    std::array<int, 6>* log;
    int* logged;
    int id;
    constexpr Logged(std::array<int, 6>& destructions, int& count, int number)
        : log{&destructions}, logged{&count}, id{number}
    {}
    constexpr Logged(Logged&& other) noexcept
        : log{other.log}, logged{std::exchange(other.logged, nullptr)}, id{other.id}
    {}
    Logged(const Logged&) = delete;
    Logged& operator=(const Logged&) = delete;
    Logged& operator=(Logged&&) = delete;
    constexpr ~Logged()
    {
        if (logged != nullptr) {
            (*log)[static_cast<std::size_t>((*logged)++)] = id;
        }
    }
};
static_assert([] {
    std::array<int, 6> log{};
    int logged = 0;
    {
        Stack<Logged> stack{};
        for (const int number : {1, 2, 3}) {
            stack.emplace(log, logged, number);
        }
        stack.clear();
        for (const int number : {4, 5, 6}) {
            stack.emplace(log, logged, number);
        }
    }
    return logged == 6 && log == std::array{3, 2, 1, 6, 5, 4};
}());

#ifdef STACK_HAS_CONSTEXPR_VECTOR_OF_BOOL
// Truth values live as bits in std::vector<bool>, handed out as proxies: top
// and pop give the bits back by value.
static_assert([] {
    Stack<bool> stack{};
    stack.push(true);
    stack.push(false);
    const bool top = stack.top();
    const bool first = stack.pop();
    stack.emplace(false) = true;
    stack.top() = !stack.top();
    const std::optional<bool> third = stack.tryPop();
    const bool second = stack.pop();
    return !top && !first && third == false && second && stack.isEmpty() && !stack.pop();
}());
#endif

// An element whose move may throw is copied out by pop and tryPop, and removed
// once the copy is made, in a constant expression too.
struct MoveMayThrow {
    int value{};
    constexpr MoveMayThrow() = default;
    constexpr explicit MoveMayThrow(int v) : value{v} {}
    constexpr MoveMayThrow(const MoveMayThrow&) = default;
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): may throw on purpose
    constexpr MoveMayThrow(MoveMayThrow&& other) noexcept(false) : value{other.value} {}
    constexpr MoveMayThrow& operator=(const MoveMayThrow&) = default;
    constexpr MoveMayThrow& operator=(MoveMayThrow&&) = default;
    constexpr ~MoveMayThrow() = default;
};
static_assert([] {
    Stack<MoveMayThrow> stack{};
    stack.push(MoveMayThrow{1});
    stack.push(MoveMayThrow{2});
    stack.push(MoveMayThrow{3});
    const bool three = stack.tryPop()->value == 3;
    const bool two = stack.pop().value == 2;
    return three && two && stack.top().value == 1 && stack.pop().value == 1 && stack.isEmpty();
}());

}  // namespace
