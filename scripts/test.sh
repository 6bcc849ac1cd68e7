#!/usr/bin/env bash
# Installs what is missing, checks the sources, builds and runs every test.
# With --sanitize (or ZELVO_SANITIZE=1) it builds the same tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (the tests and what they need only), and any report
# fails the test. The last line says how many tests passed and failed and how long it took.
# ZELVO_UNITY_BUILD=ON compiles the large libraries as unity builds, ZELVO_LINE_TABLES_ONLY=ON
# keeps only line tables as debug information (CI does both).
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize="${ZELVO_SANITIZE:-0}"
for argument in "$@"; do
  case "$argument" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
python3 scripts/check-sources.py

if [ "$sanitize" = 1 ]; then
  build_dir="${BUILD_DIR:-build-asan}"
  # Only the tests and what they need: the local server program and the benchmarks are not
  # built a second time.
  BUILD_TARGETS=test_programs BUILD_DIR="$build_dir" scripts/build.sh -DZELVO_SANITIZE=ON \
    -DZELVO_BUILD_BENCHMARKS=OFF -DZELVO_UNITY_BUILD="${ZELVO_UNITY_BUILD:-OFF}"
  # Every report ends the test with a failure; leaks inside system libraries are suppressed.
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_init_order=1:check_initialization_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
else
  build_dir="${BUILD_DIR:-build}"
  BUILD_DIR="$build_dir" scripts/build.sh -DZELVO_SANITIZE=OFF -DZELVO_BUILD_BENCHMARKS=ON \
    -DZELVO_UNITY_BUILD="${ZELVO_UNITY_BUILD:-OFF}" \
    -DZELVO_LINE_TABLES_ONLY="${ZELVO_LINE_TABLES_ONLY:-OFF}"
fi
built=$SECONDS

# One line at the end says how the half went: the counts from ctest's closing line, the time.
minutes() { awk -v seconds="$1" 'BEGIN { printf "%.1f min", seconds / 60 }'; }
ctest_log="$build_dir/ctest-output.txt"
status=0
ctest --test-dir "$build_dir" --output-on-failure --parallel "${TEST_JOBS:-$(nproc)}" --timeout 300 \
  2>&1 | tee "$ctest_log" || status=$?
counts=$(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\2 \1/p' \
  "$ctest_log" | tail -n 1)
if [ -n "$counts" ]; then
  read -r total failed <<<"$counts"
  result="$((total - failed)) passed, $failed failed"
else
  result="no tests ran (ctest ended with status $status)"
fi
half="tests"
[ "$sanitize" = 1 ] && half="sanitizer tests"
summary="$half: $result; $(minutes "$SECONDS") (build $(minutes "$built"), tests $(minutes "$((SECONDS - built))"))"
echo "$summary" | tee "$build_dir/summary.txt"
exit "$status"
