// SPDX-License-Identifier: MIT
// lifo::Stack 2.6.0. A last-in, first-out container over a growable contiguous array.
#pragma once
#define LIFO_STACK_VERSION_MAJOR 2
#define LIFO_STACK_VERSION_MINOR 6
#define LIFO_STACK_VERSION_PATCH 0
#define LIFO_STACK_VERSION 20600  // MAJOR * 10000 + MINOR * 100 + PATCH, to order versions

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "<stack/Stack.hpp> needs C++20: compile with -std=c++20 or later"
// A missing header is fatal: the compiler stops here, not at every later use.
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

// What a std::vector holds by value: an object type, neither const, volatile nor an array.
template <typename T>
concept StackElement =
    std::is_object_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T> && !std::is_array_v<T>;

namespace detail {

// A range whose elements can be read and pushed as T's: what C++23's push_range asks (an input
// range whose elements convert to T), and a range of T itself, for explicit copies or moves.
template <typename Range>
using IteratorOf = decltype(std::ranges::begin(std::declval<Range&>()));
template <typename Range, typename T>
concept CompatibleRangeOf = std::input_iterator<IteratorOf<Range>> &&
    std::sentinel_for<decltype(std::ranges::end(std::declval<Range&>())), IteratorOf<Range>> &&
    std::constructible_from<T, std::iter_reference_t<IteratorOf<Range>>> &&
    (std::convertible_to<std::iter_reference_t<IteratorOf<Range>>, T> ||
     std::same_as<std::remove_cvref_t<std::iter_reference_t<IteratorOf<Range>>>, T>);

// Whether a range can be counted unread: a forward iterator's, or a std::move_iterator's over one.
template <typename Iterator>
inline constexpr bool multiPass = std::forward_iterator<Iterator>;
template <typename Iterator>
inline constexpr bool multiPass<std::move_iterator<Iterator>> = std::forward_iterator<Iterator>;

// Anything but a std::vector, which braces around it take apart.
template <typename T>
inline constexpr bool isVector = false;
template <typename T, typename Allocator>
inline constexpr bool isVector<std::vector<T, Allocator>> = true;
template <typename T>
concept NotVector = !isVector<T>;

}  // namespace detail

// Holds its elements by value in a std::vector, the bottom first and the top last, and no state of
// its own. Removing elements keeps the storage; the destructor, clear and assignment destroy the
// elements top first. Every member works for every T a std::vector holds (bool, no default
// constructor, incomplete where declared), but pop needs T{}, and tryPop what optional<T> needs.
// pop and tryPop build the caller's object from the top (moved if that cannot throw, else copied),
// then remove it: if that throws, the stack is unchanged, without copy elision's help (a throwing
// move-only T stays on top as moved). Not `x = s.pop();` but `x = s.top(); s.drop();` if = throws.
template <StackElement T>
class Stack {
public:
    using container_type = std::vector<T>;
    using value_type = typename container_type::value_type;
    using size_type = typename container_type::size_type;
    using reference = typename container_type::reference;
    // The vector's, but a value for a proxy (bool), which would refer into storage a push may move.
    using const_reference =
        std::conditional_t<std::is_reference_v<typename container_type::const_reference>,
                           typename container_type::const_reference, value_type>;

    // An empty stack; nothing is allocated before the first push.
    Stack() = default;
    // The values in order, the last on top.
    constexpr Stack(std::initializer_list<value_type> values) : items(copied(values)) {}
    // The container's elements, its last on top.
    constexpr explicit Stack(const container_type& elements) : items(copied(elements)) {}
    constexpr explicit Stack(container_type&& elements) noexcept : items(std::move(elements)) {}
    // The elements from first up to last, the last on top.
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel>
    requires std::constructible_from<value_type, std::iter_reference_t<Iterator>>
    constexpr Stack(Iterator first, Sentinel last) { append(std::move(first), std::move(last)); }

    constexpr Stack(const Stack& other) : items(copied(other.items)) {}
    Stack(Stack&&) noexcept = default;
    // Assignment copies (never assigns, but trivially copyable elements alike) or takes the other's
    // elements first, and only then destroys this stack's own, top first: the other may live inside
    // one of them. A copy that throws changes nothing. Elements that own nothing and copy without
    // throwing are copied into the storage this stack has, where they fit.
    constexpr Stack& operator=(const Stack& other)
    {
        if (other.self() == this) {
            return *this;
        }
        if constexpr (std::is_trivially_destructible_v<value_type> &&
                      std::is_nothrow_copy_constructible_v<value_type>) {
            if (other.size() <= items.capacity()) {
                if constexpr (std::is_same_v<value_type, bool>) {
                    items = other.items;  // bits, which the vector copies
                } else if constexpr (std::is_trivially_copy_constructible_v<value_type> &&
                                     std::is_trivially_copy_assignable_v<value_type>) {
                    const value_type* const first = other.items.data();  // a memmove
                    items.assign(first,
                                 std::next(first, static_cast<std::ptrdiff_t>(other.size())));
                } else {
                    items.clear();
                    readOnto(items, other.items.data(), other.size());
                }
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
            clear();  // trivially destructible elements: the vector's own release, no more
        }
    }

    // Appends a copy of value at the top; if that throws, the stack is unchanged.
    constexpr void push(const value_type& value) { items.push_back(value); }
    // Moves value in, as push does; a move-only T whose move throws leaves it valid.
    constexpr void push(value_type&& value) { items.push_back(std::move(value)); }

    // Builds a new top from args in place, as push does, and returns it (a proxy for bool).
    template <typename... Args>
    constexpr reference emplace(Args&&... args)
    {
        return items.emplace_back(std::forward<Args>(args)...);
    }

    // Pushes the range's elements in order, the last on top; they may be this stack's own, or what
    // they hold. Where their number is known unread, the storage is had first: running out of
    // memory then reads nothing. If one throws, the stack holds what it held (its storage may have
    // grown, a range read once stays consumed); a move-only T whose move throws leaves it valid.
    template <detail::CompatibleRangeOf<T> Range>
    constexpr void push_range(Range&& range)
    {
        if constexpr (requires { std::ranges::size(range); }) {
            appendCounted(std::ranges::begin(range), counted(std::ranges::size(range)));
        } else {
            append(std::ranges::begin(range), std::ranges::end(range));
        }
    }

    // The top element, which the caller may change. Precondition: not empty.
    [[nodiscard]] constexpr reference top()
    {
        expectTop();
        return items.back();
    }

    // The top element (by value for bool). Precondition: the stack is not empty.
    [[nodiscard]] constexpr const_reference top() const
    {
        expectTop();
        return items.back();
    }

    // Removes the top element and gives it back; from an empty stack, T{}. If taking it out
    // throws, the stack is unchanged. A template (&Stack<T>::pop<>) that asks for T{} only where
    // used: clang++ 13 to 15 and libc++ 14 reject requires on a plain member of a stack in its T.
    template <std::same_as<value_type> Element = value_type>
    requires requires { Element{}; }  // what pop gives back from an empty stack
    [[nodiscard("pop() copies or moves the top out; drop() discards it")]] constexpr value_type
    pop()
    {
        return takeTop<value_type>();
    }

    // As pop, but gives back nothing from an empty stack, in a std::optional.
    [[nodiscard("tryPop() copies or moves the top out; drop() discards it")]] constexpr std::
        optional<value_type>
        tryPop()
    {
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
    // Loops go by index or pointer, by count over a range where known: past T's operators.

    // Removes the top as the scope ends; where a copy that may throw builds it, unless one did.
    class RemoveTop {
    public:
        constexpr explicit RemoveTop(container_type& held) noexcept : items{held} {}
        RemoveTop(const RemoveTop&) = delete;
        RemoveTop& operator=(const RemoveTop&) = delete;
        constexpr ~RemoveTop()
        {
            if (!mayThrow || uncaught() == exceptions) {
                items.pop_back();
            }
        }

    private:
        static constexpr bool mayThrow = !std::is_nothrow_move_constructible_v<value_type>;
        static constexpr int uncaught() noexcept
        {
            return !mayThrow || std::is_constant_evaluated() ? 0 : std::uncaught_exceptions();
        }
        container_type& items;
        int exceptions{uncaught()};
    };

    // Destroys, top first, what was appended since it was made, unless finish() keeps it.
    class Rollback {
    public:
        constexpr explicit Rollback(Stack& appended) noexcept
            : stack{appended}, kept{appended.size()}
        {}
        Rollback(const Rollback&) = delete;
        Rollback& operator=(const Rollback&) = delete;
        constexpr ~Rollback() { stack.truncate(kept); }
        constexpr void finish() noexcept { kept = static_cast<size_type>(-1); }

    private:
        Stack& stack;
        size_type kept;
    };

    // An empty stack's top stops a debug build, and a constant expression, as at()'s throw does.
    constexpr void expectTop() const
    {
        assert(!isEmpty() && "top() of an empty Stack");
        if (std::is_constant_evaluated() && isEmpty()) {
            static_cast<void>(items.at(0));  // GCOVR_EXCL_LINE: never run, only compiled
        }
    }

    // The top as a Result (T or optional<T>), moved if that cannot throw, else copied; removed.
    template <typename Result>
    constexpr Result takeTop()
    {
        if (items.empty()) {
            return Result{};
        }
        const RemoveTop removal{items};
        auto&& element = items.back();  // for bool, a proxy
        return Result(std::move_if_noexcept(element));
    }

    // Appends first up to last, counted first where that reads nothing (libc++ 14: by hand).
    template <typename Iterator, typename Sentinel>
    constexpr void append(Iterator first, Sentinel last)
    {
        if constexpr (std::sized_sentinel_for<Sentinel, Iterator>) {
            const size_type count = counted(last - first);
            appendCounted(std::move(first), count);
        } else if constexpr (detail::multiPass<Iterator>) {
            size_type count = 0;
            for (Iterator at = first; at != last; ++at) {
                ++count;
            }
            appendCounted(std::move(first), count);
        } else {
            appendUncounted(std::move(first), std::move(last));
        }
    }

    // Appends count elements from first, the storage had before the first is read. They may be the
    // stack's own, so they are read before those move: after their copies, or else into a buffer.
    template <typename Iterator>
    constexpr void appendCounted(Iterator first, size_type count)
    {
        if (items.empty()) {
            items.reserve(grownCapacity(count));
        }
        if (count <= items.capacity() - items.size()) {
            Rollback rollback{*this};
            readOnto(items, std::move(first), count);
            rollback.finish();
            return;
        }
        container_type grown{};
        grown.reserve(grownCapacity(count));
        if constexpr (copiesToGrow || std::is_trivially_copyable_v<value_type>) {
            moveOrCopyOnto(grown, items);
            readOnto(grown, std::move(first), count);
        } else {
            container_type read{};
            read.reserve(count);
            readOnto(read, std::move(first), count);
            moveOrCopyOnto(grown, items);
            moveOrCopyOnto(grown, read);
        }
        items.swap(grown);
    }

    // Appends a range read once: onto the top while it fits (all of it onto an empty stack, with
    // no elements to read from), the rest into storage of its own, joined in storage grown once.
    template <typename Iterator, typename Sentinel>
    constexpr void appendUncounted(Iterator first, Sentinel last)
    {
        Rollback rollback{*this};
        size_type room = items.empty() ? items.max_size() : items.capacity() - items.size();
        for (; room > 0 && first != last; --room) {
            items.emplace_back(*first);
            ++first;
        }
        if (first != last) {
            container_type rest{};
            for (; first != last; ++first) {  // GCOVR_EXCL_BR_LINE: see cmake/coverage.cmake
                rest.emplace_back(*first);
            }
            container_type grown{};
            grown.reserve(grownCapacity(rest.size()));
            moveOrCopyOnto(grown, items);
            moveOrCopyOnto(grown, rest);
            items.swap(grown);
        }
        rollback.finish();
    }

    // Whether growing copies the elements, as a vector's does where a move may throw and they copy.
    static constexpr bool copiesToGrow = !std::is_nothrow_move_constructible_v<value_type> &&
                                         std::is_copy_constructible_v<value_type>;

    // Moves from's elements onto into's top, or copies them where their move may throw.
    template <typename Container>  // a container_type, but not one that could be swapped for into
    static constexpr void moveOrCopyOnto(container_type& into, Container& from)
    {
        for (size_type i = 0; i < from.size(); ++i) {  // GCOVR_EXCL_BR_LINE: see coverage.cmake
            auto&& element = from[i];                  // GCOVR_EXCL_BR_LINE: for bool, a proxy
            into.emplace_back(std::move_if_noexcept(element));
        }
    }

    // Builds count elements read from first on top of into's, in order.
    template <typename Iterator>
    static constexpr void readOnto(container_type& into, Iterator first, size_type count)
    {
        for (; count > 0; --count) {
            into.emplace_back(*first);
            ++first;
        }
    }

    // A copy of values (a vector or a list): the vector's own where copies are trivial, else one by
    // one through pointers: the copy constructor meets each element, and no storage is lost.
    template <typename Values>
    static constexpr container_type copied(const Values& values)
    {
        if constexpr (std::is_trivially_copyable_v<value_type>) {
            return container_type(values);
        } else {
            Stack copy{};  // T is not bool here
            copy.items.reserve(values.size());
            readOnto(copy.items, std::data(values), values.size());
            return std::move(copy.items);
        }
    }

    // A count of any integer-like type as a size_type, or max_size() + 1 where it is larger (or
    // negative): a type wider than size_type compares in its own, a narrower one converts whole.
    template <typename Number>
    [[nodiscard]] constexpr size_type counted(Number count) const noexcept
    {
        const size_type most = items.max_size();
        if constexpr (sizeof(Number) > sizeof(size_type)) {
            if (static_cast<Number>(static_cast<size_type>(count)) != count) {
                return most + 1;  // beyond size_type, or negative
            }
        }
        const auto held = static_cast<size_type>(count);  // NOLINT(bugprone-signed-char-misuse)
        return held > most ? most + 1 : held;
    }

    // The capacity for count more elements, at least twice the size, as pushes grow it; past
    // max_size(), which reserve refuses, where count does not fit (it is at most max_size() + 1).
    [[nodiscard]] constexpr size_type grownCapacity(size_type count) const noexcept
    {
        const size_type held = items.size();
        return held + (count > held ? count : held);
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

// The list's values; braces around one vector deduce a stack of its elements, as for std::stack.
template <detail::NotVector T>
Stack(std::initializer_list<T>) -> Stack<T>;
template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel>
Stack(Iterator, Sentinel) -> Stack<std::iter_value_t<Iterator>>;

namespace detail {

// A result that !, && and if take as a bool (the standard's boolean-testable).
template <typename B>
concept Testable =
    std::convertible_to<B, bool> && std::convertible_to<decltype(!std::declval<B>()), bool>;

// A result of <=> that orders: std::strong_ordering, weak_ordering or partial_ordering.
template <typename Order>
concept Ordering = std::same_as<std::common_comparison_category_t<Order, std::partial_ordering>,
                                std::partial_ordering>;

// How C++20's std::vector orders two elements (synth-three-way): by <=> where they are three-way
// comparable, else weakly by <. Told by the expressions' types, as std::three_way_comparable would
// tell it, which g++ finds depending on itself for an element holding a stack of its own type.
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
template <typename T>
using Equality = decltype(static_cast<bool>(std::declval<const T&>() == std::declval<const T&>()));

// That order, where there is one. clang++ keeps it in a class: an element whose defaulted auto <=>
// compares a stack of its own type asks for it while deducing that <=>, and the answer kept, none,
// deletes that <=>, as with std::stack; g++ would keep that "none" for good, so it asks anew.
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

// The stack that S is or derives from (declared only, for decltype): S compares as it, and a stack
// of its own type (struct Tree : Stack<Tree> {}, as JSON may be) strongly, as its elements do.
template <typename T>
Stack<T> stackOf(const Stack<T>*);
template <typename S>
using StackOf = decltype(detail::stackOf(static_cast<const S*>(nullptr)));
template <typename S>
concept Class = std::is_class_v<S>;  // what a stack may be; the others say so in a note alone

// What comparing the elements of S's stack gives, Asked<T>; but a stack of its own type gives
// Given, where asking would ask the same question forever.
template <bool own>
struct ComparedAs {
    template <template <typename> typename Asked, typename S, typename Given>
    using type = Asked<typename StackOf<S>::value_type>;
};
template <>
struct ComparedAs<true> {
    template <template <typename> typename Asked, typename S, typename Given>
    using type = Given;
};
template <typename L, typename R, typename Result>  // Result, where L and R are alike stacks
using IfStacks = std::enable_if_t<std::is_same_v<StackOf<L>, StackOf<R>>, Result>;
template <template <typename> typename Asked, typename L, typename R, typename Given>
using ElementsCompared = IfStacks<
    L, R,
    typename ComparedAs<std::is_same_v<StackOf<L>, Stack<L>>>::template type<Asked, L, Given>>;

}  // namespace detail

// The comparisons of C++20's std::stack on a std::vector, for a stack or a class derived from one:
// == and != compare the elements in order; the others order them lexicographically from the bottom,
// each pair by <=> where the elements are three-way comparable, else weakly by <. Each exists
// exactly where it compiles, so that concepts answer truly (see detail::compare).
template <detail::Class L, detail::Class R>
[[nodiscard]] constexpr auto operator==(const L& left, const R& right)
    -> detail::ElementsCompared<detail::Equality, L, R, bool>
{
    const detail::StackOf<L>& ours = left;
    const detail::StackOf<L>& theirs = right;
    if (ours.size() != theirs.size()) {
        return false;
    }
    for (typename detail::StackOf<L>::size_type i = 0; i < ours.size(); ++i) {
        if (!static_cast<bool>(ours.elements()[i] == theirs.elements()[i])) {
            return false;
        }
    }
    return true;
}

template <detail::Class L, detail::Class R>
[[nodiscard]] constexpr auto operator<=>(const L& left, const R& right)
    -> detail::ElementsCompared<detail::OrderOf, L, R, std::strong_ordering>
{
    const detail::StackOf<L>& ours = left;
    const detail::StackOf<L>& theirs = right;
    for (typename detail::StackOf<L>::size_type i = 0; i < ours.size() && i < theirs.size(); ++i) {
        if (const auto order = detail::compare<typename detail::StackOf<L>::value_type>(
                ours.elements()[i], theirs.elements()[i], 0);
            std::is_neq(order)) {
            return order;
        }
    }
    return ours.size() <=> theirs.size();
}

template <detail::Class L, detail::Class R>
[[nodiscard]] constexpr auto operator!=(const L& left, const R& right)
    -> detail::IfStacks<L, R, decltype(!(left == right))>
{
    return !(left == right);
}
template <detail::Class L, detail::Class R>
[[nodiscard]] constexpr auto operator<(const L& left, const R& right)
    -> detail::IfStacks<L, R, decltype(std::is_lt(left <=> right))>
{
    return std::is_lt(left <=> right);
}
template <detail::Class L, detail::Class R>
[[nodiscard]] constexpr auto operator<=(const L& left, const R& right)
    -> detail::IfStacks<L, R, decltype(std::is_lteq(left <=> right))>
{
    return std::is_lteq(left <=> right);
}
template <detail::Class L, detail::Class R>
[[nodiscard]] constexpr auto operator>(const L& left, const R& right)
    -> detail::IfStacks<L, R, decltype(std::is_gt(left <=> right))>
{
    return std::is_gt(left <=> right);
}
template <detail::Class L, detail::Class R>
[[nodiscard]] constexpr auto operator>=(const L& left, const R& right)
    -> detail::IfStacks<L, R, decltype(std::is_gteq(left <=> right))>
{
    return std::is_gteq(left <=> right);
}

}  // namespace lifo

#endif
