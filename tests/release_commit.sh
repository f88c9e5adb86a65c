#!/usr/bin/env bash
# Releases need no tag. In a clone made without tags, of the commit checked out
# in SOURCE_DIR:
# - the README's git command finds the release commit that its FetchContent
#   snippet and its Meson wrap pin, by full hash;
# - cmake/release.sh --commit warns on standard error exactly when the commit
#   is not its version's release commit;
# - at a release commit made here (the version and the CHANGELOG heading set
#   together) it prints nothing on standard error, and one commit later it warns;
#   it refuses the release while the header's version and macros are not set too.
#
#   tests/release_commit.sh SOURCE_DIR WORK
#
# WORK is a scratch folder that is emptied first.
set -euo pipefail
source=$(realpath "$1") work=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
rm -rf "$work"
mkdir -p "$work"
clone=$work/clone
git clone --quiet --no-tags --no-checkout "file://$source" "$clone"
git -C "$clone" checkout --quiet "$(git -C "$source" rev-parse HEAD)"
[[ -z $(git -C "$clone" tag) ]] || fail "the clone has tags"
cd "$clone"

echo "--- the README's release commit"
command=$(grep -E "^git log -1 --format=%H -S'## [0-9]+\.[0-9]+\.[0-9]+ \(' -- CHANGELOG.md$" README.md) ||
    fail "README.md shows no command that finds a release commit"
found=$(bash -c "$command")
echo "$command: $found"
[[ $found =~ ^[0-9a-f]{40}$ ]] || fail "the README's command finds no commit"
pins=$(grep -Eo "(GIT_TAG|revision =) +[0-9a-f]{40}" README.md) || fail "README.md pins nothing by hash"
echo "$pins"
[[ $(wc -l <<<"$pins") -eq 2 ]] || fail "README.md should pin FetchContent and the Meson wrap, once each"
while read -r _ _ hash; do
    [[ ${hash: -40} == "$found" ]] || fail "README.md pins ${hash: -40}, not $found"
done < <(sed 's/GIT_TAG/GIT_TAG =/' <<<"$pins")

# Runs release.sh --commit, and fails unless it warns exactly when told to.
check() {  # expected: warns or silent
    cmake/release.sh --commit >"$work/out" 2>"$work/err" || { cat "$work/err"; fail "release.sh failed"; }
    cat "$work/out" "$work/err"
    if [[ $1 == silent && -s $work/err ]]; then
        fail "release.sh warned at the release commit"
    elif [[ $1 == warns && ! -s $work/err ]]; then
        fail "release.sh did not warn at a commit that is not the release"
    fi
}
git config user.name test && git config user.email test@example.com

echo "--- at the commit checked out"
version=$(sed -n 's/^project(Stack VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [[ $(git log -1 --format=%H -S"## $version (" -- CHANGELOG.md) == "$(git rev-parse HEAD)" ]]; then
    check silent
else
    check warns
fi

echo "--- at a release commit made here"
next=${version%.*}.$((${version##*.} + 1))
sed -i "s/^project(Stack VERSION $version /project(Stack VERSION $next /" CMakeLists.txt
sed -i "0,/^## /s//## $next (2099-01-01)\n\n- A release made by the test.\n\n## /" CHANGELOG.md
# A release that forgets the header's version is refused.
if cmake/release.sh --commit >"$work/out" 2>"$work/err"; then
    fail "release.sh made version $next with the header at $version"
fi
cat "$work/err"
grep -q "the header's version is not $next" "$work/err" || fail "release.sh did not say why it refused"
header=include/stack/Stack.hpp
number=$(sed -n 's/^#define LIFO_STACK_VERSION \([0-9]*\) .*/\1/p' "$header")
sed -i -e "2s|^// lifo::Stack $version\. |// lifo::Stack $next. |" \
    -e "s/^#define LIFO_STACK_VERSION_PATCH ${version##*.}\$/#define LIFO_STACK_VERSION_PATCH ${next##*.}/" \
    -e "s/^#define LIFO_STACK_VERSION $number /#define LIFO_STACK_VERSION $((number + 1)) /" "$header"
git commit --quiet --all --message "Stack $next"
check silent
grep -qx -- "--- release $next, commit $(git rev-parse HEAD)" "$work/out" ||
    fail "release.sh does not name the release commit"

echo "--- one commit later"
git commit --quiet --allow-empty --message "Later work"
check warns
