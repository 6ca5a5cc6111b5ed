/*
 * Answers questions about the current desktop: which windows it has, what they show, where to
 * click on them and what the screen looks like. Queries look the desktop up afresh and give an
 * empty, null or false result when there is none; the screenshot calls give an error. describe()
 * is the centre: it fills in the common facts and lets the window class add its own, and the menu,
 * caret and selection queries read their answers from its result.
 */
#include "platform/window/introspection.h"

#include <cstdio>

#include "platform/api/functions.h"
#include "platform/base/png_writer.h"
#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/message_box.h"

namespace plat::window::introspection {
namespace {

// What help_requests() reports without a desktop.
const std::vector<HelpRequest> kNoHelpRequests;

Desktop* desktop() {
    return Desktop::current();
}

// A point of the window's frame layout, in screen pixels.
std::optional<POINT> frame_point(HWND handle, PixelRect FrameLayout::*part) {
    // Only top-level windows have a frame layout, so a child gives nothing, as does a part the
    // window's style leaves out.
    Window* target = window_from(handle);
    if (!target || target->is_child()) {
        return std::nullopt;
    }
    const PixelRect bounds = target->bounds();
    const FrameLayout layout =
        FrameMetrics::layout(bounds.width, bounds.height, target->style(), target->ex_style());
    const PixelRect rect = layout.*part;
    if (is_empty(rect)) {
        return std::nullopt;
    }
    // The centre of the part, moved from window to screen coordinates: a window at (100, 50) with
    // a 16 by 16 icon at (4, 4) gives (112, 62).
    return POINT{bounds.x + rect.x + rect.width / 2, bounds.y + rect.y + rect.height / 2};
}

}  // namespace

HWND active_window() {
    return desktop() ? desktop()->active() : nullptr;
}

std::optional<ControlDescription> describe(HWND handle, DescribeDetail detail) {
    const Window* target = window_from(handle);
    if (!target) {
        return std::nullopt;
    }
    // Relies on window_from finding a window only while a desktop exists, so the pointer is not
    // tested again.
    const Desktop& shown = *desktop();
    ControlDescription out;
    // Set before the class's describe procedure runs, so that procedure can read how much detail
    // is wanted.
    out.detail = detail;
    out.extents = shown.screen_rect(handle);
    out.enabled = shown.accepts_input(handle);
    out.visible = target->is_visible();
    const Window* top = shown.window(shown.top_level_of(handle));
    // Stricter than `visible`, which is the window's own flag: the desktop must count the window
    // as shown, and its top-level window must not be minimised.
    out.showing = shown.is_shown(handle) && top && !top->is_minimized();
    out.focused = shown.focus() == handle;
    if (target->is_child()) {
        // A child reports whether Tab can reach it; its text and role are left to its class, while
        // a top-level window gets both here.
        out.focusable = (target->style() & WS_TABSTOP) != 0;
    } else {
        out.active = shown.active() == handle;
        out.text = target->text();
        if (target->dialog()) {
            out.role =
                MessageBoxDialog::is_message_box(handle) ? ControlRole::Alert : ControlRole::Dialog;
        } else {
            out.role = ControlRole::Frame;
        }
    }
    // Runs after the common facts are filled in, so a class can replace them as well as add to
    // them. It must come before the shift below, which works on the text it supplies.
    if (const DescribeProc class_describe = target->window_class().describe) {
        class_describe(*target, out);
    }
    if (out.shown_text) {
        // The class placed its characters in client pixels.
        const POINT origin = shown.client_to_screen(handle, POINT{0, 0});
        // The view, line tops and character edges must all move by the same origin: with the
        // client at (100, 50), a top of 4 becomes 54 and an edge of 10 becomes 110.
        out.shown_text->view = offset(out.shown_text->view, origin.x, origin.y);
        for (ShownTextLine& line : out.shown_text->lines) {
            line.top += origin.y;
            for (int& edge : line.edges) {
                edge += origin.x;
            }
        }
    }
    return out;
}

HWND open_menu_window() {
    if (!desktop()) {
        return nullptr;
    }
    // One popup is open at a time, and its window goes when it closes.
    for (const HWND top : desktop()->top_levels()) {
        const Window* target = desktop()->window(top);
        if (target && target->window_class().kind == ClassKind::PopupMenu) {
            return top;
        }
    }
    return nullptr;
}

std::optional<std::vector<OpenMenuItem>> open_menu_items() {
    // With no popup open the handle is null, and describe() then yields nothing; an open popup
    // without items gives an empty list instead.
    const std::optional<ControlDescription> popup = describe(open_menu_window());
    if (!popup) {
        return std::nullopt;
    }
    std::vector<OpenMenuItem> out;
    out.reserve(popup->items.size());
    for (const ItemDescription& described : popup->items) {
        OpenMenuItem item;
        item.text = text::utf32_to_utf8(described.label);
        item.id = described.command;
        item.separator = described.separator;
        // A separator is never reported as greyed, even if its description says it is not enabled.
        item.grayed = !described.separator && !described.enabled;
        item.highlighted = described.highlighted;
        item.screen_rect = described.extents;
        out.push_back(std::move(item));
    }
    return out;
}

std::string text(HWND window) {
    Window* target = window_from(window);
    return target ? text::utf32_to_utf8(target->text()) : std::string();
}

std::vector<HWND> windows(OpenMenu menu) {
    std::vector<HWND> out;
    if (!desktop()) {
        return out;
    }
    // Stays null when menus are included or none is open, and then the comparison below filters
    // nothing out.
    const HWND menu_window = menu == OpenMenu::Excluded ? open_menu_window() : nullptr;
    for (HWND top : desktop()->top_levels()) {
        if (top != menu_window && desktop()->is_shown(top)) {
            out.push_back(top);
        }
    }
    return out;
}

std::vector<HWND> children(HWND window) {
    const Window* target = window_from(window);
    return target ? target->children() : std::vector<HWND>();
}

HWND control(HWND window, int id) {
    if (!window_from(window)) {
        return nullptr;
    }
    // Id 0 stands for the window itself, so one call can address either a window or a control in
    // it.
    return id == 0 ? window : GetDlgItem(window, id);
}

HWND focus() {
    return desktop() ? desktop()->focus() : nullptr;
}

std::optional<int> focus_id() {
    Window* focused = window_from(focus());
    // A focused top-level window has no control id, so it counts as no answer rather than as id 0.
    if (!focused || !focused->is_child()) {
        return std::nullopt;
    }
    return focused->id();
}

PixelRect screen_rect(HWND window) {
    return window_from(window) ? desktop()->screen_rect(window) : PixelRect{};
}

PixelRect client_screen_rect(HWND window) {
    Window* target = window_from(window);
    if (!target) {
        return {};
    }
    // The position comes from mapping the client origin to the screen; client_area() supplies only
    // the size.
    const POINT origin = desktop()->client_to_screen(window, POINT{0, 0});
    const PixelRect client = target->client_area();
    return {origin.x, origin.y, client.width, client.height};
}

PixelRect work_area() {
    return desktop() ? desktop()->work_area_near(active_window()) : PixelRect{};
}

bool is_enabled(HWND window) {
    return window_from(window) && desktop()->accepts_input(window);
}

bool is_visible(HWND window) {
    return window_from(window) && desktop()->is_shown(window);
}

bool is_minimized(HWND window) {
    // Asks the top-level window, so a control inside a minimised window is reported as minimised
    // too.
    Window* top = window_from(desktop() ? desktop()->top_level_of(window) : nullptr);
    return top && top->is_minimized();
}

bool display_places_windows() {
    return desktop() && desktop()->driver().places_windows();
}

driver::DesktopSettings desktop_settings() {
    return desktop() ? desktop()->settings() : driver::DesktopSettings{};
}

std::optional<POINT> caption_icon(HWND window) {
    return frame_point(window, &FrameLayout::icon);
}

std::optional<POINT> close_button(HWND window) {
    return frame_point(window, &FrameLayout::close);
}

std::optional<bool> caret_shown() {
    const std::optional<ControlDescription> field = describe(focus());
    // Only a class that describes a cursor has a caret, so nothing here means "not a text field",
    // unlike false, which means a field whose caret is not shown.
    if (!field || !field->cursor) {
        return std::nullopt;
    }
    return field->cursor->caret_shown;
}

std::optional<std::pair<std::size_t, std::size_t>> selection(HWND handle) {
    const std::optional<ControlDescription> field = describe(handle);
    if (!field || !field->cursor) {
        return std::nullopt;
    }
    return std::pair{field->cursor->selection_start, field->cursor->selection_end};
}

std::optional<std::chrono::milliseconds> next_timer_due() {
    if (!desktop()) {
        return std::nullopt;
    }
    // The filter accepts every window, so the result covers all the desktop's timers.
    return desktop()->timers().next_due([](HWND) { return true; });
}

const std::vector<HelpRequest>& help_requests() {
    // Returns a reference, so the case without a desktop needs a list that outlives the call.
    return desktop() ? desktop()->help_log().requests() : kNoHelpRequests;
}

std::optional<std::string> last_help_request() {
    const auto& requests = help_requests();
    if (requests.empty()) {
        return std::nullopt;
    }
    const HelpRequest& last = requests.back();
    char numbers[64];
    // File "a.hlp", command 1 and data 16 give "help a.hlp 1 0x10". The numbers need at most 30
    // characters and the terminator, well within the buffer.
    std::snprintf(numbers, sizeof numbers, " %u 0x%llX", last.command,
                  static_cast<unsigned long long>(last.data));
    return "help " + text::utf32_to_utf8(text::from_cp932(last.file)) + numbers;
}

Result<draw::Surface> screenshot() {
    if (!desktop()) {
        return Error{"there is no desktop to take a picture of"};
    }
    // Drawing still waiting to be presented must reach the display first, or the picture would
    // show the old contents.
    desktop()->present_pending();
    std::optional<draw::Surface> screen = desktop()->driver().capture_screen();
    if (!screen) {
        return Error{"this display does not let a program read its screen"};
    }
    return std::move(*screen);
}

Result<std::size_t> save_screenshot(const std::string& path) {
    Result<draw::Surface> screen = screenshot();
    if (!screen) {
        // A failed capture passes its own error on, and no file is written.
        return screen.error();
    }
    const draw::Surface& image = screen.value();
    return write_png_file(path, image.width, image.height, image.pixels);
}

void take_back_hooks(const WaitHook* hook) {
    Desktop* const shown = desktop();
    // Compares addresses only and never calls the hook. Hooks are cleared only if this one is
    // still installed, so a late call cannot remove a successor's; the whole set goes, the key
    // hook included.
    if (shown && hook && shown->hooks().wait == hook) {
        shown->set_hooks({});
    }
}

void wake_display() {
    if (Desktop* const shown = desktop()) {
        shown->driver().wake();
    }
}

}  // namespace plat::window::introspection
