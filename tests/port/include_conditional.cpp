// The include a file lacks goes after its last include outside any #if, which
// a build may leave out.
#include "include_conditional.hpp"
#if defined(WITH_LIST)
#include <list>
#endif

int main()
{
    std::stack<int> numbers;
    numbers.push(1);
    numbers.pop();
    return static_cast<int>(numbers.size());
}
