#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Whole-process time from launch to exit in a private Xvfb, for programs that exit right after their
# first paint. The commands run in turn, RUNS times each after one untimed run; prints the median of
# each and the ratio of each to the first.
#   bench/startup.sh 20 "build/bench/bare_window --exit-after-first-paint" "build/pelindor ..."
set -euo pipefail

runs=${1:?usage: startup.sh RUNS COMMAND...}
shift
(($# >= 1)) || { echo "usage: startup.sh RUNS COMMAND..." >&2; exit 2; }

. "$(dirname "$(readlink -f "$0")")/private_xvfb.sh"

launch() {
    timeout 30 bash -c "$1" >/dev/null 2>&1 || { echo "startup.sh: \"$1\" did not exit by itself" >&2; exit 1; }
}

for ((c = 1; c <= $#; c++)); do
    launch "${!c}"
done
for ((r = 0; r < runs; r++)); do
    for ((c = 1; c <= $#; c++)); do
        start=$(date +%s%N)
        launch "${!c}"
        echo $((($(date +%s%N) - start) / 1000)) >>"$work/times.$c"
    done
done

for ((c = 1; c <= $#; c++)); do
    median[c]=$(sort -n "$work/times.$c" | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
    awk -v m="${median[c]}" -v base="${median[1]}" -v cmd="${!c}" \
        'BEGIN { printf "%8.1f ms  %.2f x  %s\n", m / 1000, m / base, cmd }'
done
