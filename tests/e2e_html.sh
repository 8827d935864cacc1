#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT
# The web page export in real clients: every formula's LaTeX parses with Debian's katex program, and
# Debian's chromium, headless and kept off the network, loads the page of all problems with every
# formula as MathML and none as a MathML error, and draws it. The screenshot of one problem's page is
# kept where OUT_DIR says, to be looked at.
set -euo pipefail

bin=${1:?usage: e2e_html.sh PATH-TO-PELINDOR}
for tool in chromium katex python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$bin" --export "$work/pages.html" 2>"$work/stderr" || { cat "$work/stderr" >&2; fail "--export pages.html failed"; }
"$bin" --export "$work/one.html" --problem 7.13 2>"$work/stderr" || { cat "$work/stderr" >&2; fail "--export one.html failed"; }

# The formulas' LaTeX, one a line (each is a single line), XML character references resolved.
python3 - "$work/pages.html" >"$work/latex" <<'PY'
import html.parser, sys

class Annotations(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.inside = False
        self.found = []
        self.maths = 0
    def handle_starttag(self, tag, attrs):
        if tag == "math":
            self.maths += 1
        if tag == "annotation" and dict(attrs).get("encoding") == "application/x-tex":
            self.inside = True
            self.found.append("")
    def handle_endtag(self, tag):
        if tag == "annotation":
            self.inside = False
    def handle_data(self, data):
        if self.inside:
            self.found[-1] += data

page = Annotations()
page.feed(open(sys.argv[1], encoding="utf-8").read())
if page.maths == 0 or page.maths != len(page.found):
    sys.exit(f"{page.maths} formulas, {len(page.found)} with their LaTeX")
for latex in page.found:
    if "\n" in latex:
        sys.exit(f"LaTeX over several lines: {latex!r}")
    print(latex)
PY
formulas=$(wc -l <"$work/latex")

# Debian's katex finds its modules there also under a node that is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# One katex a form, as many at once as there are processors; each prints the forms it cannot parse.
sort -u "$work/latex" | tr '\n' '\0' |
    xargs -0 -P "$(nproc)" -n 1 sh -c 'printf "%s" "$1" | katex >/dev/null 2>&1 || printf "%s\n" "$1"' katex >"$work/bad"
if [[ -s $work/bad ]]; then
    sed 's/^/katex does not parse: /' "$work/bad" >&2
    fail "$(wc -l <"$work/bad") of $(sort -u "$work/latex" | wc -l) distinct LaTeX forms do not parse"
fi

chrome=(chromium --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
        --disable-sync --host-resolver-rules="MAP * ~NOTFOUND" --user-data-dir="$work/profile")
((EUID == 0)) && chrome+=(--no-sandbox)
timeout 120 "${chrome[@]}" --dump-dom "file://$work/pages.html" >"$work/dom" 2>"$work/chromium.log" ||
    { tail -n 20 "$work/chromium.log" >&2; fail "chromium could not load the page"; }
loaded=$(grep -o '<math[ >]' "$work/dom" | wc -l)
((loaded == formulas)) || fail "chromium holds $loaded formulas, the page $formulas"
grep -q '<merror' "$work/dom" && fail "chromium shows a MathML error"
sections=$(grep -o '<section id="problem-' "$work/dom" | wc -l)
((sections == 22)) || fail "chromium holds $sections sections, not 22"

shot=${OUT_DIR:-$work}/problem-7.13-chromium.png
timeout 120 "${chrome[@]}" --window-size=900,700 --screenshot="$shot" "file://$work/one.html" >/dev/null 2>>"$work/chromium.log" ||
    { tail -n 20 "$work/chromium.log" >&2; fail "chromium took no screenshot"; }
colours=$(convert "$shot" -format '%k' info:)
((colours > 16)) || fail "the screenshot holds $colours colours: nothing drawn"

echo "web page: $formulas formulas parse with katex; chromium shows 22 sections, every formula, no MathML error"
