#!/usr/bin/env bash
# Unpacks Debian's libc++ VERSION into DEST, beside the system's own libc++:
# the packages of two libc++ versions conflict, so only one can be installed.
# A build points STACK_LIBCXX_ROOT at DEST/usr/lib/llvm-VERSION (the libcxx-16
# preset does). Does nothing when DEST already holds it.
#
#   .ci/unpack_libcxx.sh VERSION DEST
set -euo pipefail
version=$1
dest=$(realpath -m "$2")
root=$dest/usr/lib/llvm-$version
if [[ -e $root/include/c++/v1/vector && -e $root/lib/libc++.so.1 ]]; then
    echo "libc++ $version: already in $dest"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packages=("libc++-$version-dev" "libc++1-$version" "libc++abi-$version-dev" "libc++abi1-$version"
          "libunwind-$version" "libunwind-$version-dev")
# On a machine whose package lists are not yet read, read them first.
cd "$work"
apt-get download "${packages[@]}" || { apt-get update && apt-get download "${packages[@]}"; }
for package in "$work"/*.deb; do
    dpkg-deb -x "$package" "$dest"
done
echo "libc++ $version: unpacked in $dest"
