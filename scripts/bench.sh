#!/usr/bin/env bash
# Builds and runs every benchmark, printing their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_TYPE=Release BUILD_DIR="${BUILD_DIR:-build-release}" scripts/build.sh
build_dir="${BUILD_DIR:-build-release}"
bench/startup/first_frame.sh "$build_dir/host/zelvo-ebook"
# Programs only: the build also leaves folders named bench_* (generated sources) there.
for benchmark in "$build_dir"/bench/*/bench_*; do
  if [ -f "$benchmark" ] && [ -x "$benchmark" ]; then
    "$benchmark"
  fi
done
