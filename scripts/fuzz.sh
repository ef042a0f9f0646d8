#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a number of seconds, all at once, each from its
# seeds and the corpus it grew before; memory, time per input and input length are bounded.
# Prints per target the executions, the corpus and the covered edges; a target that finds a
# crash, a leak or a broken promise fails the run, its input kept in <build>/findings/<name>/.
set -uo pipefail
build="$1"
seconds="${2:-600}"
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$build/corpus" "$build/findings" "$build/logs"

# Longest input per target: near the reader's own cap, smaller where the cap is far above any
# useful input (fuzzing speed falls with length).
max_len() {
  case "$1" in
    car_model) echo 1048576 ;;
    game_pages) echo 4096 ;;
    lap_json|screen_document|shape_cache) echo 262144 ;;
    *) echo 65536 ;;
  esac
}

pids=()
names=()
for program in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$program" ] || continue
  name="${program##*/fuzz_}"
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  KORVANE_FUZZ_SEED_DIR="$corpus" "$program" "$corpus" \
    -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=5 -max_len="$(max_len "$name")" \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$build/logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets in $build"; exit 1; }

failed=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  log="$build/logs/$name.log"
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  files=$(find "$build/corpus/$name" -type f | wc -l)
  printf '%-16s %-6s %12s runs  %6s inputs  %6s edges\n' "$name" "$status" "${runs:-?}" "$files" "${edges:-?}"
  if [ "$status" = FAILED ]; then
    sed 's/^/  | /' "$log" | grep -v '^  | #' | tail -25
    echo "  input kept in $build/findings/$name/"
  fi
done
exit $failed
