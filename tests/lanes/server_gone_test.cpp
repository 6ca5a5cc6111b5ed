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
#include "tests/program/program_process.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;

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

TEST(ServerGoneTest, EndsWithinTwoSecondsWithOneLineAndStatusOne) {
    if (std::system("command -v Xvfb >/dev/null") != 0) {
        GTEST_SKIP() << "no Xvfb";
    }
    for (int run = 0; run < 6; ++run) {
        VirtualServer server;
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", server.display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");

        ProgramProcess program;
        program.start(QUORVANE_EXECUTABLE, STDERR_FILE);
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

        const int status = program.wait_for_exit(2s);
        ASSERT_TRUE(shown) << "try " << run << ": the calculator never showed";
        ASSERT_NE(status, -1) << "try " << run << ": still running 2 s after the server ended";
        ASSERT_LT(status, 128) << "try " << run << ": signal " << status - 128;
        EXPECT_EQ(status, 1) << "try " << run;
        const std::string errors = read_text_file(STDERR_FILE);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errors.rfind("Quorvane: ", 0), 0u) << errors;
    }
}

}  // namespace
}  // namespace quorvane::test
