#!/bin/sh
# Runs a Windows program under wine at a screen DPI: writes the DPI into the LogPixels value of the
# prefix's user, which wine reads when a program starts ("default" removes the value: 96 DPI),
# and tells the program the DPI in K39_TEST_DPI. Give each DPI a prefix of its own.
#   run_at_dpi.sh <dpi|default> <wine-run.sh> <program.exe> [args...]
dpi=$1
runner=$2
shift 2
key='HKCU\Control Panel\Desktop'
if [ "$dpi" = default ]; then
  "$runner" reg delete "$key" /v LogPixels /f >/dev/null 2>&1
  K39_TEST_DPI=96
else
  "$runner" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null || exit 1
  K39_TEST_DPI=$dpi
fi
export K39_TEST_DPI
exec "$runner" "$@"
