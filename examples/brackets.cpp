// Checks the brackets of each line of standard input: every ( [ { must be
// closed by its own kind, the last opened first.
//
//   brackets <file
#include <stack/Stack.hpp>

#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>

namespace {

struct Opening {
    char bracket;
    std::size_t column;  // counted from 1
};

// The bracket that closes an opening one; '\0' for any other character.
char closerOf(char bracket)
{
    switch (bracket) {
    case '(':
        return ')';
    case '[':
        return ']';
    case '{':
        return '}';
    default:
        return '\0';
    }
}

bool isCloser(char character)
{
    return character == ')' || character == ']' || character == '}';
}

std::string quoted(char character)
{
    return std::string{'\'', character, '\''};
}

// What is wrong with the brackets of a line, or "ok".
std::string check(std::string_view line)
{
    lifo::Stack<Opening> open;
    for (std::size_t index = 0; index < line.size(); ++index) {
        const char character = line[index];
        const std::size_t column = index + 1;
        if (closerOf(character) != '\0') {
            open.push({character, column});
        } else if (isCloser(character)) {
            if (open.isEmpty()) {
                return "column " + std::to_string(column) + ": " + quoted(character) +
                       " closes nothing";
            }
            const Opening& innermost = open.top();
            if (closerOf(innermost.bracket) != character) {
                return "column " + std::to_string(column) + ": " + quoted(character) + " where " +
                       quoted(closerOf(innermost.bracket)) + " closes the " +
                       quoted(innermost.bracket) + " of column " + std::to_string(innermost.column);
            }
            open.drop();
        }
    }
    // The innermost of those left open is the first that should have closed.
    if (const auto unclosed = open.tryPop()) {
        return "the " + quoted(unclosed->bracket) + " of column " +
               std::to_string(unclosed->column) + " is never closed";
    }
    return "ok";
}

}  // namespace

int main()
{
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        std::cout << "line " << number << ": " << check(line) << '\n';
    }
}
