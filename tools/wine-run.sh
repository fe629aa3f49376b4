#!/usr/bin/env bash
# Runs a Windows program under wine, as the Windows build's CTest and custom commands do:
#   tools/wine-run.sh [--default-prefix DIR] PROGRAM.exe [ARGS...]
# The wine prefix is $K39_WINEPREFIX if set, else DIR (the build tree passes its own), else wine/
# in the working folder; it is made once with wineboot under a lock so that parallel tests share it. No dialogs
# (no Mono or Gecko installers, no crash dialog), no debug channels, no display unless
# K39_WINE_DISPLAY=1 keeps $DISPLAY (windows and Direct2D need one: run under an Xvfb server).
set -euo pipefail
default_prefix=$(pwd)/wine
if [ "${1:-}" = "--default-prefix" ]; then
	default_prefix=$2
	shift 2
fi
[ $# -ge 1 ] || { echo "usage: $0 [--default-prefix DIR] PROGRAM [ARGS...]" >&2; exit 2; }

prefix=${K39_WINEPREFIX:-$default_prefix}
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
[ "${K39_WINE_DISPLAY:-0}" = 1 ] || unset DISPLAY

mkdir -p "$(dirname "$prefix")"
(
	flock 9
	if [ ! -f "$prefix/.k39-ready" ]; then
		wineboot --init >/dev/null 2>&1 || true
		wineserver -w
		# Crashes end the program with its exception code instead of opening the debugger dialog.
		wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 0 /f \
			>/dev/null 2>&1 || true
		wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
		wineserver -w
		touch "$prefix/.k39-ready"
	fi
) 9>"$prefix.lock"

exec wine "$@"
