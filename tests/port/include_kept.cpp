// A file that had <stack> only through a header, and keeps a std::stack that
// has no counterpart, includes <stack> itself once the header no longer does.
#include <list>

#include "include_kept.hpp"

int main()
{
    Undo undo;
    undo.steps.push(1);
    std::stack<int, std::list<int>> kept;
    // CHECK-MESSAGES: :[[@LINE-1]]:10: warning: lifo::Stack keeps its elements in a std::vector<T>; a std::stack on std::list<int> has no counterpart [lifo-port-no-counterpart]
    kept.push(2);
    return static_cast<int>(undo.steps.size() + kept.size()) - 2;
}
