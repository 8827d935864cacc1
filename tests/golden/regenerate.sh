#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Writes the golden pages anew from a build: the drawing of all pages on both surfaces, with
# every face and with Bookman hidden, and the faces that served them. Run it only when a change
# of drawing is meant, and review the diff.
#   tests/golden/regenerate.sh [path/to/pelindor]
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
bin=${1:-$here/../../build/pelindor}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
unset PELINDOR_HIDE_FACES
"$bin" --fonts > "$here/fonts.txt"
"$bin" --dump > "$here/screen.jsonl"
"$bin" --dump --paper > "$here/paper.jsonl"
PELINDOR_HIDE_FACES="Bookman Old Style" "$bin" --dump > "$here/screen-without-bookman.jsonl"
PELINDOR_HIDE_FACES="Bookman Old Style" "$bin" --dump --paper > "$here/paper-without-bookman.jsonl"
