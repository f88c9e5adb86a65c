// What lifo::Stack has no counterpart for is warned of and left as it is: a
// container other than std::deque<T> or std::vector<T> with the standard
// allocator, and a stack built from a temporary deque.
#include <deque>
#include <list>
#include <memory>
#include <stack>
#include <vector>

template <typename T>
struct Tracked : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = Tracked<U>;
    };
};

std::deque<int> made() { return {1, 2}; }

int main()
{
    std::stack<int, std::list<int>> listed;
    // CHECK-MESSAGES: :[[@LINE-1]]:10: warning: lifo::Stack keeps its elements in a std::vector<T>; a std::stack on std::list<int> has no counterpart [lifo-port-no-counterpart]
    std::stack<int, std::vector<int, Tracked<int>>> tracked;
    // CHECK-MESSAGES: :[[@LINE-1]]:10: warning: lifo::Stack keeps its elements in a std::vector<T>; a std::stack on std::vector<int, Tracked<int>> has no counterpart [lifo-port-no-counterpart]
    std::stack<int> fromTemporary(made());
    // CHECK-MESSAGES: :[[@LINE-1]]:35: warning: lifo::Stack takes a std::deque<int> by its iterators, which a temporary does not keep: hold it in a variable first [lifo-port-no-counterpart]
    std::stack<int> plain;
    plain.push(1);
    plain.pop();
    return static_cast<int>(listed.size() + tracked.size() + fromTemporary.size());
}
