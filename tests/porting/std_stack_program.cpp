// A program written for the standard library's stack, on its default
// container std::deque. The porting test makes a copy of it by README.md's
// porting edits alone (port.cmake), builds both and compares what they print:
// the copy must compile and print the same, with lifo::Stack in its place.
#include <compare>
#include <iostream>
#include <stack>
#include <string>
#include <utility>
#include <vector>
#include <version>

namespace {

// A word's letters in reverse order, through a stack.
std::string reversed(const std::string& word)
{
    std::stack<char> letters;
    for (const char letter : word) {
        letters.push(letter);
    }
    std::string result;
    while (!letters.empty()) {
        result += letters.top();
        letters.pop();
    }
    return result;
}

// Prints a copy of the stack from the top down, emptying the copy.
void print(const char* name, std::stack<int> stack)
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
    std::cout << reversed("porting") << '\n';

    std::stack<int> numbers;
    numbers.push(1);
    numbers.push(2);
    numbers.emplace(3);
    numbers.top() += 10;
    print("numbers", numbers);

    std::stack<int> fewer = numbers;
    fewer.pop();
    std::cout << (fewer == numbers) << (fewer != numbers) << (fewer < numbers) << (fewer <= numbers)
              << (fewer > numbers) << (fewer >= numbers) << '\n';
#if defined(__cpp_lib_three_way_comparison)
    std::cout << std::is_lt(fewer <=> numbers) << '\n';  // where the library's std::stack has <=>
#endif

    swap(numbers, fewer);
    print("swapped", numbers);
    numbers.swap(fewer);
    print("swapped back", numbers);

    std::stack<int> copied{numbers};
    std::stack<int> moved{std::move(fewer)};
    print("copied", copied);
    print("moved", moved);

    const std::stack<int>& view = numbers;
    const std::stack<int>::size_type size = view.size();
    const std::stack<int>::value_type top = view.top();
    std::cout << "size " << size << ", top " << top << ", empty " << view.empty() << '\n';

    std::stack<std::string> words;
    words.push("first");
    words.emplace(3, 'x');
    std::string taken = std::move(words.top());
    words.pop();
    std::cout << taken << ' ' << words.top() << ' ' << words.size() << '\n';

#if defined(__cpp_lib_adaptor_iterator_pair_constructor)
    // Two iterators (C++23).
    const std::vector<int> values{4, 5, 6};
    std::stack<int> fromIterators{values.begin(), values.end()};
    print("from iterators", fromIterators);
#endif
}
