// SPDX-License-Identifier: GPL-3.0-or-later
// ProcessBench.cpp: whole-process start-up and idle measurements of the game against the baseline.
//
//   wendlow_process_bench startup --game PATH --baseline PATH [--runs N] [--warmup N]
//   wendlow_process_bench idle --game PATH --baseline PATH [--seconds S] [--settle S] [--rounds N]
//   both: [--timeout S] [--no-header] [--verbose]
//   startup also: [--variant NAME=PATH]...  an experiment's build of the game, timed beside it
//                 [--record-home DIR]  the game also with XDG_DATA_HOME=DIR, a player's record in it
//
// Runs on the X display in DISPLAY (the bench script gives it a private Xvfb). The programs are
// started as a player would start them, with no arguments of their own except the baseline's
// flag; the first painted frame is learnt from the X server, which the program cannot notice:
// the watcher asks for CreateNotify of every top-level window and puts a DAMAGE object on each,
// so the first drawing the program's own window receives is reported to the watcher, not to it.
// Start-up is timed to one pixel, the first of the board's outline: after each drawing the
// watcher reads that pixel back (XGetImage), and the frame counts once it is black. An empty
// window reaches its first drawing before any font is loaded, so the first drawing alone
// would compare the game with a window that shows no text.
#include "bench/OutlineProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Options {
    std::string mode;
    std::string game;
    std::string baseline;
    // Builds of the game made for an experiment, each timed like the game: name, path.
    std::vector<std::pair<std::string, std::string>> variants;
    // A data folder holding a player's record, for the game started again with it.
    std::string recordHome;
    int runs = 40;
    int warmup = 3;
    double timeout = 20.0;
    double seconds = 10.0;
    double settle = 3.0;
    int rounds = 3;
    bool header = true;
    bool verbose = false;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "wendlow_process_bench: %s\n", message.c_str());
    std::exit(2);
}

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Windows die with their program between runs; requests on them may then fail harmlessly.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// One connection to the X server that sees every program's top-level window and its drawing.
class Watcher {
  public:
    Watcher() {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_)
            Fail("cannot open the X display (is DISPLAY set?)");
        XSetErrorHandler(IgnoreXError);
        int errorBase = 0;
        if (!XDamageQueryExtension(dpy_, &damageEvent_, &errorBase))
            Fail("the X server has no DAMAGE extension");
        int major = 1, minor = 1;
        XDamageQueryVersion(dpy_, &major, &minor);
        root_ = DefaultRootWindow(dpy_);
        pidAtom_ = XInternAtom(dpy_, "_NET_WM_PID", False);
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        XSync(dpy_, False);
    }
    ~Watcher() { XCloseDisplay(dpy_); }

    // Forget the windows of earlier runs. With `probe` the watcher also waits for the
    // outline's first pixel to turn black.
    void Reset(bool probe = false) {
        Drain(0);
        damages_.clear();
        pids_.clear();
        window_ = 0;
        repaints_ = 0;
        probe_ = probe;
        probeBlack_ = 0;
    }

    // Handles X events for up to `seconds`; returns once `until()` holds or time is up.
    // `until` is also asked every 100 ms, so a program that dies quietly is noticed.
    template <class Until> bool Pump(double seconds, pid_t pid, Until until) {
        const double end = Now() + seconds;
        for (;;) {
            while (XPending(dpy_)) {
                XEvent ev;
                XNextEvent(dpy_, &ev);
                Handle(ev, pid);
                if (until())
                    return true;
            }
            if (until())
                return true;
            const double left = end - Now();
            if (left <= 0)
                return false;
            pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::ceil(std::min(left, 0.1) * 1000)));
        }
    }

    void Drain(pid_t pid) {
        while (XPending(dpy_)) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            Handle(ev, pid);
        }
    }

    Window ProgramWindow() const { return window_; }
    // Times the program's window received drawing, counted once per batch the watcher sees.
    int Repaints() const { return repaints_; }
    double FirstFrameTime() const { return firstFrame_; }
    // When the probed pixel was first seen black; 0 until then.
    double ProbeBlackTime() const { return probeBlack_; }

    bool HasFocus() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(dpy_, &focus, &revert);
        for (Window w = focus; w && w != root_;) {
            if (w == window_)
                return true;
            Window rootRet = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            if (!XQueryTree(dpy_, w, &rootRet, &parent, &children, &n))
                break;
            if (children)
                XFree(children);
            w = parent;
        }
        return false;
    }

    // Distinct colours in the window now and the commonest one: a uniform fill of the window
    // colour shows 1, the game's text and outlines many; an unpainted window shows the root's.
    int Colours(unsigned long& commonest) {
        XWindowAttributes a{};
        if (!window_ || !XGetWindowAttributes(dpy_, window_, &a))
            return -1;
        XImage* img = XGetImage(dpy_, window_, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!img)
            return -1;
        std::map<unsigned long, long> colours;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                ++colours[XGetPixel(img, x, y)];
        XDestroyImage(img);
        long most = 0;
        for (const auto& [pixel, count] : colours)
            if (count > most) {
                most = count;
                commonest = pixel;
            }
        return static_cast<int>(colours.size());
    }

  private:
    void Handle(const XEvent& ev, pid_t pid) {
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root_) {
            const Window w = ev.xcreatewindow.window;
            damages_[w] = XDamageCreate(dpy_, w, XDamageReportNonEmpty);
            XFlush(dpy_);
        } else if (ev.type == damageEvent_ + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            XDamageSubtract(dpy_, d.damage, None, None);
            if (pid && WindowPid(d.drawable) == pid) {
                if (!window_) {
                    window_ = d.drawable;
                    firstFrame_ = Now();
                }
                if (d.drawable == window_) {
                    ++repaints_;
                    // The damage is subtracted first, so drawing after this read reports anew.
                    if (probe_ && !probeBlack_ && ProbeIsBlack())
                        probeBlack_ = Now();
                }
            }
        }
    }

    // The probed pixel is black and the window's colour shows a few pixels above it. A window
    // that is mapped but not yet painted shows what lay below it, the server's black root, so
    // a black probe alone would take it for the frame. Below a menu bar the pixel lies lower by
    // the bar's height: the first black pixel down the column with the window's colour above.
    bool ProbeIsBlack() {
        const int above = OutlineProbeY - OutlineProbeAboveY;
        const int height = above + OutlineProbeMaxShift + 1;
        XImage* img = XGetImage(dpy_, window_, OutlineProbeX, OutlineProbeAboveY, 1, height,
                                AllPlanes, ZPixmap);
        if (!img)
            return false;
        bool black = false;
        for (int y = above; y < height && !black; ++y)
            black = (XGetPixel(img, 0, y) & 0xffffff) == 0 &&
                    (XGetPixel(img, 0, y - above) & 0xffffff) != 0;
        XDestroyImage(img);
        return black;
    }

    // A window manager's frames carry no _NET_WM_PID, so they never pass for the program.
    pid_t WindowPid(Window w) {
        auto it = pids_.find(w);
        if (it != pids_.end() && it->second)
            return it->second;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(dpy_, w, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            if (format == 32 && count == 1)
                pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        pids_[w] = pid;
        return pid;
    }

    Display* dpy_ = nullptr;
    Window root_ = 0;
    Atom pidAtom_ = 0;
    int damageEvent_ = 0;
    std::map<Window, Damage> damages_;
    std::map<Window, pid_t> pids_;
    Window window_ = 0;
    int repaints_ = 0;
    double firstFrame_ = 0;
    bool probe_ = false;
    double probeBlack_ = 0;
};

// `dataHome`, when given, is the child's XDG_DATA_HOME; the rest of the environment is this one's.
pid_t Spawn(const std::vector<std::string>& argv, bool verbose, const std::string& dataHome = {}) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Made before the fork: the child only calls execve.
    const std::string dataHomeEntry = "XDG_DATA_HOME=" + dataHome;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (dataHome.empty() || std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0)
            env.push_back(*e);
    if (!dataHome.empty())
        env.push_back(const_cast<char*>(dataHomeEntry.c_str()));
    env.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        if (!verbose) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
        }
        execve(args[0], args.data(), env.data());
        _exit(127);
    }
    return pid;
}

struct Ended {
    rusage usage{};
    int status = 0;
};

Ended Stop(pid_t pid) {
    Ended e;
    kill(pid, SIGTERM);
    const double deadline = Now() + 5;
    for (;;) {
        const pid_t r = wait4(pid, &e.status, WNOHANG, &e.usage);
        if (r == pid)
            return e;
        if (Now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &e.status, 0, &e.usage);
            return e;
        }
        usleep(1000);
    }
}

double CpuSeconds(const rusage& u) {
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec * 1e-6;
}

struct Program {
    std::string name;
    std::vector<std::string> argv;
    // Paints the outline's first pixel black: timed to that pixel, not to its first drawing.
    bool probe = false;
    // An experiment's build of the game, judged as the game is.
    bool variant = false;
    // Its XDG_DATA_HOME, when not the bench's own.
    std::string dataHome{};
};

// Starts a program and waits for its window's first drawing, and for a probed program until the
// probed pixel is black; the program is left running.
pid_t StartToFirstFrame(Watcher& w, const Program& p, const Options& o, double& startedAt) {
    w.Reset(p.probe);
    startedAt = Now();
    const pid_t pid = Spawn(p.argv, o.verbose, p.dataHome);
    int status = 0;
    const auto painted = [&] {
        return w.ProgramWindow() != 0 && (!p.probe || w.ProbeBlackTime() != 0);
    };
    const bool framed =
        w.Pump(o.timeout, pid, [&] { return painted() || waitpid(pid, &status, WNOHANG) == pid; });
    if (!framed || !painted()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Fail(p.name + (p.probe ? ": outline pixel not black" : ": no window painted") + " within " +
             std::to_string(o.timeout) + " s" + (framed ? " (the program ended first)" : ""));
    }
    return pid;
}

void PrintHeader() {
    std::printf("| Measure | Wendlow | Baseline | Ratio | Goal | Met |\n");
    std::printf("|---|---|---|---|---|---|\n");
}

void PrintRow(const char* measure, double game, double base, const char* unit, double goalRatio,
              const char* goal, int precision = 1) {
    char ratio[32] = "-";
    if (base > 0)
        std::snprintf(ratio, sizeof ratio, "%.2f", game / base);
    const char* met = goalRatio > 0 ? (game <= base * goalRatio ? "yes" : "**no**") : "-";
    const char* space = *unit ? " " : "";
    std::printf("| %s | %.*f%s%s | %.*f%s%s | %s | %s | %s |\n", measure, precision, game, space,
                unit, precision, base, space, unit, ratio, goal, met);
}

// A row whose goal is the baseline's figure plus a fixed allowance.
void PrintRowWithin(const char* measure, double game, double base, const char* unit,
                    double allowance, const char* goal) {
    std::printf("| %s | %.1f %s | %.1f %s | %.2f | %s | %s |\n", measure, game, unit, base, unit,
                game / base, goal, game <= base + allowance ? "yes" : "**no**");
}

struct StartupFigures {
    std::vector<double> firstDrawing, wall, cpu, rss;
};

// The game against the floor of its kind of window, a main window with the same menus and status
// bar around one painted line of text and the outline's pixel, both timed to that pixel. The
// plain window with that painted line shows, as a diagnostic, what the bars cost; the empty
// window and the window with a label what the toolkit's font system costs: it is loaded at the
// first text any window shows.
void Startup(const Options& o, const std::vector<Program>& programs) {
    Watcher w;
    const size_t n = programs.size();
    std::vector<StartupFigures> f(n);
    for (int run = 0; run < o.warmup + o.runs; ++run) {
        // Rotate which goes first, so none always runs on another's warm caches.
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (run + k) % n;
            double startedAt = 0;
            const pid_t pid = StartToFirstFrame(w, programs[i], o, startedAt);
            const double firstDrawing = w.FirstFrameTime() - startedAt;
            const double painted =
                programs[i].probe ? w.ProbeBlackTime() - startedAt : firstDrawing;
            const Ended e = Stop(pid);
            if (run < o.warmup)
                continue;
            f[i].firstDrawing.push_back(firstDrawing * 1e3);
            f[i].wall.push_back(painted * 1e3);
            f[i].cpu.push_back(CpuSeconds(e.usage) * 1e3);
            f[i].rss.push_back(e.usage.ru_maxrss / 1024.0);
            if (o.verbose)
                std::fprintf(stderr,
                             "%s run %d: first drawing %.1f ms, %s %.1f ms, cpu %.1f ms, "
                             "rss %.1f MiB\n",
                             programs[i].name.c_str(), run, firstDrawing * 1e3,
                             programs[i].probe ? "outline pixel black" : "(no probe)",
                             painted * 1e3, CpuSeconds(e.usage) * 1e3, e.usage.ru_maxrss / 1024.0);
        }
    }
    // What the timed drawing showed: proof that it is a painted frame, not a bare map.
    std::vector<int> colours(n);
    std::vector<unsigned long> commonest(n);
    for (size_t i = 0; i < n; ++i) {
        double startedAt = 0;
        const pid_t pid = StartToFirstFrame(w, programs[i], o, startedAt);
        colours[i] = w.Colours(commonest[i]);
        Stop(pid);
    }
    if (o.header)
        PrintHeader();
    const auto median = [&](size_t i, std::vector<double> StartupFigures::*v) {
        return Median(f[i].*v);
    };
    char label[200];
    std::snprintf(label, sizeof label,
                  "Start-up to the board outline's first black pixel, wall, against %s (median of "
                  "%d)",
                  programs[1].name.c_str(), o.runs);
    PrintRow(label, median(0, &StartupFigures::wall), median(1, &StartupFigures::wall), "ms", 1.15,
             "<= 1.15 x baseline");
    std::snprintf(label, sizeof label, "Start-up to that pixel, CPU (median of %d)", o.runs);
    PrintRow(label, median(0, &StartupFigures::cpu), median(1, &StartupFigures::cpu), "ms", 0, "-");
    std::snprintf(label, sizeof label, "Start-up to that pixel, peak RSS (median of %d)", o.runs);
    PrintRowWithin(label, median(0, &StartupFigures::rss), median(1, &StartupFigures::rss), "MiB",
                   3.0, "<= baseline + 3 MiB");
    std::printf("| Frame at that pixel: distinct colours, commonest (check) | %d, #%06lx | %d, "
                "#%06lx | - | painted | - |\n",
                colours[0], commonest[0] & 0xffffff, colours[1], commonest[1] & 0xffffff);
    std::snprintf(label, sizeof label, "Start-up to the first drawing, wall (median of %d)",
                  o.runs);
    PrintRow(label, median(0, &StartupFigures::firstDrawing),
             median(1, &StartupFigures::firstDrawing), "ms", 0, "(diagnostic)");
    for (size_t i = 2; i < n; ++i) {
        const Program& p = programs[i];
        if (p.variant) {
            // An experiment's build of the game, in the place of the game.
            std::snprintf(label, sizeof label, "%s: start-up to that pixel, wall", p.name.c_str());
            PrintRow(label, median(i, &StartupFigures::wall), median(1, &StartupFigures::wall),
                     "ms", 1.15, "(variant)");
            std::snprintf(label, sizeof label, "%s: CPU", p.name.c_str());
            PrintRow(label, median(i, &StartupFigures::cpu), median(1, &StartupFigures::cpu), "ms",
                     0, "(variant)");
            std::snprintf(label, sizeof label, "%s: peak RSS", p.name.c_str());
            PrintRowWithin(label, median(i, &StartupFigures::rss), median(1, &StartupFigures::rss),
                           "MiB", 3.0, "(variant)");
            continue;
        }
        // Another floor below the game's, timed to its first drawing or, if it paints the
        // outline's pixel, to that pixel.
        const char* to = p.probe ? "to that pixel" : "first drawing";
        std::snprintf(label, sizeof label, "Start-up wall, against %s (%s)", p.name.c_str(), to);
        PrintRow(label, median(0, &StartupFigures::wall), median(i, &StartupFigures::wall), "ms", 0,
                 "(diagnostic)");
        std::snprintf(label, sizeof label, "Start-up CPU, against %s", p.name.c_str());
        PrintRow(label, median(0, &StartupFigures::cpu), median(i, &StartupFigures::cpu), "ms", 0,
                 "(diagnostic)");
        std::snprintf(label, sizeof label, "Start-up peak RSS, against %s", p.name.c_str());
        PrintRow(label, median(0, &StartupFigures::rss), median(i, &StartupFigures::rss), "MiB", 0,
                 "(diagnostic)");
        std::printf("| %s of %s: distinct colours, commonest (check) | - | %d, #%06lx "
                    "| - | - | - |\n",
                    p.probe ? "Frame at that pixel" : "First drawing", p.name.c_str(), colours[i],
                    commonest[i] & 0xffffff);
    }
}

struct ProcSample {
    long long voluntary = 0;
    long long involuntary = 0;
    long long ticks = 0;
    long long runNs = 0;
    long long ioCalls = 0;
    int threads = 0;
};

long long ReadField(const std::string& text, const char* key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? 0 : std::atoll(text.c_str() + at + std::strlen(key));
}

std::string ReadFile(const std::string& path) {
    std::string s;
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

// Every thread counts: Qt's X event reader wakes as often as the main thread does.
ProcSample Sample(pid_t pid) {
    ProcSample s;
    const std::string dir = "/proc/" + std::to_string(pid);
    if (DIR* d = opendir((dir + "/task").c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string task = dir + "/task/" + e->d_name;
            const std::string status = ReadFile(task + "/status");
            s.voluntary += ReadField(status, "\nvoluntary_ctxt_switches:");
            s.involuntary += ReadField(status, "\nnonvoluntary_ctxt_switches:");
            s.runNs += std::atoll(ReadFile(task + "/schedstat").c_str());
            ++s.threads;
        }
        closedir(d);
    }
    // Read and write calls of the whole process: the event loop's work counted exactly, where
    // context switches also count waits that depend on timing.
    const std::string io = ReadFile(dir + "/io");
    s.ioCalls = ReadField("\n" + io, "\nsyscr:") + ReadField("\n" + io, "\nsyscw:");
    // utime and stime are fields 14 and 15, counted after the parenthesised command name.
    const std::string stat = ReadFile(dir + "/stat");
    const size_t close = stat.rfind(')');
    if (close != std::string::npos) {
        const char* p = stat.c_str() + close + 2;
        for (int field = 3; field < 14 && *p; ++field)
            p = std::strchr(p, ' ') + 1;
        char* end = nullptr;
        const long long utime = std::strtoll(p, &end, 10);
        const long long stime = std::strtoll(end, nullptr, 10);
        s.ticks = utime + stime;
    }
    return s;
}

void Idle(const Options& o, const Program& game, const Program& base) {
    Watcher w;
    const Program* programs[2] = {&game, &base};
    std::vector<double> wakeups[2], involuntary[2], ticks[2], cpuMs[2], repaints[2], ioCalls[2];
    std::vector<int> threads[2];
    for (int round = 0; round < o.rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int i = (round + k) % 2;
            double startedAt = 0;
            const pid_t pid = StartToFirstFrame(w, *programs[i], o, startedAt);
            // Let start-up finish: the window manager's focus, deferred layout, first blinks.
            w.Pump(o.settle, pid, [] { return false; });
            const bool focused = w.HasFocus();
            const int repaintsBefore = w.Repaints();
            const ProcSample a = Sample(pid);
            w.Pump(o.seconds, pid, [] { return false; });
            const ProcSample b = Sample(pid);
            const int repaintsDuring = w.Repaints() - repaintsBefore;
            Stop(pid);
            if (!focused)
                std::fprintf(stderr, "warning: %s's window did not have the keyboard focus\n",
                             programs[i]->name.c_str());
            wakeups[i].push_back(b.voluntary - a.voluntary);
            involuntary[i].push_back(b.involuntary - a.involuntary);
            ticks[i].push_back(b.ticks - a.ticks);
            cpuMs[i].push_back((b.runNs - a.runNs) / 1e6);
            repaints[i].push_back(repaintsDuring);
            ioCalls[i].push_back(b.ioCalls - a.ioCalls);
            threads[i].push_back(b.threads);
            if (o.verbose)
                std::fprintf(stderr,
                             "%s idle round %d: voluntary %lld involuntary %lld ticks %lld cpu "
                             "%.2f ms repaints %d io calls %lld threads %d focus %d\n",
                             programs[i]->name.c_str(), round, b.voluntary - a.voluntary,
                             b.involuntary - a.involuntary, b.ticks - a.ticks,
                             (b.runNs - a.runNs) / 1e6, repaintsDuring, b.ioCalls - a.ioCalls,
                             b.threads, focused);
        }
    }
    if (o.header)
        PrintHeader();
    // Other work on the machine only ever adds switches and CPU time, so each program is judged
    // by its quietest round.
    auto fewest = [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    };
    char label[200];
    const char* rounds = o.rounds > 1 ? "fewest of" : "of";
    // A switch is counted whenever a thread waits, so the same wake-ups give a few more or
    // fewer with timing; the game passes when its quietest round is within the baseline's range.
    auto highest = [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    };
    std::snprintf(label, sizeof label,
                  "Idle %.0f s, wake-ups = voluntary context switches, all threads (%s %d)",
                  o.seconds, rounds, o.rounds);
    std::printf("| %s | %.0f | %.0f (up to %.0f) | %.2f | within baseline's range | %s |\n", label,
                fewest(wakeups[0]), fewest(wakeups[1]), highest(wakeups[1]),
                fewest(wakeups[0]) / std::max(1.0, fewest(wakeups[1])),
                fewest(wakeups[0]) <= highest(wakeups[1]) ? "yes" : "**no**");
    std::snprintf(label, sizeof label, "Idle %.0f s, read and write system calls (%s %d)",
                  o.seconds, rounds, o.rounds);
    PrintRow(label, fewest(ioCalls[0]), fewest(ioCalls[1]), "", 1.0, "<= baseline", 0);
    std::snprintf(label, sizeof label, "Idle %.0f s, repaints reaching the X server (%s %d)",
                  o.seconds, rounds, o.rounds);
    PrintRow(label, fewest(repaints[0]), fewest(repaints[1]), "", 1.0, "<= baseline", 0);
    std::snprintf(label, sizeof label, "Idle %.0f s, involuntary context switches (%s %d)",
                  o.seconds, rounds, o.rounds);
    PrintRow(label, fewest(involuntary[0]), fewest(involuntary[1]), "", 0, "-", 0);
    std::snprintf(label, sizeof label, "Idle %.0f s, CPU ticks utime+stime, 1/%ld s (%s %d)",
                  o.seconds, sysconf(_SC_CLK_TCK), rounds, o.rounds);
    std::printf("| %s | %.0f | %.0f | - | <= baseline | %s |\n", label, fewest(ticks[0]),
                fewest(ticks[1]), fewest(ticks[0]) <= fewest(ticks[1]) ? "yes" : "**no**");
    std::snprintf(label, sizeof label, "Idle %.0f s, CPU time on core, schedstat (%s %d)",
                  o.seconds, rounds, o.rounds);
    PrintRow(label, fewest(cpuMs[0]), fewest(cpuMs[1]), "ms", 0, "-", 2);
    std::printf("| Threads | %d | %d | - | - | - |\n", threads[0].back(), threads[1].back());
}

Options Parse(int argc, char** argv) {
    Options o;
    if (argc < 2)
        Fail("usage: wendlow_process_bench startup|idle --game PATH --baseline PATH [options]");
    o.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc)
                Fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--game")
            o.game = next();
        else if (a == "--baseline")
            o.baseline = next();
        else if (a == "--variant") {
            const std::string v = next();
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                Fail("--variant takes NAME=PATH");
            o.variants.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--record-home")
            o.recordHome = next();
        else if (a == "--runs")
            o.runs = std::stoi(next());
        else if (a == "--warmup")
            o.warmup = std::stoi(next());
        else if (a == "--timeout")
            o.timeout = std::stod(next());
        else if (a == "--seconds")
            o.seconds = std::stod(next());
        else if (a == "--settle")
            o.settle = std::stod(next());
        else if (a == "--rounds")
            o.rounds = std::stoi(next());
        else if (a == "--no-header")
            o.header = false;
        else if (a == "--verbose")
            o.verbose = true;
        else
            Fail("unknown option " + a);
    }
    if (o.game.empty() || o.baseline.empty())
        Fail("--game and --baseline are both needed");
    if (o.runs < 1 || o.rounds < 1)
        Fail("--runs and --rounds must be at least 1");
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    const Program game{"Wendlow", {o.game}};
    if (o.mode == "startup") {
        std::vector<Program> programs{
            Program{game.name, game.argv, true},
            Program{"the main window with the game's menus and status bar",
                    {o.baseline, "--main-window"},
                    true},
            Program{"the plain window painting the line", {o.baseline, "--painted-line"}, true}};
        if (!o.recordHome.empty())
            programs.push_back(
                Program{"Wendlow with a decade's record", game.argv, true, true, o.recordHome});
        for (const auto& [name, path] : o.variants)
            programs.push_back(Program{name, {path}, true, true});
        programs.push_back(Program{"the empty window", {o.baseline}});
        programs.push_back(Program{"the window with one label", {o.baseline, "--text-line"}});
        Startup(o, programs);
    } else if (o.mode == "idle") {
        Idle(o, game,
             Program{"baseline with a focused text box", {o.baseline, "--focused-text-box"}});
    } else {
        Fail("unknown mode " + o.mode + " (startup or idle)");
    }
    return 0;
}
