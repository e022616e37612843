#!/usr/bin/env bash
# The fuzz campaign: builds every fuzz target with clang, libFuzzer, ASan and
# UBSan, runs each for FUZZ_SECONDS on a copy of its corpus, and prints a table
# of target, executions, coverage and findings. Everything it makes stays below
# $BUILD/fuzz: the build, the working corpora, the logs, the findings and,
# per target, the grown inputs that add coverage (minimised by libFuzzer's
# merge; copy them into the target's corpus folder to keep them).
#
#   FUZZ_SECONDS  seconds per target (300)
#   FUZZ_JOBS     targets fuzzed at once (half the processors, at most 4)
#   FUZZ_TARGETS  only these targets (blank-separated names), default all
#   BUILD         the build folder of the checkout (build)
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-build}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
OUT="$BUILD/fuzz"
BIN="$OUT/build"
SECONDS_PER_TARGET="${FUZZ_SECONDS:-300}"
NPROC="$(nproc)"
DEFAULT_JOBS=$(( NPROC / 2 )); (( DEFAULT_JOBS < 1 )) && DEFAULT_JOBS=1; (( DEFAULT_JOBS > 4 )) && DEFAULT_JOBS=4
JOBS="${FUZZ_JOBS:-$DEFAULT_JOBS}"
BUILD_JOBS=$(( NPROC < 6 ? NPROC : 6 ))

command -v clang >/dev/null && command -v clang++ >/dev/null || { echo "fuzz: clang is needed" >&2; exit 2; }

mkdir -p "$OUT"
echo "fuzz: configuring $BIN"
if ! CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BIN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQK_FUZZ=ON \
    >"$OUT/configure.log" 2>&1; then
  echo "fuzz: configure failed, see $OUT/configure.log" >&2
  exit 2
fi

# The targets are the replay entries every qk_fuzz_target registers.
list_tests() {
  (cd "$BIN" && ctest --show-only=json-v1 -L fuzz 2>/dev/null) | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    cmd = t.get("command") or []
    print(t["name"].split(".", 1)[1], cmd[0] if cmd else "-", cmd[-1] if len(cmd) > 1 else "-")
'
}
mapfile -t ALL < <(list_tests | awk '{print $1}')
if [[ -n "${FUZZ_TARGETS:-}" ]]; then
  read -r -a TARGETS <<<"$FUZZ_TARGETS"
else
  TARGETS=("${ALL[@]}")
fi
(( ${#TARGETS[@]} )) || { echo "fuzz: no fuzz targets found" >&2; exit 2; }

echo "fuzz: building ${#TARGETS[@]} targets"
# Keep going past a target that does not build: the others still run.
cmake --build "$BIN" -j "$BUILD_JOBS" --target "${TARGETS[@]}" -- -k 0 >"$OUT/build.log" 2>&1 ||
  echo "fuzz: some targets did not build, see $OUT/build.log"

declare -A EXE CORPUS
while read -r name exe corpus; do EXE[$name]="$exe"; CORPUS[$name]="$corpus"; done < <(list_tests)

export UBSAN_OPTIONS="suppressions=$ROOT/tests/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"

run_one() {
  local name="$1" exe="$2" corpus="$3"
  local work="$OUT/work/$name" found="$OUT/findings/$name" log="$OUT/logs/$name.log"
  rm -rf "$work" "$found" "$OUT/grown/$name"
  mkdir -p "$work/corpus" "$work/tmp" "$found" "$OUT/logs" "$OUT/grown/$name"
  [[ -d "$corpus" ]] && cp -r "$corpus"/. "$work/corpus/"
  # Whatever a harness leaves in the temporary folder, or in a home or
  # settings folder, stays in the build.
  mkdir -p "$work/home"
  (
    cd "$work" &&
      TMPDIR="$work/tmp" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
      XDG_DATA_HOME="$work/home/.local/share" timeout -k 30 $(( SECONDS_PER_TARGET + 120 )) "$exe" \
        -max_total_time="$SECONDS_PER_TARGET" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 -close_fd_mask=1 \
        -artifact_prefix="$found/" "$work/corpus"
  ) >"$log" 2>&1
  echo "exit=$?" >>"$log"
  # The inputs of the grown corpus that add coverage to the saved one.
  if [[ -d "$corpus" ]]; then
    mkdir -p "$work/merged"
    cp -r "$corpus"/. "$work/merged/"
    (cd "$work" && TMPDIR="$work/tmp" HOME="$work/home" timeout 600 "$exe" -merge=1 "$work/merged" "$work/corpus") \
      >"$OUT/logs/$name.merge.log" 2>&1
    for f in "$work/merged"/*; do
      [[ -f "$f" && ! -e "$corpus/$(basename "$f")" ]] && cp "$f" "$OUT/grown/$name/"
    done
    rm -rf "$work/merged"
  fi
}

echo "fuzz: running each target for ${SECONDS_PER_TARGET}s, $JOBS at a time; logs in $OUT/logs"
running=0
for name in "${TARGETS[@]}"; do
  exe="${EXE[$name]:--}"
  if [[ "$exe" == "-" || ! -x "$exe" ]]; then
    continue
  fi
  run_one "$name" "$exe" "${CORPUS[$name]}" &
  running=$(( running + 1 ))
  if (( running >= JOBS )); then wait -n; running=$(( running - 1 )); fi
done
wait

printf '\n%-28s %14s %10s %9s\n' target executions coverage findings
printf '%-28s %14s %10s %9s\n' ---------------------------- -------------- ---------- ---------
total_findings=0
for name in "${TARGETS[@]}"; do
  log="$OUT/logs/$name.log"
  exe="${EXE[$name]:--}"
  if [[ "$exe" == "-" || ! -x "$exe" ]]; then
    printf '%-28s %14s %10s %9s\n' "$name" "not built" - -
    continue
  fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  # Crashes (sanitizer reports and aborts), leaks, time-outs and memory
  # exhaustion; libFuzzer's slow-unit files are listed apart.
  findings=$(find "$OUT/findings/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  slow=$(find "$OUT/findings/$name" -type f -name 'slow-unit-*' | wc -l)
  grown=$(find "$OUT/grown/$name" -type f 2>/dev/null | wc -l)
  total_findings=$(( total_findings + findings ))
  printf '%-28s %14s %10s %9s' "$name" "${execs:-?}" "${cov:-?}" "$findings"
  (( slow )) && printf '   (%d slow inputs)' "$slow"
  (( grown )) && printf '   (+%d grown inputs in fuzz/grown/%s)' "$grown" "$name"
  printf '\n'
done
echo
echo "findings: $OUT/findings/<target>/; logs: $OUT/logs/"
(( total_findings == 0 ))
