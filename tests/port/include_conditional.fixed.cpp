// The include a file lacks goes after its last include outside any #if, which
// a build may leave out.
#include "include_conditional.hpp"
#include <stack/Stack.hpp>
#if defined(WITH_LIST)
#include <list>
#endif

int main()
{
    lifo::Stack<int> numbers;
    numbers.push(1);
    numbers.drop();
    return static_cast<int>(numbers.size());
}
