#!/usr/bin/env bash
# Runs the demonstration program as a child process and checks its bytes,
# its standard error and its exit status.
#
#   demo_test.sh CHECK GOLDEN PROGRAM [EMULATOR_ARGS...]
#
# PROGRAM is the program to run, or an emulator followed by its arguments and
# the program. CHECK is one of:
#   transcript          the golden bytes, whatever the program is given, and
#                       wherever it lies: at a path full of characters that a
#                       shell or env(1) would read as something else too
#   write-failure       a lost transcript is reported on stderr, exit status 1
#   allocation-failure  PROGRAM is the test copy linked with the environment-driven
#                       free store: each allocation in turn is made to fail,
#                       run from such a path
#   memcheck            no memory error or leak under valgrind
#   single-write        the transcript leaves in one write (strace)
#   hardening           PROGRAM is position-independent, fully RELRO, no executable
#                       stack, and with PACKED_RELOCATIONS=1 has its relative
#                       relocations packed (DT_RELR)
# With TRANSCRIPT_LINE_END=crlf every line feed of the golden file and of the
# error message is expected as a carriage return and a line feed, as a text
# stream writes it on Windows. Exits 0 on success and 1 on failure.
set -euo pipefail

check=$1 golden=$2
shift 2
program=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The expected bytes, with the platform's line end.
if [[ ${TRANSCRIPT_LINE_END:-lf} == crlf ]]; then
    perl -pe 's/\n/\r\n/' "$golden" >"$work/golden"
    line_end=$'\r\n'
else
    cp "$golden" "$work/golden"
    line_end=$'\n'
fi
golden=$work/golden

# The program copied into a folder whose name holds '=', which env(1) takes
# for an assignment, spaces, a quote and characters a shell gives a meaning;
# all of them are allowed in a Windows file name too.
odd_folder="$work/a=1 b'c \$d;e&f[g]h"
mkdir "$odd_folder"
cp "${program[-1]}" "$odd_folder/"
at_odd_path=("${program[@]}")
at_odd_path[-1]=$odd_folder/$(basename "${program[-1]}")

# run COMMAND...: runs it with stderr in $work/err and its exit status in
# $status; the caller's redirections of stdin and stdout apply to COMMAND.
run() {
    set +e
    timeout 60 "$@" 2>"$work/err"
    status=$?
    set -e
    ((status != 124)) || fail "$* did not finish within 60 seconds"
}

expect_status() {  # LABEL EXPECTED
    [[ $status -eq $2 ]] || fail "$1: exit status $status, expected $2; stderr: $(head -c 500 "$work/err")"
}

expect_no_stderr() {  # LABEL
    [[ ! -s $work/err ]] || fail "$1: wrote to stderr: $(head -c 500 "$work/err")"
}

expect_transcript() {  # LABEL
    expect_status "$1" 0
    cmp "$work/out" "$golden" >&2 || fail "$1: stdout differs from the golden transcript"
    expect_no_stderr "$1"
    echo "ok: $1: $(stat -c %s "$work/out") bytes"
}

case $check in
transcript)
    # The program reads nothing, so nothing it is given changes what it writes.
    head -c 100000 /dev/urandom >"$work/input"
    out=$work/out
    run "${program[@]}" >"$out";                              expect_transcript "plain run"
    run "${program[@]}" --help -v '' 'two words' 42 >"$out";  expect_transcript "with arguments"
    run "${program[@]}" <&- >"$out";                          expect_transcript "stdin closed"
    run "${program[@]}" <"$work/input" >"$out";               expect_transcript "stdin full of data"
    run bash -c 'exec -c "$@"' bash "${program[@]}" >"$out";  expect_transcript "empty environment"
    run "${at_odd_path[@]}" >"$out";                          expect_transcript "at a path with = and spaces"
    run bash -c 'exec -c "$@"' bash "${at_odd_path[@]}" >"$out"
    expect_transcript "at that path, empty environment"
    ;;

write-failure)
    # A failed write does not stop the script, but the program reports it on
    # stderr and with a non-zero exit status instead of claiming success.
    printf 'stack_demo: could not write the transcript to standard output%s' "$line_end" >"$work/message"
    expect_reported() {  # LABEL
        expect_status "$1" 1
        cmp -s "$work/err" "$work/message" || fail "$1: stderr is '$(<"$work/err")'"
        echo "ok: $1: status 1, reported on stderr"
    }
    run "${program[@]}" >/dev/full; expect_reported "stdout on a full device"
    run "${program[@]}" >&-;        expect_reported "stdout closed"
    ;;

allocation-failure)
    # Count the allocations of a normal run, then fail each one in turn. The
    # variables reach the program through the environment, not env(1).
    program=("${at_odd_path[@]}")
    ALLOCATION_REPORT_FILE=$work/report run "${program[@]}" >"$work/out"
    expect_transcript "counted run"
    read -r count peak < <(tr -d '\r' <"$work/report")
    ((count > 0)) || fail "a normal run made no allocation"
    # The two stacks never exist together: at most one Stack object and, while
    # its storage grows, the old and the new block are live at once.
    ((peak <= 3)) || fail "$peak blocks were live at once: the two stacks coexisted"
    echo "ok: $count allocations, at most $peak blocks live at once"
    for ((k = 1; k <= count; ++k)); do
        FAIL_ALLOCATION=$k run "${program[@]}" >"$work/out"
        label="allocation $k of $count failed"
        ((status != 0)) || fail "$label: exit status 0"
        out_size=$(stat -c %s "$work/out")
        cmp -s -n "$out_size" "$work/out" "$golden" || fail "$label: stdout is not a prefix of the transcript"
        grep -q bad_alloc "$work/err" ||
            fail "$label: stderr does not name std::bad_alloc (status $status): $(head -c 500 "$work/err")"
        echo "ok: $label: status $status, $out_size bytes of stdout"
    done
    # Failing a call past the last one changes nothing: the count was complete.
    FAIL_ALLOCATION=$((count + 1)) run "${program[@]}" >"$work/out"
    expect_transcript "allocation $((count + 1)) of $count failed"
    ;;

memcheck)
    run valgrind --quiet --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
        --error-exitcode=99 "${program[@]}" >"$work/out"
    expect_transcript "under memcheck"
    ;;

single-write)
    # The whole transcript leaves in one write: to a file, to a pipe, and to a
    # full device, where that one write fails.
    size=$(stat -c %s "$golden")
    trace() {  # TARGET: traces the program's writes into $work/TARGET.trace
        timeout 60 strace -f -qq -e trace=write,writev,pwrite64,pwritev -o "$work/$1.trace" \
            "${program[@]}"
    }
    trace file >"$work/out"
    cmp -s "$work/out" "$golden" || fail "to a file: stdout differs from the golden transcript"
    trace pipe | cat >"$work/out"
    cmp -s "$work/out" "$golden" || fail "to a pipe: stdout differs from the golden transcript"
    trace full >/dev/full 2>/dev/null || true
    for target in file pipe full; do
        writes=$(grep -E '^[0-9 ]*p?writev?(64)?\(1,' "$work/$target.trace" || true)
        [[ $(grep -c . <<<"$writes") -eq 1 && $writes == *", $size) = "* ]] ||
            fail "to a $target: not one write of $size bytes: $(cat "$work/$target.trace")"
        echo "ok: to a $target: one write of $size bytes, which returned ${writes##*= }"
    done
    ;;

hardening)
    # What a distribution asks of its binaries, read off the ELF file.
    readelf -hldW "${program[@]}" >"$work/elf"
    grep -Eq '^ +Type: +DYN' "$work/elf" || fail "not position-independent: $(grep Type: "$work/elf")"
    grep -q 'GNU_RELRO' "$work/elf" || fail "no RELRO segment"
    grep -Eq '\(FLAGS(_1)?\) +Flags:.*\bNOW\b' "$work/elf" || fail "RELRO is partial: no BIND_NOW"
    stack=$(grep GNU_STACK "$work/elf") || fail "no GNU_STACK header: the stack is executable"
    [[ $stack =~ [[:space:]]RW[[:space:]] ]] || fail "the stack is executable: $stack"
    echo "ok: position-independent, full RELRO, non-executable stack"
    if [[ ${PACKED_RELOCATIONS:-0} == 1 ]]; then
        grep -Eq '\(RELR\) ' "$work/elf" || fail "the relative relocations are not packed: no DT_RELR"
        echo "ok: relative relocations packed"
    fi
    ;;

*)
    fail "unknown check '$check'"
    ;;
esac
