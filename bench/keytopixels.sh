#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Key press to pixels of a program's window in a private Xvfb, measured from outside it by
# build/bench/keytopixels (each page's first visit in a fresh process, a sweep of first visits in
# one process, then ROUNDS rounds of revisits):
#   bench/keytopixels.sh ROUNDS build/pelindor
set -euo pipefail

rounds=${1:?usage: keytopixels.sh ROUNDS PROGRAM [ARG...]}
shift
(($# >= 1)) || { echo "usage: keytopixels.sh ROUNDS PROGRAM [ARG...]" >&2; exit 2; }
tool=$(dirname "$(readlink -f "$0")")/../build/bench/keytopixels
tool=${KEYTOPIXELS:-$tool}  # another build of the tool may be named in KEYTOPIXELS

. "$(dirname "$(readlink -f "$0")")/private_xvfb.sh"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$tool" --rounds "$rounds" "$@"
