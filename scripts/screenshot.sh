#!/usr/bin/env bash
# Re-makes the README's picture (docs/screenshot.png, or the file named): the
# real windows of LYRNEX on the simulated tester, three zones recorded, inside
# a virtual X display (Xvfb), grabbed from the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs/screenshot.png}")"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target lyrnex_screenshot stage_emulator
mkdir -p "$(dirname "$out")"
# The program speaks to the X server itself, not offscreen.
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1366x768x24" ./build/lyrnex_screenshot "$out"
