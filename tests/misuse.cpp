// A use of the container that compiles as it stands, and must not, with a
// clear first error, when ELEMENT_IS_A_REFERENCE makes it a stack of
// references (which a vector cannot hold), when ELEMENT_HAS_NO_EQUALITY
// compares stacks of an element without ==, or when it is built as C++17.

#include <stack/Stack.hpp>

#ifdef ELEMENT_HAS_NO_EQUALITY
struct Element {};
#else
using Element = int;
#endif

int main()
{
    const Element value{};
#ifdef ELEMENT_IS_A_REFERENCE
    lifo::Stack<Element&> stack{};
#else
    lifo::Stack<Element> stack{};
#endif
    stack.push(value);
    const lifo::Stack<Element> other{};
    return stack == other ? 1 : 0;
}
