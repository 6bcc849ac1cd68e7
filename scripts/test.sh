#!/usr/bin/env bash
# Installs what is missing, checks the sources, builds and runs every test.
# With --sanitize (or ZELVO_SANITIZE=1) it builds the same tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/, without the benchmarks, and any report fails the test.
# ZELVO_UNITY_BUILD=ON compiles the large libraries as unity builds (CI does).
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
  BUILD_DIR="$build_dir" scripts/build.sh -DZELVO_SANITIZE=ON -DZELVO_BUILD_BENCHMARKS=OFF \
    -DZELVO_UNITY_BUILD="${ZELVO_UNITY_BUILD:-OFF}"
  # Every report ends the test with a failure; leaks inside system libraries are suppressed.
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_init_order=1:check_initialization_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
else
  build_dir="${BUILD_DIR:-build}"
  BUILD_DIR="$build_dir" scripts/build.sh -DZELVO_SANITIZE=OFF -DZELVO_BUILD_BENCHMARKS=ON \
    -DZELVO_UNITY_BUILD="${ZELVO_UNITY_BUILD:-OFF}"
fi
ctest --test-dir "$build_dir" --output-on-failure --parallel "${TEST_JOBS:-$(nproc)}" --timeout 300
