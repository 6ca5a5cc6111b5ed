// The KDE lane: a headless KWin with two virtual outputs at scale 1.5. Windows, their geometry,
// owners (transientFor) and stacking come from a script run inside KWin, pixels from its
// screenshot interface (both through kwin_probe.py); keys and the pointer from KWin's
// fake-input protocol (kwin-fake-input), which KWin offers only to a client running as its own
// user. The program's protocol log adds what KWin does not show: the buffers it was handed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "tests/lanes/desktop.h"
#include "tests/lanes/keys.h"
#include "tests/lanes/wayland_log_view.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;

// The scale that the session script starts KWin's outputs with.
constexpr double kOutputScale = 1.5;
// How far into an output, in logical pixels, a window moved there goes.
constexpr int kIntoOutput = 100;
// The fields of a line of `kwin_probe.py windows`.
constexpr std::size_t kFields = 10;

struct KwinWindow {
    std::string uuid;
    bool active = false;
    bool fullscreen = false;
    std::string owner;  // The owner's uuid; "-" for none.
    Box frame;
    std::string resource_class;
    std::string caption;
};

class KdeDesktop : public Desktop {
public:
    KdeDesktop(std::string program_stderr, std::string probe, std::string fake_input,
               std::string output_scale)
        : view_(std::move(program_stderr)),
          probe_("/usr/bin/python3 " + std::move(probe)),
          fake_input_(std::move(fake_input)),
          output_scale_(std::move(output_scale)) {}

    bool places_windows() const override { return false; }
    bool keeps_alt_space() const override { return false; }
    bool shows_owner() const override { return true; }
    // The keyboard's menu is a popup only where the program made one: its log says so.
    // The program's Wayland driver makes every menu an xdg_popup of its owner.
    bool keyboard_menu_is_window() const override { return false; }
    bool enlarges_smaller_scales() const override { return true; }

    std::vector<WindowId> windows(const std::string& title) override {
        std::vector<WindowId> found;
        for (const auto& window : list()) {
            if (window.caption == title) {
                found.push_back(id_of(window.uuid));
            }
        }
        return found;
    }

    std::optional<Box> bounds(WindowId window) override {
        const auto found = find(window);
        return found ? std::optional<Box>(found->frame) : std::nullopt;
    }

    // The output that windows open on, the first: the program's log names KWin's outputs.
    Box work_area() override { return view_.first_output(); }

    std::optional<plat::draw::Surface> grab(WindowId window) override {
        const std::string path = scratch_file();
        if (path.empty()) {
            return std::nullopt;
        }
        std::optional<plat::draw::Surface> surface;
        if (std::system((probe_ + " grab '" + uuid_of(window) + "' " + path).c_str()) == 0) {
            surface = read_ppm(path);
        }
        std::remove(path.c_str());
        return surface;
    }

    bool presented(WindowId window) override {
        const auto record = logged(window);
        return record && record->presented();
    }

    std::optional<WindowId> active() override {
        for (const auto& window : list()) {
            if (window.active) {
                return id_of(window.uuid);
            }
        }
        return std::nullopt;
    }

    std::optional<WindowId> owner(WindowId window) override {
        const auto found = find(window);
        return found && found->owner != "-" ? std::optional<WindowId>(id_of(found->owner))
                                            : std::nullopt;
    }

    std::string window_class(WindowId window) override {
        const auto found = find(window);
        return found ? found->resource_class : std::string();
    }

    // KWin is a stacking window manager: it lays nothing out.
    bool floats(WindowId) override { return true; }

    bool above(WindowId upper, WindowId lower) override {
        const auto windows = list();  // Bottom of the stack first.
        int upper_place = -1;
        int lower_place = -1;
        for (int place = 0; place < static_cast<int>(windows.size()); ++place) {
            const WindowId id = id_of(windows[place].uuid);
            upper_place = id == upper ? place : upper_place;
            lower_place = id == lower ? place : lower_place;
        }
        return upper_place >= 0 && lower_place >= 0 && upper_place > lower_place;
    }

    void keys(const std::vector<std::string>& chords) override {
        std::string steps;
        for (const auto& chord : chords) {
            const auto chord_keys = chord_steps(chord);
            if (!chord_keys) {
                std::fprintf(stderr, "no key for %s\n", chord.c_str());
                return;
            }
            steps += key_arguments(*chord_keys) + " wait 30";
        }
        send(steps);
    }

    void type(const std::string& text) override {
        const auto steps = text_steps(text);
        if (!steps) {
            std::fprintf(stderr, "no keys for %s\n", text.c_str());
            return;
        }
        send(key_arguments(*steps));
    }

    bool click(WindowId window, int x, int y) override {
        const auto frame = bounds(window);
        if (!frame) {
            return false;
        }
        send(" move " + std::to_string(frame->x + x) + " " + std::to_string(frame->y + y) +
             " wait 50 button press button release");
        return true;
    }

    bool drag(WindowId window, int x, int y, int dx, int dy) override {
        const auto frame = bounds(window);
        if (!frame) {
            return false;
        }
        const auto at = [&](int along_x, int along_y) {
            return " move " + std::to_string(frame->x + along_x) + " " +
                   std::to_string(frame->y + along_y);
        };
        // The pointer goes half the way, then the rest, as a hand moves it.
        send(at(x, y) + " wait 50 button press wait 100" + at(x + dx / 2, y + dy / 2) + " wait 50" +
             at(x + dx, y + dy) + " wait 100 button release");
        return true;
    }

    void request_close(WindowId window) override {
        if (std::system((probe_ + " close '" + uuid_of(window) + "'").c_str()) != 0) {
            std::fprintf(stderr, "KWin did not close window %llu\n",
                         static_cast<unsigned long long>(window));
        }
    }

    // KWin's outputs keep the scale that the session started them with.
    bool set_scale(double) override { return false; }

    bool set_output_scale(int index, double scale) override {
        return run_as_compositor(output_scale_ + " " + std::to_string(index) + " " +
                                 std::to_string(scale));
    }

    bool rescale_outputs(double scale) override {
        return set_output_scale(0, scale) && set_output_scale(1, scale);
    }

    // The window's frame goes a little way into the output, whose place the program's log knows.
    bool move_to_output(WindowId window, int index) override {
        const ProtocolState state = view_.state();
        if (index < 0 || index >= static_cast<int>(state.outputs.size())) {
            return false;
        }
        const LoggedOutput& output = state.outputs[static_cast<std::size_t>(index)];
        return std::system((probe_ + " move '" + uuid_of(window) + "' " +
                            std::to_string(output.x + kIntoOutput) + " " +
                            std::to_string(output.y + kIntoOutput))
                               .c_str()) == 0;
    }

    bool end_display() override { return kill_compositor(); }
    // A script inside KWin sets the window's fullScreen, as KWin's window menu does.
    bool request_fullscreen(WindowId window) override {
        return std::system((probe_ + " fullscreen '" + uuid_of(window) + "'").c_str()) == 0;
    }
    bool fullscreen(WindowId window) override {
        const auto found = find(window);
        return found && found->fullscreen;
    }

    // The program's record of the window: the shown toplevel with its caption and its size.
    std::optional<LoggedWindow> logged_popup() override { return view_.shown_popup(); }

    std::optional<LoggedWindow> logged(WindowId window) override {
        const auto found = find(window);
        if (!found) {
            return std::nullopt;
        }
        for (const auto& record : view_.state().windows) {
            const auto size = record.logical_size();
            if (!record.popup && record.shown() && record.title == found->caption && size &&
                size->width == found->frame.width && size->height == found->frame.height) {
                return record;
            }
        }
        return std::nullopt;
    }

    double fractional_scale() const override { return kOutputScale; }
    double session_scale() const override { return kOutputScale; }

private:
    // kwin_probe.py's lines: ten fields separated by tabs, the caption last and maybe empty.
    std::vector<KwinWindow> list() const {
        std::vector<KwinWindow> windows;
        std::istringstream lines(capture(probe_ + " windows"));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            for (std::size_t start = 0;;) {
                const std::size_t tab = line.find('\t', start);
                fields.push_back(line.substr(start, tab - start));
                if (tab == std::string::npos) {
                    break;
                }
                start = tab + 1;
            }
            if (fields.size() != kFields) {
                continue;  // A line that is not a window's.
            }
            KwinWindow window;
            window.uuid = fields[0];
            window.active = fields[1] == "1";
            window.fullscreen = fields[2] == "1";
            window.owner = fields[3];
            window.frame = Box{std::atoi(fields[4].c_str()), std::atoi(fields[5].c_str()),
                               std::atoi(fields[6].c_str()), std::atoi(fields[7].c_str())};
            window.resource_class = fields[8];
            window.caption = fields[9];
            windows.push_back(window);
        }
        return windows;
    }

    std::optional<KwinWindow> find(WindowId window) const {
        for (const auto& candidate : list()) {
            if (id_of(candidate.uuid) == window) {
                return candidate;
            }
        }
        return std::nullopt;
    }

    // KWin names windows by uuid; the tests by number: each uuid gets the next one.
    WindowId id_of(const std::string& uuid) const {
        const auto [place, added] = ids_.try_emplace(uuid, ids_.size() + 1);
        return place->second;
    }

    std::string uuid_of(WindowId window) const {
        for (const auto& [uuid, id] : ids_) {
            if (id == window) {
                return uuid;
            }
        }
        return std::string();
    }

    static std::string key_arguments(const std::vector<KeyStep>& steps) {
        std::string arguments;
        for (const KeyStep& step : steps) {
            arguments += (step.press ? " press " : " release ") + std::to_string(step.key.code);
        }
        return arguments;
    }

    // Runs one of the KWin tools as KWin's own user (KWin offers its protocols only to a client
    // it can identify), without the protocol log that the session asks of the program.
    static bool run_as_compositor(const std::string& tool_command) {
        const char* as_compositor = std::getenv("QUORVANE_COMPOSITOR_USER");
        const std::string command = std::string(as_compositor != nullptr ? as_compositor : "") +
                                    " env -u WAYLAND_DEBUG " + tool_command;
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            return false;
        }
        return true;
    }

    // The fake-input device comes and goes with the tool; the wait first lets KWin announce it
    // to the program (a key sent sooner may be lost).
    void send(const std::string& steps) const {
        run_as_compositor(fake_input_ + " wait 200" + steps + " wait 100");
        std::this_thread::sleep_for(300ms);  // Let the program take and draw the input.
    }

    WaylandLogView view_;
    std::string probe_;
    std::string fake_input_;
    std::string output_scale_;
    mutable std::map<std::string, WindowId> ids_;
};

}  // namespace

std::unique_ptr<Desktop> open_kde_desktop(const std::string& program_stderr) {
    if (std::system("/usr/bin/python3 " KWIN_PROBE_SCRIPT " windows >/dev/null") != 0) {
        return nullptr;
    }
    return std::make_unique<KdeDesktop>(program_stderr, KWIN_PROBE_SCRIPT, KWIN_FAKE_INPUT_TOOL,
                                        KWIN_OUTPUT_SCALE_TOOL);
}

}  // namespace quorvane::test
