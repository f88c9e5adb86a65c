// A use of the container that compiles as it stands, and must not, with a
// clear first error, when ELEMENT_IS_A_REFERENCE makes it a stack of
// references (which a vector cannot hold) or when it is built as C++17.

#include <stack/Stack.hpp>

int main()
{
    int value = 1;
#ifdef ELEMENT_IS_A_REFERENCE
    lifo::Stack<int&> stack{};
#else
    lifo::Stack<int> stack{};
#endif
    stack.push(value);
    return stack.isEmpty() ? 1 : 0;
}
