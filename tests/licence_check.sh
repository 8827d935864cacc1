#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# Every file of the source tree says its copyright and licence, and every licence it names is in
# LICENSES/: `reuse lint` has nothing to mend. Runs on a git checkout, where reuse can tell the
# sources from what builds leave beside them.
set -euo pipefail

src=${1:?usage: licence_check.sh SOURCE-DIR}
command -v reuse >/dev/null || { echo "skipped: reuse is not installed"; exit 77; }
command -v git >/dev/null && git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    || { echo "skipped: $src is not a git checkout, so reuse cannot tell the sources from built files"; exit 77; }
if ! said=$(cd "$src" && reuse lint 2>&1); then
    echo "FAIL: reuse lint finds files without copyright or licence, or licences without their text:" >&2
    echo "$said" >&2
    exit 1
fi
echo "licence: every file says its copyright and licence (reuse lint)"
