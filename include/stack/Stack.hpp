// SPDX-License-Identifier: MIT
// lifo::Stack 2.4.0. MIT License, Copyright (c) 2026 The Stack authors: see LICENSE.
// lifo::Stack: a last-in, first-out container over a growable contiguous array.
#pragma once
#define LIFO_STACK_VERSION_MAJOR 2
#define LIFO_STACK_VERSION_MINOR 4
#define LIFO_STACK_VERSION_PATCH 0
#define LIFO_STACK_VERSION 20400  // MAJOR * 10000 + MINOR * 100 + PATCH, to order versions

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "<stack/Stack.hpp> needs C++20: compile with -std=c++20 or later"
// A header that cannot be found is a fatal error: the compiler stops here
// instead of adding an error for every later use of the container.
#include "<stack/Stack.hpp> needs C++20"
#else

#include <cassert>
#include <compare>
#include <concepts>
#include <exception>
#include <initializer_list>
#include <iterator>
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

namespace detail {

// A range whose elements can be read, once at least, and pushed as T's: what
// C++23's push_range asks (an input range whose elements convert to T), and
// a range of T itself, for elements whose copy or move is explicit. Asked
// without the cost of all of <ranges>.
template <typename Range>
using IteratorOf = decltype(std::ranges::begin(std::declval<Range&>()));
template <typename Range, typename T>
concept CompatibleRangeOf = std::input_iterator<IteratorOf<Range>> &&
    std::sentinel_for<decltype(std::ranges::end(std::declval<Range&>())), IteratorOf<Range>> &&
    std::constructible_from<T, std::iter_reference_t<IteratorOf<Range>>> &&
    (std::convertible_to<std::iter_reference_t<IteratorOf<Range>>, T> ||
     std::same_as<std::remove_cvref_t<std::iter_reference_t<IteratorOf<Range>>>, T>);

// An iterator that can walk its range twice, counting it first: a forward
// iterator, or one whose C++17 category says forward, as std::move_iterator's
// does (walking it moves nothing; reading it does).
template <typename Iterator>
concept MultiPass = std::forward_iterator<Iterator> || requires
{
    typename std::iterator_traits<Iterator>::iterator_category;
    requires std::derived_from<typename std::iterator_traits<Iterator>::iterator_category,
                               std::forward_iterator_tag>;
};

// A result that !, && and if take as a bool (the standard's boolean-testable).
template <typename B>
concept Testable =
    std::convertible_to<B, bool> && std::convertible_to<decltype(!std::declval<B>()), bool>;

// What pop gives back from an empty stack: T{}.
template <typename T>
concept FromEmptyBraces = requires
{
    T{};
};

// A result of <=> that orders: std::strong_ordering, weak_ordering or partial_ordering.
template <typename Order>
concept Ordering = std::same_as<std::common_comparison_category_t<Order, std::partial_ordering>,
                                std::partial_ordering>;

// How C++20's std::vector, and so std::stack on it, orders two elements (the
// standard's synth-three-way): by their <=> where they are three-way
// comparable, else weakly by <. Told by the types of the expressions alone, as
// std::three_way_comparable would tell it: g++ finds that concept depending on
// itself for an element whose defaulted <=> orders a stack of its own type.
// Always called qualified: a compare in the element's namespace has no say.
template <typename T>
constexpr auto compare(const T& left, const T& right, int /*preferred*/)
    -> std::enable_if_t<Testable<decltype(left == right)> && Testable<decltype(left != right)> &&
                            Testable<decltype(left < right)> && Testable<decltype(left > right)> &&
                            Testable<decltype(left <= right)> &&
                            Testable<decltype(left >= right)> && Ordering<decltype(left <=> right)>,
                        decltype(left <=> right)>
{
    return left <=> right;
}
template <typename T>
constexpr auto compare(const T& left, const T& right, long /*otherwise*/)
    -> std::enable_if_t<Testable<decltype(left < right)>, std::weak_ordering>
{
    if (left < right) {
        return std::weak_ordering::less;
    }
    return right < left ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}
template <typename T>
using Compared =
    decltype(detail::compare<T>(std::declval<const T&>(), std::declval<const T&>(), 0));
// The type of that order, where there is one. With clang++ a class keeps it:
// an element whose defaulted auto <=> compares a stack of its own type asks
// for it while deducing that <=>, which clang++ would do without end; kept,
// the inner question finds none, and that <=> is deleted, as with std::stack.
// g++ may ask first while deciding whether Node's defaulted <=> exists, and
// would keep that inner "none" for good, so it asks anew each time. Neither
// standard says how a compiler keeps such answers; Sprout and Node, in
// tests/element_types_test.cpp and tests/stack_test_support.hpp, fail to
// compile with the other compiler's branch, and show when one is no longer needed.
#ifdef __clang__
template <typename T, typename = void>
struct Order {};
template <typename T>
struct Order<T, std::void_t<Compared<T>>> {
    using type = Compared<T>;
};
template <typename T>
using OrderOf = typename Order<T>::type;
#else
template <typename T>
using OrderOf = Compared<T>;
#endif

// Anything but a std::vector, which braces around it take apart.
template <typename T>
inline constexpr bool isVector = false;
template <typename T, typename Allocator>
inline constexpr bool isVector<std::vector<T, Allocator>> = true;
template <typename T>
concept NotVector = !isVector<T>;

}  // namespace detail

// Holds its elements by value in a std::vector whose first element is the
// bottom of the stack and whose last is the top; it keeps no state of its own.
// Removing elements keeps the storage. The destructor, clear and assignment
// destroy the elements top first, on every standard library.
//
// Every member works for every T a std::vector holds (bool, types without a
// default constructor, types still incomplete where the stack is declared),
// except pop, which needs T{} for an empty stack, and tryPop, which needs what
// std::optional<T> needs (T is not std::in_place_t or std::nullopt_t).
//
// pop and tryPop build the caller's object straight from the top element,
// moved if that cannot throw and else copied, and only then remove it: if that
// throws, the stack is unchanged, with no help from copy elision (a move-only
// T whose move throws stays on top as the move left it). This covers the
// initialisation of the caller's object, not an assignment: for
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

    // An empty stack; nothing is allocated before the first push.
    Stack() = default;
    // The values in order, the last on top.
    constexpr Stack(std::initializer_list<value_type> values)
        : items(copied(values.begin(), values.end()))
    {}
    // The container's elements, its last on top.
    constexpr explicit Stack(const container_type& elements)
        : items(copied(elements.begin(), elements.end()))
    {}
    constexpr explicit Stack(container_type&& elements) noexcept : items(std::move(elements)) {}
    // The elements from first up to last, the last on top.
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel>
    requires std::constructible_from<value_type, std::iter_reference_t<Iterator>>
    constexpr Stack(Iterator first, Sentinel last) { append(std::move(first), std::move(last)); }

    constexpr Stack(const Stack& other) : items(copied(other.items.begin(), other.items.end())) {}
    Stack(Stack&&) noexcept = default;
    // Assignment copies (never assigns) or takes the other's elements first,
    // and only then destroys this stack's own, top first: the other stack may
    // live inside one of them. A copy that throws leaves this stack unchanged.
    // Elements that own nothing (trivially destructible), whose copies cannot
    // throw, are copied into the storage this stack has where they fit in it.
    constexpr Stack& operator=(const Stack& other)
    {
        if constexpr (std::is_trivially_destructible_v<value_type> &&
                      std::is_nothrow_copy_constructible_v<value_type>) {
            if (other.self() != this && other.size() <= items.capacity()) {
                items.clear();
                copyOnto(items, other.items.begin(), other.items.end());
                return *this;
            }
        }
        *this = Stack(other);
        return *this;
    }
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

    // Appends a copy of value at the top; if that throws, the stack is unchanged.
    constexpr void push(const value_type& value) { items.push_back(value); }

    // Moves value in at the top, as push does; for a move-only T whose move may
    // throw, only that the stack stays valid, as with std::vector::push_back.
    constexpr void push(value_type&& value) { items.push_back(std::move(value)); }

    // Builds a new top from args in place, as push does, and returns it (a proxy for bool).
    template <typename... Args>
    constexpr reference emplace(Args&&... args)
    {
        return items.emplace_back(std::forward<Args>(args)...);
    }

    // Pushes the range's elements in order, the last on top; the range may be
    // this stack's own elements, or what they hold. Where their number is known
    // before they are read, the storage is had first: running out of memory
    // then reads nothing. If one throws, the stack holds what it held before,
    // though its storage may have grown (and a range read once stays consumed);
    // for a move-only T whose move may throw, only that the stack stays valid.
    template <detail::CompatibleRangeOf<T> Range>
    constexpr void push_range(Range&& range)
    {
        if constexpr (requires { std::ranges::size(range); }) {
            append(std::ranges::begin(range), std::ranges::end(range),
                   static_cast<size_type>(std::ranges::size(range)));
        } else {
            append(std::ranges::begin(range), std::ranges::end(range));
        }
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
    // nothing and gives back T{}. If taking it out throws, the stack is unchanged.
    // A template, so that T{} is asked only where pop is used: a requires clause
    // on a plain member makes clang++ 13 to 15 and libc++ 14 reject a stack
    // inside its own element type (struct Node { Stack<Node> children; };).
    template <std::same_as<value_type> Element = value_type>
    requires detail::FromEmptyBraces<Element>
    [[nodiscard("pop() copies or moves the top out; drop() discards it")]] constexpr value_type
    pop()
    {
        if (items.empty()) {
            return value_type{};
        }
        return takeTop<value_type>();
    }

    // As pop, but gives back nothing from an empty stack, in a std::optional.
    [[nodiscard("tryPop() copies or moves the top out; drop() discards it")]] constexpr std::
        optional<value_type>
        tryPop()
    {
        if (items.empty()) {
            return std::nullopt;
        }
        return takeTop<std::optional<value_type>>();
    }

    // Removes the top element, neither copied nor moved; on an empty stack, nothing.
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
            items.clear();  // nothing to destroy: no walk over the elements
        } else {
            truncate(0);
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
    // Removes the top element as the scope ends, once the caller's object is
    // built from it: where building it may throw (a copy), only if nothing
    // thrown within the scope ends it.
    class RemoveTop {
    public:
        constexpr explicit RemoveTop(container_type& held) noexcept : items{held} {}
        RemoveTop(const RemoveTop&) = delete;
        RemoveTop& operator=(const RemoveTop&) = delete;
        RemoveTop(RemoveTop&&) = delete;
        RemoveTop& operator=(RemoveTop&&) = delete;
        constexpr ~RemoveTop()
        {
            if (uncaught() == exceptions) {
                items.pop_back();
            }
        }

    private:
        static constexpr bool mayThrow = !std::is_nothrow_move_constructible_v<value_type>;
        // Asked only where a copy may throw, and never in a constant expression.
        static constexpr int uncaught() noexcept
        {
            return !mayThrow || std::is_constant_evaluated() ? 0 : std::uncaught_exceptions();
        }
        container_type& items;
        // A scope entered while another exception unwinds counts only its own.
        int exceptions{uncaught()};
    };

    // Destroys, top first, what was appended since it was made, unless the
    // appending finished.
    class Rollback {
    public:
        constexpr explicit Rollback(Stack& appended) noexcept
            : stack{appended}, before{appended.size()}
        {}
        Rollback(const Rollback&) = delete;
        Rollback& operator=(const Rollback&) = delete;
        Rollback(Rollback&&) = delete;
        Rollback& operator=(Rollback&&) = delete;
        constexpr ~Rollback()
        {
            if (!finished) {
                stack.truncate(before);
            }
        }
        constexpr void finish() noexcept { finished = true; }

    private:
        Stack& stack;
        size_type before;
        bool finished{false};
    };

    // Builds a Result (the element, or an optional holding it) straight from
    // the top element, moved if that cannot throw and else copied, and only
    // then removes the element.
    template <typename Result>
    constexpr Result takeTop()
    {
        const RemoveTop removal{items};
        auto&& element = items.back();  // for bool, a proxy
        return Result(std::move_if_noexcept(element));
    }

    // Appends the elements from first up to last, of which there are count
    // where the caller knows it. A range that can be walked twice is counted
    // first, so that the storage grows once for it, before any is read.
    template <typename Iterator, typename Sentinel>
    constexpr void append(Iterator first, Sentinel last, std::optional<size_type> count = {})
    {
        if constexpr (std::sized_sentinel_for<Sentinel, Iterator>) {
            count = static_cast<size_type>(last - first);
        } else if constexpr (detail::MultiPass<Iterator>) {
            if (!count) {
                count = 0;
                for (Iterator element = first; element != last; ++element) {
                    ++*count;
                }
            }
        }
        if (items.empty() || (count && *count <= items.capacity() - items.size())) {
            if (count) {
                items.reserve(grownCapacity(*count));
            }
            appendInPlace(std::move(first), std::move(last));
        } else {
            appendGrowing(std::move(first), std::move(last), count);
        }
    }

    // Appends the elements straight onto the top; if one throws, removes
    // those already appended.
    template <typename Iterator, typename Sentinel>
    constexpr void appendInPlace(Iterator first, Sentinel last)
    {
        Rollback rollback{*this};
        copyOnto(items, std::move(first), std::move(last));
        rollback.finish();
    }

    // Appends the elements where the storage must grow under the stack's own:
    // they may be those elements, or lie in what those own, which growing the
    // storage moves, copies or releases. Where their number is known, all the
    // storage is had before any is read.
    template <typename Iterator, typename Sentinel>
    constexpr void appendGrowing(Iterator first, Sentinel last, std::optional<size_type> count)
    {
        container_type grown{};
        // Where the elements are copied into the grown storage (their move may
        // throw), copying leaves them, and what the range reads from them, as
        // they were: the range is read straight after the copies, so a copy or
        // an allocation that throws leaves the caller's range as it was.
        if (copiesToGrow && count) {
            grown.reserve(grownCapacity(*count));
            moveOnto(grown, items.begin(), items.end());
            copyOnto(grown, std::move(first), std::move(last));
            items.swap(grown);
            return;
        }
        // Otherwise the range is read first, into storage of its own, and then
        // the elements are moved, which cannot throw (unless a move-only T's).
        container_type read{};
        if (count) {
            read.reserve(*count);
            grown.reserve(grownCapacity(*count));
        }
        copyOnto(read, std::move(first), std::move(last));
        if (!count) {
            if (read.size() <= items.capacity() - items.size()) {
                appendInPlace(std::move_iterator{read.begin()}, std::move_iterator{read.end()});
                return;
            }
            grown.reserve(grownCapacity(read.size()));
        }
        moveOnto(grown, items.begin(), items.end());
        moveOnto(grown, read.begin(), read.end());
        items.swap(grown);
    }

    // Whether growing the storage copies the elements, as a growing vector
    // does where their move may throw and they can be copied.
    static constexpr bool copiesToGrow = !std::is_nothrow_move_constructible_v<value_type> &&
                                         std::is_copy_constructible_v<value_type>;

    // Moves the elements from first up to last onto the top of into's, or
    // copies them where copiesToGrow: then a copy that throws leaves them as they were.
    template <typename Iterator>
    static constexpr void moveOnto(container_type& into, Iterator first, Iterator last)
    {
        for (; first != last; ++first) {
            auto&& element = *first;  // for bool, a proxy
            into.emplace_back(std::move_if_noexcept(element));
        }
    }

    // Copies of the elements from first up to last: element by element where a
    // copy may throw, since libc++ 14's vector constructors then lose their storage.
    template <typename Iterator>
    static constexpr container_type copied(Iterator first, Iterator last)
    {
        if constexpr (std::is_nothrow_copy_constructible_v<value_type>) {
            return container_type(first, last);
        } else {
            Stack copy{};
            copy.append(first, last);
            return std::move(copy.items);
        }
    }

    // Builds the elements from first up to last on top of into's, in order.
    template <typename Iterator, typename Sentinel>
    static constexpr void copyOnto(container_type& into, Iterator first, Sentinel last)
    {
        for (; first != last; ++first) {
            into.emplace_back(*first);
        }
    }

    // The capacity that holds count more elements, grown at least twofold, so
    // that many short ranges grow the storage as seldom as pushes would.
    [[nodiscard]] constexpr size_type grownCapacity(size_type count) const noexcept
    {
        const size_type held = items.size();
        return count > items.capacity() - held ? held + (count > held ? count : held)
                                               : items.capacity();
    }

    // Where this stack is, which no operator& of the element's namespace can take over.
    [[nodiscard]] constexpr const Stack* self() const noexcept { return this; }

    // Destroys the elements above the first kept of them, top first.
    constexpr void truncate(size_type kept) noexcept
    {
        while (items.size() > kept) {
            items.pop_back();
        }
    }

    container_type items{};
};

// The list's values; braces around one vector deduce a stack of its elements
// instead, as for std::stack (and hold them, unless an element takes a vector).
template <detail::NotVector T>
Stack(std::initializer_list<T>) -> Stack<T>;
template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel>
Stack(Iterator, Sentinel) -> Stack<std::iter_value_t<Iterator>>;

// The comparisons of C++20's std::stack on a std::vector: == and != compare
// the elements in order; <, <=, >, >= and <=> order them lexicographically
// from the bottom, each pair by its <=> where the elements are three-way
// comparable, else weakly by <. Each exists exactly where it compiles, so
// that concepts answer truly: == where the elements' == gives what converts
// to bool, the others where the elements are so ordered. (The requirement is
// in the result's type, not in a constraint: see detail::compare.)
template <typename T>
[[nodiscard]] constexpr auto operator==(const Stack<T>& left, const Stack<T>& right)
    -> decltype(static_cast<bool>(std::declval<const T&>() == std::declval<const T&>()))
{
    if (left.size() != right.size()) {
        return false;
    }
    for (typename Stack<T>::size_type i = 0; i < left.size(); ++i) {
        const T& element = left.elements()[i];
        if (!static_cast<bool>(element == right.elements()[i])) {
            return false;
        }
    }
    return true;
}

template <typename T>
[[nodiscard]] constexpr auto operator<=>(const Stack<T>& left, const Stack<T>& right)
    -> detail::OrderOf<T>
{
    for (typename Stack<T>::size_type i = 0; i < left.size() && i < right.size(); ++i) {
        if (const auto order = detail::compare<T>(left.elements()[i], right.elements()[i], 0);
            std::is_neq(order)) {
            return order;
        }
    }
    return left.size() <=> right.size();
}

template <typename T>
[[nodiscard]] constexpr auto operator!=(const Stack<T>& left, const Stack<T>& right)
    -> decltype(!(left == right))
{
    return !(left == right);
}
template <typename T>
[[nodiscard]] constexpr auto operator<(const Stack<T>& left, const Stack<T>& right)
    -> decltype(std::is_lt(left <=> right))
{
    return std::is_lt(left <=> right);
}
template <typename T>
[[nodiscard]] constexpr auto operator<=(const Stack<T>& left, const Stack<T>& right)
    -> decltype(std::is_lteq(left <=> right))
{
    return std::is_lteq(left <=> right);
}
template <typename T>
[[nodiscard]] constexpr auto operator>(const Stack<T>& left, const Stack<T>& right)
    -> decltype(std::is_gt(left <=> right))
{
    return std::is_gt(left <=> right);
}
template <typename T>
[[nodiscard]] constexpr auto operator>=(const Stack<T>& left, const Stack<T>& right)
    -> decltype(std::is_gteq(left <=> right))
{
    return std::is_gteq(left <=> right);
}

}  // namespace lifo

#endif
