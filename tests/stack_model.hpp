// Replays a sequence of stack operations, decoded from bytes, on a Stack and on
// a plain model of one, and reports the first step at which the two disagree.
// Shared by the randomised differential test and the fuzz target.
#pragma once

#include <stack/Stack.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace stack_model {

// What a step gave back, for the report of a mismatch.
template <typename T>
void describe(std::ostream& out, const T& value)
{
    out << value;
}

template <typename T>
void describe(std::ostream& out, const std::optional<T>& value)
{
    if (value) {
        out << *value;
    } else {
        out << "nothing";
    }
}

// Each byte is one operation: its low three bits pick one of three ways to
// add an element (push a copy, emplace, push a temporary), three ways to take
// one off (pop, tryPop, drop) and two reads (top, and isEmpty with size and
// every element), so
// that the stack's depth walks at random. An element added stores
// valueOf(byte >> 3), so equal bytes add equal values.
template <typename T, typename ValueOf>
std::optional<std::string> firstMismatch(std::span<const std::uint8_t> operations, ValueOf valueOf)
{
    lifo::Stack<T> stack{};
    std::vector<T> model{};  // the top is the last element

    const auto mismatch = [](std::size_t step, const char* operation, const auto& got,
                             const auto& expected) {
        std::ostringstream text{};
        text << "step " << step << ", " << operation << ": Stack gave ";
        describe(text, got);
        text << ", model ";
        describe(text, expected);
        return text.str();
    };
    // Takes the model's top element off, if it has one.
    const auto modelPop = [&model] {
        std::optional<T> top{};
        if (!model.empty()) {
            top.emplace(model.back());
            model.pop_back();
        }
        return top;
    };

    for (std::size_t step = 0; step < operations.size(); ++step) {
        const std::uint8_t byte = operations[step];
        const auto value = static_cast<unsigned>(byte >> 3U);
        switch (byte % 8) {
        case 0: {
            const T element = valueOf(value);
            stack.push(element);
            model.push_back(element);
            break;
        }
        case 1:
            stack.emplace(valueOf(value));
            model.push_back(valueOf(value));
            break;
        case 2:
            stack.push(T(valueOf(value)));
            model.push_back(valueOf(value));
            break;
        case 3: {
            const T expected = modelPop().value_or(T{});
            const T got = stack.pop();
            if (got != expected) {
                return mismatch(step, "pop", got, expected);
            }
            break;
        }
        case 4: {
            const std::optional<T> expected = modelPop();
            const std::optional<T> got = stack.tryPop();
            if (got != expected) {
                return mismatch(step, "tryPop", got, expected);
            }
            break;
        }
        case 5:
            stack.drop();
            modelPop();
            break;
        case 6:
            // Reading the top of an empty stack is outside the contract.
            if (!model.empty() && std::as_const(stack).top() != model.back()) {
                return mismatch(step, "top", std::as_const(stack).top(), model.back());
            }
            break;
        default:
            if (stack.isEmpty() != model.empty()) {
                return mismatch(step, "isEmpty", stack.isEmpty(), model.empty());
            }
            if (stack.size() != model.size()) {
                return mismatch(step, "size", stack.size(), model.size());
            }
            // Of equal size here: the first element, from the bottom, that differs.
            if (const auto [got, expected] =
                    std::mismatch(stack.elements().begin(), stack.elements().end(), model.begin());
                got != stack.elements().end()) {
                return mismatch(step, "elements from the bottom", *got, *expected);
            }
            break;
        }
    }
    return std::nullopt;
}

// The element values the differential test and the fuzz target add.
inline std::uint32_t numberOf(unsigned code)
{
    return code * 2654435761U;
}

inline std::string stringOf(unsigned code)
{
    // Longer than libstdc++'s small-string buffer (15 characters) always, and
    // than libc++'s (22) from code 7 up, so most of them allocate.
    // NOLINTNEXTLINE(modernize-return-braced-init-list): braces would make a two-character string
    return std::string(code + 16, static_cast<char>('a' + code % 26));
}

// A number whose move constructor may throw (it is not noexcept, though it
// never does), so that Stack copies it out under its removal guard.
struct GuardedNumber {
    std::uint32_t value{};

    GuardedNumber() = default;
    explicit GuardedNumber(std::uint32_t number) : value{number} {}
    GuardedNumber(const GuardedNumber&) = default;
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): may throw, as far as Stack knows
    GuardedNumber(GuardedNumber&& other) noexcept(false) : value{other.value} {}
    GuardedNumber& operator=(const GuardedNumber&) = default;
    GuardedNumber& operator=(GuardedNumber&&) = default;
    ~GuardedNumber() = default;
    friend bool operator==(const GuardedNumber&, const GuardedNumber&) = default;
    friend std::ostream& operator<<(std::ostream& out, const GuardedNumber& number)
    {
        return out << number.value;
    }
};
static_assert(!std::is_nothrow_move_constructible_v<GuardedNumber>);

inline GuardedNumber guardedNumberOf(unsigned code)
{
    return GuardedNumber{numberOf(code)};
}

// Replays the operations on a Stack of numbers, of strings and of numbers
// whose move may throw, and reports the first disagreement, naming the
// element type.
inline std::optional<std::string> firstMismatchOfEveryElementType(
    std::span<const std::uint8_t> operations)
{
    if (auto mismatch = firstMismatch<std::uint32_t>(operations, numberOf)) {
        return "lifo::Stack<std::uint32_t>, " + *mismatch;
    }
    if (auto mismatch = firstMismatch<std::string>(operations, stringOf)) {
        return "lifo::Stack<std::string>, " + *mismatch;
    }
    if (auto mismatch = firstMismatch<GuardedNumber>(operations, guardedNumberOf)) {
        return "lifo::Stack<GuardedNumber>, " + *mismatch;
    }
    return std::nullopt;
}

}  // namespace stack_model
