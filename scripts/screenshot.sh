#!/usr/bin/env bash
# Re-makes the README's picture (docs/screenshot.png, or the file named): the
# real windows of LYRNEX on the simulated tester, three zones recorded, inside
# a virtual X display (Xvfb), grabbed from the screen. The windows speak the
# language LANG_SHOT names (Japanese unless told: LANG_SHOT=en_US.UTF-8 for English).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs/screenshot.png}")"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target lyrnex_screenshot stage_emulator
mkdir -p "$(dirname "$out")"
# The program speaks to the X server itself, not offscreen.
env -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES LANG="${LANG_SHOT:-ja_JP.UTF-8}" xvfb-run -a -s "-screen 0 1366x768x24" ./build/lyrnex_screenshot "$out"
