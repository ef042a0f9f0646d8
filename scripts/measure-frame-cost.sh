#!/usr/bin/env bash
# What the window costs, measured by hand (not part of the test pass). Under a private Xvfb it
# runs, one after another and RUNS times each:
#   empty  an empty Dear ImGui + GLFW + OpenGL window of the same size, at the display's rate;
#   demo   the program on the demo, DASHBOARD shown;
#   idle   the program reading Assetto Corsa pages that a small writer published and then left
#          unchanged (the game paused), DASHBOARD shown;
#   launcher  the program on the demo left on its launcher (START not pressed): the page at rest
#          but for its moving backdrop;
# and prints for each the frames per second and the process's CPU (in cores) over MEASURE_SECONDS,
# whole and without the threads of Mesa's software rasteriser (llvmpipe, where a GPU would do
# the drawing), then the medians. A program that ends early is reported as "exited".
#
#   scripts/measure-frame-cost.sh            # BUILD=build MEASURE_SECONDS=30 RUNS=3 WARMUP=6
#   CASES="empty launcher" scripts/measure-frame-cost.sh   # some of the cases only
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
SECONDS_MEASURED=${MEASURE_SECONDS:-30}
RUNS=${RUNS:-3}
WARMUP=${WARMUP:-6}
CASES=${CASES:-empty demo idle launcher}
wanted() { [[ " $CASES " == *" $1 "* ]]; }

ninja -C "$BUILD" korvane empty_window >/dev/null

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Frames are counted where GLFW programs show one: glfwSwapBuffers, and for a window shown by
# copying boxes of its back buffer to the front (the program where the X server offers it), the
# one glFlush that ends each such frame. A preloaded library keeps the count in a small shared file.
cat >"$work/swapcount.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>
typedef struct GLFWwindow GLFWwindow;
static uint64_t* counter;
static int opened;
static void (*real_swap)(GLFWwindow*);
static void (*real_flush)(void);
static void count_frame(void) {
  if (!opened) {
    opened = 1;
    const char* path = getenv("SWAP_COUNT_FILE");
    int fd = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
    if (fd >= 0 && ftruncate(fd, 8) == 0) {
      void* m = mmap(0, 8, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      counter = m == MAP_FAILED ? 0 : (uint64_t*)m;
    }
    if (fd >= 0) close(fd);
  }
  if (counter) __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
}
void glfwSwapBuffers(GLFWwindow* w) {
  if (!real_swap) real_swap = (void (*)(GLFWwindow*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
  count_frame();
  real_swap(w);
}
void glFlush(void) {
  if (!real_flush) real_flush = (void (*)(void))dlsym(RTLD_NEXT, "glFlush");
  count_frame();
  real_flush();
}
C
cc -shared -fPIC -O2 -o "$work/swapcount.so" "$work/swapcount.c" -ldl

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
# the process's CPU ticks across MEASURE_SECONDS; prints "fps cores cores-without-rasteriser" (or "exited").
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
    f0, (c0, r0), t0 = frames(), cpu(), time.monotonic()
    time.sleep(seconds)
    f1, (c1, r1), t1 = frames(), cpu(), time.monotonic()
except FileNotFoundError:
    print('exited'); sys.exit(0)
span = t1 - t0
print(f'{(f1 - f0) / span:.1f} {(c1 - c0) / span:.3f} {(c1 - c0 - (r1 - r0)) / span:.3f}')
PY
  if ! kill -0 "$pid" 2>/dev/null; then sed 's/^/  | /' "$work/last.log" >&2; fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

korvane_home() {
  local home="$work/home.$RANDOM"
  mkdir -p "$home"
  echo "$home"
}

declare -A results
for run in $(seq 1 "$RUNS"); do
  if wanted empty; then results[empty]+="$(measure "$BUILD/bench/empty_window")"$'\n'; fi
  if wanted demo; then
    results[demo]+="$(HOME=$(korvane_home) KORVANE_DRIVE="2.6 click START" measure "$BUILD/korvane" --demo --windowed)"$'\n'
  fi
  if wanted idle; then
    shm="$work/shm.$run"
    write_pages "$shm" &
    writer=$!
    results[idle]+="$(HOME=$(korvane_home) KORVANE_SHM_DIR=$shm KORVANE_DRIVE="2.6 click START" measure "$BUILD/korvane" --windowed)"$'\n'
    wait "$writer" || true
  fi
  if wanted launcher; then results[launcher]+="$(HOME=$(korvane_home) measure "$BUILD/korvane" --demo --windowed)"$'\n'; fi
  echo "run $run of $RUNS done" >&2
done

summary="$work/summary.py"
cat >"$summary" <<'PY'
import statistics, sys
name = sys.argv[1]
rows = [line.split() for line in sys.stdin if line.strip()]
done = [tuple(map(float, r)) for r in rows if len(r) == 3]
def column(i, form):
    return " ".join(form.format(r[i]) for r in done)
def median(i, form):
    return form.format(statistics.median(r[i] for r in done)) if done else "-"
exited = len(rows) - len(done)
print(f"{name:<8} {column(0, '{:.1f}'):<20} {column(1, '{:.3f}'):<20} {column(2, '{:.3f}'):<20} "
      f"{median(0, '{:.1f}')} / {median(1, '{:.3f}')} / {median(2, '{:.3f}')}"
      + (f"  ({exited} exited)" if exited else ""))
PY
printf '%-8s %-20s %-20s %-20s %s\n' case "fps" "cores" "cores, no rasteriser" "medians"
for name in $CASES; do
  printf '%s' "${results[$name]:-}" | python3 "$summary" "$name"
done
