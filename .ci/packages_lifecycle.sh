#!/usr/bin/env bash
# Tries a release, as cmake/release.sh makes it, as a distribution and a
# person would:
# - SHA256SUMS lists every other file of the release, and each sum is right;
# - the source archive holds the tracked files under one folder, sorted, each
#   owned by root, 0644 or 0755 (folders and programs), all of one time;
# - lintian, pedantic and experimental tags included, reports nothing;
# - stack-demo depends on glibc 2.36 where its program has packed relocations;
# - both packages install into a scratch root with a dpkg database of its own
#   (never into this machine's /usr); the installed program writes the golden
#   transcript, its manual page renders without a warning, and projects find
#   the container there with find_package and with pkg-config;
# - purging both packages leaves nothing of them behind;
# - the program archive holds the static program and its documents, every
#   entry owned by root; the program needs no shared library and writes the
#   golden transcript from an empty environment.
#
#   .ci/packages_lifecycle.sh RELEASE_DIR
set -euo pipefail
release=$(realpath "$1")
cd "$(dirname "$0")/.."
golden=$PWD/tests/transcript.golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
debs=("$release"/stack-demo_*.deb "$release"/libstack-dev_*.deb)
archive=$(echo "$release"/stack-demo-*-Linux-*.tar.gz)
source_archive=$(echo "$release"/stack-[0-9]*.tar.gz)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

echo "--- SHA256SUMS"
(cd "$release" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort) >"$work/files"
cut -d' ' -f3 "$release/SHA256SUMS" | cmp - "$work/files" || fail "SHA256SUMS does not list every file"
(cd "$release" && sha256sum --check SHA256SUMS) || fail "a checksum is wrong"

echo "--- the source archive $(basename "$source_archive")"
folder=$(basename "$source_archive" .tar.gz)/
tar --list --verbose --numeric-owner --full-time --file "$source_archive" >"$work/source"
tar --list --file "$source_archive" >"$work/source.names"
LC_ALL=C sort --check "$work/source.names" || fail "the entries are not sorted"
grep -v "^$folder" "$work/source.names" && fail "an entry lies outside $folder"
git ls-tree -r --name-only HEAD | sed "s|^|$folder|" | LC_ALL=C sort >"$work/tracked"
grep -v '/$' "$work/source.names" | LC_ALL=C sort | cmp - "$work/tracked" ||
    fail "the archive does not hold exactly the tracked files"
awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/ || $2 != "0/0" { print; bad = 1 } END { exit bad }' \
    "$work/source" || fail "an entry is not owned by root, or has another mode"
[[ $(awk '{ print $4, $5 }' "$work/source" | sort -u | wc -l) -eq 1 ]] || fail "the entries differ in time"
echo "$(wc -l <"$work/source.names") entries, sorted, owned by root, of one time: $(awk 'NR == 1 { print $4, $5 }' "$work/source")"

echo "--- lintian"
lintian --allow-root --pedantic -I -E --show-overrides \
    --fail-on error,warning,info,pedantic,experimental,override "${debs[@]}" ||
    fail "lintian has something to say of the packages"
echo "no tag"

echo "--- the packages"
for deb in "${debs[@]}"; do
    echo "$(basename "$deb"):"
    dpkg-deb --field "$deb" Package Version Architecture Depends Section | sed 's/^/  /'
    dpkg-deb --contents "$deb" | awk '{ print "  " $1, $6 }'
done

# A program with packed relative relocations needs the loader of glibc 2.36,
# which dpkg-shlibdeps does not see: the package must ask for it itself.
dpkg-deb --fsys-tarfile "${debs[0]}" | tar --extract --to-stdout ./usr/bin/stack_demo >"$work/program"
if readelf --version-info "$work/program" | grep -q GLIBC_ABI_DT_RELR; then
    dpkg-deb --field "${debs[0]}" Depends | grep -q 'libc6 (>= 2\.36)' ||
        fail "stack_demo needs GLIBC_ABI_DT_RELR, and stack-demo does not depend on libc6 (>= 2.36)"
    echo "stack_demo has packed relocations, and stack-demo depends on libc6 (>= 2.36)"
fi

echo "--- installed into a scratch root"
# The packages' dependencies are this machine's: their records, without their
# files, go into the scratch database, so that dpkg finds them installed.
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/available"
read -ra dependencies < <(dpkg-deb --field "${debs[0]}" Depends | sed -E 's/\([^)]*\)//g; s/[,|]/\n/g' | sort -u | xargs)
dpkg-query --status "${dependencies[@]}" >"$admin/status"
for package in $(dpkg-query --show --showformat='${binary:Package}\n' "${dependencies[@]}"); do
    touch "$admin/info/$package.list"
done
dpkg --root="$root" --install "${debs[@]}"
dpkg-query --root="$root" --show stack-demo libstack-dev

env -i "$root/usr/bin/stack_demo" >"$work/transcript"
cmp "$work/transcript" "$golden" || fail "the installed stack_demo does not write the golden transcript"
echo "installed stack_demo: the golden $(wc -c <"$work/transcript") bytes"

page=$root/usr/share/man/man1/stack_demo.1.gz
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/man.err"
[[ ! -s $work/man.err ]] || fail "man warns of the installed page: $(cat "$work/man.err")"
grep -q '^NAME' "$work/page" || fail "the installed page does not render"
echo "installed manual page: $(wc -l <"$work/page") lines, no warning"

# find_package must find the packaged version, and refuse the ones around it.
version=$(dpkg-query --root="$root" --show --showformat='${Version}' libstack-dev)
for way in find_package pkg-config; do
    PKG_CONFIG_LIBDIR=$root/usr/share/pkgconfig \
        ctest --build-and-test tests/consumer "$work/consumer-$way" --build-generator Ninja \
        --build-options "-DSTACK_CONSUMER_USES=$way" "-DCMAKE_PREFIX_PATH=$root/usr" \
        "-DSTACK_VERSION=${version%%[-+]*}" \
        --test-command ctest --output-on-failure --no-tests=error >"$work/consumer.log" 2>&1 ||
        { cat "$work/consumer.log"; fail "the $way consumer failed against the scratch root"; }
    echo "consumer through $way: built and passed"
done

echo "--- purged"
dpkg --root="$root" --purge stack-demo libstack-dev
if dpkg-query --root="$root" --show stack-demo libstack-dev 2>/dev/null; then
    fail "dpkg still knows the packages after the purge"
fi
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print)
[[ -z $left ]] || fail "left behind after the purge: $left"
echo "nothing left in the scratch root but dpkg's own database"

echo "--- the release archive $(basename "$archive")"
tar --list --verbose --numeric-owner --file "$archive" | tee "$work/entries"
name=$(basename "$archive" .tar.gz)
expected=$(printf "$name/%s\n" "" CHANGELOG.md LICENSE README.md stack_demo stack_demo.1)
[[ $(tar --list --file "$archive" | sort) == "$expected" ]] || fail "the archive does not hold what it should"
awk '$2 != "0/0" { exit 1 }' "$work/entries" || fail "an entry of the archive is not owned by root"
tar --extract --file "$archive" --directory "$work"
program=$work/$name/stack_demo
if readelf --program-headers --dynamic "$program" | grep -E 'INTERP|NEEDED'; then
    fail "the archive's program needs the dynamic loader or a shared library"
fi
env -i "$program" >"$work/transcript"
cmp "$work/transcript" "$golden" || fail "the archive's stack_demo does not write the golden transcript"
echo "archive stack_demo: static, the golden $(wc -c <"$work/transcript") bytes"
