#!/usr/bin/env bash
# Program start as a user meets it, in a scratch folder and a scratch per-user folder:
# the version line touches nothing; older saved laps are moved once and counted; without
# any display the window cannot open and the program says so and ends with status 1.
set -euo pipefail
program="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/run/saved_laps" "$work/config"
cd "$work/run"
export XDG_CONFIG_HOME="$work/config"
export KORVANE_DISCOVERY=loopback:39002  # never announced on a real network
fail() { echo "FAIL: $*"; exit 1; }

for lap in a.json b.JSON .json c.json.bak d.json; do echo "{}" >"saved_laps/$lap"; done
for args in "--version" "-V" "--demo --version" "--windowed -V --framed"; do
  # shellcheck disable=SC2086
  out=$("$program" $args) || fail "$args ended with an error"
  [ "$out" = "Korvane 0.4.8 (core 0.4.8)" ] || fail "$args printed: $out"
done
[ -f saved_laps/a.json ] || fail "a version request moved a lap"
[ -z "$(ls -A "$work/config")" ] || fail "a version request wrote into the per-user folder"

target="$work/config/Korvane/config/saved_laps"
set +e
err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --demo 2>&1 >/dev/null)
status=$?
set -e
[ "$status" = 1 ] || fail "without a display the status is $status, not 1"
grep -q "^Moved 2 saved lap(s) into $target\$" <<<"$err" || fail "no move message: $err"
grep -q "^Error: " <<<"$err" || fail "no \"Error: \" line without a display: $err"
[ -f "$target/a.json" ] && [ -f "$target/d.json" ] || fail "a.json and d.json were not moved"
for stays in b.JSON .json c.json.bak; do [ -f "saved_laps/$stays" ] || fail "$stays was moved"; done

err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>&1 >/dev/null || true)
grep -q "^Moved" <<<"$err" && fail "a second start moved laps again: $err"
echo "start test passed"
