#!/usr/bin/env bash
# Set up, build and run the whole test suite: once plainly, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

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
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
