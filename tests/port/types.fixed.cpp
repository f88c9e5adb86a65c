// Every spelling of a std::stack type becomes lifo::Stack<T>, T as written:
// aliases, members, parameters, return types, template arguments, a stack of
// stacks, a new expression, a qualifier and stack<T> under using namespace std.
#include <deque>
#include <memory>
#include <stack/Stack.hpp>
#include <string>
#include <vector>

using Names = lifo::Stack<std::string>;
using Deque = lifo::Stack<int>;
using Vector = lifo::Stack<int>;
using Global = lifo::Stack<long>;
using Nested = lifo::Stack<lifo::Stack<char>>;

struct Holder {
    lifo::Stack<double> member;
    std::vector<lifo::Stack<int>> many;
};

lifo::Stack<int> made(const lifo::Stack<int>& from) { return from; }

template <typename T>
lifo::Stack<T> generic(lifo::Stack<T> from)
{
    return from;
}

int main()
{
    const std::unique_ptr<lifo::Stack<int>> owned(new lifo::Stack<int>);
    Holder holder;
    holder.many.push_back(made(lifo::Stack<int>{}));
    const lifo::Stack<unsigned>::size_type size = generic(lifo::Stack<unsigned>{}).size();
    return static_cast<int>(owned->size() + holder.member.size() + size);
}

namespace plain {
using namespace std;
lifo::Stack<int> counts;
}  // namespace plain
