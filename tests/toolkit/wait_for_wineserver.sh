#!/bin/sh
# Runs a program under wine (the arguments), then waits until the wine server of $K39_WINEPREFIX
# has ended: wine's desktop process keeps the X display open after the program, and would draw
# the next program's windows on a display that is gone. Only for a prefix of the test's own.
"$@"
status=$?
WINEPREFIX=$K39_WINEPREFIX wineserver -w
exit $status
