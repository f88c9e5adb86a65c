#!/usr/bin/env bash
# Tries the Debian packages and the release archive as a distribution and a
# person would:
# - lintian, pedantic and experimental tags included, reports nothing;
# - both packages install into a scratch root with a dpkg database of its own
#   (never into this machine's /usr); the installed program writes the golden
#   transcript, its manual page renders without a warning, and projects find
#   the container there with find_package and with pkg-config;
# - purging both packages leaves nothing of them behind;
# - the archive holds the static program and its documents, every entry owned
#   by root; the program needs
#   no shared library and writes the golden transcript from an empty
#   environment.
#
#   tests/packages_lifecycle.sh DEB_DIR ARCHIVE
set -euo pipefail
deb_dir=$(realpath "$1")
archive=$(realpath "$2")
cd "$(dirname "$0")/.."
golden=$PWD/tests/transcript.golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
debs=("$deb_dir"/stack-demo_*.deb "$deb_dir"/libstack-dev_*.deb)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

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

echo "--- installed into a scratch root"
# The packages' dependencies are this machine's: their records, without their
# files, go into the scratch database, so that dpkg finds them installed.
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/available"
read -ra dependencies < <(dpkg-deb --field "${debs[0]}" Depends | sed -E 's/\([^)]*\)//g; s/[,|]/ /g')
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

for way in find_package pkg-config; do
    PKG_CONFIG_LIBDIR=$root/usr/share/pkgconfig \
        ctest --build-and-test tests/consumer "$work/consumer-$way" --build-generator Ninja \
        --build-options "-DSTACK_CONSUMER_USES=$way" "-DCMAKE_PREFIX_PATH=$root/usr" \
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
