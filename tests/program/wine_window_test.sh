#!/usr/bin/env bash
# The program's window test for the Windows build: korvane.exe run by Wine in a prefix of the
# build folder's own, its data in that prefix's %APPDATA%.
#
# usage: wine_window_test.sh <korvane.exe> <out> <wine> <prefix>
#
# The prefix serves this test alone: each run of the program waits for the previous run's
# Wine server to end, because one server keeps the screen size of the display it first saw,
# and the short-screen run must see its own.
set -euo pipefail
exe="$1"
out="$2"
wine="$3"
export WINEPREFIX="$4" WINEDEBUG=-all
wineserver="$(dirname "$wine")/wineserver"

# The prefix's own answer, so the test follows whatever user folder Wine made.
appdata=$("$wine" cmd.exe /c echo %APPDATA% | tr -d '\r')
home=$("$wine" winepath.exe -u "$appdata" | tr -d '\r')
[ -d "$home" ] || { echo "FAIL: the prefix's %APPDATA% ($appdata) is no folder here: $home"; exit 1; }

launcher="$out.launcher"
cat >"$launcher" <<LAUNCHER
#!/bin/sh
"$wineserver" -w
exec "$wine" "$exe" "\$@"
LAUNCHER
chmod +x "$launcher"

exec bash "$(dirname "$0")/window_test.sh" "$launcher" "$out" "$home"
