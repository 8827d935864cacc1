// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// Key press to pixels, from outside the program: launches it, finds its window, then presses keys
// through the XTest extension and takes the time until the X server holds changed pixels in the
// page's part of the window (XDamage reports each update, XGetImage tells whether the page changed).
//   keytopixels [--rounds N] [--region WxH+X+Y] PROGRAM [ARG...]
// Fresh first visits: for each page, a process of its own started on the entry before it (PROGRAM
// --problem N, the numbers read from PROGRAM --list; the first page from the second, by Up) and one
// key press a second after its window shows, so that nothing of the page is loaded before, the toolkit's fonts and glyph caches
// included, unless the program loads it while it waits. Sweep: in one more process, Down through the
// whole list at once after start-up (each page's first visit there, after the pages before it). Revisits: N rounds of Home, then Down
// through the list: in a program that keeps its page images, what a revisit shows is a kept
// image. Prints each page's times, the median and highest of each kind, and the highest ratio of
// a page's fresh first visit to its revisits.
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

// The problem numbers of the program's list: its lines "[問題 N]", from PROGRAM --list.
std::vector<std::string> problemNumbers(const std::vector<std::string>& program)
{
    std::string command;
    for (const std::string& arg : program)
        command += "'" + arg + "' ";
    FILE* list = popen((command + "--list").c_str(), "r");
    if (!list)
        fail("cannot run the program's --list");
    std::vector<std::string> out;
    char line[512];
    const std::string open = "[\xe5\x95\x8f\xe9\xa1\x8c ";  // "[問題 "
    while (std::fgets(line, sizeof line, list)) {
        const std::string text(line);
        const std::size_t at = text.find(open);
        const std::size_t end = text.find(']', at);
        if (at != std::string::npos && end != std::string::npos)
            out.push_back(text.substr(at + open.size(), end - at - open.size()));
    }
    pclose(list);
    return out;
}

// The program started with the arguments, until its window shows; ended when this goes.
class Launched {
public:
    Launched(Display* display, const std::vector<std::string>& args)
    {
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        child_ = fork();
        if (child_ == 0) {
            execvp(argv[0], argv.data());
            _exit(127);
        }
        std::optional<Window> found;
        for (int i = 0; i < 300 && !found; ++i) {
            usleep(20000);
            found = windowOfPid(display, DefaultRootWindow(display), child_);
        }
        if (!found)
            fail("the program showed no window");
        window = *found;
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
    }
    ~Launched()
    {
        kill(child_, SIGTERM);
        waitpid(child_, nullptr, 0);
    }
    Launched(const Launched&) = delete;
    Launched& operator=(const Launched&) = delete;

    Window window = 0;

private:
    pid_t child_ = -1;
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

    const std::vector<std::string> program(argv + first, argv + argc);
    const std::vector<std::string> numbers = problemNumbers(program);
    if (numbers.size() < 2)
        fail("the program listed fewer than two problems");
    const std::size_t pages = numbers.size();

    std::vector<double> fresh;
    for (std::size_t page = 0; page < pages; ++page) {
        std::vector<std::string> args = program;
        args.push_back("--problem");
        args.push_back(numbers[page == 0 ? 1 : page - 1]);
        Launched launched(display, args);
        Probe probe(display, launched.window, region);
        // The key a second after the window shows, as a user's first would come.
        usleep(1000000);
        fresh.push_back(probe.press(page == 0 ? XK_Up : XK_Down));
    }

    Launched launched(display, program);
    Probe probe(display, launched.window, region);
    std::vector<double> sweep;
    std::vector<std::vector<double>> revisits;
    for (std::size_t page = 1; page < pages; ++page)
        sweep.push_back(probe.press(XK_Down));
    revisits.resize(pages);
    for (int r = 0; r < rounds; ++r) {
        revisits[0].push_back(probe.press(XK_Home));
        for (std::size_t page = 1; page < pages; ++page)
            revisits[page].push_back(probe.press(XK_Down));
    }

    std::printf("%-6s %12s %12s %14s %8s\n", "page", "fresh first", "sweep first", "revisit median", "ratio");
    std::size_t worstRatio = 0;
    for (std::size_t page = 0; page < pages; ++page) {
        const double ratio = fresh[page] / median(revisits[page]);
        if (ratio > fresh[worstRatio] / median(revisits[worstRatio]))
            worstRatio = page;
        if (page == 0)
            std::printf("%-6s %9.2f ms %12s %11.2f ms %8.2f\n", numbers[page].c_str(), fresh[page], "-", median(revisits[page]), ratio);
        else
            std::printf("%-6s %9.2f ms %9.2f ms %11.2f ms %8.2f\n", numbers[page].c_str(), fresh[page], sweep[page - 1],
                        median(revisits[page]), ratio);
    }
    std::printf("fresh first visits: median %.2f ms, highest %.2f ms (%s); each in a process of its own\n", median(fresh),
                *std::max_element(fresh.begin(), fresh.end()),
                numbers[std::size_t(std::max_element(fresh.begin(), fresh.end()) - fresh.begin())].c_str());
    std::printf("sweep first visits: median %.2f ms, highest %.2f ms (%zu presses)\n", median(sweep),
                *std::max_element(sweep.begin(), sweep.end()), sweep.size());
    std::vector<double> all;
    std::size_t worstPage = 0;
    for (std::size_t page = 0; page < revisits.size(); ++page) {
        all.insert(all.end(), revisits[page].begin(), revisits[page].end());
        if (median(revisits[page]) > median(revisits[worstPage]))
            worstPage = page;
    }
    std::printf("revisits:     median %.2f ms, highest %.2f ms (%zu presses); highest page median %.2f ms (%s)\n",
                median(all), *std::max_element(all.begin(), all.end()), all.size(), median(revisits[worstPage]),
                numbers[worstPage].c_str());
    std::printf("highest fresh first visit / revisit median: %.2f (%s)\n", fresh[worstRatio] / median(revisits[worstRatio]),
                numbers[worstRatio].c_str());
    XCloseDisplay(display);
    return 0;
}
