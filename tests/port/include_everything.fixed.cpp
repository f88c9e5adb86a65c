// A file that has std::stack from <bits/stdc++.h> gets the include.
#include <bits/stdc++.h>
#include <stack/Stack.hpp>

int main()
{
    lifo::Stack<int> numbers;
    numbers.push(1);
    numbers.drop();
    return static_cast<int>(numbers.size());
}
