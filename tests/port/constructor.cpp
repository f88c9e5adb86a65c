// A stack built from a std::deque is built from its iterators, moved ones
// where the deque was moved; a std::vector<T> is taken whole; braces that held
// a container or two iterators become parentheses.
#include <deque>
#include <stack>
#include <utility>
#include <vector>

int main()
{
    std::deque<int> seed{1, 2, 3};
    std::stack<int> copied(seed);
    std::stack<int> braced{seed};
    std::stack<int> moved(std::move(seed));
    const std::vector<int> values{4, 5};
    std::stack<int, std::vector<int>> whole(values);
    std::stack<int, std::vector<int>> wholeBraced{values};
    std::stack<int, std::vector<int>> copyOfWhole{whole};
    std::stack<int> empty{};
    return static_cast<int>(copied.size() + braced.size() + moved.size() + whole.size() +
                            wholeBraced.size() + copyOfWhole.size() + empty.size());
}
