#!/usr/bin/env bash
# Checks that the asset generator still gives the committed assets byte for byte,
# then builds and runs the whole test suite twice: a normal build, then a build
# with AddressSanitizer and UndefinedBehaviorSanitizer; then checks that a user's
# builds (Release with GCC, the default build with clang) compile and smoke-runs every
# fuzz target; then the browser build's tests (scripts/web.sh). Our own warnings are
# errors here. JOBS: parallel jobs (default: the core count).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
export JOBS="$jobs"
"$root/scripts/setup.sh" "$root/build" -DVR_WERROR=ON
# Debian's own interpreter: it is the one with the cairo bindings setup installs.
/usr/bin/python3 "$root/tools/assetgen/assetgen.py" --out "$root/assets" --check --jobs "$jobs"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")
"$root/scripts/setup.sh" "$root/build-asan" -DVR_SANITIZE=ON -DVR_BENCH=OFF -DVR_WERROR=ON
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp print_suppressions=0" \
  ctest --output-on-failure -j"$jobs")
# The host-message stress test under ThreadSanitizer: host threads deliver while frames run.
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVR_TSAN=ON -DVR_BENCH=OFF -DVR_WERROR=ON >/dev/null
cmake --build "$root/build-tsan" -j"$jobs" --target host_messages_stress_test store_test
(cd "$root/build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -j"$jobs" -R 'HostMessagesStress|StoreTest')
# Built only: the same code and tests as above, with the other compiler and optimiser.
"$root/scripts/setup.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DVR_WERROR=ON
CC=clang CXX=clang++ "$root/scripts/setup.sh" "$root/build-clang" -DVR_WERROR=ON
# Each fuzz target briefly, so one that no longer builds or fails at once is caught.
"$root/scripts/fuzz.sh" 25 1
# The browser build: its libraries come from a cache outside the clone after the first run.
bash "$root/scripts/web.sh" build
bash "$root/tests/web/run.sh" "$root" "$root/build/velvet-rose"
