#!/usr/bin/env bash
# Set up, build and run the whole test suite: once plainly, once under
# AddressSanitizer (with leak detection) and UndefinedBehaviorSanitizer.
# ctest -L unit|integration|gui runs one kind.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

# The tree is formatted with the root .clang-format (scripts/format.sh formats it).
bash scripts/format.sh --check

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# A short run of the settings-reader fuzz target (clang's libFuzzer), where clang is installed.
if command -v clang++ >/dev/null 2>&1; then
  cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j"$jobs"
  mkdir -p build-fuzz/corpus
  ./build-fuzz/settings_reader_fuzz -max_total_time=20 -artifact_prefix=build-fuzz/ \
    build-fuzz/corpus tests/data/settings
fi

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLYRNEX_SANITIZE=ON -DLYRNEX_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# Leaks are reported; what Qt, fontconfig and the platform plugin keep for the
# life of the process is listed in scripts/lsan.supp.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
