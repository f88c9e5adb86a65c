// Runs one workload once, for .ci/instructions.sh to count under callgrind:
//
//   stack_instructions WORKLOAD CONTAINER TYPE COUNT...
//   stack_instructions --list        prints every CONTAINER TYPE pair
//
// WORKLOAD is push, pop, reuse, pop-call, push-call, destroy, copy or
// push-range. Everything outside the measured call (filling the container
// first, destroying it after, where the workload is not its destruction) is
// not counted. Given more than one COUNT (at most 16), it runs each in a child
// process of its own, which starts from the state of a program started for
// that count alone (and, under callgrind, writes an output of its own), and
// then prints a line "COUNT PROCESS-ID" for each, in order.

#include "workloads.hpp"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs WORKLOAD on a CONTAINER of TYPE with count values; false if there is no such.
bool run(std::string_view workload, std::string_view containerName, std::string_view typeName,
         std::size_t count)
{
    bool ran = false;
    workloads::forEachContainer(
        [&](auto stackType, std::string_view type, std::string_view container) {
            using Container = typename decltype(stackType)::type;
            if (container != containerName || type != typeName) {
                return;
            }
            Container stack{};
            if (workload == "destroy") {
                std::optional<Container> holder{std::in_place};
                workloads::pushValues(*holder, count);
                workloads::measuredDestroy(holder);
            } else if (workload == "push") {
                stack = workloads::measuredPush<Container>(count);
            } else if (workload == "pop") {
                workloads::pushValues(stack, count);
                workloads::measuredPop(stack, count);
            } else if (workload == "pop-call") {
                workloads::pushValues(stack, count);
                workloads::popCalls(stack, count);
            } else if (workload == "push-call") {
                workloads::pushCalls(stack, count);
            } else if (workload == "copy") {
                Container source{};
                workloads::pushValues(source, count);
                workloads::pushValues(stack, count);
                workloads::measuredCopy(stack, source);
            } else if (workload == "push-range") {
                // onto one value, with room for the range
                using T = typename Container::value_type;
                std::vector<T> values{};
                workloads::forEachValue<T>(count,
                                           [&values](const T& value) { values.push_back(value); });
                workloads::pushValues(stack, count + 1);
                workloads::popValues(stack, count);
                workloads::measuredPushRange(stack, workloads::ReadOnce<T>{values});
            } else if (workload == "reuse") {
                workloads::pushValues(stack, count);
                workloads::popValues(stack, count);
                workloads::measuredReuse(stack, count);
            } else {
                return;
            }
            ran = true;
        });
    if (!ran) {
        std::cerr << "stack_instructions: no workload " << workload << " on " << containerName
                  << '<' << typeName << ">\n";
    }
    return ran;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::span<char*> arguments{argv, static_cast<std::size_t>(argc)};
    if (arguments.size() == 2 && std::string_view{arguments[1]} == "--list") {
        workloads::forEachContainer(
            [](auto /*type*/, std::string_view type, std::string_view container) {
                std::cout << container << ' ' << type << '\n';
            });
        return 0;
    }
    // At most 16 counts, whose children are remembered in an array: the free
    // store of a run of several counts is, when each child starts, that of a
    // run of one count, which allocates as much for its arguments and writes
    // nothing before its workload.
    constexpr std::size_t mostCounts = 16;
    if (arguments.size() < 5 || arguments.size() > 4 + mostCounts) {
        std::cerr
            << "usage: stack_instructions WORKLOAD CONTAINER TYPE COUNT...\n"
               "       stack_instructions --list\n"
               "WORKLOAD is push, pop, reuse, pop-call, push-call, destroy, copy or push-range\n";
        return 2;
    }
    const std::vector<std::string_view> args(arguments.begin() + 1, arguments.begin() + 5);
    const std::span<char*> counts = arguments.subspan(4);
    if (counts.size() == 1) {
        return run(args[0], args[1], args[2], std::stoul(std::string{args[3]})) ? 0 : 2;
    }
    std::array<pid_t, mostCounts> children{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::size_t count = std::stoul(std::string{counts[i]});
        const pid_t child = fork();
        if (child == 0) {
            std::_Exit(run(args[0], args[1], args[2], count) ? 0 : 2);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::cerr << "stack_instructions: the run of " << count << " failed\n";
            return 2;
        }
        children.at(i) = child;
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        std::cout << counts[i] << ' ' << children.at(i) << '\n';
    }
    return 0;
}
