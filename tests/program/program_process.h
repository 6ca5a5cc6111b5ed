#pragma once

// The real program as a child process of a test: started with its standard error written to a
// file, waited for with a deadline, and killed with the object if it still runs.

#include <sys/types.h>

#include <chrono>
#include <string>

namespace quorvane::test {

class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess() { stop(); }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts `executable` with its standard error written to `stderr_path`. `setting`
    // ("NAME=VALUE"), when given, is added to its environment; the rest it inherits.
    void start(const std::string& executable, const std::string& stderr_path,
               const char* setting = nullptr);
    // Kills the program if it still runs, and reaps it.
    void stop();
    // The exit status (128 + the signal's number when a signal ended it), or -1 when the program
    // has not ended within `patience`; it then keeps running.
    int wait_for_exit(std::chrono::milliseconds patience);
    // The running program's process id, or 0 when none runs.
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;  // 0 when no program runs.
};

// The text of the file at `path`; empty when it cannot be read.
std::string read_text_file(const std::string& path);

}  // namespace quorvane::test
