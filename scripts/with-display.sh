#!/usr/bin/env bash
# Runs a command with an X display: the user's own when there is one, else a private Xvfb,
# so window tests render into a real GLFW window on any machine.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && [ -z "${KORVANE_FORCE_XVFB:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$@"
