// A program written for the standard library's stack on a std::vector. The
// porting test makes a copy of it by README.md's porting edits alone
// (port.cmake), builds both and compares what they print: the copy must
// compile and print the same, with lifo::Stack in its place.
#include <compare>
#include <iostream>
#include <stack>
#include <string>
#include <utility>
#include <vector>
#include <version>

namespace {

// Whether every bracket in text is closed by its own kind, innermost first.
bool balanced(const std::string& text)
{
    std::stack<char, std::vector<char>> open;
    for (const char character : text) {
        if (character == '(' || character == '[') {
            open.push(character == '(' ? ')' : ']');
        } else if (character == ')' || character == ']') {
            if (open.empty() || open.top() != character) {
                return false;
            }
            open.pop();
        }
    }
    return open.empty();
}

// Prints a copy of the stack from the top down, emptying the copy.
void print(const char* name, std::stack<double, std::vector<double>> stack)
{
    std::cout << name << " (" << stack.size() << "):";
    while (!stack.empty()) {
        std::cout << ' ' << stack.top();
        stack.pop();
    }
    std::cout << '\n';
}

}  // namespace

int main()
{
    std::cout << balanced("f(a[1], (b))") << balanced("f(a[1)]") << balanced("((") << '\n';

    const std::vector<double> readings{0.5, 1.5, 2.5};
    std::stack<double, std::vector<double>> fromVector{readings};
    fromVector.push(3.5);
    print("from a vector", fromVector);

    std::stack deduced{readings};
    deduced.emplace(-1.0);
    print("deduced", deduced);

    std::vector<double> spare{7.0, 8.0};
    std::stack<double, std::vector<double>> moved{std::move(spare)};
    print("moved in", moved);

    std::stack<double, std::vector<double>> copied{fromVector};
    copied.top() = 9.5;
    std::cout << (copied == fromVector) << (copied != fromVector) << (copied < fromVector)
              << (copied <= fromVector) << (copied > fromVector) << (copied >= fromVector) << '\n';
#if defined(__cpp_lib_three_way_comparison)
    std::cout << std::is_gt(copied <=> fromVector)
              << '\n';  // where the library's std::stack has <=>
#endif

    swap(copied, moved);
    print("swapped", copied);
    copied.swap(moved);
    print("swapped back", copied);

    std::stack<double, std::vector<double>> empty;
    std::cout << "empty " << empty.empty() << ' ' << empty.size() << ", less "
              << (empty < fromVector) << '\n';

#if defined(__cpp_lib_adaptor_iterator_pair_constructor)
    // Two iterators (C++23).
    std::stack<double, std::vector<double>> fromIterators{readings.begin() + 1, readings.end()};
    print("from iterators", fromIterators);
#endif
}
