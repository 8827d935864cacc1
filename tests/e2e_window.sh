#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# The real window in a real X server (Xvfb), driven with xdotool: the caption and the window class,
# the client size, the centring on the screen, the navigation keys with their bounds, Esc ending the
# program, the page's context menu copying its text and LaTeX, opened by the mouse, the Menu key
# and Shift+F10, Ctrl+C, Tab between the list and the page, Ctrl+P, and the window opened on the
# problem the command line names.
# The selection is read off screenshots: the highlighted band in the list.
set -euo pipefail

bin=${1:?usage: e2e_window.sh PATH-TO-PELINDOR}
for tool in Xvfb xdotool xprop xclip; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

screen_w=1280 screen_h=1024
client_w=792 client_h=724
# The list's viewport inside its frame, in client pixels; the page surface to the right of it.
list_crop=90x694+12+14
list_columns=30x694!  # every third column is enough, and three times quicker to read
page_crop=675x720+114+0
last_problem=21  # entry 22, after it, is the print entry

work=$(mktemp -d)
xvfb='' app=''
cleanup() {
    set +e
    [[ -n $app ]] && kill "$app" 2>/dev/null
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/stderr ]] && sed 's/^/pelindor: /' "$work/stderr" >&2
    exit 1
}

# Xvfb picks a free display number itself and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# No print server: Ctrl+P must reach the print path without printing anywhere.
CUPS_SERVER=$work/no-cups "$bin" >"$work/stdout" 2>"$work/stderr" &
app=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" | head -n1) || fail "no window appeared"

# Desktops match the window to its desktop entry by the class of WM_CLASS.
entry_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$(readlink -f "$0")")/../data/org.pelindor.pelindor.desktop")
window_class=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
[[ -n $entry_class && $window_class == "$entry_class" ]] ||
    fail "the window's class is \"$window_class\", the desktop entry's StartupWMClass \"$entry_class\""

caption=$(xdotool getwindowname "$wid")
[[ $caption == " Pelindor" ]] || fail "caption is \"$caption\", not \" Pelindor\""

eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ $WIDTH == "$client_w" && $HEIGHT == "$client_h" ]] || fail "client area is ${WIDTH}x$HEIGHT, not ${client_w}x$client_h"
centre_x=$(((screen_w - client_w) / 2)) centre_y=$(((screen_h - client_h) / 2))
((X >= centre_x - 1 && X <= centre_x + 1 && Y >= centre_y - 1 && Y <= centre_y + 1)) ||
    fail "window at ($X, $Y), not centred at ($centre_x, $centre_y)"

timeout 10 xdotool windowfocus --sync "$wid" || fail "the window did not take the keyboard focus"

# Prints the top and the height of the selection band in the list. A row of the list is solid when
# almost all its pixels are unlike the list's background (its most common colour): only the band's
# rows above and below its text are, never a row of text. The band runs from its first to its last
# solid row.
band() {
    import -window "$wid" -crop "$list_crop" +repage -filter point -resize "$list_columns" -depth 8 txt:- | awk -F'[,:() ]+' '
        NR == 1 { next }
        {
            x = $1 + 0; y = $2 + 0; c = $3 "," $4 "," $5
            colour[x, y] = c; count[c]++
            if (x + 1 > w) w = x + 1
            if (y + 1 > h) h = y + 1
        }
        END {
            for (c in count) if (count[c] > count[back]) back = c
            split(back, b, ",")
            for (c in count) {
                split(c, v, ",")
                d = 0
                for (i = 1; i <= 3; i++) d += v[i] > b[i] ? v[i] - b[i] : b[i] - v[i]
                unlike[c] = d > 60
            }
            top = -1
            for (y = 0; y < h; y++) {
                n = 0
                for (x = 0; x < w; x++) n += unlike[colour[x, y]]
                if (n >= 0.9 * w) { if (top < 0) top = y; bottom = y }
            }
            if (top >= 0) print top, bottom - top + 1
        }'
}

page() {
    import -window "$wid" -crop "$page_crop" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# Entry 0 is selected at start-up. The crop starts below the list's frame, so entry 0's band may be
# cut at the top: positions are taken from the band's bottom edge, and the row pitch from the bands
# seen whole, which must all be equally high.
read -r top0 height0 < <(band) || fail "no selection is shown at start-up"
bottom0=$((top0 + height0)) pitch=$height0 pitch_known=0

# The selected list index, in $got.
selection() {
    local top height
    got=none
    read -r top height < <(band) || return 0
    if ((top > 0)); then
        if ((!pitch_known)); then
            ((pitch = height, pitch_known = 1))
            ((pitch >= 12 && pitch <= 48)) || fail "a selection band $pitch pixels high is no list row"
        fi
        ((height == pitch)) || fail "selection bands of $pitch and $height pixels: the rows are not evenly spaced"
    fi
    got=$(((top + height - bottom0 + pitch / 2) / pitch))
}

declare -A pages
pages[0]=$(page)

# Presses a key and waits until the selection is the expected index; a page once seen for an index
# must come back the same, and two neighbouring entries must not show the same page.
press() {
    local key=$1 want=$2
    xdotool key "$key"
    for _ in $(seq 30); do
        selection
        [[ $got == "$want" ]] && break
        sleep 0.1
    done
    [[ $got == "$want" ]] || fail "$key: entry $got is selected, expected $want"
    local shown
    shown=$(page)
    if [[ -n ${pages[$want]:-} ]]; then
        [[ ${pages[$want]} == "$shown" ]] || fail "$key: entry $want shows a different page than before"
    else
        pages[$want]=$shown
    fi
}

# A key that must not move the selection is followed by one that must: the second key's effect
# shows that the first one was handled, and where the selection was when it came.
last=$last_problem
press Up 0
press Down 1
press BackSpace 0
press BackSpace 0
press Return 1
press Return 2
press Up 1
press Home 0
press Home 0
press End "$last"
press Down "$last"
press Up $((last - 1))
press Return "$last"
press Return "$last"
press BackSpace $((last - 1))
press End "$last"
press End "$last"
press Up $((last - 1))
press Home 0
for i in $(seq 1 "$last"); do
    press Down "$i"
done
press Down "$last"
press Up $((last - 1))

for i in $(seq 0 $((last_problem - 1))); do
    [[ ${pages[$i]} != "${pages[$((i + 1))]}" ]] || fail "entries $i and $((i + 1)) show the same page"
done

# The number of the program's windows shown: the main window, and a menu or message box over it.
windows() {
    xdotool search --onlyvisible --pid "$app" | wc -l
}
# Waits until the program shows that many windows.
await_windows() {
    local want=$1 what=$2
    for _ in $(seq 50); do
        (($(windows) == want)) && return 0
        sleep 0.1
    done
    fail "$what: $(windows) windows shown, not $want"
}
# Waits until the clipboard holds a text starting with $1 and, when given, containing $2.
await_clipboard() {
    local start=$1 holds=${2:-} what=$3
    for _ in $(seq 30); do
        copied=$(xclip -o -selection clipboard 2>/dev/null) || true
        [[ $copied == "$start"* && $copied == *"$holds"* ]] && return 0
        sleep 0.1
    done
    fail "$what: the clipboard holds \"${copied:0:40}\", not a text from \"$start\" with \"$holds\""
}
clear_clipboard() {
    xclip -selection clipboard -i /dev/null
}

# A right click on the page opens its menu; its first entry puts the page's text on the clipboard,
# the page's header first.
header="[問題 7.12]　p. 144."
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 400)) $((Y + 400)) click 3
await_windows 2 "a right click on the page"
xdotool key Down Return
await_clipboard "$header" "" "the page's menu"

# Ctrl+C copies the page's text from the list; the Menu key and Shift+F10 open the page's menu,
# whose second entry copies the page as LaTeX and which Esc closes, leaving the program running.
clear_clipboard
xdotool key ctrl+c
await_clipboard "$header" "" "Ctrl+C"
for menu_key in Menu shift+F10; do
    xdotool key "$menu_key"
    await_windows 2 "$menu_key"
    xdotool key Escape
    await_windows 1 "Esc in the menu opened by $menu_key"
    # One key, one menu: the toolkit opens none of its own after it.
    sleep 0.5
    (($(windows) == 1)) || fail "$menu_key opened a second menu"
    kill -0 "$app" 2>/dev/null || fail "Esc in the page's menu ended the program"
    clear_clipboard
    xdotool key "$menu_key"
    await_windows 2 "$menu_key"
    xdotool key Down Down Return
    await_clipboard "$header" '$' "the LaTeX entry of the menu opened by $menu_key"
done
selection
[[ $got == $((last - 1)) ]] || fail "the page's menu moved the selection to entry $got"

# The right click gave the page the focus, which it shows with a frame; Tab and Shift+Tab move the
# focus between the list and the page, and the navigation keys act from the page as from the list.
# Waits until the page crop is (==) or is not (!=) the given image.
await_page() {
    local test=$1 image=$2 what=$3
    for _ in $(seq 30); do
        if [[ $test == "==" ]]; then [[ $(page) == "$image" ]] && return 0; else [[ $(page) != "$image" ]] && return 0; fi
        sleep 0.1
    done
    fail "$what"
}
plain=${pages[$((last - 1))]}
await_page != "$plain" "the right click left the page without the focus frame"
framed=$(page)
xdotool key Tab
await_page == "$plain" "Tab from the page: the focus frame stays"
xdotool key Tab
await_page == "$framed" "Tab from the list: the page shows no focus"
xdotool key Down
for _ in $(seq 30); do
    selection
    [[ $got == "$last" ]] && break
    sleep 0.1
done
[[ $got == "$last" ]] || fail "Down on the page: entry $got is selected, expected $last"
xdotool key shift+Tab
await_page == "${pages[$last]}" "Shift+Tab from the page: the focus frame stays, or another page is shown"

# Ctrl+P prints the page shown, as the print entry does, and chooses no entry: with no print
# server reachable a message box says why, and Return closes it.
xdotool key ctrl+p
await_windows 2 "Ctrl+P with no print server"
[[ $(xdotool getwindowname "$(xdotool search --onlyvisible --pid "$app" | grep -vx "$wid" | head -n1)") == " Pelindor" ]] ||
    fail "Ctrl+P: the window shown is not the program's message box"
xdotool key Return
await_windows 1 "Return in the message box"
selection
[[ $got == "$last" ]] || fail "Ctrl+P moved the selection to entry $got"

xdotool key Escape
for _ in $(seq 50); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program still runs 5 s after Esc"
status=0
wait "$app" || status=$?
app=''
((status == 0)) || fail "the program ended with status $status after Esc"
# Opened on a given problem, with one of the toolkit's own options in the command line too.
"$bin" -style fusion --problem 5.5 >"$work/stdout" 2>"$work/stderr" &
app=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" | head -n1) || fail "no window appeared for --problem 5.5"
for _ in $(seq 30); do
    selection
    [[ $got == 9 ]] && break
    sleep 0.1
done
[[ $got == 9 ]] || fail "--problem 5.5: entry $got is selected, not 9"
[[ $(page) == "${pages[9]}" ]] || fail "--problem 5.5 shows another page than entry 9 does"
kill "$app"
wait "$app" 2>/dev/null || true
app=''

echo "window: caption, size, centring, $((${#pages[@]})) pages by key, menu, copy, Tab, Ctrl+P, Esc, --problem: all as expected"
