#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks what a desktop needs of it: the five files,
# the desktop entry and the AppStream metainfo by their own validators, the manual page by groff,
# and that the installed program, its manual page and its metainfo tell the same version and options.
set -euo pipefail

build=${1:?usage: install_check.sh BUILD-DIR}
id=org.pelindor.Pelindor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/usr" >/dev/null
prefix=$work/usr
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
man=$prefix/share/man/man1/pelindor.1
for file in "$prefix/bin/pelindor" "$desktop" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" "$metainfo" "$man"; do
    [[ -f $file ]] || fail "${file#"$prefix"/} is not installed"
done
[[ -x $prefix/bin/pelindor ]] || fail "bin/pelindor cannot be run"
module=$(find "$prefix/lib" -path '*/pelindor/pelindor-output.so')
[[ -n $module ]] || fail "the output module is not installed in lib/pelindor"
# The installed program finds its installed output module, not the build's.
env -u PELINDOR_MODULE_DIR QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
    "$prefix/bin/pelindor" --export "$work/page.pdf" --problem 1.8 2>/dev/null || fail "the installed pelindor cannot write a PDF"

desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 "$man" 2>&1)
[[ -z $warnings ]] || fail "groff warns about the manual page: $warnings"

grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon than $id"
grep -qx "Exec=pelindor" "$desktop" || fail "the desktop entry starts another program than pelindor"
version=$("$prefix/bin/pelindor" --version 2>/dev/null) || fail "the installed pelindor --version failed"
grep -q "<release version=\"${version#pelindor }\"" "$metainfo" || fail "the metainfo has no release for $version"
grep -q "^\.TH .*\"$version\"" "$man" || fail "the manual page is not that of $version"
for option in $("$prefix/bin/pelindor" --help 2>/dev/null | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" "$man" || fail "the manual page does not describe $option"
done
echo "install: five files and the output module in place, a PDF written, desktop entry, metainfo and manual page valid and up to date"
