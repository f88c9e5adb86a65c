// pop() on a std::stack, and only on one, becomes drop(): on a variable,
// through a reference, a pointer and a member, and in a class derived from
// std::stack. A std::queue's and a std::priority_queue's pop() stay.
#include <queue>
#include <stack/Stack.hpp>

struct Undo {
    lifo::Stack<int> steps;
    void undo() { steps.drop(); }
};

struct Counter : lifo::Stack<int> {
    void reset()
    {
        while (!empty()) {
            drop();
        }
    }
};

int main()
{
    lifo::Stack<int> numbers;
    numbers.push(1);
    numbers.push(2);
    numbers.drop();
    lifo::Stack<int>& alias = numbers;
    alias.drop();
    lifo::Stack<int>* pointer = &numbers;
    pointer->push(3);
    pointer->drop();
    Undo history;
    history.steps.push(4);
    history.undo();
    history.steps.push(5);
    history.steps.drop();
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
