// Times push, pop and push-after-pop on Stack and on the same work written
// with std::vector by hand, with std::stack over std::vector, with std::stack
// over its default std::deque and, where the build found Qt 6, with QStack.
// Wall-clock times show what instruction counts cannot: cache misses and
// memory traffic at millions of elements. They move with the machine's load,
// so no budget rests on them; .ci/instructions.sh holds the budgets.

#include "workloads.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <typename Container>
void push(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        auto container = workloads::measuredPush<Container>(count);
        benchmark::DoNotOptimize(container);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename Container>
void pop(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    // Enough full containers for many iterations: the clock is stopped to
    // refill them only once they are all used, so stopping it stays rare
    // even when each holds a few elements.
    constexpr std::size_t elementsPerRefill = 1 << 16;
    std::vector<Container> full(std::max<std::size_t>(1, elementsPerRefill / count));
    std::size_t next = full.size();
    for (auto _ : state) {
        if (next == full.size()) {
            state.PauseTiming();
            for (auto& container : full) {
                container = Container{};
                workloads::pushValues(container, count);
            }
            next = 0;
            state.ResumeTiming();
        }
        workloads::measuredPop(full[next++], count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename Container>
void reuse(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    Container container{};
    workloads::pushValues(container, count);
    workloads::popValues(container, count);
    for (auto _ : state) {
        workloads::measuredReuse(container, count);
    }
    state.SetItemsProcessed(2 * state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv)
{
    workloads::forEachContainer([](auto stack, std::string_view type, std::string_view container) {
        using Container = typename decltype(stack)::type;
        const std::string suffix = "/" + std::string{container} + "<" + std::string{type} + ">";
        constexpr int fewElements = 8;
        constexpr int millions = 1 << 21;
        benchmark::RegisterBenchmark(("push" + suffix).c_str(), push<Container>)
            ->RangeMultiplier(64)
            ->Range(fewElements, millions);
        benchmark::RegisterBenchmark(("pop" + suffix).c_str(), pop<Container>)
            ->RangeMultiplier(64)
            ->Range(fewElements, millions);
        benchmark::RegisterBenchmark(("reuse" + suffix).c_str(), reuse<Container>)
            ->RangeMultiplier(64)
            ->Range(fewElements, millions);
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
