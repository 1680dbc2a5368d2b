#!/usr/bin/env bash
# Prepares the demo program folder DIR for the simulated tester, only when it
# has no LYRNEX.ini yet: the changes a user made to its settings survive.
#   bash scripts/demo_folder.sh DIR
# A 200 mm f/5 paraboloid with a small zonal error, 150 pixels in radius at
# the picture's centre; 14 zones of 10 pixels from 140 pixels in. COM1 is the
# emulator (through the link DIR/stage_controller that scripts/run.sh points at
# its terminal), opened at start-up; the camera is "Simulated mirror", which
# sees the knife where the emulator publishes it. BACKLASH_X and BACKLASH_Y of
# [SIMULATOR] are the play of the emulator's axes, handed to it by run.sh; the
# camera runs as a real one: 30 frames a second, a frame's latency, the
# stage's ringing after each move, a slow drift of the null and the air's
# shimmer (FPS ... SEEING_MS, the simulator's defaults).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: demo_folder.sh DIR" >&2; exit 2; }
demo="$(cd "$1" && pwd)"
ini="$demo/LYRNEX.ini"
[ -e "$ini" ] && exit 0
# The measurement files (LIST, workbooks, the images of each recorded zone)
# go to DIR/data (01.TXT and so on).
mkdir -p "$demo/data"
tmp="$ini.new"
sed 's/$/\r/' >"$tmp" <<INI
[EXEC MODE]
test_mode= 0
[MIRROR]
MIRROR_X= 160
MIRROR_Y= 120
MIRROR_R= 150
M_R2= 200
inc_zone_p= 10
max_zone= 140
n_zone= 10
FL= 1000
PARAB= 10000000
EXCEL SHEET=$demo/data/
[MOTOR]
PTX= 3
PTY= 3
STEPX= 800
GIAX= 1
STEPY= 800
GIAY= 1
BACKX_SB= 50
BACKY_SB= 100
BACKF_SB= 1
COMX=COM1
com_open= 1
[DISP]
disp_xy= 0
[FILTER]
DFCHK= 1
DFW= 5000000
[CCD]
DEV_IDX= 0
f_stop= 0
C_stop= 0
G_CUT_F= 0
[AUTOG]
OKERR= 5
NSAMP= 10
GOVAL= 3
GOSIGN= 1
PNULL= 1
[PORTS]
COM1=$demo/stage_controller
[SIMULATOR]
MIRROR_D=200
FL=1000
CONIC=1
ZONAL=0:0 60:0.006 100:0
SLIT_W=0.05
NOISE=2
DARK=10
BRIGHT=200
MIRROR_X=160
MIRROR_Y=120
MIRROR_R=150
SEED=1
KNIFE=emulator
KNIFE_FILE=simulated_knife.txt
ORIGIN_X=0
ORIGIN_Y=2.15
BACKLASH_X=0.01
BACKLASH_Y=0.03
FPS=30
LATENCY=1
RING_UM=3
RING_MS=150
DRIFT_UM_MIN=0.5
SEEING_UM=1
SEEING_MS=200
INI
mv "$tmp" "$ini"
echo "Prepared the demo program folder $demo"
