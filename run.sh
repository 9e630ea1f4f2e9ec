#!/usr/bin/env bash
# Set-up, Release build, the game's data into build-release/run/, then start the game there.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRAVLOX_TESTS=OFF \
  -DGRAVLOX_BENCHMARKS=OFF >/dev/null
cmake --build build-release -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is not set): start Gravlox from a desktop session." >&2
  exit 1
fi
cd build-release/run && exec ../app/gravlox
