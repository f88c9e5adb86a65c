// Reading the top of an empty Stack is outside its contract, and in a constant
// expression the compiler must reject it, even where the top is only bound to
// a reference and never read, and assert() is off. Built three times: as is,
// taking the top of a stack that holds an element, it compiles; with
// READ_TOP_OF_EMPTY_STACK or BIND_TOP_OF_EMPTY_STACK defined it must not.

#include <stack/Stack.hpp>

constexpr char topAfterPushes(int pushes)
{
    lifo::Stack<char> stack{};
    for (int i = 0; i < pushes; ++i) {
        stack.push('x');
    }
    return stack.top();
}

// After a push and a drop, the stack is empty with storage held.
constexpr bool bindsTopAfterPushes(int pushes)
{
    lifo::Stack<char> stack{};
    stack.push('x');
    stack.drop();
    for (int i = 0; i < pushes; ++i) {
        stack.push('x');
    }
    [[maybe_unused]] const char& top = stack.top();
    return true;
}

#if defined(READ_TOP_OF_EMPTY_STACK)
static_assert(topAfterPushes(0) == 'x');
#elif defined(BIND_TOP_OF_EMPTY_STACK)
static_assert(bindsTopAfterPushes(0));
#else
static_assert(topAfterPushes(1) == 'x' && bindsTopAfterPushes(1));
#endif
