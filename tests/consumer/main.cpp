// Uses the container as other programs do: through its installed header,
// beside a Stack of the program's own and the standard library's stack, with
// the standard library's names brought in as teaching code often does. The
// tests build it in many modes: without exceptions or RTTI, as C++23, with
// every clang++ warning, and with the standard libraries' debug checks.

#include <stack/Stack.hpp>

#include <cstdio>
#include <stack>

using namespace std;  // NOLINT(google-build-using-namespace): what this program tests

// The program's own Stack, at global scope, which lifo::Stack leaves free.
struct Stack {
    int depth{};
};

int main()
{
    lifo::Stack<int> numbers{};
    numbers.push(1);
    numbers.push(2);
    const bool numbersWork =
        numbers.top() == 2 && numbers.pop() == 2 && numbers.top() == 1 && !numbers.isEmpty();

    lifo::Stack<bool> bits{};
    bits.push(true);
    bits.push(false);
    const bool bitsWork = !bits.top() && !bits.pop() && bits.pop() && bits.isEmpty() && !bits.pop();

    stack<int> standard{};  // std::stack, through the using-directive
    standard.push(3);
    const Stack own{standard.top()};

    const bool works = numbersWork && bitsWork && own.depth == 3;
    puts(works ? "consumer: lifo::Stack works" : "consumer: lifo::Stack gave a wrong result");
    return works ? 0 : 1;
}
