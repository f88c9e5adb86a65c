#!/usr/bin/env bash
# Builds and runs the consumer program (tests/consumer) as a Meson project, in
# each way a Meson project takes the container: as a subproject, this tree
# linked as subprojects/stack; through the wrap file that README.md shows,
# which clones this tree's git repository at the commit checked out; and
# installed, found through pkg-config. Each must find the container at
# VERSION, and in the way it asks for. A tree without git history (unpacked
# from the source archive) leaves the wrap out.
#
#   tests/meson_consumer.sh SOURCE_DIR PKGCONFIG_DIR WORK VERSION
#
# PKGCONFIG_DIR is the folder of the installed stack.pc, WORK a scratch folder
# that is emptied first.
set -euo pipefail
source=$(realpath "$1") pkgconfig=$(realpath "$2") work=$3 version=$4
rm -rf "$work"
ways=(subproject pkg-config)
if commit=$(git -C "$source" rev-parse --verify --quiet HEAD) &&
    [[ $(git -C "$source" rev-parse --show-toplevel) == "$source" ]]; then
    ways+=(wrap)
else
    echo "--- left out: the wrap, because $source is not the top of a git checkout"
fi
for way in "${ways[@]}"; do
    project=$work/$way
    libdir=$pkgconfig
    mkdir -p "$project"
    cp "$source"/tests/consumer/{meson.build,meson_options.txt,main.cpp} "$project/"
    if [[ $way == subproject ]]; then
        mkdir "$project/subprojects"
        ln -s "$source" "$project/subprojects/stack"
        echo "--- as a subproject"
        options=(--force-fallback-for=stack)
        found="Dependency stack found: YES $version (overridden)"
    elif [[ $way == wrap ]]; then
        echo "--- through README.md's wrap file, at $commit"
        mkdir "$project/subprojects"
        # The README's wrap, with this repository's address and commit in place of its own.
        sed -n '/^\[wrap-git\]$/,/^```$/p' "$source/README.md" | sed '$d' |
            sed -e "s|^url = .*|url = file://$source|" -e "s|^revision = .*|revision = $commit|" \
                >"$project/subprojects/stack.wrap"
        grep -q '^dependency_names = stack$' "$project/subprojects/stack.wrap" ||
            { cat "$project/subprojects/stack.wrap"; echo "README.md shows no whole wrap file" >&2; exit 1; }
        cat "$project/subprojects/stack.wrap"
        # Through the wrap's [provide], even where a copy is installed.
        options=(--force-fallback-for=stack)
        mkdir "$project/no-pkgconfig"
        libdir=$project/no-pkgconfig
        found="Dependency stack found: YES $version (overridden)"
    else
        echo "--- installed, through pkg-config"
        options=(--wrap-mode=nofallback)
        found="Run-time dependency stack found: YES $version"
    fi
    PKG_CONFIG_LIBDIR=$libdir meson setup "${options[@]}" -Dstack_version="$version" \
        "$project/build" "$project" >"$project/setup.log" 2>&1 || { cat "$project/setup.log"; exit 1; }
    grep -F "$found" "$project/setup.log" || { cat "$project/setup.log"; echo "not: $found" >&2; exit 1; }
    meson test -C "$project/build" --print-errorlogs
done
