#!/usr/bin/env bash
# Set up, build and start LYRNEX as a simulated tester: the stage-controller
# emulator on a pseudo-terminal stands in for the stage, the camera "Simulated
# mirror" for the camera, both working on one 200 mm f/5 paraboloid. The demo
# program folder (demo/, or $LYRNEX_DEMO) is prepared on the first start only,
# so changes made to its settings survive. Closing LYRNEX ends the emulator.
# Options are handed to LYRNEX.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lyrnex stage_emulator

# Without a display there is no window to show: the demo then runs one
# automatic measurement off screen (lyrnex --auto) and prints its zones against
# the simulated truth. From a desktop session, or inside a virtual display
# (xvfb-run -a bash scripts/run.sh), LYRNEX opens its windows.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  if [[ " $* " != *" --auto "* ]]; then
    echo "No display: running one automatic measurement of the simulated mirror (lyrnex --auto)."
    set -- "$@" --auto
  fi
fi

demo="${LYRNEX_DEMO:-$root/demo}"
mkdir -p "$demo"
# One demo at a time: a second one would take the first one's stage away.
exec 9>"$demo/.run.lock"
if ! flock -n 9; then
  echo "The demo in $demo is already running." >&2
  exit 1
fi

ini="$demo/LYRNEX.ini"
bash scripts/demo_folder.sh "$demo"

# The emulator's stage: the knife where [SIMULATOR] puts it at the origin,
# the play of its axes, its position published where the camera reads it.
simkey() {
  tr -d '\r' <"$ini" | awk -F= -v key="$1" '
    /^[ \t]*\[/ { inside = toupper($0) ~ /^[ \t]*\[SIMULATOR\]/ }
    inside { k = toupper($1); gsub(/[ \t]/, "", k)
             if (k == key) { v = substr($0, index($0, "=") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; exit } }'
}
knife_file="$(simkey KNIFE_FILE)"
knife_file="${knife_file:-simulated_knife.txt}"
[[ "$knife_file" == /* ]] || knife_file="$demo/$knife_file"
emulator_options=(--publish "$knife_file")
for k in ORIGIN_X:--origin-x ORIGIN_Y:--origin-y BACKLASH_X:--backlash-x BACKLASH_Y:--backlash-y; do
  v="$(simkey "${k%%:*}")"
  if [ -n "$v" ]; then emulator_options+=("${k#*:}" "$v"); fi
done

out="$demo/.emulator.out"
./build/stage_emulator --die-with-parent "${emulator_options[@]}" >"$out" &
emulator=$!
trap 'kill "$emulator" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$out" ] && break
  kill -0 "$emulator" 2>/dev/null || { echo "The stage emulator did not start." >&2; exit 1; }
  sleep 0.05
done
pty="$(head -n 1 "$out")"
[ -n "$pty" ] || { echo "The stage emulator gave no terminal." >&2; exit 1; }
ln -sfn "$pty" "$demo/stage_controller"
echo "Stage emulator on $pty ($demo/stage_controller); starting LYRNEX in $demo"

./build/lyrnex --program-folder "$demo" "$@"
