// A stack built from a std::deque is built from its iterators, moved ones
// where the deque was moved; a std::vector<T> is taken whole; braces that held
// a container or two iterators become parentheses.
#include <deque>
#include <stack/Stack.hpp>
#include <utility>
#include <vector>

int main()
{
    std::deque<int> seed{1, 2, 3};
    lifo::Stack<int> copied(seed.begin(), seed.end());
    lifo::Stack<int> braced(seed.begin(), seed.end());
    lifo::Stack<int> moved(std::make_move_iterator(seed.begin()), std::make_move_iterator(seed.end()));
    const std::vector<int> values{4, 5};
    lifo::Stack<int> whole(values);
    lifo::Stack<int> wholeBraced(values);
    lifo::Stack<int> copyOfWhole(whole);
    lifo::Stack<int> empty{};
    return static_cast<int>(copied.size() + braced.size() + moved.size() + whole.size() +
                            wholeBraced.size() + copyOfWhole.size() + empty.size());
}
