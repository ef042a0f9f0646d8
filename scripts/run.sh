#!/usr/bin/env bash
# `make run`: the program on this machine's display, on the demo source when no simulator
# publishes its pages. On a machine without one it is shown
# under a private Xvfb instead: the demo source, START pressed, and a screenshot of the
# DASHBOARD a few seconds later, whose path is printed at the end.
set -euo pipefail
program="$1"
shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # With no simulator publishing its pages, start on the demo source.
  if [ ! -e "${KORVANE_SHM_DIR:-/dev/shm}/acpmf_physics" ]; then
    set -- --demo "$@"
  fi
  exec "$program" "$@"
fi
shot="${KORVANE_SHOT:-$(cd "$(dirname "$program")" && pwd)/korvane-dashboard.png}"
case "$shot" in *';'*) echo "KORVANE_SHOT must not hold ';'" >&2; exit 2 ;; esac
rm -f "$shot"
KORVANE_DRIVE="2.6 click START; 7 shot $shot; 7.2 click close" \
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$program" --demo "$@"
[ -f "$shot" ] || { echo "no screenshot was taken" >&2; exit 1; }
echo "No display here: the DASHBOARD on the demo source, as the window showed it, is in $shot"
