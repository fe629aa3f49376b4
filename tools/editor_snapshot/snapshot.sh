#!/bin/sh
# Opens the built bundle's editor in a private Xvfb server, as a Linux host does, and saves what
# its window shows as a PNG file.
#   snapshot.sh <k39-editor-snapshot> <K39.vst3> <out.png>
set -e
viewer=$1
bundle=$2
out=$3
if [ -z "$viewer" ] || [ -z "$bundle" ] || [ -z "$out" ]; then
  echo "usage: $0 <k39-editor-snapshot> <K39.vst3> <out.png>" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed" >&2
  exit 1
fi
dir=$(mktemp -d)
# A screen larger than the editor, so that the whole window can be read back.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
tries=0
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ $tries -ge 100 ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
mkdir -p "$(dirname "$out")"
"$viewer" "$bundle" "$out"
echo "wrote $out"
