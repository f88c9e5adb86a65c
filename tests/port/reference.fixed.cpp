// A reference into a stack kept across a push: a tree walk that keeps the
// frame it is in while it pushes the next, and a pointer from emplace. Beside
// them, what must not warn: a reference read before any push, and one bound
// anew on each round of the loop before its push.
#include <cstddef>
#include <stack/Stack.hpp>
#include <vector>

struct Node {
    int value;
    std::vector<Node> children;
};

struct Frame {
    const Node* node;
    std::size_t next;
};

int sum(const Node& root)
{
    int total = 0;
    lifo::Stack<Frame> frames;
    frames.push({&root, 0});
    while (!frames.empty()) {
        Frame& frame = frames.top();
        if (frame.next == 0) {
            total += frame.node->value;
        }
        if (frame.next < frame.node->children.size()) {
            frames.push({&frame.node->children[frame.next], 0});
            ++frame.next;
            // CHECK-MESSAGES: :[[@LINE-1]]:15: warning: 'frame' refers into 'frames', whose storage may move at a push: finish with it before the push, or copy the value out [lifo-port-reference]
            // CHECK-MESSAGES: :[[@LINE-3]]:13: note: 'frames' may grow its storage here, moving its elements
        } else {
            frames.drop();
        }
    }
    return total;
}

int firstOfMany(lifo::Stack<int>& numbers)
{
    int* first = &numbers.emplace(1);
    for (int i = 0; i < 100; ++i) {
        numbers.push(i);
    }
    return *first;
    // CHECK-MESSAGES: :[[@LINE-1]]:13: warning: 'first' refers into 'numbers', whose storage may move at a push: finish with it before the push, or copy the value out [lifo-port-reference]
    // CHECK-MESSAGES: :[[@LINE-4]]:9: note: 'numbers' may grow its storage here, moving its elements
}

int readFirst(lifo::Stack<int>& numbers)
{
    const int& top = numbers.top();
    const int value = top;
    numbers.push(value + 1);
    return value;
}

int reboundEachRound(lifo::Stack<int>& numbers)
{
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        const int& top = numbers.top();
        total += top;
        numbers.push(total);
    }
    return total;
}

int main()
{
    const Node tree{1, {{2, {}}, {3, {{4, {}}}}}};
    lifo::Stack<int> numbers;
    numbers.push(0);
    return sum(tree) + firstOfMany(numbers) + readFirst(numbers) + reboundEachRound(numbers);
}
