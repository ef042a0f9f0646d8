#!/usr/bin/env bash
# The program's window test for the Windows build: korvane.exe run by Wine (through the
# build's launcher script) in the build's own prefix, its data in that prefix's %APPDATA%.
#
# usage: wine_window_test.sh <launcher> <out> <wine> <prefix>
set -euo pipefail
launcher="$1"
out="$2"
wine="$3"
export WINEPREFIX="$4" WINEDEBUG=-all

# The prefix's own answer, so the test follows whatever user folder Wine made.
appdata=$("$wine" cmd.exe /c echo %APPDATA% | tr -d '\r')
home=$("$wine" winepath.exe -u "$appdata" | tr -d '\r')
[ -d "$home" ] || { echo "FAIL: the prefix's %APPDATA% ($appdata) is no folder here: $home"; exit 1; }

exec bash "$(dirname "$0")/window_test.sh" "$launcher" "$out" "$home"
