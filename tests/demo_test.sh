#!/usr/bin/env bash
# Runs the demonstration program as a child process and checks its bytes,
# its standard error and its exit status.
#
#   demo_test.sh CHECK DEMO GOLDEN [FAIL_ALLOCATION_LIBRARY]
#
# CHECK is one of: transcript, write-failure, allocation-failure, memcheck,
# single-write. Exits 0 on success, 1 on failure, 77 when a tool it needs is
# missing (the test is then reported as skipped).
set -euo pipefail

check=$1 demo=$2 golden=$3 preload=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit 77; }
}

# run COMMAND...: runs it with stderr in $work/err and its exit status in
# $status; the caller's redirections of stdin and stdout apply to COMMAND.
run() {
    set +e
    "$@" 2>"$work/err"
    status=$?
    set -e
}

expect_status() {  # LABEL EXPECTED
    [[ $status -eq $2 ]] || fail "$1: exit status $status, expected $2"
}

expect_no_stderr() {  # LABEL
    [[ ! -s $work/err ]] || fail "$1: wrote to stderr: $(head -c 500 "$work/err")"
}

expect_transcript() {  # LABEL
    expect_status "$1" 0
    cmp -s "$work/out" "$golden" || fail "$1: stdout differs from $golden"
    expect_no_stderr "$1"
    echo "ok: $1"
}

case $check in
transcript)
    # The program reads nothing, so nothing it is given changes what it writes.
    head -c 100000 /dev/urandom >"$work/input"
    out=$work/out
    run "$demo" >"$out";                              expect_transcript "plain run"
    run "$demo" --help -v '' 'two words' 42 >"$out";  expect_transcript "with arguments"
    run "$demo" <&- >"$out";                          expect_transcript "stdin closed"
    run "$demo" <"$work/input" >"$out";               expect_transcript "stdin full of data"
    run env -i "$demo" >"$out";                       expect_transcript "empty environment"
    ;;

write-failure)
    # A failed write does not stop the script, but the program reports it on
    # stderr and with a non-zero exit status instead of claiming success.
    expect_reported() {  # LABEL
        expect_status "$1" 1
        local message="stack_demo: could not write the transcript to standard output"
        [[ $(<"$work/err") == "$message" ]] || fail "$1: stderr is '$(<"$work/err")'"
        echo "ok: $1: status 1, reported on stderr"
    }
    run "$demo" >/dev/full; expect_reported "stdout on a full device"
    run "$demo" >&-;        expect_reported "stdout closed"
    ;;

allocation-failure)
    # Count the allocations of a normal run, then fail each one in turn.
    [[ -n $preload ]] || fail "no allocation-failure library given"
    run env LD_PRELOAD="$preload" ALLOCATION_COUNT_FILE="$work/count" "$demo" >"$work/out"
    expect_transcript "counted run"
    count=$(<"$work/count")
    ((count > 0)) || fail "a normal run made no allocation"
    for ((k = 1; k <= count; ++k)); do
        run timeout 30 env LD_PRELOAD="$preload" FAIL_ALLOCATION=$k "$demo" >"$work/out"
        label="allocation $k of $count failed"
        ((status != 0 && status != 124)) || fail "$label: exit status $status"
        out_size=$(stat -c %s "$work/out")
        cmp -s -n "$out_size" "$work/out" "$golden" || fail "$label: stdout is not a prefix of the transcript"
        grep -q bad_alloc "$work/err" || fail "$label: stderr does not name std::bad_alloc"
        echo "ok: $label: status $status, $out_size bytes of stdout"
    done
    # Failing a call past the last one changes nothing: the count was complete.
    run env LD_PRELOAD="$preload" FAIL_ALLOCATION=$((count + 1)) "$demo" >"$work/out"
    expect_transcript "allocation $((count + 1)) of $count failed"
    ;;

memcheck)
    need valgrind
    run valgrind --quiet --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
        --error-exitcode=99 "$demo" >"$work/out"
    expect_transcript "under memcheck"
    ;;

single-write)
    # The whole transcript leaves in one write: to a file, to a pipe, and to a
    # full device, where that one write fails.
    need strace
    trace() {  # TARGET: traces the program's writes into $work/TARGET.trace
        strace -f -qq -e trace=write,writev,pwrite64,pwritev -o "$work/$1.trace" "$demo"
    }
    trace file >"$work/out"
    cmp -s "$work/out" "$golden" || fail "to a file: stdout differs from $golden"
    trace pipe | cat >"$work/out"
    cmp -s "$work/out" "$golden" || fail "to a pipe: stdout differs from $golden"
    trace full >/dev/full 2>/dev/null || true
    for target in file pipe full; do
        writes=$(grep -E '^[0-9 ]*p?writev?(64)?\(1,' "$work/$target.trace" || true)
        [[ $(grep -c . <<<"$writes") -eq 1 && $writes == *", 295) = "* ]] ||
            fail "to a $target: not one write of 295 bytes: $(cat "$work/$target.trace")"
        echo "ok: to a $target: one write of 295 bytes, which returned ${writes##*= }"
    done
    ;;

*)
    fail "unknown check '$check'"
    ;;
esac
