#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks what a desktop needs of it: the five files,
# the desktop entry and the AppStream metainfo by their own validators, the manual page by mandoc's
# lint and groff, each of them silent, and that the installed program, its manual page and its
# metainfo tell the same version and options. A validator that is not installed is skipped, and
# then the whole check is reported as skipped once the rest has passed.
set -euo pipefail

build=${1:?usage: install_check.sh BUILD-DIR}
id=org.pelindor.pelindor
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

missing=()
# Runs a validator, which must succeed and say nothing but the line it gives for success (if any).
#   validate WHAT SUCCESS-LINE COMMAND...
validate() {
    local what=$1 success=$2
    shift 2
    if ! command -v "$1" >/dev/null; then
        missing+=("$1")
        return
    fi
    local said
    said=$(LC_ALL=C.UTF-8 "$@" 2>&1) || fail "$1 refuses $what: $said"
    said=$(grep -vxF -e "$success" -e '' <<<"$said") || true
    [[ -z $said ]] || fail "$1 has something to say about $what: $said"
}
validate "the desktop entry" "" desktop-file-validate "$desktop"
validate "the metainfo" "✔ Validation was successful." appstreamcli validate --pedantic --no-net "$metainfo"
validate "the manual page" "" mandoc -T lint "$man"
validate "the manual page" "" groff -man -ww -z -K utf8 -T utf8 "$man"

grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon than $id"
grep -q "<developer_name>[^<]" "$metainfo" || fail "the metainfo names no developer"
for section in ENVIRONMENT FILES "SEE ALSO"; do
    grep -qx "\.SH \"\?$section\"\?" "$man" || fail "the manual page has no $section section"
done
for said in CUPS_SERVER PELINDOR_HIDE_FACES 'pelindor\-output.so' 'このページのテキストをコピー'; do
    grep -qF -- "$said" "$man" || fail "the manual page does not mention $said"
done
grep -qx "Exec=pelindor" "$desktop" || fail "the desktop entry starts another program than pelindor"
version=$("$prefix/bin/pelindor" --version 2>/dev/null) || fail "the installed pelindor --version failed"
grep -q "<release version=\"${version#pelindor }\"" "$metainfo" || fail "the metainfo has no release for $version"
grep -q "^\.TH .*\"$version\"" "$man" || fail "the manual page is not that of $version"
for option in $("$prefix/bin/pelindor" --help 2>/dev/null | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" "$man" || fail "the manual page does not describe $option"
done
if ((${#missing[@]})); then
    echo "skipped: ${missing[*]} not installed; the files, the PDF, the version and the options are right"
    exit 77
fi
echo "install: five files and the output module in place, a PDF written, desktop entry, metainfo and manual page valid and up to date"
