#!/usr/bin/env bash
# Installs what the viewer needs, builds it into build/ and opens it.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

packages=(g++ make cmake qt6-base-dev libgtest-dev
          fonts-noto-cjk fonts-ipafont-gothic fonts-urw-base35 fonts-liberation2)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "run.sh: installing ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build
cmake --build build --target pelindor -j"$(nproc)"

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "run.sh: there is no display to open the window on; build/pelindor --export /tmp/pages writes the pages as PNG files instead." >&2
    exit 1
fi
exec build/pelindor
