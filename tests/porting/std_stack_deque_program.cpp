// A program written for the standard library's stack as many are: a
// std::stack<T> built from a std::deque, a std::queue beside it whose pop()
// is the queue's own and stays, stack<T> under using namespace std, and
// braces that the port must turn into parentheses, as a Stack<std::any> shows.
// The porting test makes a copy of it by README.md's porting edits alone
// (port.cmake), builds both and compares what they print.
#include <any>
#include <deque>
#include <iostream>
#include <queue>
#include <stack>
#include <vector>

namespace {

// Running totals of a queue of amounts, on a history that starts from seed.
void totals(const std::deque<double>& seed)
{
    std::stack<double> history(seed);
    std::queue<double> amounts;
    amounts.push(2.5);
    amounts.push(-1.0);
    while (!amounts.empty()) {
        history.push(history.top() + amounts.front());
        amounts.pop();  // the queue's pop(), which the port leaves alone
    }
    std::cout << "history (" << history.size() << "):";
    while (!history.empty()) {
        std::cout << ' ' << history.top();
        history.pop();
    }
    std::cout << '\n';
}

}  // namespace

using namespace std;

int main()
{
    const deque<double> seed{1.0, 10.0};
    totals(seed);

    stack<double> braced{seed};
    braced.pop();
    cout << "braced " << braced.size() << ' ' << braced.top() << '\n';

    stack<int> counts;
    counts.push(3);
    counts.emplace(4);
    counts.pop();
    cout << "counts " << counts.size() << ' ' << counts.top() << '\n';

    // Braces around a container of std::any would make a stack of one element,
    // the container itself: the port writes parentheses. (No any_cast: with
    // MinGW-w64 g++ 12, a static program that compares type_info fails to link.)
    const vector<any> values{1, 2.5, 'x'};
    stack<any, vector<any>> items{values};
    cout << "items " << items.size() << ' ' << items.top().has_value() << '\n';
    items.pop();
    cout << "items " << items.size() << '\n';
}
