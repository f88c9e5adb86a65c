#!/usr/bin/env bash
# Shows that a release is reproducible bit for bit, from git or from its
# source archive, whoever builds it. RELEASE_DIR holds the release of the
# current commit that cmake/release.sh made from its source archive, as .ci/run
# makes it: by the calling user, with umask 022, TZ=UTC0 and LC_ALL=C.UTF-8.
# Some seconds later, a fresh clone, in a folder of its own, makes it once more, as
# another user (nobody, when this runs as root) with umask 077, TZ=XYZ-14 and
# LC_ALL=C: `cmake/release.sh --from-git`, which builds the packages and the
# program in the clone itself. Every file of the two releases must be the
# same, the source archive and SHA256SUMS included. On a difference it prints
# diffoscope's report and fails.
#
#   .ci/packages_reproducible.sh RELEASE_DIR
#
# Only committed work is built. SOURCE_DATE_EPOCH is left to the packaging
# itself, which takes the commit's time, unless the caller sets it.
set -euo pipefail
first=$(realpath "$1")
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"  # so that another user can reach a clone of its own inside

# Only root can build as another user.
user=$(id -un)
as_user=()
git clone --quiet . "$work/second/stack"
if (($(id -u) == 0)); then
    user=nobody
    chown -R "$user:" "$work/second"
    as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
fi
echo "second: cmake/release.sh --from-git, as $user, umask 077, TZ=XYZ-14, LC_ALL=C, at $(date -u +%T)"
(
    cd "$work/second/stack"
    umask 077
    export TZ=XYZ-14 LC_ALL=C HOME=$work/second
    "${as_user[@]}" cmake/release.sh --from-git ../release
) >"$work/second.log" 2>&1 || { tail -n 30 "$work/second.log"; exit 1; }

second=$work/second/release
(cd "$first" && ls) >"$work/first.files"
(cd "$second" && ls) >"$work/second.files"
cmp "$work/first.files" "$work/second.files" ||
    { echo "FAIL: the two releases hold different files" >&2; exit 1; }
grep -q '\.deb$' "$work/first.files" || { echo "FAIL: the release holds no package" >&2; exit 1; }

differ=0
while read -r file; do
    printf '%s  %s\n' "$(sha256sum <"$first/$file" | cut -d' ' -f1)" "$file" \
        "$(sha256sum <"$second/$file" | cut -d' ' -f1)" "$file (from git, as $user)"
    if ! cmp -s "$first/$file" "$second/$file"; then
        echo "FAIL: $file differs:" >&2
        diffoscope --text - "$first/$file" "$second/$file" >&2 || true
        differ=1
    fi
done <"$work/first.files"
((differ == 0)) || exit 1
(cd "$first" && sha256sum --check --quiet SHA256SUMS) || { echo "FAIL: SHA256SUMS" >&2; exit 1; }
echo "identical: $(wc -l <"$work/first.files") files of each release"
