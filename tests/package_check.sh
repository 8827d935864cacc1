#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# The Debian package, as a build machine makes it: `dpkg-buildpackage -us -uc -b` on a copy of the
# source tree, by a user that is not root, with no display and no print server, the tests run by
# dh_auto_test; then `lintian --pedantic` on the result, which must have nothing to say beyond the
# overrides in debian/; then the package installed with `apt-get install ./pelindor_*.deb`, and
# the installed /usr/bin/pelindor listing the problems and writing a PDF and PNGs.
#   tests/package_check.sh [--keep]   (--keep leaves the package installed)
# DEB_BUILD_OPTIONS is passed on; without it the build runs as many jobs as there are processors.
set -euo pipefail
PATH=$PATH:/usr/sbin:/sbin
src=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
keep=0
[[ ${1:-} == --keep ]] && keep=1

for tool in git dpkg-buildpackage dh lintian apt-get; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "skipped: $src is not a git checkout"; exit 77; }
root=()
if ((EUID != 0)); then
    sudo -n true 2>/dev/null || { echo "skipped: installing the package needs root or sudo without a password"; exit 77; }
    root=(sudo -n)
fi

work=$(mktemp -d)
# A package installed before is left as it is found, the one put in for the check removed again.
installed=0
dpkg-query -W -f='${Status}' pelindor 2>/dev/null | grep -q 'ok installed' && keep=1
cleanup() {
    set +e
    ((installed && !keep)) && "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq pelindor >/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The tracked files and those about to be, as they are in the tree: what a source package holds.
tree=$work/pelindor
mkdir -p "$tree" "$work/home"
(cd "$src" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$tree" --)

# The builder: the caller when not root, else the unprivileged user nobody.
builder=()
if ((EUID == 0)); then
    chown -R nobody "$work"
    builder=(runuser -u nobody --)
    "${builder[@]}" test -w "$work" || fail "the user nobody cannot write to $work: choose a TMPDIR that every user can reach"
fi
options=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
echo "package: dpkg-buildpackage -us -uc -b as $( ((EUID == 0)) && echo nobody || id -un), DEB_BUILD_OPTIONS=$options"
if ! (cd "$tree" && "${builder[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u CUPS_SERVER -u XAUTHORITY \
        HOME="$work/home" TMPDIR="$work" DEB_BUILD_OPTIONS="$options" \
        dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1); then
    tail -n 80 "$work/build.log" >&2
    fail "dpkg-buildpackage failed (the last lines of its log above)"
fi
grep -E '^([0-9]+% tests passed|The following tests (did not run|FAILED))' "$work/build.log" || true
grep -E '\*\*\*Skipped|\(Not Run\)' "$work/build.log" | sed -E 's/ \.{3,}/ /; s/^/package: skipped in the build: /' || true

debs=("$work"/pelindor_*.deb)
[[ -f ${debs[0]} ]] || fail "dpkg-buildpackage made no pelindor_*.deb"
changes=("$work"/pelindor_*.changes)
said=$(cd "$work" && "${builder[@]}" env HOME="$work/home" TMPDIR="$work" lintian --pedantic --display-info "${changes[0]}" 2>&1) \
    || fail "lintian failed: $said"
[[ -z $said ]] || fail "lintian --pedantic has something to say about the package: $said"

(cd "$work" && "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "./${debs[0]##*/}" >"$work/apt.log" 2>&1) \
    || { cat "$work/apt.log" >&2; fail "apt-get install ./${debs[0]##*/} failed"; }
installed=1

# The installed program, run from /usr/bin, without a display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u PELINDOR_MODULE_DIR /usr/bin/pelindor --list 2>"$work/stderr") \
    || fail "/usr/bin/pelindor --list failed: $(<"$work/stderr")"
mapfile -t entries <<<"$out"
((${#entries[@]} == 23)) || fail "/usr/bin/pelindor --list printed ${#entries[@]} entries, not 23: $out"
[[ ${entries[0]} == "[問題 1.8]" ]] || fail "/usr/bin/pelindor --list starts with \"${entries[0]}\""
for out in pages.pdf pages; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u PELINDOR_MODULE_DIR \
        /usr/bin/pelindor --export "$work/$out" --problem 1.8 --problem 7.13 2>"$work/stderr" \
        || fail "/usr/bin/pelindor --export $out failed: $(<"$work/stderr")"
done
[[ $(head -c 5 "$work/pages.pdf") == "%PDF-" ]] || fail "/usr/bin/pelindor --export pages.pdf wrote no PDF"
for png in problem-1.8.png problem-7.13.png; do
    [[ $(head -c 8 "$work/pages/$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] \
        || fail "/usr/bin/pelindor --export pages wrote no $png"
done
echo "package: built as a build machine does, lintian --pedantic silent, installed, /usr/bin/pelindor lists and exports"
