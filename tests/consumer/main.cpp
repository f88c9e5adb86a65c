// Uses the container through its installed header, as any other program would.

#include <stack/Stack.hpp>

#include <cstdio>

int main()
{
    Stack<int> stack{};
    stack.push(1);
    stack.push(2);
    const bool works = stack.top() == 2 && stack.pop() == 2 && stack.top() == 1 && !stack.isEmpty();
    std::puts(works ? "consumer: Stack works" : "consumer: Stack gave a wrong result");
    return works ? 0 : 1;
}
