// quorvane-automate: runs the program, its real application object and all, on the headless
// display, driven by a script read from the file named as the argument or from standard input.
// Prints what the script asks for on standard output; a mistake in the script goes to standard
// error with its line number, and the exit status is then 2.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/driver/headless/headless_driver.h"
#include "platform/framework/run.h"
#include "res/program_resources.h"
#include "tools/automate/script.h"
#include "tools/automate/session.h"

namespace {

constexpr int kScriptError = 2;

// Ends the process at once from inside the program: its windows and objects are in the middle
// of a message loop and are not to be unwound.
[[noreturn]] void end_now(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

plat::Result<std::vector<quorvane::automate::Command>> read_script(int argc, char** argv) {
    if (argc > 2) {
        return plat::Error{"usage: quorvane-automate [SCRIPT]"};
    }
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            return plat::Error{std::string("cannot read ") + argv[1]};
        }
        return quorvane::automate::parse_script(file);
    }
    return quorvane::automate::parse_script(std::cin);
}

}  // namespace

int main(int argc, char** argv) {
    auto commands = read_script(argc, argv);
    if (!commands) {
        std::cerr << commands.error().message << '\n';
        return kScriptError;
    }

    auto display = std::make_unique<plat::driver::headless::HeadlessDriver>();
    quorvane::automate::Session session(std::move(commands).value(), *display, std::cout,
                                        std::cerr);
    display->set_idle_hook([&session] {
        switch (session.step()) {
            case quorvane::automate::Session::Step::Input:
                return true;
            case quorvane::automate::Session::Step::Finished:
                end_now(0);
            case quorvane::automate::Session::Step::Failed:
                end_now(kScriptError);
        }
        return false;
    });

    const int status = plat::framework::run(std::move(display), quorvane::res::program_resources());
    session.finish(status);
    return 0;
}
