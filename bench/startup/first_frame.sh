#!/usr/bin/env bash
# Start of the real program to its first painted frame: median of several runs, offscreen.
set -euo pipefail
program="${1:?path to zelvo-ebook}"
runs="${RUNS:-9}"
data_dir="$(mktemp -d)"
trap 'rm -rf "$data_dir"' EXIT

times=()
for _ in $(seq "$runs"); do
  times+=("$(QT_QPA_PLATFORM=offscreen ZELVO_DATA_DIR="$data_dir" "$program" --first-frame-benchmark \
             2>/dev/null | awk '/^first-frame-ms/ {print $2}')")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
  { values[NR] = $1 }
  END { printf "first frame: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n",
        values[int((NR + 1) / 2)], values[1], values[NR], runs }'
