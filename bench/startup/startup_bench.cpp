// Start-up benchmark: starts a program and a bare SDL2 + SDL2_ttf window on the X server of the
// session (run it under xvfb-run), measures the time from exec to the first map of the program's
// window, its resident memory a moment later, and the processor time it uses while idle, and
// prints the medians of several runs with the program's figures as ratios to the baseline's.
//
// Usage: startup_bench RUNS BARE_WINDOW FONT_FILE PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Sample {
    double map_ms = 0;
    double rss_mb = 0;
    double idle_cpu_ms = 0;  // Processor time used in the idle interval.
};

constexpr auto kSettle = 1000ms;  // From the map to the memory reading.
constexpr auto kIdle = 2000ms;    // The interval over which idle processor time is measured.

std::optional<long> window_pid(Display* display, Window window) {
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) != Success ||
        data == nullptr || items == 0) {
        if (data != nullptr) {
            XFree(data);
        }
        return std::nullopt;
    }
    const long pid = reinterpret_cast<long*>(data)[0];
    XFree(data);
    return pid;
}

// Waits for the map of a top-level window that belongs to `pid`.
std::optional<Clock::time_point> wait_for_map(Display* display, pid_t pid) {
    const auto deadline = Clock::now() + 20s;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                window_pid(display, event.xmap.window) == pid) {
                return Clock::now();
            }
        }
        poll(&fd, 1, 100);
    }
    return std::nullopt;
}

double rss_mb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

double cpu_ms(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')': utime and stime are the
    // 14th and 15th fields of the line.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i >= 14) {
            ticks += std::stol(field);
        }
    }
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::optional<Sample> measure(Display* display, const std::vector<std::string>& command) {
    XSync(display, True);  // Drop events of earlier runs.
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto mapped = wait_for_map(display, pid);
    if (!mapped) {
        stop(pid);
        return std::nullopt;
    }
    Sample sample;
    sample.map_ms = std::chrono::duration<double, std::milli>(*mapped - start).count();
    std::this_thread::sleep_for(kSettle);
    sample.rss_mb = rss_mb(pid);
    const double before = cpu_ms(pid);
    std::this_thread::sleep_for(kIdle);
    sample.idle_cpu_ms = cpu_ms(pid) - before;
    stop(pid);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Medians {
    double map_ms;
    double rss_mb;
    double idle_cpu_ms;
};

Medians medians(const std::vector<Sample>& samples) {
    std::vector<double> map, rss, cpu;
    for (const Sample& s : samples) {
        map.push_back(s.map_ms);
        rss.push_back(s.rss_mb);
        cpu.push_back(s.idle_cpu_ms);
    }
    return {median(map), median(rss), median(cpu)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: startup_bench RUNS BARE_WINDOW FONT_FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> bare{argv[2], argv[3]};
    const std::vector<std::string> program(argv + 4, argv + argc);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench: cannot open the display; run under xvfb-run\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One warm-up run of each fills the page cache and the font caches; then the two alternate,
    // so that both meet the same machine load.
    std::vector<Sample> bare_samples;
    std::vector<Sample> program_samples;
    for (int i = -1; i < runs; ++i) {
        const auto b = measure(display, bare);
        const auto p = measure(display, program);
        if (!b || !p) {
            std::fprintf(stderr, "startup_bench: a window never appeared (%s)\n",
                         b ? program[0].c_str() : bare[0].c_str());
            return 1;
        }
        if (i >= 0) {
            bare_samples.push_back(*b);
            program_samples.push_back(*p);
        }
    }
    const Medians b = medians(bare_samples);
    const Medians p = medians(program_samples);
    std::printf("start-up, median of %d runs each (after one warm-up run)\n", runs);
    std::printf("%-28s %12s %10s %22s\n", "", "exec->map ms", "RSS MB", "idle CPU ms in 2 s");
    std::printf("%-28s %12.1f %10.2f %22.1f\n", "bare SDL2+SDL2_ttf window", b.map_ms, b.rss_mb,
                b.idle_cpu_ms);
    std::printf("%-28s %12.1f %10.2f %22.1f\n",
                program[0].substr(program[0].rfind('/') + 1).c_str(), p.map_ms, p.rss_mb,
                p.idle_cpu_ms);
    const double ratio = p.map_ms / b.map_ms;
    const double extra = p.rss_mb - b.rss_mb;
    std::printf("time to map: %.2f x the bare window (target at most 1.25): %s\n", ratio,
                ratio <= 1.25 ? "met" : "missed");
    std::printf("memory: %+.2f MB over the bare window (target at most +3.00): %s\n", extra,
                extra <= 3.0 ? "met" : "missed");
    XCloseDisplay(display);
    return 0;
}
