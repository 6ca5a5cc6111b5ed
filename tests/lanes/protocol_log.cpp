/*
 * Turns the text of a Wayland protocol log into the windows and outputs it tells of.
 * ProtocolLog::parse cuts the text at newlines, parse_line splits a line into views, and Reader
 * finds a handler by "interface.message" and runs it on the arguments. The handlers link object
 * ids, such as viewport to surface to window, so messages have to be taken in log order: a link
 * must exist before a message that relies on it. Reader only appends windows and marks ended ones,
 * so an index stays valid and a window's serial is its index plus one.
 */
#include "tests/lanes/protocol_log.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace quorvane::test {
namespace {

// One line of the log: "[1234.567]  -> wl_surface@33.attach(wl_buffer@31, 0, 0)" for a
// request, the same without "-> " for an event.
struct Message {
    // The views here and in `arguments` point into the text given to ProtocolLog::parse, so a
    // Message must not outlive it. Handlers copy what they keep.
    std::string_view interface;
    std::uint32_t object = 0;
    std::string_view name;
    std::vector<std::string_view> arguments;
};

// The arguments between the parentheses, split at the commas outside quoted strings.
std::vector<std::string_view> split_arguments(std::string_view text) {
    std::vector<std::string_view> arguments;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A quote after a backslash belongs to the string and does not end it. The text `"a, b",
        // 3` gives two arguments, `"a, b"` and `3`, because the first comma is met while `quoted`
        // is true.
        if (text[i] == '"' && (i == 0 || text[i - 1] != '\\')) {
            quoted = !quoted;
        } else if (text[i] == ',' && !quoted) {
            arguments.push_back(text.substr(start, i - start));
            // In "7, 8" the comma is at 1, so the next argument starts at 3, and `i` becomes 2 for
            // the loop's increment to land on 3. A comma at the very end puts `start` at the size,
            // which adds no further argument.
            start = i + 2 <= text.size() ? i + 2 : text.size();  // Past ", ".
            i = start - 1;
        }
    }
    // Empty parentheses give no arguments at all, not one empty argument; the handlers' size
    // checks count on this.
    if (start < text.size()) {
        arguments.push_back(text.substr(start));
    }
    return arguments;
}

std::optional<Message> parse_line(std::string_view line) {
    const std::size_t stamp_end = line.find("] ");
    if (line.empty() || line.front() != '[' || stamp_end == std::string_view::npos) {
        return std::nullopt;  // Not the protocol's: the program's own words on standard error.
    }
    std::string_view rest = line.substr(stamp_end + 2);
    // find_first_not_of gives npos when only blanks are left. Removing more than the view holds is
    // undefined, hence the limit to its size.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.substr(0, 3) == "-> ") {
        rest.remove_prefix(3);
    }
    // Each search starts where the one before ended, and npos carries on through the later ones,
    // so a single check below covers them. The closing parenthesis is searched from the end, which
    // keeps one inside a quoted title, as in set_title("a (b)"), among the arguments.
    const std::size_t at = rest.find('@');
    const std::size_t dot = rest.find('.', at);
    const std::size_t open = rest.find('(', dot);
    const std::size_t close = rest.rfind(')');
    if (at == std::string_view::npos || dot == std::string_view::npos ||
        open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::nullopt;
    }
    Message message;
    message.interface = rest.substr(0, at);
    const auto id = rest.substr(at + 1, dot - at - 1);
    if (std::from_chars(id.data(), id.data() + id.size(), message.object).ec != std::errc{}) {
        return std::nullopt;
    }
    message.name = rest.substr(dot + 1, open - dot - 1);
    message.arguments = split_arguments(rest.substr(open + 1, close - open - 1));
    return message;
}

// The object id that an argument names ("wl_surface@37", "new id xdg_toplevel@42"); 0 for nil
// or anything else.
std::uint32_t object_of(std::string_view argument) {
    // from_chars leaves `id` alone when it fails, so the 0 set here is also the answer for an
    // unreadable id.
    const std::size_t at = argument.rfind('@');
    std::uint32_t id = 0;
    if (at != std::string_view::npos) {
        std::from_chars(argument.data() + at + 1, argument.data() + argument.size(), id);
    }
    return id;
}

// A decimal integer argument, which may be negative. Gives 0 when the text does not begin with a
// number or the number does not fit an int, so callers cannot tell that from a real 0.
int int_of(std::string_view argument) {
    int value = 0;
    std::from_chars(argument.data(), argument.data() + argument.size(), value);
    return value;
}

// A fixed-point argument ("12.50000000").
double double_of(std::string_view argument) {
    double value = 0.0;
    std::from_chars(argument.data(), argument.data() + argument.size(), value);
    return value;
}

// A quoted string argument without its quotes; escapes are left as they are.
std::string string_of(std::string_view argument) {
    // The size check keeps a lone quote from counting as both the opening and the closing one. An
    // argument without quotes, such as nil, gives the empty string.
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
        return std::string(argument.substr(1, argument.size() - 2));
    }
    return std::string();
}

// Follows the objects that make windows, from one message to the next. Every map is keyed by a
// protocol object id, which the log reuses once an object is gone: a new object overwrites
// what the map said of the old one.
class Reader {
public:
    // Runs the handler for one message, if the table has one; other messages change nothing.
    // Handlers get the id of the object the message was sent on as their second argument, which
    // many of them use as the key of a link.
    void take(const Message& m) {
        const auto key = std::string(m.interface) + "." + std::string(m.name);
        const auto handler = handlers().find(key);
        if (handler != handlers().end()) {
            (this->*handler->second)(m.arguments, m.object);
        }
    }

    // Moves the state out, so this has to be the last call on a reader.
    ProtocolState finish() { return std::move(state_); }

private:
    using Arguments = std::vector<std::string_view>;
    using Handler = void (Reader::*)(const Arguments&, std::uint32_t);

    // The messages that make, change or end a window, by "interface.message"; the handlers
    // check the number of arguments, since the log is the program's outside input here.
    static const std::unordered_map<std::string, Handler>& handlers() {
        // Built once, at the first message. Requests and events share the table, since parse_line
        // drops the arrow that tells them apart. Another message needs an entry here and a handler
        // of the same signature.
        static const std::unordered_map<std::string, Handler> table{
            {"wl_registry.bind", &Reader::bind},
            {"wl_compositor.create_surface", &Reader::create_surface},
            {"xdg_wm_base.get_xdg_surface", &Reader::get_xdg_surface},
            {"xdg_surface.get_toplevel", &Reader::get_toplevel},
            {"xdg_surface.get_popup", &Reader::get_popup},
            {"xdg_surface.set_window_geometry", &Reader::set_window_geometry},
            {"xdg_wm_base.create_positioner", &Reader::create_positioner},
            {"xdg_positioner.set_anchor_rect", &Reader::set_anchor_rect},
            {"xdg_positioner.set_offset", &Reader::set_offset},
            {"wl_pointer.enter", &Reader::pointer_enter},
            {"wl_pointer.motion", &Reader::pointer_motion},
            {"wl_pointer.leave", &Reader::pointer_leave},
            {"xdg_toplevel.set_title", &Reader::set_title},
            {"xdg_toplevel.set_app_id", &Reader::set_app_id},
            {"xdg_toplevel.set_parent", &Reader::set_parent},
            {"xdg_toplevel.close", &Reader::close},
            {"xdg_toplevel.destroy", &Reader::destroy_role},
            {"xdg_popup.destroy", &Reader::destroy_role},
            {"wl_shm_pool.create_buffer", &Reader::create_buffer},
            {"wl_surface.attach", &Reader::attach},
            {"wl_surface.commit", &Reader::commit},
            {"wl_surface.set_buffer_scale", &Reader::set_buffer_scale},
            {"wl_surface.destroy", &Reader::destroy_surface},
            {"wp_viewporter.get_viewport", &Reader::get_viewport},
            {"xdg_wm_dialog_v1.get_xdg_dialog", &Reader::get_xdg_dialog},
            {"xdg_dialog_v1.set_modal", &Reader::set_dialog_modal},
            {"gtk_shell1.get_gtk_surface", &Reader::get_gtk_surface},
            {"gtk_surface1.set_modal", &Reader::set_gtk_modal},
            {"wp_viewport.set_destination", &Reader::set_destination},
            {"wp_fractional_scale_manager_v1.get_fractional_scale", &Reader::get_fractional_scale},
            {"wp_fractional_scale_v1.preferred_scale", &Reader::preferred_scale},
            {"wl_keyboard.enter", &Reader::keyboard_enter},
            {"wl_keyboard.leave", &Reader::keyboard_leave},
            {"zxdg_output_v1.logical_position", &Reader::output_position},
            {"zxdg_output_v1.logical_size", &Reader::output_size},
        };
        return table;
    }

    void bind(const Arguments& a, std::uint32_t) {
        // The second argument is the interface's name in quotes. This is the client's own bind: a
        // compositor that merely announces the global does not set the flag.
        if (a.size() >= 2 && string_of(a[1]) == "wp_fractional_scale_manager_v1") {
            state_.fractional_scale = true;
        }
    }

    void create_surface(const Arguments& a, std::uint32_t) {
        if (!a.empty()) {
            // A new surface may reuse the id of an older one. Without this, its commits and focus
            // changes would go to the old window until it got a role of its own.
            window_of_surface_.erase(object_of(a[0]));
        }
    }

    void get_xdg_surface(const Arguments& a, std::uint32_t) {
        if (a.size() >= 2) {
            // add_window follows this link from the xdg_surface to the wl_surface, so it has to be
            // there before the role is asked for.
            surface_of_xdg_[object_of(a[0])] = object_of(a[1]);
        }
    }

    void get_toplevel(const Arguments& a, std::uint32_t xdg_surface) {
        if (!a.empty()) {
            window_by_role_[object_of(a[0])] = add_window(xdg_surface, false);
        }
    }

    void get_popup(const Arguments& a, std::uint32_t xdg_surface) {
        if (a.size() < 3) {
            return;
        }
        // The window is added before anything is looked up, so a popup is recorded even when its
        // parent or positioner is unknown. It is reached by index because adding a window may move
        // the others.
        const std::size_t index = add_window(xdg_surface, true);
        window_by_role_[object_of(a[0])] = index;
        // The parent is named by its xdg_surface here, while set_parent names it by its
        // xdg_toplevel. A nil parent reads as object 0, finds no window and leaves the field as it
        // was.
        if (const auto parent = window_of_xdg(object_of(a[1]))) {
            state_.windows[index].parent = state_.windows[*parent].serial;
        }
        const auto positioner = positioners_.find(object_of(a[2]));
        if (positioner != positioners_.end()) {
            const Positioner& p = positioner->second;
            // The sum is taken once, when the popup is made: an anchor at 10, 20 with an offset of
            // 0, 5 gives 10, 25. Later messages to the positioner do not change it.
            state_.windows[index].placement = {p.anchor_x + p.offset_x, p.anchor_y + p.offset_y};
        }
    }

    void set_window_geometry(const Arguments& a, std::uint32_t xdg_surface) {
        if (a.size() >= 4) {
            with_xdg(xdg_surface, [&](LoggedWindow& w) {
                // The first two arguments are the geometry's position, which is not kept.
                w.geometry = Size{int_of(a[2]), int_of(a[3])};
            });
        }
    }

    void set_anchor_rect(const Arguments& a, std::uint32_t positioner) {
        if (a.size() >= 2) {
            // Only the rectangle's corner is used, not its width and height.
            positioners_[positioner].anchor_x = int_of(a[0]);
            positioners_[positioner].anchor_y = int_of(a[1]);
        }
    }

    void set_offset(const Arguments& a, std::uint32_t positioner) {
        if (a.size() >= 2) {
            positioners_[positioner].offset_x = int_of(a[0]);
            positioners_[positioner].offset_y = int_of(a[1]);
        }
    }

    void create_positioner(const Arguments& a, std::uint32_t) {
        if (!a.empty()) {
            // Starts again from zeros. A reused id would otherwise keep the offset of the old
            // positioner whenever the new one sets none.
            positioners_[object_of(a[0])] = Positioner{};
        }
    }

    void pointer_enter(const Arguments& a, std::uint32_t) {
        if (a.size() < 4) {
            return;
        }
        // Motion events do not name a surface, so the one entered is remembered for them.
        pointer_surface_ = object_of(a[1]);
        point_at(a[2], a[3]);
    }

    void pointer_motion(const Arguments& a, std::uint32_t) {
        if (a.size() >= 3) {
            point_at(a[1], a[2]);
        }
    }

    void pointer_leave(const Arguments& a, std::uint32_t) {
        if (a.size() >= 2) {
            with_surface(object_of(a[1]), [](LoggedWindow& w) { w.pointer.reset(); });
            // With 0 here, a motion after the leave finds no window and cannot bring the position
            // back.
            pointer_surface_ = 0;
        }
    }

    void point_at(std::string_view x, std::string_view y) {
        // A surface that belongs to no window drops the position.
        const std::pair<double, double> at{double_of(x), double_of(y)};
        with_surface(pointer_surface_, [&](LoggedWindow& w) { w.pointer = at; });
    }

    void set_title(const Arguments& a, std::uint32_t toplevel) {
        if (!a.empty()) {
            with_role(toplevel, [&](LoggedWindow& w) { w.title = string_of(a[0]); });
        }
    }

    void set_app_id(const Arguments& a, std::uint32_t toplevel) {
        if (!a.empty()) {
            with_role(toplevel, [&](LoggedWindow& w) { w.app_id = string_of(a[0]); });
        }
    }

    void set_parent(const Arguments& a, std::uint32_t toplevel) {
        if (a.empty()) {
            return;
        }
        const auto parent = window_by_role_.find(object_of(a[0]));
        // A nil parent reads as object 0 and gives serial 0, which takes away an earlier parent.
        // So does a parent whose role is already destroyed, because destroy_role erased its entry.
        const std::uint64_t serial =
            parent != window_by_role_.end() ? state_.windows[parent->second].serial : 0;
        with_role(toplevel, [&](LoggedWindow& w) { w.parent = serial; });
    }

    void close(const Arguments&, std::uint32_t toplevel) {
        // The compositor only asks here; the window counts as ended when its role or its surface
        // is destroyed.
        with_role(toplevel, [](LoggedWindow& w) { w.close_requested = true; });
    }

    void destroy_role(const Arguments&, std::uint32_t role) {
        // The mark comes before the erase, since with_role finds the window through that same
        // entry. The window itself stays in the list, which keeps the serials of the others.
        with_role(role, [](LoggedWindow& w) { w.destroyed = true; });
        window_by_role_.erase(role);
    }

    void create_buffer(const Arguments& a, std::uint32_t) {
        if (a.size() >= 4) {
            // The arguments are the new id, the offset in the pool, the width and the height.
            buffer_sizes_[object_of(a[0])] = Size{int_of(a[2]), int_of(a[3])};
        }
    }

    // A buffer that the log did not see made (not from wl_shm) attaches as no size known.
    void attach(const Arguments& a, std::uint32_t surface) {
        if (!a.empty()) {
            // The size is looked up now and not at the commit, so a buffer id reused in between
            // does not alter it. A nil buffer reads as object 0 and normally attaches as no size.
            const auto size = buffer_sizes_.find(object_of(a[0]));
            pending_[surface] =
                size != buffer_sizes_.end() ? std::optional<Size>(size->second) : std::nullopt;
        }
    }

    // The attached buffer becomes the surface's on commit; a commit without an attach keeps it.
    void commit(const Arguments&, std::uint32_t surface) {
        // An entry means an attach is waiting, even when it holds no size. That is how a commit
        // that takes the buffer away differs from one that leaves it alone.
        const auto pending = pending_.find(surface);
        if (pending == pending_.end()) {
            return;
        }
        const std::optional<Size> buffer = pending->second;
        pending_.erase(pending);
        with_surface(surface, [&](LoggedWindow& w) {
            w.buffer = buffer;
            // Counts only commits that bring a buffer of known size.
            w.commits += buffer ? 1 : 0;
        });
    }

    void set_buffer_scale(const Arguments& a, std::uint32_t surface) {
        if (!a.empty()) {
            with_surface(surface, [&](LoggedWindow& w) { w.buffer_scale = int_of(a[0]); });
        }
    }

    void destroy_surface(const Arguments&, std::uint32_t surface) {
        with_surface(surface, [](LoggedWindow& w) { w.destroyed = true; });
        window_of_surface_.erase(surface);
    }

    void get_viewport(const Arguments& a, std::uint32_t) {
        if (a.size() >= 2) {
            surface_of_viewport_[object_of(a[0])] = object_of(a[1]);
        }
    }

    // A destination of -1, -1 removes it.
    void set_destination(const Arguments& a, std::uint32_t viewport) {
        const auto surface = surface_of_viewport_.find(viewport);
        if (a.size() < 2 || surface == surface_of_viewport_.end()) {
            return;
        }
        const Size size{int_of(a[0]), int_of(a[1])};
        with_surface(surface->second, [&](LoggedWindow& w) {
            w.viewport = size.width > 0 ? std::optional<Size>(size) : std::nullopt;
        });
    }

    void get_xdg_dialog(const Arguments& a, std::uint32_t) {
        if (a.size() >= 2) {
            toplevel_of_dialog_[object_of(a[0])] = object_of(a[1]);
        }
    }

    void set_dialog_modal(const Arguments&, std::uint32_t dialog) {
        // Two steps lead to the window: from the dialog to its toplevel here, then from the
        // toplevel to the window in with_role. An unknown dialog is ignored.
        const auto toplevel = toplevel_of_dialog_.find(dialog);
        if (toplevel != toplevel_of_dialog_.end()) {
            with_role(toplevel->second, [](LoggedWindow& w) { w.modal = true; });
        }
    }

    void get_gtk_surface(const Arguments& a, std::uint32_t) {
        if (a.size() >= 2) {
            surface_of_gtk_[object_of(a[0])] = object_of(a[1]);
        }
    }

    void set_gtk_modal(const Arguments&, std::uint32_t gtk_surface) {
        const auto surface = surface_of_gtk_.find(gtk_surface);
        if (surface != surface_of_gtk_.end()) {
            // Goes by the wl_surface and not by the toplevel, so it takes effect only if the
            // surface already has its window.
            with_surface(surface->second, [](LoggedWindow& w) { w.modal = true; });
        }
    }

    void get_fractional_scale(const Arguments& a, std::uint32_t) {
        if (a.size() >= 2) {
            surface_of_fraction_[object_of(a[0])] = object_of(a[1]);
        }
    }

    void preferred_scale(const Arguments& a, std::uint32_t fraction) {
        const auto surface = surface_of_fraction_.find(fraction);
        if (!a.empty() && surface != surface_of_fraction_.end()) {
            // Kept as sent, in 120ths: 180 stands for a scale of 1.5.
            with_surface(surface->second,
                         [&](LoggedWindow& w) { w.preferred_scale_120 = int_of(a[0]); });
        }
    }

    // One keyboard focus at a time: an enter moves it from wherever it was.
    void keyboard_enter(const Arguments& a, std::uint32_t) {
        if (a.size() < 2) {
            return;
        }
        // Clears every window first, so an enter on a surface without a window leaves none with
        // the keyboard.
        for (auto& window : state_.windows) {
            window.has_keyboard = false;
        }
        with_surface(object_of(a[1]), [](LoggedWindow& w) { w.has_keyboard = true; });
    }

    void output_position(const Arguments& a, std::uint32_t output) {
        if (a.size() >= 2) {
            // position and size arrive as separate events; output_of gives both the same entry,
            // whichever comes first.
            LoggedOutput& place = output_of(output);
            place.x = int_of(a[0]);
            place.y = int_of(a[1]);
        }
    }

    void output_size(const Arguments& a, std::uint32_t output) {
        if (a.size() >= 2) {
            output_of(output).size = Size{int_of(a[0]), int_of(a[1])};
        }
    }

    // The output that an xdg_output describes; a new one the first time it speaks.
    LoggedOutput& output_of(std::uint32_t xdg_output) {
        const auto found = output_index_.find(xdg_output);
        if (found != output_index_.end()) {
            return state_.outputs[found->second];
        }
        // The index is noted before the output is added, so the first one gets 0. Use the returned
        // reference at once, because adding another output may move this one.
        output_index_[xdg_output] = state_.outputs.size();
        return state_.outputs.emplace_back();
    }

    void keyboard_leave(const Arguments& a, std::uint32_t) {
        if (a.size() >= 2) {
            // Only the surface that is left loses the keyboard, so a leave logged after an enter
            // elsewhere does not undo that enter.
            with_surface(object_of(a[1]), [](LoggedWindow& w) { w.has_keyboard = false; });
        }
    }

    // Adds a window and points both the xdg_surface and its wl_surface at it, replacing what they
    // pointed at before. Without a known wl_surface the window is still listed, but commits and
    // input events do not reach it.
    std::size_t add_window(std::uint32_t xdg_surface, bool popup) {
        LoggedWindow window;
        // Serials begin at 1, so that 0 can mean no window: the first window has index 0 and
        // serial 1.
        window.serial = state_.windows.size() + 1;
        window.popup = popup;
        state_.windows.push_back(window);
        const std::size_t index = state_.windows.size() - 1;
        const auto surface = surface_of_xdg_.find(xdg_surface);
        if (surface != surface_of_xdg_.end()) {
            window_of_surface_[surface->second] = index;
        }
        window_of_xdg_[xdg_surface] = index;
        return index;
    }

    std::optional<std::size_t> window_of_xdg(std::uint32_t xdg_surface) const {
        const auto found = window_of_xdg_.find(xdg_surface);
        return found != window_of_xdg_.end() ? std::optional(found->second) : std::nullopt;
    }

    // This and the two templates below apply a change to the window behind an id, and do nothing
    // when there is none. Handlers can therefore pass on ids that never led to a window.
    template <typename Change>
    void with_role(std::uint32_t role, Change change) {
        const auto found = window_by_role_.find(role);
        if (found != window_by_role_.end()) {
            change(state_.windows[found->second]);
        }
    }

    template <typename Change>
    void with_xdg(std::uint32_t xdg_surface, Change change) {
        if (const auto index = window_of_xdg(xdg_surface)) {
            change(state_.windows[*index]);
        }
    }

    // Surfaces without a window are ordinary in a log, a cursor's for example, and their messages
    // end here.
    template <typename Change>
    void with_surface(std::uint32_t surface, Change change) {
        const auto found = window_of_surface_.find(surface);
        if (found != window_of_surface_.end()) {
            change(state_.windows[found->second]);
        }
    }

    ProtocolState state_;
    // The maps named surface_of and toplevel_of lead from one object id to another. Those named
    // window_of and window_by hold indexes into state_.windows and not pointers, because adding a
    // window may move the rest.
    std::unordered_map<std::uint32_t, std::uint32_t> surface_of_xdg_;
    std::unordered_map<std::uint32_t, std::size_t> window_of_xdg_;
    std::unordered_map<std::uint32_t, std::size_t> window_by_role_;  // xdg_toplevel, xdg_popup.
    std::unordered_map<std::uint32_t, std::size_t> window_of_surface_;
    std::unordered_map<std::uint32_t, Size> buffer_sizes_;
    // Attached but not yet committed, by surface; an entry without a value is an attach of no
    // known size.
    std::unordered_map<std::uint32_t, std::optional<Size>> pending_;
    std::unordered_map<std::uint32_t, std::uint32_t> surface_of_viewport_;
    std::unordered_map<std::uint32_t, std::uint32_t> surface_of_fraction_;
    std::unordered_map<std::uint32_t, std::uint32_t> toplevel_of_dialog_;
    std::unordered_map<std::uint32_t, std::uint32_t> surface_of_gtk_;
    // What a positioner says so far of where its popup goes.
    struct Positioner {
        int anchor_x = 0;
        int anchor_y = 0;
        int offset_x = 0;
        int offset_y = 0;
    };
    std::unordered_map<std::uint32_t, Positioner> positioners_;
    std::uint32_t pointer_surface_ = 0;  // The surface the pointer entered last; 0: none.
    std::unordered_map<std::uint32_t, std::size_t> output_index_;
};

}  // namespace

// The viewport's destination wins, then the window geometry, then the buffer divided by its scale:
// 1600 by 1200 at scale 2 gives 800 by 600. The scale is checked because int_of gives 0 for an
// unreadable one, and dividing by that is undefined.
std::optional<Size> LoggedWindow::logical_size() const {
    if (viewport) {
        return viewport;
    }
    if (geometry) {
        return geometry;
    }
    if (buffer && buffer_scale > 0) {
        return Size{buffer->width / buffer_scale, buffer->height / buffer_scale};
    }
    return std::nullopt;
}

bool LoggedWindow::presented() const {
    // shown() is asked first, since `buffer` is read without a check of its own right after it.
    if (!shown() || buffer->width <= 0 || buffer->height <= 0) {
        return false;
    }
    if (viewport || !geometry) {
        return true;
    }
    // Without a viewport the buffer has to match the geometry in buffer pixels: a geometry of 800
    // by 600 at scale 2 needs 1600 by 1200, and a buffer of 800 by 600 gives false.
    return buffer->width == geometry->width * buffer_scale &&
           buffer->height == geometry->height * buffer_scale;
}

bool ProtocolState::shows_popup() const {
    for (const auto& window : windows) {
        if (window.popup && window.shown()) {
            return true;
        }
    }
    return false;
}

const LoggedWindow* ProtocolState::find(std::uint64_t serial) const {
    // The lower bound keeps serial 0 from wrapping round in the subtraction. The pointer leads
    // into `windows` and holds only while that list is unchanged.
    return serial >= 1 && serial <= windows.size() ? &windows[serial - 1] : nullptr;
}

ProtocolState ProtocolLog::read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened leaves the text empty, which parses to a state without windows
    // instead of an error.
    text << file.rdbuf();
    return parse(text.str());
}

ProtocolState ProtocolLog::parse(std::string_view text) {
    Reader reader;
    // Only lines that end in a newline are read: "a\nb" gives just "a". A last message that is
    // still being written is thus not taken by halves.
    for (std::size_t start = 0, end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
        if (const auto message = parse_line(text.substr(start, end - start))) {
            reader.take(*message);
        }
    }
    return reader.finish();
}

}  // namespace quorvane::test
