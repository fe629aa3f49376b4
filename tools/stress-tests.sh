#!/usr/bin/env bash
# Runs the test command (tools/test.sh) N times while every core this script may use is kept busy
# by other work, to show that no test depends on how fast the machine is: the X11 and wine tests
# wait for the states they need, so a loaded machine only makes them slower.
#
#   tools/stress-tests.sh [N] [CTEST ARGUMENTS...]      (default N = 10)
#   taskset -c 0,1 tools/stress-tests.sh 10             the same on two cores
#   tools/stress-tests.sh --windows [N] [CTEST ARGUMENTS...]
#                                   the Windows suite under wine (tools/build-windows.sh --test)
#
# K39_STRESS_WORKERS sets the busy processes (default: two per core, so that the tests get about a
# third of each core). The first run builds; the others run the suite only. Each run's output is
# kept in build/stress/run-<i>.log (build-win/stress with --windows); the summary names every
# failed test and the run it failed in. Exits 1 when any run failed. K39_BUILD_DIR,
# K39_WIN_BUILD_DIR and K39_JOBS are passed on to the test command.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
suite=(tools/test.sh)
build=${K39_BUILD_DIR:-$root/build}
if [ "${1:-}" = "--windows" ]; then
  shift
  suite=(tools/build-windows.sh --test)
  build=${K39_WIN_BUILD_DIR:-$root/build-win}
fi
runs=${1:-10}
shift || true
workers=${K39_STRESS_WORKERS:-$((2 * $(nproc)))}
logs=$build/stress
mkdir -p "$logs"

busy=()
stop_load () {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop_load EXIT
# Each worker alternates arithmetic with reads of 64 MB, so the tests compete for the caches and
# memory bandwidth as well as for the cores.
for _ in $(seq "$workers"); do
  python3 -c '
import array
block = array.array("d", [1.0]) * (8 << 20)
x = 0.0
while True:
    for i in range(200000):
        x = x * 1.0000001 + 1.0
    x += sum(block) * 1e-30
' &
  busy+=($!)
done
echo "stress-tests: $runs runs of ${suite[*]} on $(nproc) cores beside $workers busy processes"

failures=0
for i in $(seq "$runs"); do
  log=$logs/run-$i.log
  start=$(date +%s)
  if "$root/${suite[0]}" "${suite[@]:1}" "$@" >"$log" 2>&1; then
    echo "run $i: passed ($(($(date +%s) - start)) s, load $(cut -d' ' -f1 /proc/loadavg))"
  else
    failures=$((failures + 1))
    echo "run $i: FAILED ($(($(date +%s) - start)) s, load $(cut -d' ' -f1 /proc/loadavg)); log: $log"
    sed -n '/The following tests FAILED/,$p' "$log" | sed 's/^/  /'
  fi
done
echo "stress-tests: $failures of $runs runs failed"
[ "$failures" -eq 0 ]
