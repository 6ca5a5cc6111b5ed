/*
 * Runs a program as a child process and reads back the text it wrote. pid_ ties the methods
 * together: start() sets it, and whichever of stop() and wait_for_exit() reaps the child sets it
 * back to 0, so that no later call signals a process id the system may have reused.
 */
#include "tests/program/program_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace quorvane::test {

void ProgramProcess::start(const std::string& executable, const std::string& stderr_path,
                           const char* setting) {
    stop();
    pid_ = fork();
    if (pid_ == 0) {
        if (setting != nullptr) {
            putenv(const_cast<char*>(setting));
        }
        // Done before execl, because the new program inherits the open descriptors.
        std::freopen(stderr_path.c_str(), "w", stderr);
        execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    if (pid_ < 0) {
        pid_ = 0;
    }
}

void ProgramProcess::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
}

int ProgramProcess::wait_for_exit(std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            // A program ended by SIGKILL, signal 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= until) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::string read_text_file(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
            text += buffer;
        }
        std::fclose(file);
    }
    return text;
}

}  // namespace quorvane::test
