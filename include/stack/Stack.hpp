// lifo::Stack: a last-in, first-out container over a growable contiguous array.
#pragma once

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "<stack/Stack.hpp> needs C++20: compile with -std=c++20 or later"
#endif

#include <cassert>
#include <concepts>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace lifo {

// What a std::vector holds by value: an object type that is neither const,
// volatile nor an array. References, functions and void are not elements.
template <typename T>
concept StackElement =
    std::is_object_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T> && !std::is_array_v<T>;

// Holds its elements by value in a std::vector: the bottom of the stack is the
// vector's first element and the top is its last, so the stack's size is the
// vector's size and it keeps no state of its own. Storage only grows while a
// stack lives; pop, tryPop and drop shorten the vector and keep its capacity.
//
// Every member works for every element type std::vector holds, bool and types
// without a default constructor included, except pop, which gives back T{}
// from an empty stack and so needs T to be default-initialisable.
//
// Taking the top out (pop, tryPop) builds the result in the caller's object
// and removes the element only once that has succeeded: if it throws, the
// stack is unchanged, with no help from copy elision. The element is moved
// out when its move cannot throw and copied otherwise; a move-only T whose
// move may throw stays on top as that move left it. The guarantee covers the
// initialisation of the caller's object, not a later assignment: for
// `current = stack.pop();` whose assignment may throw, write
// `current = stack.top(); stack.drop();` instead.
template <StackElement T>
class Stack {
public:
    using container_type = std::vector<T>;
    using value_type = typename container_type::value_type;
    using size_type = typename container_type::size_type;
    using reference = typename container_type::reference;
    // What the const top() gives: the vector's const_reference where that is a
    // real reference, and a value where it is a proxy (bool), so that the
    // result never refers into storage a later push may move or release.
    using const_reference =
        std::conditional_t<std::is_reference_v<typename container_type::const_reference>,
                           typename container_type::const_reference, value_type>;

    // Appends a copy of value at the top. If allocation or the copy throws,
    // the exception passes out and the stack holds what it held before.
    constexpr void push(const value_type& value) { items.push_back(value); }

    // Appends value at the top by moving it, with the same guarantee; for a
    // move-only T whose move may throw, only that the stack stays valid, as
    // with std::vector::push_back.
    constexpr void push(value_type&& value) { items.push_back(std::move(value)); }

    // Builds a new top element from args in place and returns it, with push's
    // guarantees; for bool the reference is the vector's proxy.
    template <typename... Args>
    constexpr reference emplace(Args&&... args)
    {
        return items.emplace_back(std::forward<Args>(args)...);
    }

    // The top element, which the caller may change. Precondition: not empty.
    [[nodiscard]] constexpr reference top()
    {
        assert(!isEmpty() && "top() of an empty Stack");
        return items.back();
    }

    // The top element (by value for bool). Precondition: the stack is not empty.
    [[nodiscard]] constexpr const_reference top() const
    {
        assert(!isEmpty() && "top() of an empty Stack");
        return items.back();
    }

    // Removes the top element and gives it back; on an empty stack changes
    // nothing and gives back T{}. If taking the element out throws, the stack
    // is unchanged.
    constexpr value_type pop() requires std::default_initializable<value_type>
    {
        if (items.empty()) {
            return value_type{};
        }
        return takeTop<value_type>();
    }

    // Removes the top element and gives it back, or gives back nothing when
    // the stack is empty. If taking the element out throws, the stack is
    // unchanged.
    constexpr std::optional<value_type> tryPop()
    {
        if (items.empty()) {
            return std::nullopt;
        }
        return takeTop<std::optional<value_type>>();
    }

    // Removes the top element without copying or moving it; on an empty stack
    // does nothing.
    constexpr void drop() noexcept
    {
        if (!items.empty()) {
            items.pop_back();
        }
    }

    // True exactly when the stack holds no element.
    [[nodiscard]] constexpr bool isEmpty() const noexcept { return items.empty(); }

    // The number of elements on the stack.
    [[nodiscard]] constexpr size_type size() const noexcept { return items.size(); }

    // Equal when both hold equal elements in the same order, bottom to top;
    // constexpr where the vector's comparison is.
    friend bool operator==(const Stack&, const Stack&) = default;

private:
    // Builds a Result (the element, or an optional holding it) from the top
    // element, then removes the element; the stack is unchanged if building
    // the result throws.
    template <typename Result>
    constexpr Result takeTop()
    {
        if constexpr (std::is_nothrow_move_constructible_v<value_type>) {
            return moveTopOut<Result>();
        } else {
            // Copied (or, for a move-only T, moved) straight into the
            // caller's object, and removed only once that has succeeded.
            const PopOnReturn removal{items};
            return Result(std::move_if_noexcept(items.back()));
        }
    }

    // Moves the top element into a Result and then removes it. Nothing after
    // the removal can throw: the move of the one named result, where the
    // compiler does not build it in the caller's object, included.
    template <typename Result>
    constexpr Result moveTopOut() noexcept
    {
        Result result(std::move(items.back()));
        items.pop_back();
        return result;
    }

    // Removes the last element of a vector when the scope it lives in is left
    // by a return, and not when it is left by an exception; a scope entered
    // while another exception unwinds the stack counts only its own.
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
