/*
 * Answers questions about the program's windows by searching a parsed ProtocolState. Questions
 * about one window go through logged(), and an unknown id gives an empty or false answer, not an
 * error. Two calls may see different states of the log, so facts that must agree belong in one
 * logged() record.
 */
#include "tests/lanes/wayland_log_view.h"

namespace quorvane::test {

std::vector<WindowId> WaylandLogView::windows(const std::string& title) const {
    std::vector<WindowId> found;
    // The range-for keeps the temporary state alive because windows is a data member of it.
    for (const auto& window : state().windows) {
        if (!window.popup && window.shown() && window.title == title) {
            found.push_back(window.serial);
        }
    }
    return found;
}

std::optional<Size> WaylandLogView::logical_size(WindowId window) const {
    const auto record = logged(window);
    return record ? record->logical_size() : std::nullopt;
}

bool WaylandLogView::presented(WindowId window) const {
    const auto record = logged(window);
    return record && record->presented();
}

std::optional<WindowId> WaylandLogView::keyboard_focus() const {
    for (const auto& window : state().windows) {
        // With the keyboard on popup 3 of parent 2, the answer is 2; a popup whose parent is 0
        // answers with its own serial.
        if (window.shown() && window.has_keyboard) {
            // A popup that grabs the keyboard leaves its toplevel active, as xdg-shell has it.
            return window.popup && window.parent != 0 ? window.parent : window.serial;
        }
    }
    return std::nullopt;
}

std::optional<WindowId> WaylandLogView::owner(WindowId window) const {
    const auto record = logged(window);
    return record && record->parent != 0 ? std::optional<WindowId>(record->parent) : std::nullopt;
}

std::string WaylandLogView::app_id(WindowId window) const {
    const auto record = logged(window);
    // An unknown window and an empty recorded id look alike here.
    return record ? record->app_id : std::string();
}

std::optional<LoggedWindow> WaylandLogView::logged(WindowId window) const {
    // find() returns a pointer, so the state stays in a local until the record is copied out.
    const ProtocolState now = state();
    const LoggedWindow* record = now.find(window);
    return record != nullptr ? std::optional<LoggedWindow>(*record) : std::nullopt;
}

std::optional<LoggedWindow> WaylandLogView::shown_popup() const {
    for (const auto& window : state().windows) {
        if (window.popup && window.shown()) {
            return window;
        }
    }
    return std::nullopt;
}

Box WaylandLogView::first_output() const {
    const ProtocolState now = state();
    if (now.outputs.empty()) {
        return Box{};
    }
    const LoggedOutput& output = now.outputs.front();
    return Box{output.x, output.y, output.size.width, output.size.height};
}

}  // namespace quorvane::test
