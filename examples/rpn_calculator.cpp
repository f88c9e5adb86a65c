// A calculator for reverse Polish notation: each line of standard input is an
// expression such as "3 4 + 2 *", whose operators + - * / follow their
// operands, and the calculator prints its value.
//
//   rpn_calculator <file
#include <stack/Stack.hpp>

#include <iostream>
#include <sstream>
#include <string>

namespace {

// The value of the expression, or what is wrong with it.
std::string evaluate(const std::string& expression)
{
    lifo::Stack<double> operands;
    std::istringstream words{expression};
    std::string word;
    while (words >> word) {
        if (word == "+" || word == "-" || word == "*" || word == "/") {
            // The right operand is on top, pushed last.
            const auto right = operands.tryPop();
            const auto left = operands.tryPop();
            if (!left || !right) {
                return "error: '" + word + "' needs two operands";
            }
            switch (word.front()) {
            case '+':
                operands.push(*left + *right);
                break;
            case '-':
                operands.push(*left - *right);
                break;
            case '*':
                operands.push(*left * *right);
                break;
            default:
                if (*right == 0.0) {
                    return "error: division by zero";
                }
                operands.push(*left / *right);
                break;
            }
        } else {
            std::istringstream number{word};
            double value{};
            if (!(number >> value) || !number.eof()) {
                return "error: '" + word + "' is neither a number nor an operator";
            }
            operands.push(value);
        }
    }
    if (operands.size() != 1) {
        return "error: " + std::to_string(operands.size()) + " values left, where one should be";
    }
    std::ostringstream value;
    value << operands.pop();
    return value.str();
}

}  // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << line << " => " << evaluate(line) << '\n';
    }
}
