#!/usr/bin/env bash
# Configures and builds everything (application, host, local server, tests, benchmarks) into build/.
# Arguments are passed to the CMake configure step (e.g. -DZELVO_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$build_dir" --parallel "${BUILD_JOBS:-$(nproc)}"
