// lifo::Stack: a last-in, first-out container over a growable contiguous array.
#pragma once

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "<stack/Stack.hpp> needs C++20: compile with -std=c++20 or later"
// A header that cannot be found is a fatal error: the compiler stops here
// instead of adding an error for every later use of the container.
#include "<stack/Stack.hpp> needs C++20"
#else

#include <algorithm>
#include <cassert>
#include <compare>
#include <concepts>
#include <exception>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace lifo {

// What a std::vector holds by value: an object type that is neither const,
// volatile nor an array. References, functions and void are not elements.
template <typename T>
concept StackElement =
    std::is_object_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T> && !std::is_array_v<T>;

namespace detail {

// What the stack's orderings ask of their elements: only the expression each
// uses, so that asking it never asks for the elements' ==. (== is asked in
// the result's type of the stack's ==, below.)
//
// Ordered by <, as std::vector's <=> asks; an element with <=> has < too.
template <typename T>
concept Ordered = requires(const T& left, const T& right)
{
    static_cast<bool>(left < right);
};

template <typename T>
concept ThreeWayOrdered = requires(const T& left, const T& right)
{
    static_cast<std::partial_ordering>(left <=> right);
};

// How two elements compare: by the category of their <=>, or weakly by <.
template <typename T>
struct Ordering {
    using type = std::weak_ordering;
};
template <ThreeWayOrdered T>
struct Ordering<T> {
    using type = decltype(std::declval<const T&>() <=> std::declval<const T&>());
};
template <typename T>
using ElementOrdering = typename Ordering<T>::type;

// Compares two elements: by their own <=> where they have it, and otherwise
// as a weak ordering made of <.
template <Ordered T>
constexpr ElementOrdering<T> compareElements(const T& left, const T& right)
{
    if constexpr (ThreeWayOrdered<T>) {
        return left <=> right;
    } else {
        if (left < right) {
            return std::weak_ordering::less;
        }
        return right < left ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }
}

}  // namespace detail

// Holds its elements by value in a std::vector: the bottom of the stack is the
// vector's first element and the top is its last, so the stack's size is the
// vector's size and it keeps no state of its own. Removing elements keeps the
// storage; only assignment and being moved from change it. The destructor,
// clear and move assignment destroy the elements top first, on every
// standard library.
//
// Every member works for every element type std::vector holds, bool, types
// without a default constructor and types still incomplete where the stack is
// declared included, except pop, which gives back T{} from an empty stack and
// so needs T to be default-initialisable, and tryPop, which needs what
// std::optional<T> needs (T is not std::in_place_t or std::nullopt_t).
//
// Taking the top out (pop, tryPop) builds the result in the caller's object,
// straight from the top element, and removes the element only after that:
// if building it throws, the stack is unchanged, with no help from copy
// elision. The element is moved out when its move cannot throw and copied
// otherwise; a move-only T whose move may throw stays on top as that move left
// it. The guarantee covers the initialisation of the caller's object, not a
// later assignment: for `current = stack.pop();` whose assignment may throw,
// write `current = stack.top(); stack.drop();` instead.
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

    // An empty stack; nothing is allocated before the first push.
    Stack() = default;
    // The values in order, the last on top.
    constexpr Stack(std::initializer_list<value_type> values) : items(values) {}
    // The container's elements, its last on top.
    constexpr explicit Stack(const container_type& elements) : items(elements) {}
    constexpr explicit Stack(container_type&& elements) noexcept : items(std::move(elements)) {}
    // The elements from first up to last, the last on top.
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel>
    requires std::constructible_from<value_type, std::iter_reference_t<Iterator>>
    constexpr Stack(Iterator first, Sentinel last) { append(std::move(first), std::move(last)); }

    Stack(const Stack&) = default;
    Stack(Stack&&) noexcept = default;
    Stack& operator=(const Stack&) = default;
    // Takes the other's elements, then destroys this stack's own top first:
    // the other stack may live inside one of them.
    constexpr Stack& operator=(Stack&& other) noexcept
    {
        container_type taken = std::move(other.items);
        clear();
        items = std::move(taken);
        return *this;
    }
    // Destroys the elements top first; the vector releases the storage.
    constexpr ~Stack()
    {
        if constexpr (!std::is_trivially_destructible_v<value_type>) {
            clear();
        }
    }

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

    // Pushes the range's elements in order, the last on top; the range may be
    // this stack's own elements, or what they hold. If one throws, the stack
    // holds what it held before, though its storage may have grown (and a
    // range read once stays consumed).
    template <std::ranges::input_range Range>
    requires std::constructible_from<value_type, std::ranges::range_reference_t<Range>>
    constexpr void push_range(Range&& range)
    {
        append(std::ranges::begin(range), std::ranges::end(range));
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
    template <std::same_as<value_type> Element = value_type>
    requires std::default_initializable<Element>
    [[nodiscard("pop() copies or moves the top out; drop() discards it")]] constexpr value_type
    pop()
    {
        if (items.empty()) {
            return value_type{};
        }
        return takeTop<value_type>();
    }

    // Removes the top element and gives it back, or gives back nothing when
    // the stack is empty. If taking the element out throws, the stack is
    // unchanged.
    [[nodiscard("tryPop() copies or moves the top out; drop() discards it")]] constexpr std::
        optional<value_type>
        tryPop()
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

    // Destroys every element, top first, and keeps the storage.
    constexpr void clear() noexcept
    {
        if constexpr (std::is_trivially_destructible_v<value_type>) {
            items.clear();
        } else {
            while (!items.empty()) {
                items.pop_back();
            }
        }
    }

    // True exactly when the stack holds no element.
    [[nodiscard]] constexpr bool isEmpty() const noexcept { return items.empty(); }

    // The same as isEmpty(), under the name that generic code and std::empty use.
    [[nodiscard]] constexpr bool empty() const noexcept { return items.empty(); }

    // The number of elements on the stack.
    [[nodiscard]] constexpr size_type size() const noexcept { return items.size(); }

    // The number of elements the storage holds before a push must grow it.
    [[nodiscard]] constexpr size_type capacity() const noexcept { return items.capacity(); }

    // Grows the storage to hold at least count elements; never shrinks it.
    constexpr void reserve(size_type count) { items.reserve(count); }

    // Every element, bottom first, to read: for printing, searching, hashing.
    [[nodiscard]] constexpr const container_type& elements() const noexcept { return items; }

    // Exchanges the elements of two stacks, and their storage.
    constexpr void swap(Stack& other) noexcept { items.swap(other.items); }
    friend constexpr void swap(Stack& left, Stack& right) noexcept { left.swap(right); }

private:
    // Builds a Result (the element, or an optional holding it) straight from
    // the top element, then removes the element. Where the move cannot throw,
    // nothing can, and the element always goes; otherwise it goes only once
    // the copy (or a move-only T's move) has succeeded.
    template <typename Result>
    constexpr Result takeTop()
    {
        if constexpr (std::is_nothrow_move_constructible_v<value_type>) {
            const TopRemoval<NoExceptionCount> removal{items};
            return Result(std::move(items.back()));
        } else {
            const TopRemoval<ExceptionCount> removal{items};
            return Result(std::move_if_noexcept(items.back()));
        }
    }

    // Appends the elements from first up to last; if one throws, removes those
    // already appended. A range that can be walked twice is counted first, so
    // that the storage grows at most once. Where the storage must grow under
    // elements that the range may depend on, the range is read into a stack of
    // its own first, and so is a range read once into a stack that holds any.
    template <typename Iterator, typename Sentinel>
    constexpr void append(Iterator first, Sentinel last)
    {
        const Rollback rollback{items};
        if constexpr (std::forward_iterator<Iterator>) {
            const size_type count = distance(first, last);
            if (count > items.capacity() - items.size()) {
                if (mayDependOnElements(first)) {
                    takeIn(Stack(std::move(first), std::move(last)));
                    return;
                }
                grow(count);
            }
        } else if (mayDependOnElements(first)) {
            takeIn(Stack(std::move(first), std::move(last)));
            return;
        }
        for (; first != last; ++first) {
            items.emplace_back(*first);
        }
    }

    // Appends the other stack's elements, moved: if a move throws, append's
    // guard removes what came, and the other stack is a copy to discard.
    constexpr void takeIn(Stack&& other)
    {
        grow(other.size());
        std::move(other.items.begin(), other.items.end(), std::back_inserter(items));
    }

    // Whether what the range that begins at first holds may change when the
    // storage moves: it may be this stack's elements, or lie in what they own.
    // Told exactly, outside constant evaluation, for a range of elements in
    // contiguous memory where the elements move without throwing, and so keep
    // what they own when they move: it is this stack's elements exactly when
    // it begins before their end but not before their beginning.
    template <typename Iterator>
    [[nodiscard]] constexpr bool mayDependOnElements(const Iterator& first) const noexcept
    {
        if constexpr (std::contiguous_iterator<Iterator> &&
                      std::same_as<std::iter_value_t<Iterator>, value_type> &&
                      std::is_nothrow_move_constructible_v<value_type>) {
            if (!std::is_constant_evaluated()) {
                const std::less<const value_type*> before{};
                const value_type* const start = std::to_address(first);
                return before(start, std::to_address(items.end())) !=
                       before(start, std::to_address(items.begin()));
            }
        }
        return !items.empty();
    }

    // The number of elements from first up to last (std::ranges::distance,
    // which libc++ 14 does not have).
    template <typename Iterator, typename Sentinel>
    static constexpr size_type distance(Iterator first, Sentinel last)
    {
        if constexpr (std::sized_sentinel_for<Sentinel, Iterator>) {
            return static_cast<size_type>(last - first);
        } else {
            size_type count = 0;
            for (; first != last; ++first) {
                ++count;
            }
            return count;
        }
    }

    // Grows the storage to take count more elements: at least twofold, so
    // that many short ranges grow it as often as pushes would.
    constexpr void grow(size_type count)
    {
        items.reserve(std::max(items.size() + count, std::min(2 * items.size(), items.max_size())));
    }

    // Counts the exceptions thrown in the scope it lives in; a scope entered
    // while another exception unwinds the stack counts only its own.
    class ExceptionCount {
    public:
        [[nodiscard]] constexpr bool thrownSince() const noexcept
        {
            return uncaughtExceptions() != before;
        }

    private:
        // Nothing is thrown in a constant expression.
        static constexpr int uncaughtExceptions() noexcept
        {
            return std::is_constant_evaluated() ? 0 : std::uncaught_exceptions();
        }

        int before{uncaughtExceptions()};
    };

    // Counts nothing, for a scope in which nothing can throw.
    struct NoExceptionCount {
        [[nodiscard]] static constexpr bool thrownSince() noexcept { return false; }
    };

    // Removes the last element of a vector when the scope it lives in is left,
    // unless Exceptions counts one thrown in that scope.
    template <typename Exceptions>
    class TopRemoval {
    public:
        constexpr explicit TopRemoval(container_type& vector) noexcept
            : items{std::addressof(vector)}
        {}
        TopRemoval(const TopRemoval&) = delete;
        TopRemoval& operator=(const TopRemoval&) = delete;
        TopRemoval(TopRemoval&&) = delete;
        TopRemoval& operator=(TopRemoval&&) = delete;
        constexpr ~TopRemoval()
        {
            if (!exceptions.thrownSince()) {
                items->pop_back();
            }
        }

    private:
        container_type* items;
        [[no_unique_address]] Exceptions exceptions{};
    };

    // Shortens a vector back to the size it had when the guard was made, if
    // the scope it lives in is left by an exception thrown in it.
    class Rollback {
    public:
        constexpr explicit Rollback(container_type& vector) noexcept
            : items{std::addressof(vector)}, sizeBefore{vector.size()}
        {}
        Rollback(const Rollback&) = delete;
        Rollback& operator=(const Rollback&) = delete;
        Rollback(Rollback&&) = delete;
        Rollback& operator=(Rollback&&) = delete;
        constexpr ~Rollback()
        {
            if (exceptions.thrownSince()) {
                while (items->size() > sizeBefore) {
                    items->pop_back();
                }
            }
        }

    private:
        container_type* items;
        size_type sizeBefore;
        ExceptionCount exceptions{};
    };

    container_type items{};
};

template <typename T>
Stack(std::initializer_list<T>) -> Stack<T>;
template <typename T>
Stack(std::vector<T>) -> Stack<T>;
template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel>
Stack(Iterator, Sentinel) -> Stack<std::iter_value_t<Iterator>>;

// Equal when both hold equal elements in the same order; != is its negation.
//
// It is offered where the elements have ==, which is asked in the result's
// type and not in a constraint: for an element whose defaulted == compares a
// stack of its own type, g++ finds such a constraint depending on itself.
template <typename T>
[[nodiscard]] constexpr auto operator==(const Stack<T>& left, const Stack<T>& right)
    -> decltype(static_cast<bool>(std::declval<const T&>() == std::declval<const T&>()))
{
    return left.elements() == right.elements();
}

// Orders lexicographically from the bottom by the elements' own <=>, or by <
// where they have no <=>, as C++20's std::vector does; <, <=, > and >= are
// made of it. (libc++ 14 and 16 order a vector by < alone, which differs for
// unordered values such as a float that is not a number.)
template <typename T>
requires detail::Ordered<T>
[[nodiscard]] constexpr detail::ElementOrdering<T> operator<=>(const Stack<T>& left,
                                                               const Stack<T>& right)
{
    auto next = right.elements().begin();
    for (const auto& element : left.elements()) {
        if (next == right.elements().end()) {
            return std::strong_ordering::greater;
        }
        if (const auto order = detail::compareElements<T>(element, *next); std::is_neq(order)) {
            return order;
        }
        ++next;
    }
    return next == right.elements().end() ? std::strong_ordering::equal
                                          : std::strong_ordering::less;
}

}  // namespace lifo

#endif
