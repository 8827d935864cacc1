# SPDX-FileCopyrightText: 2026 The Pelindor developers
# SPDX-License-Identifier: MIT

"""Checks the running window through AT-SPI, as a screen reader sees it, while xdotool types.

Usage: atspi_window.py PELINDOR WORK. Starts the program itself once it listens, so that the program
learns of every listener when it joins the bus rather than from a later signal it may miss, with its
output in WORK/stdout and WORK/stderr. Prints what failed and exits 1, or exits 0.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

binary, work = sys.argv[1], sys.argv[2]
events = []


class Event(tuple):
    """An event as (type, role name, name, detail1). The source is asked for its role and name when
    they are first read, again on each read until it answers: a busy program may not answer while the
    event is being delivered."""

    def __new__(cls, event):
        self = super().__new__(cls, (event.type, event.source, event.detail1))
        self.known = None
        return self

    def __getitem__(self, i):
        if i == 0:
            return tuple.__getitem__(self, 0)
        if i == 3:
            return tuple.__getitem__(self, 2)
        if self.known is None:
            try:
                source = tuple.__getitem__(self, 1)
                self.known = (source.getRoleName(), source.name)
            except Exception:
                return None
        return self.known[i - 1]

    def __repr__(self):
        return repr((self[0], self[1], self[2], self[3]))


def record(event):
    events.append(Event(event))


pyatspi.Registry.registerEventListener(record, "object:state-changed:focused", "object:state-changed:showing",
                                       "object:property-change:accessible-name")
context = GLib.MainContext.default()


def pump(seconds, until=lambda: False):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if until():
            return True
        time.sleep(0.02)
    return until()


program = None


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    if program is not None:
        program.kill()
    sys.exit(1)


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def find(root, role):
    return pyatspi.findDescendant(root, lambda o: o is not None and o.getRole() == role)


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def clipboard():
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True)
    return out.stdout.decode("utf-8") if out.returncode == 0 else ""


# No print server: Ctrl+P reaches the print path without printing anywhere.
with open(os.path.join(work, "stdout"), "wb") as out, open(os.path.join(work, "stderr"), "wb") as err:
    program = subprocess.Popen([binary], stdout=out, stderr=err,
                               env=dict(os.environ, CUPS_SERVER=os.path.join(work, "no-cups")))
pid = program.pid
try:
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=30)
    wid = found.stdout.split()[0] if found.stdout.split() else None
except subprocess.TimeoutExpired:
    wid = None
if wid is None:
    fail("no window appeared")
if subprocess.run(["xdotool", "windowfocus", "--sync", wid], timeout=10).returncode != 0:
    fail("the window did not take the keyboard focus")

app = None
for _ in range(100):
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.get_process_id() == pid:
            app = candidate
    if app is not None and app.childCount > 0:
        break
    pump(0.1)
if app is None or app.childCount == 0:
    fail("the program has no window on the accessibility bus")

window = app[0]
if window.getRole() != pyatspi.ROLE_FRAME:
    fail(f"the main window's role is {window.getRoleName()}, not frame")
if window.name != " Pelindor":
    fail(f"the main window is named {window.name!r}")
page = find(window, pyatspi.ROLE_DOCUMENT_FRAME)
if page is None:
    fail("no document frame: the page is not there for a screen reader")
states = page.getState()
if not states.contains(pyatspi.STATE_FOCUSABLE):
    fail("the page cannot take the focus")
if not page.name.startswith("[問題 1.8]"):
    fail(f"the page is named {page.name!r}, not by its problem's header")

# The page's text is what Ctrl+C copies.
subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True)
key("ctrl+c")
if not pump(5, lambda: clipboard() != ""):
    fail("Ctrl+C copied nothing")
if text_of(page) != clipboard():
    fail("the page's accessible text is not the copied text")
if "∂" not in text_of(page):
    fail("the page's accessible text has no ∂")

# Tab takes the focus to the page, and a screen reader is told.
def page_focused():
    return page.getState().contains(pyatspi.STATE_FOCUSED)


def focus_told():
    return any(e[0].startswith("object:state-changed:focused") and e[1] == "document frame" and e[3] == 1
               for e in events)


events.clear()
key("Tab")
if not pump(5, page_focused):
    fail("Tab did not take the focus to the page")
if not pump(3, focus_told):
    # A window learns that a reader listens for focus changes from the registry on its own time, so
    # the first change may go untold: the focus goes back and comes again.
    key("shift+Tab")
    if not pump(5, lambda: not page_focused()):
        fail("Shift+Tab did not take the focus back to the list")
    events.clear()
    key("Tab")
    if not pump(5, page_focused) or not pump(5, focus_told):
        fail("no focus event came from the page: " + repr(events[-5:]))

# From the page, Down shows the next problem, which announces its name.
events.clear()
key("Down")
if not pump(5, lambda: any(e[0].startswith("object:property-change:accessible-name") and e[1] == "document frame"
                           and (e[2] or "").startswith("[問題 1.11]") for e in events)):
    fail("the next page did not announce its name: " + repr(events[-5:]))
if not page.name.startswith("[問題 1.11]"):
    fail(f"the page after Down is named {page.name!r}")

# Ctrl+P: the notice that the page is on its way is announced as a notification; with no print
# server the message box that says why is an alert.
events.clear()
key("ctrl+p")
if not pump(10, lambda: any(e[0].startswith("object:state-changed:showing") and e[1] == "notification" and e[3] == 1
                            and e[2] for e in events)):
    fail("no notice was announced after Ctrl+P: " + repr(events[-5:]))
if not pump(10, lambda: any(e[1] == "alert" for e in events) or find(app, pyatspi.ROLE_ALERT) is not None):
    fail("no message box said why the page was not printed")
key("Return")
program.terminate()
program.wait(10)
print("accessibility: frame, focusable page with the copied text, Tab, a new page's name, the print notice")
