#!/usr/bin/env bash
# Installs what LYRNEX needs to build, run and test on Debian 12 (run as root).
# Idempotent and quick when everything is already installed.
set -euo pipefail
packages=(
  cmake g++ make pkg-config dpkg-dev
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools libasound2-dev libsndfile1-dev libv4l-dev libgsf-1-dev fonts-ipafont-gothic
  libfreexl-dev googletest libgtest-dev libbenchmark-dev
  xvfb xauth lintian
  clang libclang-rt-14-dev clang-format
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
