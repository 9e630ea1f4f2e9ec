#!/usr/bin/env bash
# Set-up, build, then the whole test suite: once in the normal build, once more with
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, and the Windows build under
# Wine. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup
jobs=$(nproc)
scripts/format --check

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVLOX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest -j "$jobs" --output-on-failure)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAVLOX_SANITIZE=ON -DGRAVLOX_WERROR=ON \
  -DGRAVLOX_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS=-O1 >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The suppressions path is quoted for the sanitizers' option parser (a folder may have spaces).
export LSAN_OPTIONS="suppressions='$PWD/tests/support/lsan.supp':print_suppressions=0"
# LeakSanitizer stops every thread to scan them at exit; while the software renderer's threads
# are still winding down its tracer can crash on its own (seen once in many runs of the game's
# frame test). A test that fails twice in a row still fails the suite.
(cd build-asan && ctest -j "$jobs" --output-on-failure --repeat until-pass:2)

# The fuzz targets, each replaying its corpus and regression inputs and then fuzzing a fixed
# number of runs from a fixed seed (clang's libFuzzer).
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DGRAVLOX_FUZZ=ON -DGRAVLOX_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
(cd build-fuzz && ctest -j "$jobs" --output-on-failure)

# The Windows build: the libraries cross-built from Debian's sources (cached), the game, the
# tool, the zip and the installer, then checked under Wine and Xvfb (scripts/windows-check).
scripts/windows-check
