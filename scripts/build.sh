#!/usr/bin/env bash
# Configures and builds into build/ (or $ORVIK_BUILD_DIR) with ccache;
# ORVIK_CMAKE_ARGS adds options to the first configure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ORVIK_CMAKE_ARGS:-}
cmake --build "$build" "$@"
