// Every spelling of a std::stack type becomes lifo::Stack<T>, T as written:
// aliases, members, parameters, return types, template arguments, a stack of
// stacks, a new expression, a qualifier and stack<T> under using namespace std.
#include <deque>
#include <memory>
#include <stack>
#include <string>
#include <vector>

using Names = std::stack<std::string>;
using Deque = std::stack<int, std::deque<int>>;
using Vector = std::stack<int, std::vector<int>>;
using Global = ::std::stack<long>;
using Nested = std::stack<std::stack<char>>;

struct Holder {
    std::stack<double> member;
    std::vector<std::stack<int>> many;
};

std::stack<int> made(const std::stack<int>& from) { return from; }

template <typename T>
std::stack<T> generic(std::stack<T> from)
{
    return from;
}

int main()
{
    const std::unique_ptr<std::stack<int>> owned(new std::stack<int>);
    Holder holder;
    holder.many.push_back(made(std::stack<int>{}));
    const std::stack<unsigned>::size_type size = generic(std::stack<unsigned>{}).size();
    return static_cast<int>(owned->size() + holder.member.size() + size);
}

namespace plain {
using namespace std;
stack<int> counts;
}  // namespace plain
