// Reading the top of an empty Stack is outside its contract, and in a constant
// expression the compiler must reject it. Built twice: as is, reading the top
// of a stack that holds an element, it compiles; with READ_TOP_OF_EMPTY_STACK
// defined it must not.

#include <stack/Stack.hpp>

constexpr char topAfterPushes(int pushes)
{
    lifo::Stack<char> stack{};
    for (int i = 0; i < pushes; ++i) {
        stack.push('x');
    }
    return stack.top();
}

#ifdef READ_TOP_OF_EMPTY_STACK
static_assert(topAfterPushes(0) == 'x');
#else
static_assert(topAfterPushes(1) == 'x');
#endif
