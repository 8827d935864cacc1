#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# ./run.sh builds before it runs when the program or its output module is missing, or a source is
# newer than its last build, and otherwise runs the program at once: checked on a copy of run.sh
# in a scratch tree, with cmake and the package check replaced by stand-ins that log their calls.
set -euo pipefail

src=${1:?usage: run_script_check.sh SOURCE-DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

tree=$work/tree
mkdir -p "$tree"/{render,formula,pages,shell,output,data,translations,scripts} "$work/bin"
cp -p "$src/run.sh" "$tree/run.sh"
touch "$tree/CMakeLists.txt" "$tree/shell/main.cpp"
printf '#!/bin/sh\n' >"$tree/scripts/ensure-packages.sh"
chmod +x "$tree/scripts/ensure-packages.sh"
# The stand-in cmake logs its call; a build makes the program and the module.
cat >"$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "cmake $*" >>"$LOG"
if [[ $1 == --build ]]; then
    printf '#!/bin/sh\necho "ran $*"\n' >build/pelindor
    chmod +x build/pelindor
    : >build/pelindor-output.so
fi
FAKE
chmod +x "$work/bin/cmake"
export LOG=$work/log PATH=$work/bin:$PATH

# Runs ./run.sh --list and says whether it built first.
#   expect built|ran WHY
expect() {
    : >"$LOG"
    local out
    out=$("$tree/run.sh" --list 2>"$work/stderr") || fail "$2: run.sh failed: $(<"$work/stderr")"
    [[ $out == "ran --list" ]] || fail "$2: run.sh did not run the program with its arguments (it printed \"$out\")"
    if [[ $1 == built ]]; then
        grep -q -- '--build build --target pelindor' "$LOG" || fail "$2: run.sh ran the program without building it"
    else
        [[ ! -s $LOG ]] || fail "$2: run.sh built although nothing changed: $(<"$LOG")"
    fi
}

expect built "a new tree"
grep -qx -- 'cmake -S . -B build -DBUILD_TESTING=OFF' "$LOG" || fail "a new build tree is not configured without the tests: $(<"$LOG")"
expect ran "nothing changed"
rm "$tree/build/pelindor-output.so"
expect built "the output module missing"
expect ran "nothing changed after the module was built"
rm "$tree/build/pelindor"
expect built "the program missing"
touch "$tree/build/CMakeCache.txt"
sleep 1.1
touch "$tree/shell/main.cpp"
expect built "a source newer than the last build"
grep -qx -- 'cmake -S . -B build' "$LOG" || fail "an existing build tree is configured anew: $(<"$LOG")"
expect ran "nothing changed after the source was built"
echo "run.sh: builds when the program or its module is missing or a source changed, else runs at once"
