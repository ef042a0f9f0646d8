#!/bin/sh
# wine-prefix.sh start|stop PREFIX WINE64
# Starts the prefix's wineserver (kept for 30 s after its last program) and the prefix's
# service processes, apart from the caller and with none of its standard streams; or stops
# them. Run before the tests, so that no test starts the services itself: a service that
# inherited a test's output pipe would keep that test "running" until Wine shut down.
set -eu
what=$1 prefix=$2 wine=$3
server=$(dirname "$wine")/wineserver
export WINEPREFIX="$prefix" WINEDEBUG=-all
case $what in
  start)
    setsid "$server" -p30 </dev/null >/dev/null 2>&1 || true
    setsid "$wine" wineboot </dev/null >/dev/null 2>&1
    ;;
  stop)
    "$server" -k </dev/null >/dev/null 2>&1 || true
    ;;
esac
