#!/usr/bin/env bash
# Shows that a release of the current commit is reproducible bit for bit,
# from git or from its source archive, whoever builds it. In two fresh clones,
# each in a folder of its own:
#   first   cmake/release.sh, as the calling user with umask 022, TZ=UTC0 and
#           LC_ALL=C.UTF-8: the source archive, and the packages and program
#           built from it, unpacked without .git;
#   second  the same, some seconds later, as another user (nobody, when this
#           runs as root) with umask 077, TZ=XYZ-14 and LC_ALL=C; and then the
#           package and archive workflows in that clone, from git, with
#           the version that release.sh gives the files (STACK_PACKAGE_VERSION).
# Every file of the two releases must be the same, the source archive and
# SHA256SUMS included, and the second clone's packages and program from git
# the same as the first release's. On a difference it prints diffoscope's
# report and fails.
#
#   .ci/packages_reproducible.sh
#
# Only committed work is built. SOURCE_DATE_EPOCH is left to the packaging
# itself, which takes the commit's time, unless the caller sets it.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"  # so that another user can reach a clone of its own inside

# build NAME USER UMASK TZ LC_ALL COMMAND: clones into $work/NAME/stack, gives
# the clone to USER and runs COMMAND there as USER, with the umask, time zone
# and locale given.
build() {
    local clone=$work/$1/stack user=$2
    [[ -d $clone ]] || git clone --quiet . "$clone"
    local as_user=()
    if [[ $user != "$(id -un)" ]]; then
        chown -R "$user:" "$work/$1"
        as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
    fi
    echo "$1: $6, as $user, umask $3, TZ=$4, LC_ALL=$5, at $(date -u +%T), in $clone"
    (
        cd "$clone"
        umask "$3"
        export TZ=$4 LC_ALL=$5 HOME=$work/$1
        "${as_user[@]}" sh -c "$6"
    ) >>"$work/$1.log" 2>&1 || { tail -n 30 "$work/$1.log"; exit 1; }
}

# Only root can build as another user.
second_user=$(id -un)
if (($(id -u) == 0)); then
    second_user=nobody
fi
build first "$(id -un)" 022 UTC0 C.UTF-8 'cmake/release.sh ../release'
build second "$second_user" 077 XYZ-14 C 'cmake/release.sh ../release'
# From git, under the name release.sh gives the files of this commit.
build second "$second_user" 077 XYZ-14 C \
    'export STACK_PACKAGE_VERSION=$(cmake/release.sh --name 2>/dev/null | tail -n 1) &&
     cmake --workflow --preset package && cmake --workflow --preset archive'

first=$work/first/release
second=$work/second/release
git_build=$work/second/stack/build
(cd "$first" && ls) >"$work/first.files"
(cd "$second" && ls) >"$work/second.files"
cmp "$work/first.files" "$work/second.files" ||
    { echo "FAIL: the two releases hold different files" >&2; exit 1; }
grep -q '\.deb$' "$work/first.files" || { echo "FAIL: the release holds no package" >&2; exit 1; }

differ=0
# same LABEL FILE OTHER: prints both sha256 and fails on a difference.
same() {
    printf '%s  %s\n' "$(sha256sum <"$2" | cut -d' ' -f1)" "$1" \
        "$(sha256sum <"$3" | cut -d' ' -f1)" "$1 ($4)"
    if ! cmp -s "$2" "$3"; then
        echo "FAIL: $1 differs ($4):" >&2
        diffoscope --text - "$2" "$3" >&2 || true
        differ=1
    fi
}
while read -r file; do
    same "$file" "$first/$file" "$second/$file" "second release"
    case $file in
    *.deb) same "$file" "$first/$file" "$git_build/package/$file" "from git" ;;
    stack-demo-*.tar.gz) same "$file" "$first/$file" "$git_build/release/$file" "from git" ;;
    esac
done <"$work/first.files"
((differ == 0)) || exit 1
(cd "$first" && sha256sum --check --quiet SHA256SUMS) || { echo "FAIL: SHA256SUMS" >&2; exit 1; }
echo "identical: $(wc -l <"$work/first.files") files of each release, and the binaries from git"
