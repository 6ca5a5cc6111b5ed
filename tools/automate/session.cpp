/*
 * Plays a parsed script against the running program. Each call of step goes on from the command
 * where the last one stopped, printing answers and starting waits until something gives the
 * program work to do, then returns Step::Input so that the program can handle it before the next
 * command runs. main.cpp calls step from the display's idle hook, and calls finish when the
 * program ends by itself. The position, the wait under way and the failure flag live in the
 * session, since they must last from one call to the next.
 */
#include "tools/automate/session.h"

#include <algorithm>
#include <charconv>

#include "platform/access/tree_builder.h"
#include "platform/access/tree_printer.h"
#include "platform/window/introspection.h"

namespace quorvane::automate {
namespace {

namespace introspection = plat::window::introspection;

POINT centre(const plat::PixelRect& rect) {
    return POINT{rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Decides whether step hands control back to the program after the command. An input command
// missing from this list would go to print, whose default case does nothing. Wait is not listed
// because step deals with it before asking.
bool is_input(CommandKind kind) {
    switch (kind) {
        case CommandKind::Key:
        case CommandKind::Type:
        case CommandKind::Click:
        case CommandKind::RClick:
        case CommandKind::DblClick:
        case CommandKind::SysMenu:
        case CommandKind::Close:
        case CommandKind::Set:
            return true;
        default:
            return false;
    }
}

// "x y w h".
std::ostream& operator<<(std::ostream& out, const plat::PixelRect& rect) {
    return out << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height;
}

// `settings` with the one that `command` sets (checked by the script's parser) changed.
plat::driver::DesktopSettings with_setting(plat::driver::DesktopSettings settings,
                                           const Command& command) {
    const std::string& value = command.text;
    switch (command.setting) {
        case Setting::Contrast:
            settings.contrast =
                plat::driver::contrast_from_name(value).value_or(plat::driver::Contrast::Normal);
            break;
        case Setting::TextScale:
            // from_chars leaves its target alone when it fails, so the old setting would stay. The
            // result is not examined because parse_setting has already accepted the same text.
            std::from_chars(value.data(), value.data() + value.size(), settings.text_scale);
            break;
        case Setting::CursorSize:
            std::from_chars(value.data(), value.data() + value.size(), settings.cursor_size);
            break;
        case Setting::CursorTheme:
            settings.cursor_theme = value;
            break;
    }
    return settings;
}

}  // namespace

// The streams are held by reference, as a stream cannot be copied, so they must outlive the
// session.
Session::Session(std::vector<Command> commands, plat::driver::headless::HeadlessDriver& display,
                 std::ostream& out, std::ostream& errors)
    : commands_(std::move(commands)), display_(display), out_(out), errors_(errors) {}

Session::Step Session::step() {
    for (;;) {
        // A wait under way comes before the next command. While continue_wait returns true a timer
        // may have come due, and the program must run to handle it; once it returns false the same
        // call moves on through the script.
        if (wait_until_ && continue_wait()) {
            return Step::Input;
        }
        // Tested after the wait, so that a wait on the script's last line still runs its course.
        if (next_ >= commands_.size()) {
            break;
        }
        // The position moves on before the command runs, so if the program ends because of this
        // command, finish does not count it among those left over.
        const Command& command = commands_[next_++];
        if (command.kind == CommandKind::Wait) {
            // Only the deadline is set here; the next turn of the loop begins the waiting through
            // continue_wait.
            wait_until_ = display_.now() + std::chrono::milliseconds(command.id);
            continue;
        }
        // print returns nothing, so the comma expression supplies the false that keeps the loop
        // going.
        const bool gave_input = is_input(command.kind) ? input(command) : (print(command), false);
        out_.flush();
        if (failed_) {
            return Step::Failed;
        }
        if (gave_input) {
            return Step::Input;
        }
    }
    // Tells a program still open at the end of the script from one that has ended, for which
    // finish writes "exit" and the status.
    out_ << "running\n";
    out_.flush();
    return Step::Finished;
}

bool Session::continue_wait() {
    const std::chrono::milliseconds now = display_.now();
    const auto due = introspection::next_timer_due();
    // Moves the clock from timer to timer instead of in one jump, so that the program handles each
    // at its own time. With the clock at 1000, a wait of 500 and a timer due at 1200, the first
    // call advances 200 and returns true; if no other timer falls due by 1500, the next advances
    // 300 and ends the wait. A timer due exactly at the deadline still belongs to the wait.
    if (due && *due <= *wait_until_) {
        // The program has handled every timer due so far, so the next one lies ahead; the step
        // is at least a millisecond all the same, so that a wait always ends.
        display_.advance(std::max(*due - now, std::chrono::milliseconds(1)));
        return true;
    }
    display_.advance(*wait_until_ - now);
    wait_until_.reset();
    return false;
}

void Session::finish(int exit_status) {
    out_ << "exit " << exit_status << '\n';
    // Writes one line for each command that never started: if the program ends during the third of
    // five, "ended" appears twice.
    for (; next_ < commands_.size(); ++next_) {
        out_ << "ended\n";
    }
    out_.flush();
}

// Returns true when the command has been passed to the display. On false for a command that
// is_input lists, fail has already written the reason, so step must not report it again.
bool Session::input(const Command& command) {
    switch (command.kind) {
        case CommandKind::Key:
            for (const Chord& chord : command.chords) {
                // The focused window is asked for once per chord, so the key-up events go to the
                // same window as the key-down events even if the focus moves in between.
                for (plat::driver::Event& event : chord_events(chord, display_.focused_window())) {
                    display_.inject(std::move(event));
                }
            }
            return true;
        case CommandKind::Type:
            display_.type_text(command.text);
            return true;
        case CommandKind::Set:
            // Starts from the display's present settings, so that the one named in the command
            // changes and the others stay.
            display_.change_settings(with_setting(display_.desktop_settings(), command));
            return true;
        case CommandKind::Click:
            // While a menu is open the identifier means one of its items, even if a control of the
            // active window has the same number. Right and double clicks do not look at the menu.
            if (const auto menu = introspection::open_menu_items()) {
                const auto item = std::find_if(menu->begin(), menu->end(), [&](const auto& e) {
                    // Separators are passed over whatever their identifier, so a click cannot land
                    // on one.
                    return !e.separator && e.id == static_cast<UINT>(command.id);
                });
                if (item == menu->end()) {
                    fail(command, "no item " + std::to_string(command.id) + " in the open menu");
                    return false;
                }
                return click_at(command, centre(item->screen_rect), "menu item");
            }
            if (HWND control = require_control(command)) {
                return click_at(command, centre(introspection::screen_rect(control)), "control");
            }
            return false;
        case CommandKind::RClick:
        case CommandKind::DblClick:
            // Both kinds find the control in the same way and differ only in the button and the
            // number of clicks.
            if (HWND control = require_control(command)) {
                const bool right = command.kind == CommandKind::RClick;
                return click_at(
                    command, centre(introspection::screen_rect(control)), "control",
                    right ? plat::driver::MouseButton::Right : plat::driver::MouseButton::Left,
                    right ? Clicks::Single : Clicks::Double);
            }
            return false;
        case CommandKind::SysMenu:
            // The point may be absent; click_at then reports that the active window has no caption
            // icon.
            return click_at(command, introspection::caption_icon(introspection::active_window()),
                            "caption icon");
        case CommandKind::Close:
            return click_at(command, introspection::close_button(introspection::active_window()),
                            "close button");
        default:
            return false;
    }
}

bool Session::click_at(const Command& command, std::optional<POINT> point, const char* what,
                       plat::driver::MouseButton button, Clicks clicks) {
    if (!point) {
        fail(command, std::string("the active window has no ") + what);
        return false;
    }
    // The clock stands still between the two clicks: they make a double click.
    display_.click(point->x, point->y, button);
    if (clicks == Clicks::Double) {
        display_.click(point->x, point->y, button);
    }
    return true;
}

// Writes the answer to one command. Where a control is needed, require_control reports a missing
// one itself, so the case then prints nothing.
void Session::print(const Command& command) {
    switch (command.kind) {
        case CommandKind::PrintText:
            if (HWND control = require_control(command)) {
                out_ << introspection::text(control) << '\n';
            }
            break;
        case CommandKind::PrintFocus:
            if (const auto id = introspection::focus_id()) {
                out_ << *id << '\n';
            } else {
                out_ << "none\n";
            }
            break;
        case CommandKind::PrintActive:
            // An active window with an empty title gives an empty line, not "none".
            out_ << (introspection::active_window() != nullptr
                         ? introspection::text(introspection::active_window())
                         : "none")
                 << '\n';
            break;
        case CommandKind::PrintWindows:
            // With no window to show, no line is written at all, unlike the queries that answer
            // "none".
            for (HWND window : introspection::windows()) {
                out_ << introspection::text(window) << '\n';
            }
            break;
        case CommandKind::PrintDisabled:
            for (HWND window : introspection::windows()) {
                if (!introspection::is_enabled(window)) {
                    out_ << introspection::text(window) << '\n';
                }
            }
            break;
        case CommandKind::PrintMenu:
            if (const auto menu = introspection::open_menu_items()) {
                for (const auto& entry : *menu) {
                    // A grayed item "Paste" comes out as "Paste (disabled)".
                    out_ << (entry.separator ? "-" : entry.text)
                         << (entry.grayed ? " (disabled)" : "") << '\n';
                }
            } else {
                out_ << "none\n";
            }
            break;
        case CommandKind::PrintRect:
            if (HWND control = require_control(command)) {
                out_ << introspection::screen_rect(control) << '\n';
            }
            break;
        case CommandKind::PrintWorkArea:
            out_ << introspection::work_area() << '\n';
            break;
        case CommandKind::PrintHelp:
            out_ << introspection::last_help_request().value_or("none") << '\n';
            break;
        case CommandKind::PrintCaret: {
            const auto shown = introspection::caret_shown();
            // The empty case has to be tested first, because reading the value of an empty
            // optional is undefined.
            out_ << (!shown ? "none" : *shown ? "shown" : "hidden") << '\n';
            break;
        }
        case CommandKind::PrintSelection:
            if (HWND control = require_control(command)) {
                // A control that exists but is no field is a mistake in the script, so it fails
                // the command instead of printing "none".
                if (const auto selection = introspection::selection(control)) {
                    out_ << selection->first << ' ' << selection->second << '\n';
                } else {
                    fail(command, "control " + std::to_string(command.id) + " is not a field");
                }
            }
            break;
        case CommandKind::PrintA11y:
            out_ << plat::access::print_tree(plat::access::take_snapshot("Quorvane"));
            break;
        case CommandKind::PrintSettings: {
            const plat::driver::DesktopSettings settings = introspection::desktop_settings();
            out_ << "contrast " << plat::driver::contrast_name(settings.contrast) << " text-scale "
                 << settings.text_scale << " cursor-size " << settings.cursor_size
                 << " cursor-theme "
                 << (settings.cursor_theme.empty() ? "default" : settings.cursor_theme) << '\n';
            break;
        }
        case CommandKind::Shot:
            // A screenshot that cannot be saved ends the script like any other failed command.
            if (auto saved = introspection::save_screenshot(command.text); !saved) {
                fail(command, saved.error().message);
            }
            break;
        default:
            break;
    }
}

HWND Session::require_control(const Command& command) {
    // Tested apart from the control, so that the message tells a missing window from a wrong
    // identifier.
    if (introspection::active_window() == nullptr) {
        fail(command, "there is no active window");
        return nullptr;
    }
    HWND control = introspection::control(introspection::active_window(), command.id);
    if (control == nullptr) {
        fail(command, "no control " + std::to_string(command.id) + " in the active window");
    }
    // Null has already been reported here; callers only have to stop.
    return control;
}

// Records the failure without ending the command: the caller must return by itself, and step sees
// failed_ once the command is over.
void Session::fail(const Command& command, const std::string& message) {
    errors_ << "line " << command.line << ": " << message << '\n';
    errors_.flush();
    failed_ = true;
}

}  // namespace quorvane::automate
