#!/usr/bin/env bash
# Builds the Debian packages and the release archive of the current commit
# twice, each in a fresh clone of its own, and checks that the two builds give
# the same bytes. The builds differ in all that must not matter: the folder,
# the umask (022, 077), the time zone, the locale and the time they run at.
# On a difference it prints diffoscope's report and fails.
#
#   tests/packages_reproducible.sh
#
# Only committed work is built. SOURCE_DATE_EPOCH is left to the packaging
# itself, which takes the commit's time, unless the caller sets it.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build NAME UMASK TZ LC_ALL: clones into $work/NAME/stack (so that the two
# folders differ) and packages there.
build() {
    local clone=$work/$1/stack
    git clone --quiet . "$clone"
    echo "build $1: umask $2, TZ=$3, LC_ALL=$4, at $(date -u +%T), in $clone"
    (
        cd "$clone"
        umask "$2"
        export TZ=$3 LC_ALL=$4
        cmake --workflow --preset package >"$work/$1.log" 2>&1 &&
            cmake --workflow --preset archive >>"$work/$1.log" 2>&1
    ) || { tail -n 30 "$work/$1.log"; exit 1; }
    (cd "$clone/build" && ls package/*.deb release/*.tar.gz) >"$work/$1.artifacts"
}

build first 022 UTC0 C.UTF-8
build second 077 XYZ-14 C

cmp "$work/first.artifacts" "$work/second.artifacts" ||
    { echo "FAIL: the two builds made different files" >&2; exit 1; }
[[ -s $work/first.artifacts ]] || { echo "FAIL: no artifact was made" >&2; exit 1; }

differ=0
while read -r artifact; do
    first=$work/first/stack/build/$artifact
    second=$work/second/stack/build/$artifact
    printf '%s  %s\n' "$(sha256sum <"$first" | cut -d' ' -f1)" "$artifact (first)"
    printf '%s  %s\n' "$(sha256sum <"$second" | cut -d' ' -f1)" "$artifact (second)"
    if ! cmp -s "$first" "$second"; then
        echo "FAIL: $artifact differs between the two builds:" >&2
        diffoscope --text - "$first" "$second" >&2 || true
        differ=1
    fi
done <"$work/first.artifacts"
((differ == 0)) || exit 1
echo "identical: $(wc -l <"$work/first.artifacts") artifacts"
