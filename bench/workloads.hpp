// The workloads that the benchmarks time and that .ci/instructions.sh counts,
// run on Stack and on other ways of writing the same last-in, first-out code
// (Qt 6's QStack among them where the build found Qt), over char, int, float
// and std::string.
#pragma once

#include <stack/Stack.hpp>

#include <benchmark/benchmark.h>

#ifdef STACK_BENCH_QSTACK
#include <QtCore/QStack>
#endif

#include <cstddef>
#include <deque>
#include <iterator>
#include <optional>
#include <stack>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace workloads {

// What a caller writes with a bare std::vector: pop checks for emptiness,
// moves the last element out and removes it.
template <typename T>
class HandWrittenVector {
public:
    using value_type = T;

    void push(const T& value) { items.push_back(value); }

    T pop()
    {
        if (items.empty()) {
            return T{};
        }
        T value = std::move(items.back());
        items.pop_back();
        return value;
    }

private:
    std::vector<T> items{};
};

// The standard adaptor, used as its interface asks: move the top out, then pop.
template <typename T, typename Sequence>
class StandardStack {
public:
    using value_type = T;

    void push(const T& value) { stack.push(value); }

    T pop()
    {
        T value = std::move(stack.top());
        stack.pop();
        return value;
    }

private:
    std::stack<T, Sequence> stack{};
};

// Calls visit(std::type_identity<Container>{}, typeName, containerName) for
// every container measured. QStack is used as it is: its pop gives back the
// value, as Stack's does.
template <typename Visitor>
void forEachContainer(Visitor&& visit)
{
    const auto forType = [&](auto element, std::string_view typeName) {
        using T = typename decltype(element)::type;
        visit(std::type_identity<lifo::Stack<T>>{}, typeName, "Stack");
        visit(std::type_identity<HandWrittenVector<T>>{}, typeName, "HandWrittenVector");
        visit(std::type_identity<StandardStack<T, std::vector<T>>>{}, typeName, "StdStackVector");
        visit(std::type_identity<StandardStack<T, std::deque<T>>>{}, typeName, "StdStack");
#ifdef STACK_BENCH_QSTACK
        visit(std::type_identity<QStack<T>>{}, typeName, "QStack");
#endif
    };
    forType(std::type_identity<char>{}, "char");
    forType(std::type_identity<int>{}, "int");
    forType(std::type_identity<float>{}, "float");
    forType(std::type_identity<std::string>{}, "string");
}

// Calls push(value) with count values of type T. Numbers count up from 0 in
// the element type itself, so that making a value costs one addition; strings
// are copies of one text, too long for the small-string buffer, so each copy
// allocates.
template <typename T, typename Push>
void forEachValue(std::size_t count, Push&& push)
{
    if constexpr (std::is_same_v<T, std::string>) {
        const std::string text(32, 's');
        for (std::size_t i = 0; i < count; ++i) {
            push(text);
        }
    } else {
        T value{};
        for (std::size_t i = 0; i < count; ++i) {
            push(std::as_const(value));
            value += T{1};
        }
    }
}

// Pushes count values onto container.
template <typename Container>
void pushValues(Container& container, std::size_t count)
{
    using T = typename Container::value_type;
    forEachValue<T>(count, [&container](const T& value) { container.push(value); });
}

// Pops count values off container, keeping each one alive for the optimiser.
template <typename Container>
void popValues(Container& container, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        auto value = container.pop();
        benchmark::DoNotOptimize(value);
    }
}

// The workloads, each behind a call that is never inlined, so that callgrind
// can count the instructions run inside it and nothing else.

// Creates a container and pushes count values onto it, growing its storage.
// The container is given back, so its destruction is not counted.
template <typename Container>
[[gnu::noinline]] Container measuredPush(std::size_t count)
{
    Container container{};
    pushValues(container, count);
    return container;
}

// Pops count values off a container that holds them.
template <typename Container>
[[gnu::noinline]] void measuredPop(Container& container, std::size_t count)
{
    popValues(container, count);
}

// Pushes, then pops, count values on a container that held as many before.
template <typename Container>
[[gnu::noinline]] void measuredReuse(Container& container, std::size_t count)
{
    pushValues(container, count);
    popValues(container, count);
}

// Destroys the container that holder holds, and every element in it.
template <typename Container>
[[gnu::noinline]] void measuredDestroy(std::optional<Container>& holder)
{
    holder.reset();
}

// Pops one value off container: the whole of one pop, its result built in the
// caller's object.
template <typename Container>
[[gnu::noinline]] typename Container::value_type measuredPopCall(Container& container)
{
    return container.pop();
}

// Pops count values off container, each in a call of measuredPopCall made
// through a volatile function pointer. The optimiser cannot see through that
// call, so it can neither specialise the pop for this loop nor hoist any of
// its work out of the loop: every instruction of every pop is counted.
template <typename Container>
void popCalls(Container& container, std::size_t count)
{
    using PopCall = typename Container::value_type (*)(Container&);
    PopCall volatile popCall = &measuredPopCall<Container>;
    for (std::size_t i = 0; i < count; ++i) {
        auto value = popCall(container);
        benchmark::DoNotOptimize(value);
    }
}

// Pushes one value onto container: the whole of one push, growing the storage
// when it is full.
template <typename Container>
[[gnu::noinline]] void measuredPushCall(Container& container,
                                        const typename Container::value_type& value)
{
    container.push(value);
}

// Pushes count values onto container, each in a call of measuredPushCall made
// through a volatile function pointer, as popCalls pops them.
template <typename Container>
void pushCalls(Container& container, std::size_t count)
{
    using T = typename Container::value_type;
    using PushCall = void (*)(Container&, const T&);
    PushCall volatile pushCall = &measuredPushCall<Container>;
    forEachValue<T>(count, [&](const T& value) { pushCall(container, value); });
}

// Copies what source holds into target, which holds as many values already.
template <typename Container>
[[gnu::noinline]] void measuredCopy(Container& target, const Container& source)
{
    target = source;
}

// The values of a vector as a range that can be read only once, as values read
// from a stream are: its iterators are input iterators, not to be counted.
template <typename T>
class ReadOnce {
public:
    struct Iterator {
        using iterator_concept = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        typename std::vector<T>::const_iterator at{};

        const T& operator*() const { return *at; }
        Iterator& operator++()
        {
            ++at;
            return *this;
        }
        void operator++(int) { ++at; }
        bool operator==(const Iterator&) const = default;
    };

    explicit ReadOnce(const std::vector<T>& read) : values{&read} {}
    [[nodiscard]] Iterator begin() const { return {values->begin()}; }
    [[nodiscard]] Iterator end() const { return {values->end()}; }

private:
    const std::vector<T>* values;
};

// Pushes a range read once onto container, which has room for it: by its
// push_range where it has one, else value by value, as a caller would.
template <typename Container, typename Range>
[[gnu::noinline]] void measuredPushRange(Container& container, const Range& range)
{
    if constexpr (requires { container.push_range(range); }) {
        container.push_range(range);
    } else {
        for (const auto& value : range) {
            container.push(value);
        }
    }
}

}  // namespace workloads
