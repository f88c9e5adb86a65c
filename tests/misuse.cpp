// A use of the container that compiles as it stands, and must not, with a
// clear first error, when ELEMENT_IS_A_REFERENCE or ELEMENT_IS_CONST makes it
// a stack of references or of const elements (which a vector cannot hold),
// when ELEMENT_HAS_NO_EQUALITY compares stacks of an element without ==, or
// when it is built as C++17.

#include <stack/Stack.hpp>

#ifdef ELEMENT_HAS_NO_EQUALITY
struct Element {};
#else
using Element = int;
#endif

int main()
{
    const Element value{};
#if defined(ELEMENT_IS_A_REFERENCE)
    lifo::Stack<Element&> stack{};
#elif defined(ELEMENT_IS_CONST)
    lifo::Stack<const Element> stack{};
#else
    lifo::Stack<Element> stack{};
#endif
    stack.push(value);
    const lifo::Stack<Element> other{};
    return stack == other ? 1 : 0;
}
