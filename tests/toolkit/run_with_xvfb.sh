#!/bin/sh
# Runs a test program against a private Xvfb server that it starts and stops itself.
# Exits 77 (reported as skipped) when Xvfb is not installed.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipping the X11 tests"
  exit 77
fi
dir=$(mktemp -d) || exit 1
# -displayfd makes the server pick a free display number and write it once it accepts clients;
# -noreset keeps it from restarting (and refusing clients meanwhile) whenever the last one leaves.
# A screen larger than the editor at full size, so that every part of it can be clicked.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
tries=0
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ $tries -ge 100 ]; then
    echo "Xvfb did not start:"
    cat "$dir/xvfb.log"
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
"$@"
status=$?
exit $status
