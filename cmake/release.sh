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
#   cmake/release.sh OUT      (a new or empty folder)
#
# Only committed work is released. A release is the commit that carries the
# tag vVERSION of its version: the script prints the tag, and warns on
# standard error when the commit does not carry it (or the clone has no tags),
# but makes every file all the same. The source archive is what `git archive`
# makes of the commit, compressed by gzip -9n: its entries are sorted, owned by
# root, 0644 or 0755, and carry the commit's time, which it also records in
# cmake/commit_time.txt. The packages and the program are then built from that
# archive, unpacked in a scratch folder without .git, as a distribution builds
# them; so they take the same time, and the same bytes, as a build from git.
set -euo pipefail
(($# == 1)) || { echo "usage: cmake/release.sh OUT" >&2; exit 2; }
# SHA256SUMS lists every file in OUT, so OUT holds nothing else.
mkdir -p "$1"
[[ -z $(ls -A "$1") ]] || { echo "release.sh: $1 is not empty" >&2; exit 2; }
out=$(realpath "$1")
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Stack VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }
name=stack-$version
tag=v$version
echo "--- release $version, tag $tag, commit $(git rev-parse HEAD)"
if [[ -z $(git tag --points-at HEAD --list "$tag") ]]; then
    echo "release.sh: warning: this commit does not carry the tag $tag of its version" \
         "$version, so these files are not release $version's" >&2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "--- the source archive $name.tar.gz"
git -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$out/$name.tar.gz"

echo "--- the packages and the program, built from it"
tar --extract --gzip --file "$out/$name.tar.gz" --directory "$work"
(
    cd "$work/$name"
    cmake --workflow --preset package
    cmake --workflow --preset archive
) >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; exit 1; }
cp "$work/$name"/build/package/*.deb "$work/$name"/build/release/stack-demo-*.tar.gz "$out/"

(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort |
    xargs sha256sum >SHA256SUMS)
cat "$out/SHA256SUMS"
