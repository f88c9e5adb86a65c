#!/usr/bin/env bash
# Builds and runs the consumer program (tests/consumer) as a Meson project, in
# both ways a Meson project takes the container: as a subproject, this tree
# linked as subprojects/stack, and installed, found through pkg-config. Each
# must find the container at VERSION, and in the way it asks for.
#
#   tests/meson_consumer.sh SOURCE_DIR PKGCONFIG_DIR WORK VERSION
#
# PKGCONFIG_DIR is the folder of the installed stack.pc, WORK a scratch folder
# that is emptied first.
set -euo pipefail
source=$(realpath "$1") pkgconfig=$(realpath "$2") work=$3 version=$4
rm -rf "$work"
for way in subproject pkg-config; do
    project=$work/$way
    mkdir -p "$project"
    cp "$source"/tests/consumer/{meson.build,meson_options.txt,main.cpp} "$project/"
    if [[ $way == subproject ]]; then
        mkdir "$project/subprojects"
        ln -s "$source" "$project/subprojects/stack"
        echo "--- as a subproject"
        options=(--force-fallback-for=stack)
        found="Dependency stack found: YES $version (overridden)"
    else
        echo "--- installed, through pkg-config"
        options=(--wrap-mode=nofallback)
        found="Run-time dependency stack found: YES $version"
    fi
    PKG_CONFIG_LIBDIR=$pkgconfig meson setup "${options[@]}" -Dstack_version="$version" \
        "$project/build" "$project" >"$project/setup.log" 2>&1 || { cat "$project/setup.log"; exit 1; }
    grep -F "$found" "$project/setup.log" || { cat "$project/setup.log"; echo "not: $found" >&2; exit 1; }
    meson test -C "$project/build" --print-errorlogs
done
