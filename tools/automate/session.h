#pragma once

// Runs a script against the program on the headless display. The program runs normally; each
// time it has nothing left to do and waits for input, the display's idle hook calls step(), which
// carries out commands up to and including the next one that gives the program input. So every
// command after an input command sees the program with all its messages processed.
//
// `wait MS` moves the display's virtual clock in steps, one timer at a time: to the next timer
// due within the wait, then the program runs (its WM_TIMER and whatever that causes), and so on
// until the wait's end. So timers due in the span fire in order, each seeing the clock at its
// own due time.

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/api/types.h"
#include "platform/driver/headless/headless_driver.h"
#include "tools/automate/script.h"

namespace quorvane::automate {

class Session {
public:
    Session(std::vector<Command> commands, plat::driver::headless::HeadlessDriver& display,
            std::ostream& out, std::ostream& errors);

    enum class Step {
        Input,     // Input is waiting for the program.
        Finished,  // The script is over; the program is still running.
        Failed,    // A command could not be carried out; the mistake is on the error stream.
    };
    // Carries out commands until one gives input or the script ends.
    Step step();

    // After the program has ended: "exit N", then "ended" for each command left.
    void finish(int exit_status);

private:
    // True when the command gave the program input.
    bool input(const Command& command);
    void print(const Command& command);
    // The control a command names; reports the mistake and gives null when there is none.
    HWND require_control(const Command& command);
    enum class Clicks { Single, Double };
    bool click_at(const Command& command, std::optional<POINT> point, const char* what,
                  plat::driver::MouseButton button = plat::driver::MouseButton::Left,
                  Clicks clicks = Clicks::Single);
    // Moves the clock to the next timer due before the wait's end and gives true, or to the end
    // (and gives false, the wait being over).
    bool continue_wait();
    void fail(const Command& command, const std::string& message);

    std::vector<Command> commands_;
    std::size_t next_ = 0;
    plat::driver::headless::HeadlessDriver& display_;
    std::ostream& out_;
    std::ostream& errors_;
    bool failed_ = false;
    std::optional<std::chrono::milliseconds> wait_until_;  // The end of the wait under way.
};

}  // namespace quorvane::automate
