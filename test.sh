#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Installs what the build and the tests need, builds, runs the unit tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, runs every test through CTest, then builds,
# checks, installs and runs the Debian package (tests/package_check.sh).
# BUILD_DIR and ASAN_BUILD_DIR choose other build directories than build/ and build-asan/.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

build=${BUILD_DIR:-build}
asan=${ASAN_BUILD_DIR:-build-asan}
jobs=$(nproc)

packages=(g++ make cmake pkgconf qt6-base-dev qt6-l10n-tools libfontconfig-dev libcups2-dev libpng-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n
          libgtest-dev libbenchmark-dev libxtst-dev libxdamage-dev locales libcairo2-dev libqpdf-dev libfreetype-dev libharfbuzz-dev
          xvfb xdotool x11-utils xclip imagemagick cups printer-driver-cups-pdf poppler-utils python3
          desktop-file-utils appstream groff-base mandoc reuse dpkg-dev debhelper lintian
          chromium katex python3-pyatspi at-spi2-core dbus-daemon dbus-bin
          fonts-noto-cjk fonts-ipafont-gothic fonts-urw-base35 fonts-liberation2)

scripts/ensure-packages.sh test.sh "${packages[@]}"

# On, also where ./run.sh configured the build without the tests.
cmake -S . -B "$build" -DBUILD_TESTING=ON
cmake --build "$build" -j"$jobs"

# Test discovery runs the test binaries at build time, so the sanitizer options apply to the build too.
cmake -S . -B "$asan" -DPELINDOR_SANITIZE=ON -DPELINDOR_BENCH=OFF
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake --build "$asan" -j"$jobs"
ctest --test-dir "$asan" -L unit --output-on-failure -j"$jobs"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

ctest --test-dir "$build" --output-on-failure -j"$jobs"

# The Debian package: built as a build machine does, checked by lintian, installed and run.
tests/package_check.sh || { status=$?; ((status == 77)) || exit "$status"; }
