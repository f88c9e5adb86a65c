// A project header whose std::stack is ported: its <stack> goes.
#pragma once
#include <stack>

struct Undo {
    std::stack<int> steps;
};
