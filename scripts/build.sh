#!/usr/bin/env bash
# Configures and builds everything (application, host, local server, tests, benchmarks) into build/.
# Arguments are passed to the CMake configure step (e.g. -DZELVO_SANITIZE=ON). BUILD_TARGETS
# (space-separated) builds only those targets and what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
started=$SECONDS
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
configured=$SECONDS
targets=()
for target in ${BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build_dir" --parallel "${BUILD_JOBS:-$(nproc)}" "${targets[@]}"
echo "$build_dir: configured in $((configured - started)) s, built in $((SECONDS - configured)) s"
