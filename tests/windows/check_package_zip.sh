#!/usr/bin/env bash
# Builds the Windows zip with CPack from this build tree into a scratch folder and checks that
# the bundle and the install note sit at its top, as a user unpacks them into the VST3 folder.
#   check_package_zip.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G ZIP -B "$scratch" >/dev/null)
zip=$(ls "$scratch"/k39_*_windows-x64.zip)
listing=$(python3 -m zipfile -l "$zip" | awk 'NR > 1 { print $1 }' | sort)
status=0
for entry in INSTALL.txt K39.vst3/Contents/x86_64-win/K39.vst3 K39.vst3/Contents/Resources/moduleinfo.json \
	K39.vst3/Contents/Resources/again.uidesc; do
	if ! grep -qx "$entry" <<<"$listing"; then
		echo "$(basename "$zip") lacks $entry"
		status=1
	fi
done
if grep -v -e '^INSTALL.txt$' -e '^K39.vst3/' <<<"$listing"; then
	echo "entries outside K39.vst3/ and INSTALL.txt (above)"
	status=1
fi
exit $status
