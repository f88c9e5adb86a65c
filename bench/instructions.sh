#!/usr/bin/env bash
# Counts with callgrind the instructions that each container runs per operation
# in each workload, and prints them as a Markdown table with Stack's ratio to
# the hand-written std::vector code and to std::stack on its default container.
# Instruction counts, unlike times, are the same on a busy machine. Fails when
# Stack runs more instructions than the hand-written code in any workload, or,
# in destroy, where Stack destroys the elements top first, more than 1.05 times
# the vector's own destruction.
#
#   bench/instructions.sh [PRESET]
#
# builds the configure and build preset PRESET (bench, with g++, by default;
# bench-clang for clang++) and measures the programs it built. It also draws
# the counts at the largest depth of each workload as docs/instructions-PRESET.svg.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-bench}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target stack_instructions >/dev/null
program=build/$preset/bench/stack_instructions
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER_\(ID\|VERSION\) "\(.*\)")$/\2/p' \
    build/"$preset"/CMakeFiles/*/CMakeCXXCompiler.cmake | paste -sd' ')

# instructions WORKLOAD CONTAINER TYPE COUNT: instructions run inside the measured
# calls, written to $work/CONTAINER.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/$2.callgrind" --collect-atstart=no \
        '--toggle-collect=*workloads::measured*' "$program" "$@" 2>/dev/null
    awk '/^totals:/ { print $2 }' "$work/$2.callgrind" >"$work/$2"
    [[ -s $work/$2 ]] || { echo "no count for $*" >&2; return 1; }
}

containers=(Stack HandWrittenVector StdStackVector StdStack)
over=()
echo "| workload | type | count | Stack | vector by hand | std::stack<T, vector> | std::stack<T> | Stack ÷ by hand | Stack ÷ std::stack<T> |"
echo "|---|---|---:|---:|---:|---:|---:|---:|---:|"
workloads=(push pop reuse pop-call destroy)
for workload in "${workloads[@]}"; do
    # reuse does a push and a pop for every value
    operations_per_value=$([[ $workload == reuse ]] && echo 2 || echo 1)
    counts_of_values=(8 512 32768 2097152)
    budget=1.00  # the most instructions Stack may run, as a multiple of the hand-written code's
    case $workload in
    pop-call) counts_of_values=(1 512) ;;  # costs the same at any depth: one call, and many in a row
    destroy) counts_of_values=(1000 1048576) budget=1.05 ;;  # counted per element destroyed
    esac
    for type in char float string; do
        for count in "${counts_of_values[@]}"; do
            # The four containers are counted side by side; counts do not depend on load.
            pids=()
            for container in "${containers[@]}"; do
                instructions "$workload" "$container" "$type" "$count" &
                pids+=($!)
            done
            for pid in "${pids[@]}"; do
                wait "$pid"
            done
            counts=()
            for container in "${containers[@]}"; do
                counts+=("$(<"$work/$container")")
            done
            awk -v w="$workload" -v t="$type" -v n="$count" -v k="$operations_per_value" \
                -v s="${counts[0]}" -v h="${counts[1]}" -v v="${counts[2]}" -v d="${counts[3]}" 'BEGIN {
                ops = n * k
                printf "| %s | %s | %d | %.2f | %.2f | %.2f | %.2f | %.3f | %.3f |\n",
                    w, t, n, s / ops, h / ops, v / ops, d / ops, s / h, s / d
                # the chart shows the largest depth, written last
                printf "\"%s %s\" %.2f %.2f %.2f %.2f\n", w, t, s / ops, h / ops, v / ops, d / ops \
                    >"/dev/stderr"
            }' 2>"$work/$workload-$type.chart"
            awk -v s="${counts[0]}" -v h="${counts[1]}" -v b="$budget" 'BEGIN { exit !(s <= b * h) }' ||
                over+=("$workload $type $count: ${counts[0]} instructions, by hand ${counts[1]}, budget ${budget}x")
        done
    done
done

for workload in "${workloads[@]}"; do
    for type in char float string; do
        cat "$work/$workload-$type.chart"
    done
done >"$work/chart.dat"
bench/bar_chart.sh "docs/instructions-$preset.svg" \
    "Instructions per operation at the largest depth ($compiler, bench/instructions.sh $preset)" \
    "instructions per operation" "$work/chart.dat" \
    Stack "vector by hand" "std::stack<T, vector<T>>" "std::stack<T> (deque)"

if ((${#over[@]} > 0)); then
    printf 'FAIL: Stack runs more instructions than its budget against the hand-written code:\n' >&2
    printf '  %s\n' "${over[@]}" >&2
    exit 1
fi
