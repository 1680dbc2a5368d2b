#!/usr/bin/env bash
# Builds the Debian package of LYRNEX (build-deb/lyrnex_<version>-<revision>_<arch>.deb):
# the program and the stage-controller emulator of its demo alone, without
# tests, benchmarks and the layers' link checks, hardened as Debian builds its
# packages, packed by CPack, then checked by lintian when it is installed
# (no error, no warning).
# Install it with: sudo apt install ./build-deb/lyrnex_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLYRNEX_TESTS=OFF -DLYRNEX_BENCH=OFF \
  -DLYRNEX_HARDENING=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "${launcher[@]}"
cmake --build build-deb -j"${JOBS:-$(nproc)}" --target lyrnex stage_emulator lyrnex_docs
rm -f build-deb/lyrnex_*.deb
(cd build-deb && cpack -G DEB)
deb="$(ls -1 build-deb/lyrnex_*.deb)"
echo "$deb"
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb"
fi
