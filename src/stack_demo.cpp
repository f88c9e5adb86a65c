// Demonstrates Stack: the same fixed script over a stack of characters and
// then a stack of floats, with a transcript of every step on standard output.
//
// Each message is written before the operation it announces, and a value
// straight after its label. The stream's format state is never touched and
// nothing is flushed before the end, so to a file or a pipe the transcript
// leaves in one write.

#include <stack/Stack.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>

int main()
{
    std::cout << "The Char Test Stack:";
    auto chars = std::make_unique<lifo::Stack<char>>();
    std::cout << "\n\tPush 'a'!";
    chars->push('a');
    std::cout << "\n\tPush 'b'!";
    chars->push('b');
    std::cout << "\n\tPush 'c'!";
    chars->push('c');
    std::cout << "\n\tThe Last Character:" << chars->top();
    std::cout << "\n\tPop The Last Character:" << chars->pop();
    std::cout << "\n\tNow The Last Character:" << chars->top();
    std::cout << "\n\tIs the Stack Empty?" << chars->isEmpty();
    chars.reset();  // the two stacks never exist together

    std::cout << "\n\nThe Float Test Stack:";
    auto floats = std::make_unique<lifo::Stack<float>>();
    std::cout << "\n\tPush 1.1!";
    floats->push(1.1F);
    std::cout << "\n\tPush 2.2!";
    floats->push(2.2F);
    std::cout << "\n\tPush 3.3!";
    floats->push(3.3F);
    // A float is inserted as a double in the default format: 3.3F reads "3.3".
    std::cout << "\n\tThe Last Float:" << floats->top();
    std::cout << "\n\tPop The Last Float:" << floats->pop();
    std::cout << "\n\tNow The Last Float:" << floats->top();
    std::cout << "\n\tIs the Stack Empty?" << floats->isEmpty();
    floats.reset();

    // A write that fails puts the stream in its error state and drops what
    // follows. Flushing once here, rather than at exit, lets the program say so
    // instead of reporting success; when all is well it is the same one write.
    if (!std::cout.flush()) {
        std::cerr << "stack_demo: could not write the transcript to standard output\n";
        return EXIT_FAILURE;
    }
    return 0;
}
