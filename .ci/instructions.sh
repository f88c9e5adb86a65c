#!/usr/bin/env bash
# Counts with callgrind the instructions that each container runs per operation
# in each workload, and prints them as a Markdown table with Stack's ratio to
# the hand-written std::vector code, to std::stack on its default container
# and, where the build found Qt 6, to Qt's QStack. Instruction counts, unlike
# times, are the same on a busy machine. Fails when Stack runs more
# instructions than the hand-written code in push, pop, reuse, pop-call and
# push-call, or, in destroy, where Stack destroys the elements top first, more
# than 1.05 times the vector's own destruction. copy and push-range are
# measured beside the vector's own operations, and held to nothing.
#
#   .ci/instructions.sh [--update-docs | --gate] [--workloads "W ..."] [PRESET]
#
# --gate counts only what the budgets compare, as CI does: Stack and the
# hand-written code, in the workloads that have a budget (or those named),
# with no chart.
#
# builds the configure and build preset PRESET (bench, with g++, by default;
# bench-clang for clang++; bench-o2 and bench-clang-o2 at -O2, as
# distributions build) and measures the programs it built, in every workload
# or in those named. It draws the
# counts at the largest depth of each workload as build/PRESET/instructions.svg;
# with --update-docs it also copies that chart to docs/instructions-PRESET.svg,
# the chart docs/performance.md shows. Without it the script changes no tracked
# file.
set -euo pipefail
cd "$(dirname "$0")/.."

update_docs=false
gate=false
workloads=()
usage='usage: .ci/instructions.sh [--update-docs | --gate] [--workloads "W ..."] [PRESET]'
while [[ ${1:-} == --* ]]; do
    case $1 in
    --update-docs) update_docs=true ;;
    --gate) gate=true ;;
    --workloads) read -r -a workloads <<<"${2:?$usage}"; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
    esac
    shift
done
(($# <= 1)) && ! { $gate && $update_docs; } || { echo "$usage" >&2; exit 2; }
if ((${#workloads[@]} == 0)); then
    workloads=(push pop reuse pop-call push-call destroy)
    $gate || workloads+=(copy push-range)
fi
preset=${1:-bench}
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" --target stack_instructions >/dev/null
program=build/$preset/bench/stack_instructions
chart=build/$preset/instructions.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER_\(ID\|VERSION\) "\(.*\)")$/\2/p' \
    build/"$preset"/CMakeFiles/*/CMakeCXXCompiler.cmake | paste -sd' ')

# instructions WORKLOAD CONTAINER TYPE COUNT...: the instructions run inside the
# measured calls, written to $work/CONTAINER.COUNT for each count. The program
# runs each count in a child process that starts as a program started for that
# count alone would, without valgrind's start each time; its lines "COUNT PID"
# name each child's output. The loader binds every symbol at start
# (LD_BIND_NOW), so that no count holds the loader looking up a library's
# function on its first call: the standard library's are mostly first called
# before the measured calls, Qt's inside them.
instructions() {
    local container=$2
    LD_BIND_NOW=1 valgrind --tool=callgrind --callgrind-out-file="$work/$container.callgrind.%p" \
        --collect-atstart=no '--toggle-collect=*workloads::measured*' "$program" "$@" \
        2>/dev/null >"$work/$container.children"
    [[ $(wc -l <"$work/$container.children") -eq $(($# - 3)) ]] || { echo "no run of $*" >&2; return 1; }
    local count pid
    while read -r count pid; do
        awk '/^totals:/ { print $2 }' "$work/$container.callgrind.$pid" >"$work/$container.$count"
        [[ -s $work/$container.$count ]] || { echo "no count for $1 $2 $3 $count" >&2; return 1; }
    done <"$work/$container.children"
    rm -f "$work/$container".callgrind.*
}

# The containers the program was built with, in its order: Stack, the
# hand-written vector, std::stack on a vector and on a deque, then QStack where
# the build found Qt 6.
mapfile -t containers < <("$program" --list | awk '$2 == "char" { print $1 }')
declare -A titles=([Stack]=Stack [HandWrittenVector]="vector by hand"
                   [StdStackVector]="std::stack<T, vector>" [StdStack]="std::stack<T>" [QStack]=QStack)
declare -A series=([Stack]=Stack [HandWrittenVector]="vector by hand"
                   [StdStackVector]="std::stack<T, vector<T>>" [StdStack]="std::stack<T> (deque)"
                   [QStack]="QStack (Qt 6)")
[[ ${containers[*]:0:4} == "Stack HandWrittenVector StdStackVector StdStack" ]] ||
    { echo "unexpected containers: ${containers[*]}" >&2; exit 1; }
has_qstack=$([[ " ${containers[*]} " == *" QStack "* ]] && echo 1 || echo 0)
if $gate; then
    containers=("${containers[@]:0:2}")
    has_qstack=0
fi

header="| workload | type | count |"
rule="|---|---|---:|"
for container in "${containers[@]}"; do
    header+=" ${titles[$container]} |"
    rule+="---:|"
done
header+=" Stack ÷ by hand |"
rule+="---:|"
if ! $gate; then
    header+=" Stack ÷ std::stack<T> |"
    rule+="---:|"
fi
if ((has_qstack)); then
    header+=" Stack ÷ QStack |"
    rule+="---:|"
fi
echo "$header"
echo "$rule"

over=()
for workload in "${workloads[@]}"; do
    types=(char int float string)
    # reuse does a push and a pop for every value
    operations_per_value=$([[ $workload == reuse ]] && echo 2 || echo 1)
    counts_of_values=(8 512 32768 2097152)
    budget=1.00  # the most instructions Stack may run, as a multiple of the hand-written code's
    case $workload in
    # one call, and many in a row: a pop costs the same at any depth, a push
    # onto an empty container allocates, and over many its growth is spread out
    pop-call | push-call) counts_of_values=(1 100000) ;;
    destroy) counts_of_values=(1000 1048576) budget=1.05 ;;  # counted per element destroyed
    # copy assignment copies and never assigns, which only trivially copyable
    # elements cannot tell apart: strings are left out
    copy) counts_of_values=(8 512 32768) types=(char int float) budget= ;;
    push-range) counts_of_values=(8 512 32768) budget= ;;
    esac
    for type in "${types[@]}"; do
        # The containers are counted side by side, each over every count in one
        # run of valgrind; counts do not depend on load.
        pids=()
        for container in "${containers[@]}"; do
            instructions "$workload" "$container" "$type" "${counts_of_values[@]}" &
            pids+=($!)
        done
        for pid in "${pids[@]}"; do
            wait "$pid"
        done
        for count in "${counts_of_values[@]}"; do
            counts=()
            for container in "${containers[@]}"; do
                counts+=("$(<"$work/$container.$count")")
            done
            # Columns: one per container, then Stack's ratios to the hand-written
            # code (counts[1]), std::stack<T> (counts[3]) and QStack (counts[4]).
            awk -v w="$workload" -v t="$type" -v n="$count" -v k="$operations_per_value" \
                -v q="$has_qstack" -v list="${counts[*]}" 'BEGIN {
                ops = n * k
                size = split(list, c, " ")
                row = sprintf("| %s | %s | %d |", w, t, n)
                chart = sprintf("\"%s %s\"", w, t)
                for (i = 1; i <= size; ++i) {
                    row = row sprintf(" %.2f |", c[i] / ops)
                    chart = chart sprintf(" %.2f", c[i] / ops)
                }
                row = row sprintf(" %.3f |", c[1] / c[2])
                if (size >= 4) row = row sprintf(" %.3f |", c[1] / c[4])
                if (q) row = row sprintf(" %.3f |", c[1] / c[5])
                print row
                # the chart shows the largest depth, written last
                print chart >"/dev/stderr"
            }' 2>"$work/$workload-$type.chart"
            [[ -z $budget ]] ||
                awk -v s="${counts[0]}" -v h="${counts[1]}" -v b="$budget" 'BEGIN { exit !(s <= b * h) }' ||
                over+=("$workload $type $count: ${counts[0]} instructions, by hand ${counts[1]}, budget ${budget}x")
        done
    done
done

if ! $gate; then
    for workload in "${workloads[@]}"; do
        for type in char int float string; do
            [[ ! -e $work/$workload-$type.chart ]] || cat "$work/$workload-$type.chart"
        done
    done >"$work/chart.dat"
    names=()
    for container in "${containers[@]}"; do
        names+=("${series[$container]}")
    done
    bench/bar_chart.sh "$chart" \
        "Instructions per operation at the largest depth ($compiler, .ci/instructions.sh $preset)" \
        "instructions per operation" "$work/chart.dat" "${names[@]}"
    echo
    echo "Chart: $chart"
    if $update_docs; then
        cp "$chart" "docs/instructions-$preset.svg"
        echo "Copied to docs/instructions-$preset.svg"
    fi
fi

if ((${#over[@]} > 0)); then
    printf 'FAIL: Stack runs more instructions than its budget against the hand-written code:\n' >&2
    printf '  %s\n' "${over[@]}" >&2
    exit 1
fi
