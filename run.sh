#!/usr/bin/env bash
# Installs what the viewer needs, builds it into build/ and opens it.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

packages=(g++ make cmake qt6-base-dev libfontconfig-dev libgtest-dev
          fonts-noto-cjk fonts-ipafont-gothic fonts-urw-base35 fonts-liberation2)

scripts/ensure-packages.sh run.sh "${packages[@]}"

cmake -S . -B build
cmake --build build --target pelindor -j"$(nproc)"

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "run.sh: there is no display to open the window on; build/pelindor --export /tmp/pages writes the pages as PNG files instead." >&2
    exit 1
fi
exec build/pelindor
