// pop() on a std::stack, and only on one, becomes drop(): on a variable,
// through a reference, a pointer and a member, and in a class derived from
// std::stack. A std::queue's and a std::priority_queue's pop() stay.
#include <queue>
#include <stack>

struct Undo {
    std::stack<int> steps;
    void undo() { steps.pop(); }
};

struct Counter : std::stack<int> {
    void reset()
    {
        while (!empty()) {
            pop();
        }
    }
};

int main()
{
    std::stack<int> numbers;
    numbers.push(1);
    numbers.push(2);
    numbers.pop();
    std::stack<int>& alias = numbers;
    alias.pop();
    std::stack<int>* pointer = &numbers;
    pointer->push(3);
    pointer->pop();
    Undo history;
    history.steps.push(4);
    history.undo();
    history.steps.push(5);
    history.steps.pop();
    Counter counter;
    counter.push(6);
    counter.reset();
    std::queue<int> waiting;
    waiting.push(7);
    waiting.pop();
    std::priority_queue<int> ranked;
    ranked.push(8);
    ranked.pop();
    return static_cast<int>(numbers.size() + waiting.size() + ranked.size());
}
