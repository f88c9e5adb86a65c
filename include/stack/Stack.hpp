// lifo::Stack: a last-in, first-out container over a growable contiguous array.
#pragma once

#include <cassert>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

namespace lifo {

// Holds its elements by value in a std::vector: the bottom of the stack is the
// vector's first element and the top is its last, so the stack's size is the
// vector's size and it keeps no state of its own. Storage only grows while a
// stack lives; pop shortens the vector and leaves its capacity as it was.
//
// T is any element type that std::vector holds, bool included. push copies or
// moves it in as std::vector::push_back does; pop needs T to be move- or
// copy-constructible, and value-initialisable for the T{} that it gives back
// from an empty stack.
template <typename T>
class Stack {
public:
    using container_type = std::vector<T>;
    using value_type = typename container_type::value_type;
    using size_type = typename container_type::size_type;
    using reference = typename container_type::reference;
    using const_reference = typename container_type::const_reference;

    // Appends a copy of value at the top. If allocation or the copy throws,
    // the exception passes out and the stack holds what it held before.
    constexpr void push(const value_type& value) { items.push_back(value); }

    // Appends value at the top by moving it, with the same guarantee; for a
    // move-only T whose move may throw, only that the stack stays valid, as
    // with std::vector::push_back.
    constexpr void push(value_type&& value) { items.push_back(std::move(value)); }

    // The top element. Precondition: the stack is not empty.
    [[nodiscard]] constexpr const_reference top() const
    {
        assert(!isEmpty() && "top() of an empty Stack");
        return items.back();
    }

    // Removes the top element and gives it back; on an empty stack changes
    // nothing and gives back a value-initialised T. If taking the element out
    // throws, the stack is left unchanged, with no help from copy elision; a
    // move-only T whose move may throw then stays on top as that move left it.
    constexpr value_type pop()
    {
        if (items.empty()) {
            return value_type{};
        }
        if constexpr (std::is_nothrow_move_constructible_v<value_type>) {
            return takeTop();
        } else {
            // Copied (or, for a move-only T, moved) straight into the
            // caller's object, and removed only once that has succeeded.
            const PopOnReturn removal{items};
            return std::move_if_noexcept(items.back());
        }
    }

    // True exactly when the stack holds no element.
    [[nodiscard]] constexpr bool isEmpty() const noexcept { return items.empty(); }

private:
    // Moves the top element out and then removes it. Whatever follows the
    // removal cannot throw: the move of the one named return value, where the
    // compiler does not build it in the caller's object, included.
    constexpr value_type takeTop() noexcept
    {
        value_type value(std::move(items.back()));
        items.pop_back();
        return value;
    }

    // Removes the last element of a vector when the scope it lives in is left
    // by a return, and not when it is left by an exception.
    class PopOnReturn {
    public:
        constexpr explicit PopOnReturn(container_type& vector) noexcept : items{&vector} {}
        PopOnReturn(const PopOnReturn&) = delete;
        PopOnReturn& operator=(const PopOnReturn&) = delete;
        PopOnReturn(PopOnReturn&&) = delete;
        PopOnReturn& operator=(PopOnReturn&&) = delete;
        constexpr ~PopOnReturn()
        {
            if (uncaughtExceptions() == exceptionsBefore) {
                items->pop_back();
            }
        }

    private:
        // Nothing is thrown in a constant expression.
        static constexpr int uncaughtExceptions() noexcept
        {
            return std::is_constant_evaluated() ? 0 : std::uncaught_exceptions();
        }

        container_type* items;
        int exceptionsBefore{uncaughtExceptions()};
    };

    container_type items{};
};

}  // namespace lifo
