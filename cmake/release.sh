#!/usr/bin/env bash
# Makes a release of the commit checked out, into the folder OUT:
#
#   stack-VERSION.tar.gz                     the source archive: every tracked
#                                            file under stack-VERSION/
#   stack-demo_VERSION_ARCH.deb              the Debian packages
#   libstack-dev_VERSION_all.deb
#   stack-demo-VERSION-Linux-PROCESSOR.tar.gz  the static program
#   SHA256SUMS                               the sha256 of each of them
#
#   cmake/release.sh OUT             (a new or empty folder)
#   cmake/release.sh --from-git OUT  (the packages and the program built in
#                                    this checkout, not from the archive)
#   cmake/release.sh --commit        (names the release commit, and makes nothing)
#   cmake/release.sh --name          (prints the VERSION the files would carry)
#
# Only committed work is released. The release of a version is the commit
# that sets that version in CMakeLists.txt and gives CHANGELOG.md its heading;
# any clone that has the history finds it, tags or none:
#
#   git log -1 --format=%H -S'## VERSION (' -- CHANGELOG.md
#
# The script names that commit, and warns on standard error where the commit
# checked out is not it (later work under the same version, say), but makes
# every file all the same, under another VERSION that cannot pass for the
# release's: the version, the number of commits since the release commit, and
# the commit's hash, as 2.4.0+git.5.1e951e2a3b4c (2.4.0+git.1e951e2a3b4c where
# the release commit cannot be told). The packages carry that version too,
# which Debian orders after the release and before the next. The source archive is what `git archive`
# makes of the commit, compressed by gzip -9n: its entries are sorted, owned by
# root, 0644 or 0755, and carry the commit's time, which it also records in
# cmake/commit_time.txt. The packages and the program are then built from that
# archive, unpacked in a scratch folder without .git, as a distribution builds
# them; so they take the same time, and the same bytes, as a build from git
# (--from-git, which .ci/packages_reproducible.sh compares with it).
set -euo pipefail
from_git=false
if [[ ${1:-} == --from-git ]]; then
    from_git=true
    shift
fi
(($# == 1)) || { echo "usage: cmake/release.sh [--from-git] OUT | --commit | --name" >&2; exit 2; }
if [[ $1 != --commit && $1 != --name ]]; then
    # SHA256SUMS lists every file in OUT, so OUT holds nothing else.
    mkdir -p "$1"
    [[ -z $(ls -A "$1") ]] || { echo "release.sh: $1 is not empty" >&2; exit 2; }
    out=$(realpath "$1")
fi
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Stack VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }
# The header says the version too (its first lines and its macros): a release refuses a header that does not.
cmake -P cmake/check_version.cmake >/dev/null || { echo "release.sh: the header's version is not $version" >&2; exit 1; }
head=$(git rev-parse HEAD)
hash=$(git rev-parse --short=12 HEAD)
label=$version
warn() {
    label=$1
    shift
    echo "release.sh: warning: $*, so these files are not release $version's: they carry $label" >&2
}
if [[ $(git rev-parse --is-shallow-repository) == true ]]; then
    # The oldest commit of a shallow clone seems to add every line it holds.
    echo "--- release $version, commit $head"
    warn "$version+git.$hash" "in a shallow clone the commit that made version $version cannot be told"
else
    # The newest commit to change the number of such headings (or of such
    # versions) is the one that added it: a release's heading is never removed.
    release=$(git log -1 --format=%H -S"## $version (" -- CHANGELOG.md)
    set_in_cmake=$(git log -1 --format=%H -S"project(Stack VERSION $version " -- CMakeLists.txt)
    echo "--- release $version, commit ${release:-(none)}"
    if [[ -z $release || $release != "$set_in_cmake" ]]; then
        warn "$version+git.$hash" "no one commit sets version $version in CMakeLists.txt (${set_in_cmake:-none})" \
             "and gives CHANGELOG.md its heading (${release:-none})"
    elif [[ $release != "$head" ]]; then
        warn "$version+git.$(git rev-list --count "$release..HEAD").$hash" \
             "this commit, $head, is later than release $version's, $release"
    fi
fi
name=stack-$label
if [[ $1 == --name ]]; then
    echo "$label"
    exit 0
fi
[[ $1 != --commit ]] || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "--- the source archive $name.tar.gz"
git -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$out/$name.tar.gz"

if $from_git; then
    echo "--- the packages and the program, built in this checkout"
    tree=$PWD
else
    echo "--- the packages and the program, built from it"
    tar --extract --gzip --file "$out/$name.tar.gz" --directory "$work"
    tree=$work/$name
fi
(
    cd "$tree"
    export STACK_PACKAGE_VERSION=$label
    cmake --workflow --preset package
    cmake --workflow --preset archive
) >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; exit 1; }
cp "$tree"/build/package/*.deb "$tree"/build/release/stack-demo-*.tar.gz "$out/"

(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort |
    xargs sha256sum >SHA256SUMS)
cat "$out/SHA256SUMS"
