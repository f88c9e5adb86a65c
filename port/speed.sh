#!/usr/bin/env bash
# What lifo-port costs against clang-tidy reading the same file: writes a file
# of some 5,000 lines that uses std::stack as programs do (a tree walk, a
# string reversed, a history built from a deque, a queue beside), then times,
# in CPU seconds (which another job on the machine moves less than wall time),
# clang-tidy with one check that edits nothing, and lifo-port, which reads it,
# edits it and reads it for no more; each three times, the least of each kept.
#
#   port/speed.sh [LIFO_PORT]      (build/port/lifo-port by default)
set -euo pipefail
tool=$(realpath "${1:-build/port/lifo-port}")
clang_tidy=$(sed -n "s/^clang_tidy='\(.*\)'$/\1/p" "$tool")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    printf '#include <cstddef>\n#include <deque>\n#include <queue>\n#include <stack>\n#include <string>\n#include <vector>\n\n'
    for ((n = 0; n < 107; ++n)); do
        cat <<CODE
struct Frame$n {
    int node;
    std::size_t next;
};

int walk$n(const std::vector<std::vector<int>>& children)
{
    int total = 0;
    std::stack<Frame$n> frames;
    frames.push({0, 0});
    while (!frames.empty()) {
        Frame$n& frame = frames.top();
        if (frame.next < children[static_cast<std::size_t>(frame.node)].size()) {
            const int child = children[static_cast<std::size_t>(frame.node)][frame.next];
            ++frame.next;
            frames.push({child, 0});
        } else {
            total += frame.node;
            frames.pop();
        }
    }
    return total;
}

std::string reverse$n(const std::string& text)
{
    std::stack<char> letters;
    for (const char letter : text) {
        letters.push(letter);
    }
    std::string reversed;
    while (!letters.empty()) {
        reversed += letters.top();
        letters.pop();
    }
    return reversed;
}

double last$n(const std::deque<double>& seed)
{
    std::stack<double> history(seed);
    std::queue<double> waiting;
    waiting.push(1.0);
    waiting.pop();
    return history.empty() ? 0.0 : history.top();
}

CODE
    done
} >"$work/program.cpp"
least() {  # least() COMMAND...: the least CPU seconds of three runs
    local best=
    for _ in 1 2 3; do
        cp "$work/program.cpp" "$work/copy.cpp"
        /usr/bin/time -f %U -o "$work/time" "$@" >/dev/null 2>&1 || true
        best=$(printf '%s\n%s\n' "${best:-999}" "$(cat "$work/time")" | sort -g | head -1)
    done
    echo "$best"
}
read_only=$(least "$clang_tidy" --config="{Checks: '-*,readability-braces-around-statements'}" \
    --quiet "$work/copy.cpp" -- -std=c++20)
ported=$(least "$tool" "$work/copy.cpp" -- -std=c++20)
cp "$work/program.cpp" "$work/copy.cpp"
warnings=$("$tool" "$work/copy.cpp" -- -std=c++20 2>"$work/edits" | grep -c ': warning: ' || true)
printf '%s lines: clang-tidy reading them %s s, lifo-port porting them %s s (CPU); %s, %s warnings\n' \
    "$(wc -l <"$work/program.cpp")" "$read_only" "$ported" "$(sed 's/^lifo-port: //' "$work/edits")" "$warnings"
