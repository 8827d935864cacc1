#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Printing for real: `pelindor --print --problem 7.13` through a private CUPS scheduler whose default
# printer is a cups-pdf queue, checked on the PDF that the queue writes and on the job it names;
# then each way of not printing: a queue that rejects jobs, a scheduler that does not answer, one
# that dies or goes silent during the upload, an address where nothing listens, no default printer.
set -euo pipefail
PATH=$PATH:/usr/sbin:/sbin

bin=$(readlink -f "${1:?usage: e2e_print.sh PATH-TO-PELINDOR}")
for tool in cupsd lpadmin lpstat pdfinfo pdftoppm; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
# The cups-pdf backend runs as root only, so the private scheduler must too.
if ((EUID != 0)); then
    sudo -n true 2>/dev/null || { echo "skipped: the private print server needs root or sudo without a password"; exit 77; }
    exec sudo -n bash "$0" "$bin"
fi
[[ -x /usr/lib/cups/backend/cups-pdf ]] || { echo "skipped: printer-driver-cups-pdf is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 77; }

# A unix socket path must stay short, so the scheduler lives under /tmp whatever TMPDIR says.
work=$(mktemp -d /tmp/pelindor-print.XXXXXX)
cupsd_pid='' proxy_pid='' out_dir='' made_out_dir=0 pdf=''
cleanup() {
    set +e
    [[ -n $proxy_pid ]] && kill "$proxy_pid" 2>/dev/null
    [[ -n $cupsd_pid ]] && kill -CONT "$cupsd_pid" 2>/dev/null && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    [[ -n $pdf ]] && rm -f "$pdf"
    ((made_out_dir)) && rmdir "$out_dir" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in "$work/stderr" "$work/log/error_log"; do
        [[ -s $f ]] && sed "s|^|$(basename "$f"): |" "$f" >&2
    done
    exit 1
}

# A scheduler of our own: its own configuration, spool and socket, so the machine's printers and
# its default printer are left alone, and it goes away with this script.
chmod 755 "$work"  # filters run as lp and read the spool
mkdir -p "$work"/{spool/tmp,cache,state,log}
cat >"$work/cups-files.conf" <<CONF
ServerRoot $work
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice No
CONF
cat >"$work/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel info
Browsing Off
PreserveJobFiles Yes
DefaultAuthType None
<Policy default>
<Limit All>
Order deny,allow
</Limit>
</Policy>
CONF
cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" </dev/null >"$work/cupsd.out" 2>&1 &
cupsd_pid=$!

export CUPS_SERVER=$work/cups.sock
unset PRINTER LPDEST DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
done
lpstat -r >/dev/null 2>&1 || { cat "$work/cupsd.out" >&2; fail "the CUPS scheduler did not start"; }

queue=PelindorPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
# Right after start the scheduler may still be reloading its configuration and drop a
# connection, so adding the queue is retried for a few seconds.
added=0
for _ in $(seq 50); do
    if lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>"$work/lpadmin.err" && lpadmin -d "$queue" 2>>"$work/lpadmin.err"; then
        added=1
        break
    fi
    sleep 0.1
done
((added)) || { cat "$work/lpadmin.err" >&2; fail "could not add the cups-pdf queue"; }

# cups-pdf writes into the folder its configuration names, under the job owner's home by default.
out_dir=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -n1)
out_dir=${out_dir:-'${HOME}/PDF'}
user=$(id -un)
home=$(getent passwd "$user" | cut -d: -f6)
out_dir=${out_dir//'${HOME}'/$home}
out_dir=${out_dir//'${USER}'/$user}
[[ -d $out_dir ]] || made_out_dir=1
touch "$work/before-print"

"$bin" --print --problem 7.13 >"$work/stdout" 2>"$work/stderr" || fail "pelindor --print ended with status $?"
job=$(sed -n 's/^Sent to the printer "'"$queue"'" as job \([0-9]\+\)\.$/\1/p' "$work/stdout")
[[ -n $job ]] || fail "pelindor --print did not name the job it sent: $(cat "$work/stdout")"

# The job is done when the scheduler has it among the completed jobs; then its PDF is whole.
for _ in $(seq 600); do
    [[ -z $(lpstat -o "$queue") && -n $(lpstat -W completed -o "$queue") ]] && break
    sleep 0.1
done
completed=$(lpstat -W completed -o "$queue" | wc -l)
[[ -z $(lpstat -o "$queue") ]] || fail "the print job did not complete within 60 s"
((completed == 1)) || fail "$completed print jobs, not one"
lpstat -W completed -o "$queue" | grep -q "^$queue-$job " || fail "job $job is not the one the scheduler completed"
mapfile -t pdfs < <(find "$out_dir" -maxdepth 1 -name '*.pdf' -newer "$work/before-print" 2>/dev/null)
((${#pdfs[@]} == 1)) || fail "expected one new PDF in $out_dir, found ${#pdfs[@]}"
pdf=${pdfs[0]}

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages:[[:space:]]*//p')
[[ $pages == 1 ]] || fail "the printed PDF has ${pages:-no} pages, not one"

# The job's document carries the page's text: its header whole, ideographs as ideographs. (The
# PDF queue draws it again through PostScript, which keeps no text.)
text=$(pdftotext -enc UTF-8 "$(printf '%s/spool/d%05d-001' "$work" "$job")" - | tr -d '[:space:]')
[[ $text == *"[問題7.13]"*"p.144."* ]] || fail "the print job's document does not hold the page's header as text: ${text:0:80}"
! LC_ALL=C.UTF-8 grep -qP '[\x{2E80}-\x{2FDF}]' <<<"$text" || fail "the print job's text has radicals in place of ideographs"

# Prints the count of inked pixels (well away from white) of a PGM file and the box around them:
# left, top, width, height.
ink_box() {
    tail -n +4 "$1" | od -An -v -tu1 | awk -v size="$(sed -n 2p "$1")" '
        BEGIN { split(size, s, " "); w = s[1]; left = w; top = -1 }
        {
            for (f = 1; f <= NF; f++) {
                if ($f < 160) {
                    x = i % w; y = int(i / w); n++
                    if (x < left) left = x
                    if (x > right) right = x
                    if (top < 0) top = y
                    bottom = y
                }
                i++
            }
        }
        END { print n + 0, left, top, right - left + 1, bottom - top + 1 }'
}

# The sheet carries the print page of 7.13 at 96 surface pixels to the inch: its ink covers a box
# of the same size as on the print page exported to PDF, both rendered at 50 dots per inch.
pdftoppm -q -gray -r 50 -singlefile "$pdf" "$work/printed"
read -r ink _ _ printed_w printed_h < <(ink_box "$work/printed.pgm")
((ink >= 200)) || fail "the printed page is blank ($ink inked pixels)"
"$bin" --export "$work/paper.pdf" --paper --problem 7.13 2>"$work/stderr" || fail "pelindor --export ended with status $?"
pdftoppm -q -gray -r 50 -singlefile "$work/paper.pdf" "$work/paper"
read -r _ _ _ paper_w paper_h < <(ink_box "$work/paper.pgm")
((printed_w >= paper_w - 4 && printed_w <= paper_w + 4 && printed_h >= paper_h - 4 && printed_h <= paper_h + 4)) ||
    fail "the sheet's ink covers ${printed_w}x$printed_h dots, the print page's ${paper_w}x$paper_h"
echo "print: one sheet, its ink ${printed_w}x$printed_h dots at 50 dpi as on the print page of 7.13"

# Each way of not printing ends with status 1 and a message that says why, well before the
# guard's time is up, and reports no job.
expect_refusal() {
    local what=$1 says=$2 status=0
    timeout 30 "$bin" --print ${3:+--problem "$3"} >"$work/stdout" 2>"$work/stderr" || status=$?
    ((status != 124)) || fail "$what: pelindor --print did not end within 30 s"
    ((status == 1)) || fail "$what: pelindor --print ended with status $status, not 1"
    grep -qF "$says" "$work/stderr" || fail "$what: the message does not say '$says'"
    [[ ! -s $work/stdout ]] || fail "$what: pelindor --print reported a job: $(cat "$work/stdout")"
    echo "$what: status 1: $(head -n1 "$work/stderr")"
}

cupsreject -r "out of paper" "$queue"
expect_refusal "queue rejecting jobs" "the printer \"$queue\" is not accepting jobs (out of paper)"
cupsaccept "$queue"

# A stopped scheduler still takes connections on its socket, but answers nothing.
kill -STOP "$cupsd_pid"
expect_refusal "silent print server" "the print server \"$work/cups.sock\" does not answer"
kill -CONT "$cupsd_pid"
jobs=$(lpstat -W all -o "$queue" | wc -l)
((jobs == 1)) || fail "$jobs jobs on the queue after the refused prints, not the one printed"

# A print server that dies or goes silent on the way, played by a proxy in front of the scheduler
# (support/cut_proxy.py). Each cut falls in the upload of the page: 7.13 makes a PDF of about 80 kB,
# which the kernel takes whole before the cut shows, 1.8 one of about 900 kB, which it does not.
start_proxy() {
    proxy_sock=$work/proxy.sock
    rm -f "$work/proxy.out"
    python3 "$(dirname "$0")/support/cut_proxy.py" "$proxy_sock" "$work/cups.sock" "$@" >"$work/proxy.out" &
    proxy_pid=$!
    for _ in $(seq 50); do
        [[ -s $work/proxy.out ]] && return
        sleep 0.1
    done
    fail "the proxy ($*) did not start"
}
stop_proxy() {
    kill "$proxy_pid" && wait "$proxy_pid" 2>/dev/null || true
    proxy_pid=''
}

# A job whose document did not arrive whole counts as not sent, and is taken back.
for cut in "7.13 close 4000" "7.13 close 40000" "1.8 close 80000" "1.8 silent 20000"; do
    problem=${cut%% *}
    cut=${cut#* }
    cancelled=$(grep -c '\] Canceled by' "$work/log/error_log" || true)
    start_proxy $cut
    case $cut in
        close*) says="the print server \"$proxy_sock\" closed the connection" ;;
        silent*) says="the print server \"$proxy_sock\" does not answer" ;;
    esac
    CUPS_SERVER=$proxy_sock expect_refusal "proxy: $cut, $problem" "$says" "$problem"
    stop_proxy
    left=$(lpstat -W not-completed -o "$queue")
    [[ -z $left ]] || fail "proxy: $cut, $problem: the half-sent job is left on the queue: $left"
    (($(grep -c '\] Canceled by' "$work/log/error_log" || true) == cancelled + 1)) ||
        fail "proxy: $cut, $problem: the half-sent job was not cancelled"
done

# A server that answers the first connection and then goes silent is given up on as quickly as
# one that never answers.
start_proxy first
CUPS_SERVER=$proxy_sock expect_refusal "proxy: silent after the first connection" \
    "the print server \"$proxy_sock\" does not answer"
stop_proxy

# Another kind of server at the address is not taken for one without printers.
start_proxy garbage
CUPS_SERVER=$proxy_sock expect_refusal "proxy: answers that are not the print protocol" \
    "\"$proxy_sock\" does not answer as a print server does"
stop_proxy

CUPS_SERVER=$work/nothing-listens.sock expect_refusal "no print server" \
    "no print server can be reached at \"$work/nothing-listens.sock\""

lpadmin -x "$queue"
expect_refusal "no printer" "No printer is set up: the print server \"$work/cups.sock\" has no default printer"
