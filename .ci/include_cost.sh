#!/usr/bin/env bash
# Measures what including the container costs a file: a file that holds only
# `#include <stack/Stack.hpp>` against one that includes only <vector>, and one
# that includes only <stack>. For g++ 12 on libstdc++ 12 and clang++ 16 on
# libc++ 16, it prints a Markdown table of the lines the preprocessor makes of
# each file (`-E`, line markers included) and the user time of `-fsyntax-only`
# (the median of 9 runs). Fails when, on libstdc++, the header makes more than
# 2.0 times the lines of <vector>.
#
#   .ci/include_cost.sh [--gate] [LIBCXX_16_ROOT]
#
# --gate times each file once, as CI runs it: only the lines are held to a
# budget, and a single time is noise enough beside other jobs.
#
# LIBCXX_16_ROOT holds libc++ 16's include/c++/v1 (by default where
# .ci/unpack_libcxx.sh 16 /opt/libc++-16 puts it, as the libcxx-16 preset has it).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=9
if [[ ${1:-} == --gate ]]; then
    runs=1
    shift
fi
libcxx=${1:-/opt/libc++-16/usr/lib/llvm-16}
budget=2.0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

toolchains=("g++ 12, libstdc++ 12" "clang++ 16, libc++ 16")
compilers=("g++-12 -std=c++20" "clang++-16 -std=c++20 -nostdinc++ -isystem $libcxx/include/c++/v1")
headers=("<vector>" "<stack>" "<stack/Stack.hpp>")

# cost COMPILER HEADER: the lines and the median user time of the runs, in seconds.
cost() {
    printf '#include %s\n' "$2" >"$work/file.cpp"
    local lines times=() run
    lines=$($1 -I include -E "$work/file.cpp" | wc -l)
    for ((run = 0; run < runs; ++run)); do
        times+=("$( { TIMEFORMAT=%3U; time $1 -I include -fsyntax-only "$work/file.cpp"; } 2>&1)")
    done
    printf '%s %s\n' "$lines" "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$((runs / 2 + 1))p")"
}

declare -A lines seconds
for t in "${!toolchains[@]}"; do
    for header in "${headers[@]}"; do
        read -r "lines[$t$header]" "seconds[$t$header]" < <(cost "${compilers[t]}" "$header")
    done
done

printf '| file that includes only |'
printf ' %s: lines | ÷ `<vector>` | `-fsyntax-only` |' "${toolchains[@]}"
printf '\n|---|%s\n' "$(printf -- '---:|%.0s' 1 2 3 4 5 6)"
for header in "${headers[@]}"; do
    printf '| `%s` |' "$header"
    for t in "${!toolchains[@]}"; do
        awk -v n="${lines[$t$header]}" -v base="${lines[$t<vector>]}" -v s="${seconds[$t$header]}" \
            'BEGIN { printf " %d | %.2f | %.2f s |", n, n / base, s }'
    done
    printf '\n'
done

if ! awk -v n="${lines[0<stack/Stack.hpp>]}" -v base="${lines[0<vector>]}" -v b="$budget" \
    'BEGIN { exit !(n <= b * base) }'; then
    echo "FAIL: on libstdc++ the header makes more than $budget times the lines of <vector>" >&2
    exit 1
fi
