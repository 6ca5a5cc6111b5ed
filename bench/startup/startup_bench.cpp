// Start-up benchmark: starts a program and a bare SDL2 + SDL2_ttf window on the session's displays
// (run.sh starts them): on an X server alone, both there; under sway, the bare window through
// SDL's Wayland backend, the program through its own Wayland driver and, with an X server beside
// (DISPLAY), the same program on X11. Measures the time from exec to the first map of the window
// (its first frame shown), the resident memory a moment later, the processor time while idle and
// which OpenGL libraries are mapped, and prints the medians of several runs with the targets as
// ratios in the same run.
//
// Usage: startup_bench RUNS BARE_WINDOW FONT_FILE PROGRAM [ARGS...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/startup/map_watch.h"

namespace quorvane::bench {
namespace {

using namespace std::chrono_literals;
struct Sample {
    double map_ms = 0;
    double rss_mb = 0;
    double idle_cpu_ms = 0;  // Processor time used in the idle interval.
};

constexpr auto kSettle = 1000ms;  // From the map to the memory reading.
constexpr auto kIdle = 2000ms;    // The interval over which idle processor time is measured.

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

// The OpenGL and EGL libraries in the process's memory map, space-separated; empty for none.
std::string gl_libraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    std::string found;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.rfind('/');
        const std::string file = slash == std::string::npos ? "" : line.substr(slash + 1);
        const bool gl = file.rfind("libGL", 0) == 0 || file.rfind("libEGL", 0) == 0;
        if (gl && found.find(file) == std::string::npos) {
            found += (found.empty() ? "" : " ") + file;
        }
    }
    return found;
}

// Measures one start of `command`; `gl` gets the OpenGL libraries it maps.
std::optional<Sample> measure(MapWatch& watch, const std::vector<std::string>& command,
                              std::string& gl) {
    watch.arm();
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
    const auto mapped = watch.wait_for_map(pid, start + 20s);
    if (!mapped) {
        stop(pid);
        return std::nullopt;
    }
    Sample sample;
    sample.map_ms = std::chrono::duration<double, std::milli>(*mapped - start).count();
    std::this_thread::sleep_for(kSettle);
    sample.rss_mb = rss_mb(pid);
    gl = gl_libraries(pid);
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

// One program on one display, measured in turn with the others.
struct Subject {
    std::string label;
    MapWatch* watch;
    std::vector<std::string> command;  // Run through env(1), which sets the display's variables.
    std::vector<Sample> samples;
    std::string gl;  // The OpenGL libraries in its memory map on the first run.
};

// The command with `settings` ("NAME=VALUE") added to its environment, through env(1), which
// keeps the process id.
std::vector<std::string> with_env(const std::vector<std::string>& settings,
                                  const std::vector<std::string>& command) {
    std::vector<std::string> full{"/usr/bin/env"};
    full.insert(full.end(), settings.begin(), settings.end());
    full.insert(full.end(), command.begin(), command.end());
    return full;
}

void print_row(const Subject& subject) {
    const Medians m = medians(subject.samples);
    std::printf("%-34s %12.1f %10.2f %22.1f  %s\n", subject.label.c_str(), m.map_ms, m.rss_mb,
                m.idle_cpu_ms, subject.gl.empty() ? "no GL" : subject.gl.c_str());
}

void print_target(const char* what, double value, double target, const char* unit) {
    std::printf("%s: %.2f%s (target at most %.2f%s): %s\n", what, value, unit, target, unit,
                value <= target ? "met" : "missed");
}

int run(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: startup_bench RUNS BARE_WINDOW FONT_FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> bare{argv[2], argv[3]};
    const std::vector<std::string> program(argv + 4, argv + argc);
    const std::string name = program[0].substr(program[0].rfind('/') + 1);
    const char* sway = std::getenv("SWAYSOCK");
    const char* display = std::getenv("DISPLAY");
    const bool on_sway = sway != nullptr && *sway != '\0';
    const bool on_x11 = display != nullptr && *display != '\0';
    const std::unique_ptr<MapWatch> sway_watch = on_sway ? open_sway_map_watch() : nullptr;
    const std::unique_ptr<MapWatch> x11_watch = on_x11 ? open_x11_map_watch() : nullptr;
    if ((on_sway && sway_watch == nullptr) || (on_x11 && x11_watch == nullptr) ||
        (!on_sway && !on_x11)) {
        std::fprintf(stderr, "startup_bench: cannot open the display; use run.sh\n");
        return 1;
    }

    // On sway: the bare window through SDL's Wayland backend, the program through its own
    // Wayland driver and, where an X server runs beside, the same program on it. On X alone:
    // the bare window and the program on the X server.
    std::vector<Subject> subjects;
    if (on_sway) {
        subjects.push_back({"bare SDL2+SDL2_ttf on Wayland",
                            sway_watch.get(),
                            with_env({"SDL_VIDEODRIVER=wayland"}, bare),
                            {},
                            {}});
        subjects.push_back({name + " on Wayland",
                            sway_watch.get(),
                            with_env({"QUORVANE_DISPLAY=wayland"}, program),
                            {},
                            {}});
    } else {
        subjects.push_back({"bare SDL2+SDL2_ttf on X11",
                            x11_watch.get(),
                            with_env({"SDL_VIDEODRIVER=x11"}, bare),
                            {},
                            {}});
    }
    if (on_x11) {
        subjects.push_back({name + " on X11",
                            x11_watch.get(),
                            with_env({"QUORVANE_DISPLAY=x11"}, program),
                            {},
                            {}});
    }

    // One warm-up run of each fills the page cache and the font caches; then they alternate,
    // so that all meet the same machine load.
    for (int i = -1; i < runs; ++i) {
        for (Subject& subject : subjects) {
            const auto sample = measure(*subject.watch, subject.command, subject.gl);
            if (!sample) {
                std::fprintf(stderr, "startup_bench: a window never appeared (%s)\n",
                             subject.label.c_str());
                return 1;
            }
            if (i >= 0) {
                subject.samples.push_back(*sample);
            }
        }
    }
    std::printf("start-up, median of %d runs each (after one warm-up run)\n", runs);
    std::printf("%-34s %12s %10s %22s  %s\n", "", "exec->map ms", "RSS MB", "idle CPU ms in 2 s",
                "OpenGL");
    for (const Subject& subject : subjects) {
        print_row(subject);
    }
    const Medians base = medians(subjects[0].samples);
    if (!on_sway) {
        const Medians p = medians(subjects[1].samples);
        print_target("time to map, program over the bare window", p.map_ms / base.map_ms, 1.25,
                     " x");
        print_target("memory, program over the bare window", p.rss_mb - base.rss_mb, 3.0, " MB");
        return 0;
    }
    const Medians native = medians(subjects[1].samples);
    print_target("time to map, Wayland program over the bare SDL2 window on Wayland",
                 native.map_ms / base.map_ms, 1.0, " x");
    if (subjects.size() > 2) {
        const Medians x11 = medians(subjects[2].samples);
        print_target("time to map, program on Wayland over the same on X11",
                     native.map_ms / x11.map_ms, 1.1, " x");
        print_target("memory, program on Wayland over the same on X11", native.rss_mb - x11.rss_mb,
                     0.0, " MB");
    }
    std::printf("OpenGL libraries in the Wayland program: %s\n",
                subjects[1].gl.empty() ? "none" : subjects[1].gl.c_str());
    return 0;
}

}  // namespace
}  // namespace quorvane::bench

int main(int argc, char** argv) {
    return quorvane::bench::run(argc, argv);
}
