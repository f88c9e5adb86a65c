#!/usr/bin/env bash
# Runs lifo-port on a copy of tests/port/NAME.cpp and NAME.hpp, where there is
# one (named too, though the source includes it: its edits are made once), as
# clang-tidy's own check tests do: what it prints must be the
# input's `// CHECK-MESSAGES: :[[@LINE+N]]:COL: ...` lines, in order, its exit
# status 1 where there are any and 0 where there are none, and each file must
# then equal its NAME.fixed.cpp or NAME.fixed.hpp; where nothing needs a
# person, what it made compiles against the header. A second run, on what the
# first made, must change nothing.
#
#   check_case.sh LIFO_PORT INCLUDE_DIR CASE_DIR NAME CXX
set -uo pipefail
tool=$1 include=$2 cases=$3 name=$4 cxx=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$cases/$name.cpp" "$work/"
named=("$work/$name.cpp")
if [[ -e $cases/$name.hpp ]]; then
    cp "$cases/$name.hpp" "$work/"
    named+=("$work/$name.hpp")
fi
expected=$(perl -ne 'if (m{// CHECK-MESSAGES: :\[\[\@LINE([+-]\d+)?\]\]:(.*)$}) {
    my ($line, $rest) = ($. + ($1 // 0), $2); print "'"$name"'.cpp:$line:$rest\n" }' "$cases/$name.cpp")
failed=0
fixed() {
    local file
    for file in "$name.cpp" "$name.hpp"; do
        [[ -e $work/$file ]] || continue
        diff -u "$cases/${file/./.fixed.}" "$work/$file" || { echo "$file is not ${file/./.fixed.}"; failed=1; }
    done
}
actual=$("$tool" "${named[@]}" -- -std=c++20 -I"$work" 2>"$work/stderr" | sed "s|^$work/||")
status=${PIPESTATUS[0]}
echo "first run, status $status: $(cat "$work/stderr")"
if [[ $actual != "$expected" ]]; then
    printf 'lifo-port printed:\n%s\nwhere the case expects:\n%s\n' "$actual" "$expected"
    failed=1
fi
((status == (${#expected} > 0 ? 1 : 0))) || { echo "the status should be 1 with warnings, else 0"; failed=1; }
fixed
if [[ -z $expected ]]; then
    "$cxx" -std=c++20 -fsyntax-only -I"$work" -I"$include" "$work/$name.cpp" ||
        { echo "what lifo-port made does not compile"; failed=1; }
fi
# Once ported, the files name lifo::Stack, and a second run edits nothing
# (where the first left code that needs a person, it may not compile).
"$tool" "${named[@]}" -- -std=c++20 -I"$work" >/dev/null 2>"$work/stderr"
echo "second run, status $?: $(cat "$work/stderr")"
fixed
exit "$failed"
