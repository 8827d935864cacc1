#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Installs what the viewer needs, builds it into build/ and runs it with the arguments given
# (none opens the window). When nothing has changed since the last build, it starts the program
# at once.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

stamp=build/.run.sh-built
sources=(CMakeLists.txt render formula pages shell output data translations scripts run.sh)
# What the program runs: itself and the output module it loads to write PDFs and print.
built=(build/pelindor build/pelindor-output.so)
stale() {
    local file
    for file in "${built[@]}" "$stamp"; do
        [[ -e $file ]] || return 0
    done
    [[ -n $(find "${sources[@]}" -newer "$stamp" -print -quit) ]]
}
if stale; then
    packages=(g++ make cmake pkgconf qt6-base-dev qt6-l10n-tools libfontconfig-dev libcups2-dev libpng-dev libqt6svg6 qt6-translations-l10n
              libcairo2-dev libqpdf-dev libfreetype-dev
              fonts-noto-cjk fonts-ipafont-gothic fonts-urw-base35 fonts-liberation2)
    scripts/ensure-packages.sh run.sh "${packages[@]}" >&2
    # Taken before building, so that a source changed meanwhile is built next time.
    mkdir -p build
    touch "$stamp.new"
    # On standard error, so that standard output is the program's alone.
    # A new build tree leaves the tests out, which need GoogleTest; ./test.sh turns them on.
    configure=()
    [[ -e build/CMakeCache.txt ]] || configure=(-DBUILD_TESTING=OFF)
    cmake -S . -B build "${configure[@]}" >&2
    cmake --build build --target pelindor -j"$(nproc)" >&2
    mv "$stamp.new" "$stamp"
fi
exec build/pelindor "$@"
