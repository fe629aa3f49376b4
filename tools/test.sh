#!/usr/bin/env bash
# Builds everything and runs the whole test suite. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build=${K39_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release ${K39_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
# The exhaustive checks (label "exhaustive") take minutes: they run only when asked for by label.
select=(-LE exhaustive)
for arg in "$@"; do [[ $arg == -L* ]] && select=(); done
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "${select[@]}" "$@"
