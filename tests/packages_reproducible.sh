#!/usr/bin/env bash
# Builds the Debian packages and the release archive of the current commit
# twice, each in a fresh clone of its own, and checks that the two builds give
# the same bytes. The builds differ in all that must not matter: the folder,
# the umask (022, 077), the time zone, the locale, the time they run at and,
# when this script runs as root, the user who builds (root, then nobody).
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
chmod 0755 "$work"  # so that another user can reach a clone of its own inside

# build NAME USER UMASK TZ LC_ALL: clones into $work/NAME/stack (so that the two
# folders differ), gives the clone to USER and packages there as USER.
build() {
    local clone=$work/$1/stack user=$2
    git clone --quiet . "$clone"
    local as_user=()
    if [[ $user != "$(id -un)" ]]; then
        chown -R "$user:" "$work/$1"
        as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
    fi
    echo "build $1: user $user, umask $3, TZ=$4, LC_ALL=$5, at $(date -u +%T), in $clone"
    (
        cd "$clone"
        umask "$3"
        export TZ=$4 LC_ALL=$5 HOME=$work/$1
        "${as_user[@]}" sh -c 'cmake --workflow --preset package && cmake --workflow --preset archive'
    ) >"$work/$1.log" 2>&1 || { tail -n 30 "$work/$1.log"; exit 1; }
    (cd "$clone/build" && ls package/*.deb release/*.tar.gz) >"$work/$1.artifacts"
}

# Only root can build as another user.
second_user=$(id -un)
if (($(id -u) == 0)); then
    second_user=nobody
fi
build first "$(id -un)" 022 UTC0 C.UTF-8
build second "$second_user" 077 XYZ-14 C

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
