// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// Key press to pixels, from outside the program: launches it, finds its window, then presses keys
// through the XTest extension and takes the time until the X server holds changed pixels in the
// page's part of the window (XDamage reports each update, XGetImage tells whether the page changed).
//   keytopixels [--rounds N] [--region WxH+X+Y] PROGRAM [ARG...]
// First visits: Down through the whole list once after start-up. Revisits: N rounds of Home, then
// Down through the list. Prints the median and the highest time of each kind, and the page whose
// revisits have the highest median.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct PageArea {
    int x = 114, y = 0;
    unsigned width = 675, height = 720;  // pelindor's page surface inside its client area
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "keytopixels: %s\n", what);
    std::exit(1);
}

std::optional<Window> windowOfPid(Display* display, Window parent, long pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Window root, up, *children = nullptr;
    unsigned count = 0;
    if (pidAtom == None || !XQueryTree(display, parent, &root, &up, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        XWindowAttributes attributes;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success && data) {
            if (items == 1 && long(*reinterpret_cast<unsigned long*>(data)) == pid
                && XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return found;
}

std::vector<char> pixels(Display* display, Window window, const PageArea& region)
{
    XImage* image = XGetImage(display, window, region.x, region.y, region.width, region.height, AllPlanes, ZPixmap);
    if (!image)
        fail("cannot read the window's pixels");
    std::vector<char> out(image->data, image->data + std::size_t(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return out;
}

class Probe {
public:
    Probe(Display* display, Window window, const PageArea& region) : display_(display), window_(window), region_(region)
    {
        int error;
        if (!XDamageQueryExtension(display, &damageEvent_, &error))
            fail("the X server has no DAMAGE extension");
        damage_ = XDamageCreate(display, window, XDamageReportNonEmpty);
    }

    // Presses the key and returns milliseconds until the page region shows other pixels.
    double press(KeySym key)
    {
        settle();
        const std::vector<char> before = pixels(display_, window_, region_);
        const KeyCode code = XKeysymToKeycode(display_, key);
        const Clock::time_point start = Clock::now();
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
        while (true) {
            if (!waitForDamage(std::chrono::seconds(5)))
                fail("the page did not change after a key press");
            const Clock::time_point seen = Clock::now();
            XDamageSubtract(display_, damage_, None, None);
            if (pixels(display_, window_, region_) != before)
                return std::chrono::duration<double, std::milli>(seen - start).count();
        }
    }

private:
    // Lets the previous update finish: no damage for 100 ms.
    void settle()
    {
        while (waitForDamage(std::chrono::milliseconds(100)))
            XDamageSubtract(display_, damage_, None, None);
    }

    bool waitForDamage(Clock::duration timeout)
    {
        const Clock::time_point end = Clock::now() + timeout;
        while (true) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageEvent_ + XDamageNotify)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, int(left));
        }
    }

    Display* display_;
    Window window_;
    PageArea region_;
    int damageEvent_ = 0;
    Damage damage_ = 0;
};

double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    PageArea region;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; first += 2) {
        if (first + 1 >= argc)
            fail("usage: keytopixels [--rounds N] [--region WxH+X+Y] PROGRAM [ARG...]");
        if (std::strcmp(argv[first], "--rounds") == 0)
            rounds = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--region") != 0
                 || std::sscanf(argv[first + 1], "%ux%u+%d+%d", &region.width, &region.height, &region.x, &region.y) != 4)
            fail("usage: keytopixels [--rounds N] [--region WxH+X+Y] PROGRAM [ARG...]");
    }
    if (first >= argc || rounds < 1)
        fail("usage: keytopixels [--rounds N] [--region WxH+X+Y] PROGRAM [ARG...]");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        fail("the X server has no XTEST extension");

    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    std::optional<Window> window;
    for (int i = 0; i < 300 && !window; ++i) {
        usleep(20000);
        window = windowOfPid(display, DefaultRootWindow(display), child);
    }
    if (!window)
        fail("the program showed no window");
    XSetInputFocus(display, *window, RevertToParent, CurrentTime);
    XSync(display, False);

    Probe probe(display, *window, region);
    constexpr int pages = 22;  // the problems of pelindor's list, before its print entry
    std::vector<double> firstVisits;
    std::vector<std::vector<double>> revisits;
    for (int page = 1; page < pages; ++page)
        firstVisits.push_back(probe.press(XK_Down));
    revisits.resize(pages);
    for (int r = 0; r < rounds; ++r) {
        revisits[0].push_back(probe.press(XK_Home));
        for (int page = 1; page < pages; ++page)
            revisits[page].push_back(probe.press(XK_Down));
    }

    std::vector<double> all;
    std::size_t worstPage = 0;
    for (std::size_t page = 0; page < revisits.size(); ++page) {
        all.insert(all.end(), revisits[page].begin(), revisits[page].end());
        if (median(revisits[page]) > median(revisits[worstPage]))
            worstPage = page;
    }
    std::printf("first visits: median %.2f ms, highest %.2f ms (%zu presses)\n", median(firstVisits),
                *std::max_element(firstVisits.begin(), firstVisits.end()), firstVisits.size());
    std::printf("revisits:     median %.2f ms, highest %.2f ms (%zu presses); highest page median %.2f ms (entry %zu)\n",
                median(all), *std::max_element(all.begin(), all.end()), all.size(), median(revisits[worstPage]),
                worstPage + 1);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
