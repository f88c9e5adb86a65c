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

# run COMMAND...: runs it with stdout and stderr in $work/out and $work/err and
# its exit status in $status; redirections given to run apply to COMMAND.
run() {
    set +e
    "$@" >"$work/out" 2>"$work/err"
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
    run "$demo";                                  expect_transcript "plain run"
    run "$demo" --help -v '' 'two words' 42;      expect_transcript "with arguments"
    run "$demo" <&-;                              expect_transcript "stdin closed"
    run "$demo" <"$work/input";                   expect_transcript "stdin full of data"
    run env -i "$demo";                           expect_transcript "empty environment"
    ;;

write-failure)
    # A failed write is not reported: the script still runs to the end.
    set +e
    "$demo" >/dev/full 2>"$work/err"; status=$?
    set -e
    expect_status "stdout on a full device" 0
    expect_no_stderr "stdout on a full device"
    set +e
    "$demo" >&- 2>"$work/err"; status=$?
    set -e
    expect_status "stdout closed" 0
    expect_no_stderr "stdout closed"
    echo "ok: full device and closed stdout"
    ;;

allocation-failure)
    # Count the allocations of a normal run, then fail each one in turn.
    [[ -n $preload ]] || fail "no allocation-failure library given"
    run env LD_PRELOAD="$preload" ALLOCATION_COUNT_FILE="$work/count" "$demo"
    expect_transcript "counted run"
    count=$(<"$work/count")
    ((count > 0)) || fail "a normal run made no allocation"
    for ((k = 1; k <= count; ++k)); do
        run timeout 30 env LD_PRELOAD="$preload" FAIL_ALLOCATION=$k "$demo"
        label="allocation $k of $count failed"
        ((status != 0 && status != 124)) || fail "$label: exit status $status"
        out_size=$(stat -c %s "$work/out")
        cmp -s -n "$out_size" "$work/out" "$golden" || fail "$label: stdout is not a prefix of the transcript"
        grep -q bad_alloc "$work/err" || fail "$label: stderr does not name std::bad_alloc"
        echo "ok: $label: status $status, $out_size bytes of stdout"
    done
    # Failing a call past the last one changes nothing: the count was complete.
    run env LD_PRELOAD="$preload" FAIL_ALLOCATION=$((count + 1)) "$demo"
    expect_transcript "allocation $((count + 1)) of $count failed"
    ;;

memcheck)
    need valgrind
    set +e
    valgrind --quiet --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
        --error-exitcode=99 "$demo" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    expect_transcript "under memcheck"
    ;;

single-write)
    # The whole transcript leaves in one write, to a file and to a pipe alike.
    need strace
    strace -f -qq -e trace=write,writev,pwrite64,pwritev -o "$work/file.trace" "$demo" >"$work/out"
    cmp -s "$work/out" "$golden" || fail "to a file: stdout differs from $golden"
    strace -f -qq -e trace=write,writev,pwrite64,pwritev -o "$work/pipe.trace" "$demo" | cat >"$work/out"
    cmp -s "$work/out" "$golden" || fail "to a pipe: stdout differs from $golden"
    for target in file pipe; do
        writes=$(grep -c -E '^[0-9 ]*p?writev?(64)?\(1,' "$work/$target.trace" || true)
        [[ $writes -eq 1 ]] || fail "to a $target: $writes writes to stdout: $(cat "$work/$target.trace")"
        echo "ok: to a $target: one write"
    done
    ;;

*)
    fail "unknown check '$check'"
    ;;
esac
