// The real program when its X server goes away under it, as when the session ends: it must end
// at once with one line on standard error and exit status 1, never spin. Each try starts a
// virtual X server of its own (Xvfb) and kills it once the calculator is shown; the fault this
// guards against showed in about half of the tries, hence several.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/lanes/desktop.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A virtual X server on a free display; killed with the object.
class VirtualServer {
public:
    VirtualServer() {
        int descriptors[2];
        if (pipe(descriptors) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(descriptors[0]);
            std::freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(descriptors[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(descriptors[1]);
        // The server writes its display number and a newline once it accepts connections.
        std::string number;
        char digit = 0;
        while (read(descriptors[0], &digit, 1) == 1 && digit != '\n') {
            number += digit;
        }
        close(descriptors[0]);
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
    ~VirtualServer() { end(); }
    VirtualServer(const VirtualServer&) = delete;
    VirtualServer& operator=(const VirtualServer&) = delete;

    const std::string& display() const { return display_; }

    void end() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

private:
    pid_t pid_ = 0;
    std::string display_;
};

std::string read_file(const char* path) {
    std::string text;
    if (FILE* file = std::fopen(path, "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
            text += buffer;
        }
        std::fclose(file);
    }
    return text;
}

TEST(ServerGoneTest, EndsWithinTwoSecondsWithOneLineAndStatusOne) {
    if (std::system("command -v Xvfb >/dev/null") != 0) {
        GTEST_SKIP() << "no Xvfb";
    }
    for (int run = 0; run < 6; ++run) {
        VirtualServer server;
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", server.display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");

        const pid_t program = fork();
        if (program == 0) {
            std::freopen(STDERR_FILE, "w", stderr);
            execl(QUORVANE_EXECUTABLE, QUORVANE_EXECUTABLE, static_cast<char*>(nullptr));
            _exit(127);
        }
        bool shown = false;
        {
            // This connection closes before the server goes, so that its loss ends nothing here.
            const auto desktop = open_desktop();
            ASSERT_TRUE(desktop);
            for (int attempt = 0; attempt < 100 && !shown; ++attempt) {
                shown = !desktop->windows("Quorvane").empty();
                std::this_thread::sleep_for(50ms);
            }
        }
        // Half the tries end the server while the program waits, half while it draws.
        std::this_thread::sleep_for(run % 2 == 0 ? 200ms : 0ms);
        server.end();
        const auto ended = Clock::now();

        int status = 0;
        pid_t waited = 0;
        while ((waited = waitpid(program, &status, WNOHANG)) == 0 && Clock::now() - ended < 2s) {
            std::this_thread::sleep_for(20ms);
        }
        if (waited == 0) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
        ASSERT_TRUE(shown) << "try " << run << ": the calculator never showed";
        ASSERT_EQ(waited, program) << "try " << run << ": still running 2 s after the server ended";
        ASSERT_TRUE(WIFEXITED(status)) << "try " << run << ": signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1) << "try " << run;
        const std::string errors = read_file(STDERR_FILE);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errors.rfind("Quorvane: ", 0), 0u) << errors;
    }
}

}  // namespace
}  // namespace quorvane::test
