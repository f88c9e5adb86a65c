// A file that has std::stack from <bits/stdc++.h> gets the include.
#include <bits/stdc++.h>

int main()
{
    std::stack<int> numbers;
    numbers.push(1);
    numbers.pop();
    return static_cast<int>(numbers.size());
}
