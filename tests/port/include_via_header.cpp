// A file that names std::stack with no <stack> of its own, through a header
// of the project, gets the include; the header's own include is ported too.
#include <cstddef>

#include "include_via_header.hpp"

std::size_t count(const std::stack<int>& numbers) { return numbers.size(); }

int main()
{
    Numbers numbers;
    numbers.push(1);
    return static_cast<int>(count(numbers));
}
