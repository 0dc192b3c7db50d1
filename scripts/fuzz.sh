#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs every one of them for SECONDS
# with FUZZ_JOBS parallel jobs each, seeded from fuzz/corpus/<target>/ (left
# unchanged: what a run finds goes to a scratch corpus). Prints executions, coverage and findings per
# target; exits 1 when a target found a crash, a leak, a time-out or an
# out-of-memory, with the reproducers kept under OUT/findings/<target>/.
# Usage: scripts/fuzz.sh [SECONDS [FUZZ_JOBS [TARGET...]]]
#   BUILD (default build-fuzz), OUT (default: a new temporary folder) and JOBS (build
#   parallelism, default: the core count) may be set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
jobs="${2:-1}"
shift $(($# < 2 ? $# : 2))
build="${BUILD:-$root/build-fuzz}"
out="${OUT:-$(mktemp -d "${TMPDIR:-/tmp}/vr-fuzz.XXXXXX")}"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVR_FUZZ=ON -DVR_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null

# Every target runs at once, each with its own jobs; they share nothing but the machine.
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  seeds=()
  [ -d "$root/fuzz/corpus/$t" ] && seeds=("$root/fuzz/corpus/$t")
  # A target's own libFuzzer flags, one a line: fuzz/<target>.options.
  flags=()
  [ -f "$root/fuzz/$t.options" ] && mapfile -t flags < <(grep -v -e '^#' -e '^$' "$root/fuzz/$t.options")
  (cd "$out/findings/$t" &&
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      LSAN_OPTIONS="suppressions=$root/tests/lsan.supp print_suppressions=0" \
      "$build/fuzz/$t" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$t/" "${flags[@]}" "$out/corpus/$t" "${seeds[@]}" >"$out/$t.log" 2>&1) &
done
wait || true

# The last status line of a fork run holds the totals:
#   #EXECS: cov: C ft: F corp: N exec/s E oom/timeout/crash: O/T/X time: Ss job: J dft_time: D
status=0
printf '%-22s %12s %8s %8s %8s %8s  %s\n' target executions exec/s cov ft corpus "oom/timeout/crash"
for t in "${targets[@]}"; do
  line="$(grep -E '^#[0-9]+: cov:' "$out/$t.log" | tail -n 1 || true)"
  found="$(find "$out/findings/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)"
  if [ -z "$line" ]; then
    printf '%-22s %s\n' "$t" "no status line: see $out/$t.log"
    tail -n 20 "$out/$t.log"
    status=1
    continue
  fi
  # Its exec/s is the last job's; the whole run's rate is executions over time.
  read -r execs cov ft corp bad secs <<<"$(sed -E \
    's/^#([0-9]+): cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+) .* oom\/timeout\/crash: ([0-9\/]+) time: ([0-9]+)s.*/\1 \2 \3 \4 \5 \6/' <<<"$line")"
  eps=$((execs / (secs > 0 ? secs : 1)))
  printf '%-22s %12s %8s %8s %8s %8s  %s\n' "$t" "$execs" "$eps" "$cov" "$ft" "$corp" "$bad"
  if [ "$found" -gt 0 ] || [ "$bad" != "0/0/0" ]; then
    status=1
    echo "  $found reproducers, the first:"
    find "$out/findings/$t" -type f ! -name 'slow-unit-*' | sort | head -n 5 | sed 's/^/    /'
  fi
done
echo "logs and scratch corpora: $out"
exit "$status"
