#include "tools/automate/session.h"

#include <algorithm>

#include "platform/access/tree_builder.h"
#include "platform/access/tree_printer.h"

namespace plat::automate {
namespace {

bool is_input(CommandKind kind) {
    switch (kind) {
        case CommandKind::Key:
        case CommandKind::Type:
        case CommandKind::Click:
        case CommandKind::SysMenu:
        case CommandKind::Close:
            return true;
        default:
            return false;
    }
}

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect) {
    return out << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height;
}

}  // namespace

Session::Session(std::vector<Command> commands, driver::HeadlessDriver& display, std::ostream& out,
                 std::ostream& errors)
    : commands_(std::move(commands)), display_(display), out_(out), errors_(errors) {}

Session::Step Session::step() {
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_++];
        const bool gave_input = is_input(command.kind) ? input(command) : (print(command), false);
        out_.flush();
        if (failed_) {
            return Step::Failed;
        }
        if (gave_input) {
            return Step::Input;
        }
    }
    out_ << "running\n";
    out_.flush();
    return Step::Finished;
}

void Session::finish(int exit_status) {
    out_ << "exit " << exit_status << '\n';
    for (; next_ < commands_.size(); ++next_) {
        out_ << "ended\n";
    }
    out_.flush();
}

bool Session::input(const Command& command) {
    switch (command.kind) {
        case CommandKind::Key:
            for (const Chord& chord : command.chords) {
                for (driver::Event& event : chord_events(chord, display_.focused_window())) {
                    display_.inject(std::move(event));
                }
            }
            return true;
        case CommandKind::Type:
            display_.type_text(command.text);
            return true;
        case CommandKind::Click:
            if (const auto menu = probe_.menu()) {
                const auto item = std::find_if(menu->begin(), menu->end(), [&](const MenuEntry& e) {
                    return !e.separator && e.id == static_cast<UINT>(command.id);
                });
                if (item == menu->end()) {
                    fail(command, "no item " + std::to_string(command.id) + " in the open menu");
                    return false;
                }
                return click_at(command, centre(item->rect), "menu item");
            }
            if (HWND control = require_control(command)) {
                return click_at(command, centre(probe_.rect(control)), "control");
            }
            return false;
        case CommandKind::SysMenu:
            return click_at(command, probe_.caption_icon(), "caption icon");
        case CommandKind::Close:
            return click_at(command, probe_.close_button(), "close button");
        default:
            return false;
    }
}

bool Session::click_at(const Command& command, std::optional<POINT> point, const char* what) {
    if (!point) {
        fail(command, std::string("the active window has no ") + what);
        return false;
    }
    display_.click(point->x, point->y);
    return true;
}

void Session::print(const Command& command) {
    switch (command.kind) {
        case CommandKind::PrintText:
            if (HWND control = require_control(command)) {
                out_ << probe_.text(control) << '\n';
            }
            break;
        case CommandKind::PrintFocus:
            if (const auto id = probe_.focus_id()) {
                out_ << *id << '\n';
            } else {
                out_ << "none\n";
            }
            break;
        case CommandKind::PrintActive:
            out_ << (probe_.active() != nullptr ? probe_.text(probe_.active()) : "none") << '\n';
            break;
        case CommandKind::PrintWindows:
            for (HWND window : probe_.windows()) {
                out_ << probe_.text(window) << '\n';
            }
            break;
        case CommandKind::PrintDisabled:
            for (HWND window : probe_.windows()) {
                if (!probe_.enabled(window)) {
                    out_ << probe_.text(window) << '\n';
                }
            }
            break;
        case CommandKind::PrintMenu:
            if (const auto menu = probe_.menu()) {
                for (const MenuEntry& entry : *menu) {
                    out_ << (entry.separator ? "-" : entry.text)
                         << (entry.grayed ? " (disabled)" : "") << '\n';
                }
            } else {
                out_ << "none\n";
            }
            break;
        case CommandKind::PrintRect:
            if (HWND control = require_control(command)) {
                out_ << probe_.rect(control) << '\n';
            }
            break;
        case CommandKind::PrintWorkArea:
            out_ << probe_.work_area() << '\n';
            break;
        case CommandKind::PrintHelp:
            out_ << probe_.last_help_request().value_or("none") << '\n';
            break;
        case CommandKind::PrintA11y:
            out_ << access::print_tree(access::take_snapshot("Quorvane"));
            break;
        case CommandKind::Shot:
            if (auto saved = display_.save_screenshot(command.text); !saved) {
                fail(command, saved.error().message);
            }
            break;
        default:
            break;
    }
}

HWND Session::require_control(const Command& command) {
    if (probe_.active() == nullptr) {
        fail(command, "there is no active window");
        return nullptr;
    }
    HWND control = probe_.control(command.id);
    if (control == nullptr) {
        fail(command, "no control " + std::to_string(command.id) + " in the active window");
    }
    return control;
}

void Session::fail(const Command& command, const std::string& message) {
    errors_ << "line " << command.line << ": " << message << '\n';
    errors_.flush();
    failed_ = true;
}

}  // namespace plat::automate
