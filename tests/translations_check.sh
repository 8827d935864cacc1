#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# The Japanese translations cover exactly the texts the sources mark for translation: lupdate,
# run over the sources into a copy, changes nothing (a new text would come in unfinished, a
# removed one would leave).
set -euo pipefail

lupdate=${1:?usage: translations_check.sh LUPDATE SOURCE-DIR}
src=${2:?usage: translations_check.sh LUPDATE SOURCE-DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$src/translations/pelindor_ja.ts" "$work/pelindor_ja.ts"
(cd "$src" && "$lupdate" -silent -locations none -no-obsolete render formula pages shell output -ts "$work/pelindor_ja.ts")
if ! diff -u "$src/translations/pelindor_ja.ts" "$work/pelindor_ja.ts"; then
    echo "FAIL: translations/pelindor_ja.ts is not up to date with the sources (lupdate -locations none -no-obsolete render formula pages shell output -ts translations/pelindor_ja.ts, then translate)" >&2
    exit 1
fi
echo "translations: every text marked in the sources has its Japanese translation"
