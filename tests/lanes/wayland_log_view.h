#pragma once

// The program's windows as its protocol log shows them, read afresh at every question: the
// log grows while the program runs and starts over with every start. A window's id is its
// serial in the log (1 for the first window the program made).

#include <optional>
#include <string>
#include <vector>

#include "tests/lanes/desktop.h"
#include "tests/lanes/protocol_log.h"

namespace quorvane::test {

class WaylandLogView {
public:
    explicit WaylandLogView(std::string path) : path_(std::move(path)) {}

    ProtocolState state() const { return ProtocolLog::read(path_); }

    // The shown toplevels captioned `title`, in the order the program made them.
    std::vector<WindowId> windows(const std::string& title) const;
    std::optional<Size> logical_size(WindowId window) const;
    bool presented(WindowId window) const;
    // The active window: the shown toplevel that has the keyboard, or whose popup has it.
    std::optional<WindowId> keyboard_focus() const;
    std::optional<WindowId> owner(WindowId window) const;
    std::string app_id(WindowId window) const;
    std::optional<LoggedWindow> logged(WindowId window) const;
    // The first shown popup.
    std::optional<LoggedWindow> shown_popup() const;
    // The first output's place and logical size; empty before the program has heard of one.
    Box first_output() const;

private:
    std::string path_;
};

}  // namespace quorvane::test
