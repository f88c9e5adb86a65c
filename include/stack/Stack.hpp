// Stack: a last-in, first-out container over a growable contiguous array.
#pragma once

#include <cassert>
#include <utility>
#include <vector>

// Holds its elements by value in a std::vector: the bottom of the stack is the
// vector's first element and the top is its last, so the stack's size is the
// vector's size and it keeps no state of its own. Storage only grows while a
// stack lives; pop shortens the vector and leaves its capacity as it was.
template <typename T>
class Stack {
public:
    using value_type = T;

    // Appends a copy of value at the top. If allocation or the copy throws,
    // the exception passes out and the stack holds what it held before.
    constexpr void push(const T& value) { items.push_back(value); }

    // Appends value at the top by moving it, with the same guarantee.
    constexpr void push(T&& value) { items.push_back(std::move(value)); }

    // The top element. Precondition: the stack is not empty.
    [[nodiscard]] constexpr const T& top() const
    {
        assert(!isEmpty() && "top() of an empty Stack");
        return items.back();
    }

    // Removes the top element and gives it back; on an empty stack changes
    // nothing and gives back a value-initialised T. If taking the element out
    // throws, the stack is left unchanged. Both results are prvalues, built
    // directly in the caller's object.
    constexpr T pop()
    {
        if (items.empty()) {
            return T{};
        }
        return takeTop();
    }

    // True exactly when the stack holds no element.
    [[nodiscard]] constexpr bool isEmpty() const noexcept { return items.empty(); }

private:
    // Takes the top element out, moved if that cannot throw and copied
    // otherwise, and then removes it. value is the function's one named return
    // value, which the compiler builds in the caller's object, so nothing that
    // could throw follows the removal.
    constexpr T takeTop()
    {
        T value(std::move_if_noexcept(items.back()));
        items.pop_back();
        return value;
    }

    std::vector<T> items{};
};
