// Replays a sequence of stack operations, decoded from bytes, on a Stack and on
// a plain model of one, and reports the first step at which the two disagree.
// Shared by the randomised differential test and the fuzz target.
#pragma once

#include <stack/Stack.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace stack_model {

// Each byte is one operation: its low two bits pick push, pop, top or isEmpty,
// and a push stores valueOf(byte >> 2), so equal bytes push equal values.
template <typename T, typename ValueOf>
std::optional<std::string> firstMismatch(std::span<const std::uint8_t> operations, ValueOf valueOf)
{
    lifo::Stack<T> stack{};
    std::vector<T> model{};  // the top is the last element

    const auto mismatch = [](std::size_t step, const char* operation, const auto& got,
                             const auto& expected) {
        std::ostringstream text{};
        text << "step " << step << ", " << operation << ": Stack gave " << got << ", model "
             << expected;
        return text.str();
    };

    for (std::size_t step = 0; step < operations.size(); ++step) {
        const std::uint8_t byte = operations[step];
        switch (byte % 4) {
        case 0: {
            const T value = valueOf(byte >> 2);
            stack.push(value);
            model.push_back(value);
            break;
        }
        case 1: {
            T expected{};
            if (!model.empty()) {
                expected = model.back();
                model.pop_back();
            }
            const T got = stack.pop();
            if (got != expected) {
                return mismatch(step, "pop", got, expected);
            }
            break;
        }
        case 2:
            // Reading the top of an empty stack is outside the contract.
            if (!model.empty() && stack.top() != model.back()) {
                return mismatch(step, "top", stack.top(), model.back());
            }
            break;
        default:
            if (stack.isEmpty() != model.empty()) {
                return mismatch(step, "isEmpty", stack.isEmpty(), model.empty());
            }
            break;
        }
    }
    return std::nullopt;
}

// The element values the differential test and the fuzz target push.
inline std::uint32_t numberOf(unsigned code)
{
    return code * 2654435761U;
}

inline std::string stringOf(unsigned code)
{
    // Codes from 32 up are longer than any small-string buffer, so they allocate.
    // NOLINTNEXTLINE(modernize-return-braced-init-list): braces would make a two-character string
    return std::string(code, static_cast<char>('a' + code % 26));
}

// Replays the operations on a Stack of numbers, then on a Stack of strings,
// and reports the first disagreement, naming the element type.
inline std::optional<std::string> firstMismatchOfNumbersOrStrings(
    std::span<const std::uint8_t> operations)
{
    if (auto mismatch = firstMismatch<std::uint32_t>(operations, numberOf)) {
        return "lifo::Stack<std::uint32_t>, " + *mismatch;
    }
    if (auto mismatch = firstMismatch<std::string>(operations, stringOf)) {
        return "lifo::Stack<std::string>, " + *mismatch;
    }
    return std::nullopt;
}

}  // namespace stack_model
