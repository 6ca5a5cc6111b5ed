// Start-up benchmark: starts a program and a bare SDL2 + SDL2_ttf window on the session's display
// (a sway compositor when SWAYSOCK is set, else the X server of DISPLAY; run.sh starts a virtual
// one), measures the time from exec to the first map of the program's window, its resident memory
// a moment later, and the processor time it uses while idle, and prints the medians of several
// runs with the program's figures as ratios to the baseline's.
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

std::optional<Sample> measure(MapWatch& watch, const std::vector<std::string>& command) {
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

int run(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: startup_bench RUNS BARE_WINDOW FONT_FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> bare{argv[2], argv[3]};
    const std::vector<std::string> program(argv + 4, argv + argc);
    const char* sway = std::getenv("SWAYSOCK");
    const std::unique_ptr<MapWatch> watch =
        sway != nullptr && *sway != '\0' ? open_sway_map_watch() : open_x11_map_watch();
    if (watch == nullptr) {
        std::fprintf(stderr, "startup_bench: cannot open the display; use run.sh\n");
        return 1;
    }

    // One warm-up run of each fills the page cache and the font caches; then the two alternate,
    // so that both meet the same machine load.
    std::vector<Sample> bare_samples;
    std::vector<Sample> program_samples;
    for (int i = -1; i < runs; ++i) {
        const auto b = measure(*watch, bare);
        const auto p = measure(*watch, program);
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
    std::printf("start-up on %s, median of %d runs each (after one warm-up run)\n", watch->name(),
                runs);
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
    return 0;
}

}  // namespace
}  // namespace quorvane::bench

int main(int argc, char** argv) {
    return quorvane::bench::run(argc, argv);
}
