#!/usr/bin/env bash
# The real program in a real window: opened on the demo source, looked at through its own
# scripted run (screenshots, the window's state), START pressed and the window closed with
# its own caption button. Needs an X display (ctest runs under scripts/with-display.sh).
#
# usage: window_test.sh <program> <out> [<data home>]
# The data home holds the program's Korvane folder: XDG_CONFIG_HOME, set to <out>/config;
# the Windows build under Wine passes its prefix's %APPDATA%.
set -euo pipefail
program="$1"
out="$2"
home="${3:-$out/config}"
rm -rf "$out" "$home/Korvane"
mkdir -p "$out/config"
export XDG_CONFIG_HOME="$out/config"  # never the real user's files
export KORVANE_DISCOVERY=loopback:39002  # never announced on a real network
# Requests go to a closed port on this machine, never to the program's site.
mkdir -p "$home/Korvane/config"
printf '{"config_version": 1, "site_address": "http://127.0.0.1:9"}' >"$home/Korvane/config/config.json"
cd "$out"

fail() { echo "FAIL: $*"; [ -f "$log" ] && sed 's/^/  | /' "$log"; exit 1; }
line() { grep -m1 "$1" "$log" || true; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }

# 1. As a user starts it: no system frame, maximised, the splash, the launcher, START, the
#    screens, then the close button of the program's own title bar.
log="$out/default.log"
KORVANE_DRIVE="0.4 shot $out/splash.png; 0.6 report; 2.4 shot $out/launcher.png; 2.5 click START;
3.5 shot $out/dashboard.png; 3.6 report; 3.7 screen ANALYSIS; 4.2 shot $out/analysis.png; 4.4 click close" \
  timeout 60 "$program" --demo >"$log" 2>&1 &
pid=$!
for _ in $(seq 1 100); do grep -q "launched=0" "$log" 2>/dev/null && break; sleep 0.1; done
if command -v xprop >/dev/null; then
  # Motif hints: flags, functions, decorations, …; decorations asked for (flag 0x2) and none.
  hints=$(xprop -name Korvane _MOTIF_WM_HINTS 2>/dev/null || true)
  read -r flags _ decorations _ <<<"$(sed -n 's/.*= //; s/,/ /gp' <<<"$hints")"
  { [ -n "${decorations:-}" ] && (( (flags & 2) != 0 && decorations == 0 )); } ||
    fail "the window carries system decorations: $hints"
fi
wait "$pid" || fail "the program did not end cleanly after its close button (status $?)"

before=$(line "launched=0")
after=$(line "launched=1")
[ -n "$before" ] || fail "no report before START"
[ -n "$after" ] || fail "START did not open the screens"
[ "$(field decorated "$before")" = 0 ] || fail "decorated without --framed"
[ "$(field maximised "$before")" = 1 ] || fail "not maximised without --windowed"
[ "$(field screen "$after")" = DASHBOARD ] || fail "the first screen is not DASHBOARD: $after"
grep -q "drive: clicking close" "$log" || fail "the close button was not found"
for shot in splash launcher dashboard analysis; do
  [ "$(stat -c %s "$out/$shot.png" 2>/dev/null || echo 0)" -gt 4000 ] || fail "no screenshot of the $shot"
done
echo "first frame after $(field first_frame_ms "$before") ms"

# 2. With --framed --windowed: the system's frame, not maximised, no caption buttons of ours;
#    a script that asks for a control not drawn ends the run with an error naming its step.
log="$out/framed.log"
status=0
KORVANE_DRIVE="0.6 report; 0.8 click close; 3 quit" timeout 60 "$program" --demo --framed --windowed >"$log" 2>&1 ||
  status=$?
framed=$(line "drive: window")
[ "$(field decorated "$framed")" = 1 ] || fail "--framed has no system frame"
[ "$(field maximised "$framed")" = 0 ] || fail "--windowed is maximised"
[ "$(field size "$framed")" = 1280x800 ] || fail "--windowed is not 1280x800: $framed"
grep -q "drive: step 2 (click close): no control named close on screen" "$log" ||
  fail "--framed still draws the program's own close button, or the missing control went unreported"
[ "$status" = 1 ] || fail "a script whose control was missing ended with status $status"

# 3. Through the screens by their tabs: TELEMETRY, its OVER THE LAP sub-tab, back to the
#    DASHBOARD, each shot different from the one before; then the pointer is the user's again.
log="$out/tabs.log"
KORVANE_DRIVE="2.5 click START; 3.6 shot $out/tabs-dashboard.png; 3.7 click TELEMETRY; 4.4 shot $out/tabs-telemetry.png;
4.5 report; 4.6 click OVER THE LAP; 5.3 shot $out/tabs-over-the-lap.png; 5.4 click DASHBOARD; 6.1 shot $out/tabs-back.png;
6.2 report; 6.4 quit" timeout 60 "$program" --demo >"$log" 2>&1 || fail "the tab run did not end cleanly"
reports=$(grep "drive: window" "$log" || true)
[ "$(field screen "$(sed -n 1p <<<"$reports")")" = TELEMETRY ] || fail "click TELEMETRY did not open it: $reports"
[ "$(field screen "$(sed -n 2p <<<"$reports")")" = DASHBOARD ] || fail "click DASHBOARD did not go back: $reports"
previous=""
for shot in tabs-dashboard tabs-telemetry tabs-over-the-lap tabs-back; do
  [ -s "$out/$shot.png" ] || fail "no screenshot $shot"
  if [ -n "$previous" ] && cmp -s "$out/$previous.png" "$out/$shot.png"; then fail "$shot shows what $previous showed"; fi
  previous=$shot
done

# 4. A short screen (1100 × 700): START is pressed inside the part of it that shows.
log="$out/short.log"
KORVANE_DRIVE="2.5 click START; 3.2 report; 3.4 quit" \
  timeout 60 xvfb-run -a -s "-screen 0 1100x700x24 -nolisten tcp" "$program" --demo >"$log" 2>&1 ||
  fail "the short window did not end cleanly"
[ "$(field launched "$(line "drive: window")")" = 1 ] || fail "START was not pressed at 1100x700"
echo "window test passed"
