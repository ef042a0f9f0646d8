#!/usr/bin/env bash
# What the window costs, measured by hand (not part of the test pass). Under a private Xvfb it
# runs, one after another and RUNS times each, the empty window and then every case asked for:
#   empty     an empty Dear ImGui + GLFW + OpenGL window of the same size, at the display's rate
#             (always measured, first in each run, as the yardstick);
#   demo      the program on the demo, DASHBOARD shown;
#   idle      the program reading Assetto Corsa pages that a small writer published and then left
#             unchanged (the game paused), DASHBOARD shown;
#   launcher  the program on the demo, before START;
#   SCREEN or SCREEN/TAB   the program on the demo on that screen and sub-tab ("SETUP/ON DISK");
#   screens   every screen and sub-tab, one case each;
#   first-frame  instead of the above: the time from exec to the first frame shown, of the empty
#             window and of the program (splash, demo), cold (a fresh home folder, so Mesa's
#             shader cache is empty) and warm (the same home folder again), RUNS times each;
# and prints for each the frames shown per second, the process's CPU (in cores) over
# MEASURE_SECONDS, whole and without the threads of Mesa's software rasteriser (llvmpipe, where a
# GPU would do the drawing), the window thread's milliseconds on the CPU per second, the load
# average, then the medians and the ratio of the CPU's median to the empty window's. A frame equal to the last one is not shown, so a screen at rest shows
# fewer frames than it is paced for. A program that ends early is reported as "exited".
#
# DATA seeds the home folder of every program run: "records=N" writes N records into
# records.json, "setups=N" N setup files for the demo's car (space-separated, both allowed).
#
#   scripts/measure-frame-cost.sh                       # demo and idle
#   DATA="records=10000" RUNS=1 scripts/measure-frame-cost.sh "RECORDS/EVERYTHING KEPT"
#   MEASURE_SECONDS=10 RUNS=1 scripts/measure-frame-cost.sh screens
#   SHOTS=/tmp/shots RUNS=1 scripts/measure-frame-cost.sh screens   # and a screenshot of each
#   (BUILD=build MEASURE_SECONDS=30 RUNS=3 WARMUP=6 DATA= SHOTS= by default)
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
SECONDS_MEASURED=${MEASURE_SECONDS:-30}
RUNS=${RUNS:-3}
WARMUP=${WARMUP:-6}
DATA=${DATA:-}
SHOTS=${SHOTS:-}
[ -z "$SHOTS" ] || mkdir -p "$SHOTS"

cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(demo idle)
every_screen=(DASHBOARD "TELEMETRY/NOW" "TELEMETRY/OVER THE LAP" "ENGINEER/LIVE FEED" "ENGINEER/POST-STINT"
  "ENGINEER/PRESSURES" "ANALYSIS/OVERVIEW" "ANALYSIS/ALL CHANNELS" "ANALYSIS/TRACES" "ANALYSIS/MAP"
  "ANALYSIS/CORNERS" "ANALYSIS/DYNAMICS" "ANALYSIS/ENGINE" "ANALYSIS/CONSISTENCY" STRATEGY FFB
  "SETUP/ON DISK" "SETUP/SETUP CLOUD" "RECORDS/HERE AND NOW" "RECORDS/EVERYTHING KEPT" "RECORDS/PAST SESSIONS"
  GUIDE "SETTINGS/DISPLAY" "SETTINGS/ENGINEER" "SETTINGS/IN-GAME PANEL" "SETTINGS/SHARING" "SETTINGS/SYSTEM"
  "SETTINGS/ABOUT" MODULES launcher)
# The screens' tabs in the window's top row: every screen above names each of them.
top_row=()
for c in "${every_screen[@]}"; do
  [ "$c" = launcher ] || [[ " ${top_row[*]} " == *" ${c%%/*} "* ]] || top_row+=("${c%%/*}")
done
expanded=()
for c in "${cases[@]}"; do
  if [ "$c" = screens ]; then expanded+=("${every_screen[@]}"); else expanded+=("$c"); fi
done
cases=("${expanded[@]}")

ninja -C "$BUILD" korvane empty_window >/dev/null

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Frames are counted where GLFW programs show one (scripts/frame-counter.c, preloaded).
cc -shared -fPIC -O2 -o "$work/swapcount.so" scripts/frame-counter.c -ldl

display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display

# Assetto Corsa's three pages: three seconds of a car moving, then nothing changes any more.
write_pages() {
  python3 - "$1" <<'PY'
import os, struct, sys, time
folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
def page(name, size):
    path = os.path.join(folder, name)
    with open(path, 'wb') as f:
        f.write(bytes(size))
    return open(path, 'r+b')
physics, graphics, statics = page('acpmf_physics', 580), page('acpmf_graphics', 296), page('acpmf_static', 684)
statics.write('1.7'.encode('utf-16-le')); statics.flush()
end = time.monotonic() + 3.0
packet = 1
while time.monotonic() < end:
    physics.seek(0); physics.write(struct.pack('<i', packet))
    physics.seek(28); physics.write(struct.pack('<f', 120.0 + packet % 50)); physics.flush()
    graphics.seek(0); graphics.write(struct.pack('<ii', packet, 2)); graphics.flush()
    packet += 1
    time.sleep(0.016)
PY
}

# One measurement: starts the command, waits WARMUP seconds, then reads the swap count and
# the process's CPU ticks across MEASURE_SECONDS; prints "fps cores cores-without-rasteriser load
# window-thread-ms-per-second" (or "exited").
measure() {
  local count="$work/count.$RANDOM"
  : >"$count"
  SWAP_COUNT_FILE=$count LD_PRELOAD="$work/swapcount.so" "$@" >"$work/last.log" 2>&1 &
  local pid=$!
  sleep "$WARMUP"
  python3 - "$pid" "$count" "$SECONDS_MEASURED" <<'PY'
import os, struct, sys, time
pid, count, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
tick = os.sysconf('SC_CLK_TCK')
def frames():
    with open(count, 'rb') as f:
        data = f.read(8)
    return struct.unpack('<Q', data)[0] if len(data) == 8 else 0
def ticks(stat):
    with open(stat) as f:
        text = f.read()
    name = text[text.index('(') + 1:text.rindex(')')]
    fields = text.rsplit(')', 1)[1].split()
    return name, (int(fields[11]) + int(fields[12])) / tick
def window_thread():
    # The main thread's time on the CPU, in seconds (nanoseconds in schedstat).
    with open(f'/proc/{pid}/task/{pid}/schedstat') as f:
        return int(f.read().split()[0]) / 1e9
def cpu():
    # The whole process, and the part of it that Mesa's software rasteriser threads spent.
    whole = ticks(f'/proc/{pid}/stat')[1]
    raster = 0.0
    for task in os.listdir(f'/proc/{pid}/task'):
        try:
            name, used = ticks(f'/proc/{pid}/task/{task}/stat')
        except (FileNotFoundError, ProcessLookupError):
            continue
        if name.startswith('llvmpipe'):
            raster += used
    return whole, raster
try:
    f0, (c0, r0), w0, t0 = frames(), cpu(), window_thread(), time.monotonic()
    time.sleep(seconds)
    f1, (c1, r1), w1, t1 = frames(), cpu(), window_thread(), time.monotonic()
except FileNotFoundError:
    print('exited'); sys.exit(0)
span = t1 - t0
with open('/proc/loadavg') as f:
    load = float(f.read().split()[0])
print(f'{(f1 - f0) / span:.1f} {(c1 - c0) / span:.3f} {(c1 - c0 - (r1 - r0)) / span:.3f} {load:.1f} '
      f'{(w1 - w0) / span * 1000:.2f}')
PY
  if ! kill -0 "$pid" 2>/dev/null; then sed 's/^/  | /' "$work/last.log" >&2; fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# A fresh home folder, seeded as DATA asks.
korvane_home() {
  local home="$work/home.$RANDOM$RANDOM"
  mkdir -p "$home"
  python3 - "$home" "$DATA" <<'PY'
import json, os, sys
home, data = sys.argv[1], sys.argv[2]
for item in data.split():
    name, _, count = item.partition('=')
    n = int(count or 0)
    if name == 'records':
        folder = os.path.join(home, '.config', 'Korvane', 'config')
        os.makedirs(folder, exist_ok=True)
        records = [{'car_id': f'car_{i:05}', 'track_name': f'track_{i % 300:03}', 'track_config': '',
                    'time_ms': 90000 + i, 'driver_name': 'Jo', 'date': f'2025-{1 + i % 12:02}-{1 + i % 28:02}',
                    'source': 'This session'} for i in range(n)]
        with open(os.path.join(folder, 'records.json'), 'w') as f:
            json.dump(records, f)
    elif name == 'setups':
        folder = os.path.join(home, 'Documents', 'Assetto Corsa', 'setups', 'demo_gt3', 'generic')
        os.makedirs(folder, exist_ok=True)
        for i in range(n):
            with open(os.path.join(folder, f'setup number {i:05}.ini'), 'w') as f:
                f.write(f'[FUEL]\nVALUE={i % 60}\n')
    else:
        sys.exit(f'DATA: unknown seed {name!r} (records=N, setups=N)')
PY
  echo "$home"
}

# The drive script that shows a case: START, then the screen and its sub-tab. A sub-tab that
# shares its caption with a screen's tab in the top row (SETTINGS › ENGINEER) is the second
# control so captioned. With SHOTS set, a screenshot of each case is saved there at 5 s
# (within the warm-up), named after the case.
drive_for() {
  local drive
  case "$1" in
    launcher) drive="" ;;
    demo) drive="2.6 click START" ;;
    */*)
      local tab=${1#*/} nth=""
      for top in "${top_row[@]}"; do [ "$tab" = "$top" ] && nth="2nd "; done
      drive="2.6 click START; 3.2 screen ${1%%/*}; 3.8 click $nth$tab" ;;
    *) drive="2.6 click START; 3.2 screen $1" ;;
  esac
  if [ -n "$SHOTS" ]; then
    drive="${drive:+$drive; }5 shot $SHOTS/$(printf '%s' "$1" | tr ' /' '_-').png"
  fi
  echo "$drive"
}

# Milliseconds from exec to the first frame shown, of the command run in the given home folder.
# Mesa finds its shader cache through the account's entry in the password file, not through
# HOME: the cache is named inside the home folder, so a fresh one starts with an empty cache.
first_frame_ms() {
  local home=$1
  shift
  local count="$work/first.$RANDOM$RANDOM"
  : >"$count"
  HOME=$home XDG_CACHE_HOME=$home/.cache SWAP_COUNT_FILE=$count LD_PRELOAD="$work/swapcount.so" python3 - "$count" "$@" <<'PY'
import os, struct, subprocess, sys, time
count, command = sys.argv[1], sys.argv[2:]
start = time.monotonic_ns()
child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
shown = 0
while time.monotonic_ns() - start < 20e9 and child.poll() is None:
    with open(count, 'rb') as f:
        data = f.read(16)
    if len(data) == 16 and struct.unpack('<QQ', data)[1]:
        shown = struct.unpack('<QQ', data)[1]
        break
    time.sleep(0.002)
child.kill()
child.wait()
print(f'{(shown - start) / 1e6:.1f}' if shown else 'none')
PY
}

if [ "${cases[0]}" = first-frame ]; then
  declare -A first
  for run in $(seq 1 "$RUNS"); do
    empty_home=$(korvane_home)
    program_home=$(korvane_home)
    first[empty_cold]+=" $(first_frame_ms "$empty_home" "$BUILD/bench/empty_window")"
    first[program_cold]+=" $(first_frame_ms "$program_home" "$BUILD/korvane" --demo --windowed)"
    first[empty_warm]+=" $(first_frame_ms "$empty_home" "$BUILD/bench/empty_window")"
    first[program_warm]+=" $(first_frame_ms "$program_home" "$BUILD/korvane" --demo --windowed)"
    echo "run $run of $RUNS done" >&2
  done
  python3 - "${first[empty_cold]}" "${first[program_cold]}" "${first[empty_warm]}" "${first[program_warm]}" <<'PY'
import statistics, sys
def ms(text):
    return [float(v) for v in text.split() if v != 'none']
with open('/proc/loadavg') as f:
    load = f.read().split()[0]
print(f"first frame shown, ms from exec (load {load})")
for label, empty, program in (('cold', sys.argv[1], sys.argv[2]), ('warm', sys.argv[3], sys.argv[4])):
    e, p = ms(empty), ms(program)
    if not e or not p:
        print(f"{label}: no frame shown"); continue
    print(f"{label}: empty {' '.join(f'{v:.0f}' for v in e)}  program {' '.join(f'{v:.0f}' for v in p)}  "
          f"medians {statistics.median(e):.0f} / {statistics.median(p):.0f}  {statistics.median(p) / statistics.median(e):.2f}x")
PY
  exit 0
fi

declare -A results
for run in $(seq 1 "$RUNS"); do
  results[empty]+="$(measure "$BUILD/bench/empty_window")"$'\n'
  for c in "${cases[@]}"; do
    if [ "$c" = idle ]; then
      shm="$work/shm.$run"
      write_pages "$shm" &
      writer=$!
      results[idle]+="$(HOME=$(korvane_home) KORVANE_SHM_DIR=$shm KORVANE_DRIVE="2.6 click START" measure "$BUILD/korvane" --windowed)"$'\n'
      wait "$writer" || true
    else
      results[$c]+="$(HOME=$(korvane_home) KORVANE_DRIVE="$(drive_for "$c")" measure "$BUILD/korvane" --demo --windowed)"$'\n'
    fi
  done
  echo "run $run of $RUNS done" >&2
done

summary="$work/summary.py"
cat >"$summary" <<'PY'
import statistics, sys
name, empty = sys.argv[1], sys.argv[2]
rows = [line.split() for line in sys.stdin if line.strip()]
done = [tuple(map(float, r)) for r in rows if len(r) == 5]
def column(i, form):
    return " ".join(form.format(r[i]) for r in done)
def median(i):
    return statistics.median(r[i] for r in done) if done else float('nan')
exited = len(rows) - len(done)
ratio = median(1) / float(empty) if done and float(empty) > 0 else float('nan')
print(f"{name:<26} {column(0, '{:.1f}'):<16} {column(1, '{:.3f}'):<20} {column(2, '{:.3f}'):<20} "
      f"{column(4, '{:.2f}'):<16} {column(3, '{:.1f}'):<14} {median(0):.1f} / {median(1):.3f} / {median(2):.3f} / "
      f"{median(4):.2f}   {ratio:.2f}"
      + (f"  ({exited} exited)" if exited else ""))
PY
empty_cores=$(printf '%s' "${results[empty]}" | python3 -c '
import statistics, sys
rows = [l.split() for l in sys.stdin if len(l.split()) == 5]
print(statistics.median(float(r[1]) for r in rows) if rows else 0)')
printf '%-26s %-16s %-20s %-20s %-16s %-14s %s   %s\n' case "fps" "cores" "cores, no rasteriser" \
  "window ms/s" "load" "medians" "x empty"
for name in empty "${cases[@]}"; do
  printf '%s' "${results[$name]}" | python3 "$summary" "$name" "$empty_cores"
done
