#!/usr/bin/env bash
# Counts with callgrind the instructions that each container runs per operation
# in each workload, and prints them as a Markdown table with Stack's ratio to
# the hand-written std::vector code and to std::stack on its default container.
# Instruction counts, unlike times, are the same on a busy machine.
#
#   bench/instructions.sh            builds the bench preset, then measures
#   bench/instructions.sh BUILD_DIR  measures the programs already built there
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -eq 0 ]]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench >/dev/null
fi
program=${1:-build/bench}/bench/stack_instructions
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# instructions WORKLOAD CONTAINER TYPE COUNT: instructions run inside the measured call.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --collect-atstart=no \
        '--toggle-collect=*workloads::measured*' "$program" "$@" 2>/dev/null
    awk '/^totals:/ { print $2 }' "$work/callgrind.out"
}

containers=(Stack HandWrittenVector StdStackVector StdStack)
echo "| workload | type | count | Stack | vector by hand | std::stack<T, vector> | std::stack<T> | Stack ÷ by hand | Stack ÷ std::stack<T> |"
echo "|---|---|---:|---:|---:|---:|---:|---:|---:|"
for workload in push pop reuse; do
    # reuse does a push and a pop for every value
    operations_per_value=$([[ $workload == reuse ]] && echo 2 || echo 1)
    for type in char float; do
        for count in 8 512 32768 2097152; do
            counts=()
            for container in "${containers[@]}"; do
                counts+=("$(instructions "$workload" "$container" "$type" "$count")")
            done
            awk -v w="$workload" -v t="$type" -v n="$count" -v k="$operations_per_value" \
                -v s="${counts[0]}" -v h="${counts[1]}" -v v="${counts[2]}" -v d="${counts[3]}" 'BEGIN {
                ops = n * k
                printf "| %s | %s | %d | %.2f | %.2f | %.2f | %.2f | %.3f | %.3f |\n",
                    w, t, n, s / ops, h / ops, v / ops, d / ops, s / h, s / d
            }'
        done
    done
done
