#!/usr/bin/env bash
# Measures what one whole run of the demonstration costs, start-up included,
# against a C program that writes the same bytes with one write(2) and is
# linked the same way. Prints two Markdown tables: instructions (callgrind,
# the same on a busy machine) and process time (hyperfine), and the
# instructions the shipped program runs above its yardstick; draws the
# instructions as build/bench/startup.svg. Fails when the shipped program runs
# more than 80,000 instructions above the yardstick, or a tenth of the dynamic
# build's.
#
#   .ci/startup.sh [--update-docs | --gate]
#
# --gate leaves out the process times, which have no budget, as CI runs it.
#
# With --update-docs it also copies the chart to docs/startup.svg, the chart
# docs/performance.md shows. Without it the script changes no tracked file.
#
# Every program runs in an empty environment, which the script sets itself:
# glibc's start-up reads each variable of the environment, at the same cost
# in every program, so that the ratios would otherwise move with the caller's
# environment. It builds the bench preset (the shipped static, hardened
# program and its one-write yardstick) and a default dynamic Release build of
# the same sources.
set -euo pipefail
cd "$(dirname "$0")/.."

update_docs=false
gate=false
case ${1:-} in
--update-docs) update_docs=true ;;
--gate) gate=true ;;
"") ;;
*) echo "usage: .ci/startup.sh [--update-docs | --gate]" >&2; exit 2 ;;
esac

cmake --preset bench >/dev/null
cmake --build build/bench --target stack_demo one_write >/dev/null
cmake -S . -B build/bench-dynamic -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DSTACK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/bench-dynamic --target stack_demo one_write >/dev/null

names=("demo, dynamic" "demo, static (shipped)" "one write, dynamic" "one write, static")
programs=(build/bench-dynamic/stack_demo build/bench/stack_demo
          build/bench-dynamic/bench/one_write build/bench/bench/one_write)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in "${programs[@]}"; do
    "$program" | cmp -s - tests/transcript.golden || { echo "$program: wrong transcript" >&2; exit 1; }
done

# instructions PROGRAM: every instruction of one run, the loader's included.
valgrind=$(command -v valgrind)
instructions() {
    env -i "$valgrind" --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$1" >/dev/null 2>&1
    awk '/^totals:/ { print $2 }' "$work/callgrind.out"
}
counts=()
for program in "${programs[@]}"; do
    counts+=("$(instructions "$program")")
done

echo "| program | instructions | ÷ one write, linked alike | ÷ demo, dynamic |"
echo "|---|---:|---:|---:|"
for i in "${!programs[@]}"; do
    alike=$((i % 2 == 0 ? 2 : 3))  # the dynamic demo is compared with the dynamic yardstick
    awk -v name="${names[i]}" -v n="${counts[i]}" -v ref="${counts[alike]}" -v dyn="${counts[0]}" \
        'BEGIN { printf "| %s | %d | %.2f | %.3f |\n", name, n, n / ref, n / dyn }'
done

above=$((counts[1] - counts[3]))
printf '\nThe shipped program runs %d instructions above its yardstick.\n' "$above"

printf '"%s" %s %s\n' "dynamically linked" "${counts[0]}" "${counts[2]}" \
    "statically linked" "${counts[1]}" "${counts[3]}" >"$work/chart.dat"
chart=build/bench/startup.svg
bench/bar_chart.sh "$chart" "Instructions in one whole run, loader included (.ci/startup.sh)" \
    "instructions" "$work/chart.dat" "the demonstration" "one write(2) of its transcript"
printf '\nChart: %s\n' "$chart"
if $update_docs; then
    cp "$chart" docs/startup.svg
    echo "Copied to docs/startup.svg"
fi

# The budget of the shipped program: its own start-up and work, above what
# any program linked alike runs, and far below the dynamic build.
if ((above > 80000)) || ! awk -v shipped="${counts[1]}" -v dynamic="${counts[0]}" \
    'BEGIN { exit !(shipped <= 0.1 * dynamic) }'; then
    echo "FAIL: the shipped program is over its budget of 80000 instructions above the" \
         "one-write program and 0.1x the dynamic build" >&2
    exit 1
fi

if $gate; then
    exit 0
fi
echo
env -i "$(command -v hyperfine)" --shell=none --warmup 50 --runs 500 --style none \
    --export-markdown "$work/times.md" \
    --command-name "${names[0]}" "${programs[0]}" \
    --command-name "${names[1]}" "${programs[1]}" \
    --command-name "${names[2]}" "${programs[2]}" \
    --command-name "${names[3]}" "${programs[3]}" >/dev/null 2>&1
cat "$work/times.md"
