#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# The window as a screen reader sees it: the real program in Xvfb on a private D-Bus session with
# the AT-SPI bus, read and driven by tests/support/atspi_window.py (pyatspi, xdotool, xclip): the
# main window a frame, the page a focusable document whose text is the copied text, Tab taking the
# focus there, a new page announcing its name, the print notice announced.
set -euo pipefail

bin=${1:?usage: e2e_accessibility.sh PATH-TO-PELINDOR}
here=$(dirname "$(readlink -f "$0")")
# Debian's Python, which has Debian's pyatspi, whatever python3 comes first on PATH.
python=/usr/bin/python3
for tool in Xvfb xdotool xclip dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[[ -x $python ]] && "$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: pyatspi is not installed"; exit 77; }

if [[ -z ${PELINDOR_A11Y_SESSION:-} ]]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -m 700 "$work/runtime"
    # The session's bus and the accessibility bus it starts keep their sockets in the runtime folder.
    status=0
    PELINDOR_A11Y_SESSION=$work XDG_RUNTIME_DIR=$work/runtime HOME=$work \
        dbus-run-session -- bash "$0" "$@" 2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2) || status=$?
    exit "$status"
fi

work=$PELINDOR_A11Y_SESSION
xvfb=''
cleanup() {
    set +e
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/stderr ]] && sed 's/^/pelindor: /' "$work/stderr" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
timeout 120 "$python" "$here/support/atspi_window.py" "$bin" "$work" || fail "the window as AT-SPI sees it"
