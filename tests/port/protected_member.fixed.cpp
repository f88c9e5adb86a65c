// A class derived from std::stack that reads the protected member c: lifo::Stack
// has none. Beside it, a derived class that does not use c is simply ported.
#include <stack/Stack.hpp>

struct Peeking : lifo::Stack<int> {
    int bottom() const { return c.front(); }
    // CHECK-MESSAGES: :[[@LINE-1]]:33: warning: lifo::Stack has no protected member c: read the elements through elements(), bottom first, and change them through the stack's members [lifo-port-protected-member]
};

struct Counting : lifo::Stack<int> {
    int pushes = 0;
};

int main()
{
    Peeking peeking;
    peeking.push(1);
    Counting counting;
    counting.push(2);
    return peeking.bottom() + static_cast<int>(counting.size());
}
