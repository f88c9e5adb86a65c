// A project header whose std::stack is ported: its <stack> goes.
#pragma once
#include <stack/Stack.hpp>

struct Undo {
    lifo::Stack<int> steps;
};
