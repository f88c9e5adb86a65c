#!/usr/bin/env bash
# Runs a Windows program under Wine, for the tests of a cross build:
#
#   wine-run.sh WINEPREFIX PROGRAM [ARGUMENTS...]
#
# Wine's own messages stay out of the program's stderr: its debug output is
# off, and the prefix is made once, before the first program runs, under a
# lock that tests running side by side share. Under the same lock a server is
# started that outlives each program by a minute: a server that stops when its
# last program ends can be stopping just as the next test's program connects
# to it, which then fails with "Connection reset by peer"; a minute leaves no
# such gap between the tests of a build, even beside other jobs.
# The variables are set here, so that the program also runs from an empty
# environment.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# No prompt to install Wine's .NET and HTML engines when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
export PATH=${PATH:-/usr/local/bin:/usr/bin:/bin}
export HOME=${HOME:-$WINEPREFIX}

wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        "$wine" wineboot --init >/dev/null 2>&1
        wineserver -w
    fi
    # Does nothing where this prefix's server already runs.
    wineserver -p60 </dev/null >/dev/null 2>&1 9>&- || true
) 9>"$WINEPREFIX.lock"

exec "$wine" "$@"
