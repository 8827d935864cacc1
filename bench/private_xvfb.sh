# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Sourced by the bench scripts: starts a private Xvfb, points DISPLAY at it, and stops it and
# removes the scratch folder "$work" when the script ends.
work=$(mktemp -d)
xvfb=''
cleanup() {
    set +e
    [[ -n $xvfb ]] && kill "$xvfb"
    wait
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
