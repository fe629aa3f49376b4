#!/usr/bin/env bash
# Checks the Windows module file with objdump: it exports exactly GetPluginFactory, InitDll and
# ExitDll, and imports only from DLLs that Windows itself ships (the compiler's runtime must be
# linked in, not expected beside the module), and none of the functions that only newer Windows
# versions have.
#   check_module_binary.sh OBJDUMP MODULE.vst3
set -euo pipefail
objdump=$1
module=$2
dump=$("$objdump" -p "$module")

# Exported names: the "[ n] name" lines after the name pointer table's heading.
exports=$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
	sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]\+\([A-Za-z_][A-Za-z0-9_@]*\)$/\1/p' | sort | tr '\n' ' ')
expected="ExitDll GetPluginFactory InitDll "
status=0
if [ "$exports" != "$expected" ]; then
	echo "exports are '$exports', expected '$expected'"
	status=1
fi

# DLLs present on every Windows x64 system (and in wine); anything else would have to be shipped.
system_dlls=(kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll msvcrt.dll
	comdlg32.dll shlwapi.dll version.dll ws2_32.dll bcrypt.dll d2d1.dll dwrite.dll windowscodecs.dll
	xmllite.dll dwmapi.dll uxtheme.dll shcore.dll imm32.dll)
allowed=" ${system_dlls[*]} "
imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || { echo "no import table found"; status=1; }
for dll in $imports; do
	case "$allowed" in
	*" $dll "*) echo "imports $dll" ;;
	*) echo "imports $dll, which Windows does not ship"; status=1 ;;
	esac
done

# Functions newer than the oldest Windows the module loads on: looked up at run time, never
# imported, or the module would not load there at all.
late_functions=(SetThreadDpiAwarenessContext GetDpiForWindow GetWindowDpiAwarenessContext
	GetAwarenessFromDpiAwarenessContext SetProcessDpiAwarenessContext)
for name in "${late_functions[@]}"; do
	if printf '%s\n' "$dump" | grep -qw "$name"; then
		echo "imports $name, which older Windows versions lack (look it up at run time)"
		status=1
	fi
done
exit $status
