#!/usr/bin/env bash
# The real program in a real window: opened on the demo source, looked at through its own
# scripted run (screenshots, the window's state), START pressed and the window closed with
# its own caption button. Needs an X display (ctest runs under scripts/with-display.sh).
set -euo pipefail
program="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/config"
export XDG_CONFIG_HOME="$out/config"  # never the real user's files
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
  hints=$(xprop -name Korvane _MOTIF_WM_HINTS 2>/dev/null || true)
  grep -q "0x2, 0x0" <<<"$hints" || fail "the window carries system decorations: $hints"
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

# 2. With --framed --windowed: the system's frame, not maximised, no caption buttons of ours.
log="$out/framed.log"
KORVANE_DRIVE="0.6 report; 0.8 click close; 1 quit" timeout 60 "$program" --demo --framed --windowed >"$log" 2>&1 ||
  fail "the framed window did not end cleanly"
framed=$(line "drive: window")
[ "$(field decorated "$framed")" = 1 ] || fail "--framed has no system frame"
[ "$(field maximised "$framed")" = 0 ] || fail "--windowed is maximised"
[ "$(field size "$framed")" = 1280x800 ] || fail "--windowed is not 1280x800: $framed"
grep -q "no control named close" "$log" || fail "--framed still draws the program's own close button"
echo "window test passed"
