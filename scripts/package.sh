#!/usr/bin/env bash
# Builds the Debian package of LYRNEX (build-deb/lyrnex_<version>_<arch>.deb):
# a build of the program alone, without tests and benchmarks, packed by CPack.
# Install it with: sudo apt install ./build-deb/lyrnex_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLYRNEX_TESTS=OFF -DLYRNEX_BENCH=OFF \
  "${launcher[@]}"
cmake --build build-deb -j"${JOBS:-$(nproc)}"
(cd build-deb && cpack -G DEB)
ls -1 build-deb/lyrnex_*.deb
