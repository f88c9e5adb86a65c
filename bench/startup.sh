#!/usr/bin/env bash
# Measures what one whole run of the demonstration costs, start-up included,
# against a C program that writes the same bytes with one write(2) and is
# linked the same way. Prints two Markdown tables: instructions (callgrind,
# the same on a busy machine) and process time (hyperfine), and draws the
# instructions as docs/startup.svg.
#
#   bench/startup.sh
#
# It builds the bench preset (the shipped static, hardened program and its
# one-write yardstick) and a default dynamic Release build of the same sources.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset bench >/dev/null
cmake --build --preset bench --target stack_demo one_write >/dev/null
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

# instructions PROGRAM [ENV_OPTION]: every instruction of one run, the loader's
# included, in this environment or, with -i, in an empty one.
instructions() {
    env ${2:-} valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$1" >/dev/null 2>&1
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

# glibc's start-up reads every variable of the environment, at the same cost
# in both programs: the ratios above hold in this environment. In an empty one:
bare_shipped=$(instructions "${programs[1]}" -i)
bare_yardstick=$(instructions "${programs[3]}" -i)
awk -v n="$(env | wc -l)" -v s="${counts[1]}" -v y="${counts[3]}" -v bs="$bare_shipped" \
    -v by="$bare_yardstick" 'BEGIN {
    printf "\nIn an empty environment: %d and %d instructions, %.2f times. Each of the %d\n", bs, by, bs / by, n
    printf "variables of this environment costs both programs about %d instructions.\n", (y - by) / n
}'

printf '"%s" %s %s\n' "dynamically linked" "${counts[0]}" "${counts[2]}" \
    "statically linked" "${counts[1]}" "${counts[3]}" >"$work/chart.dat"
bench/bar_chart.sh docs/startup.svg "Instructions in one whole run, loader included (bench/startup.sh)" \
    "instructions" "$work/chart.dat" "the demonstration" "one write(2) of its transcript"

# The budget of the shipped program.
if ! awk -v shipped="${counts[1]}" -v yardstick="${counts[3]}" -v dynamic="${counts[0]}" \
    'BEGIN { exit !(shipped <= 2.6 * yardstick && shipped <= 0.1 * dynamic) }'; then
    echo "FAIL: the shipped program is over its budget of 2.6x the one-write program and 0.1x the dynamic build" >&2
    exit 1
fi

echo
hyperfine --shell=none --warmup 50 --runs 500 --style none --export-markdown "$work/times.md" \
    --command-name "${names[0]}" "${programs[0]}" \
    --command-name "${names[1]}" "${programs[1]}" \
    --command-name "${names[2]}" "${programs[2]}" \
    --command-name "${names[3]}" "${programs[3]}" >/dev/null 2>&1
cat "$work/times.md"
