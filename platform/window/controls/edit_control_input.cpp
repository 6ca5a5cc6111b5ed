#include <string>

#include "platform/api/functions.h"
#include "platform/draw/classic/edit_field.h"
#include "platform/window/controls/control_support.h"
#include "platform/window/controls/edit_control.h"

// The edit field's keyboard and mouse input.

namespace plat::window::controls {
namespace {

// Control characters that TranslateMessage makes of Ctrl+letter, and what they do in a field.
constexpr char32_t kCtrlA = 1;
constexpr char32_t kCtrlC = 3;
constexpr char32_t kBackspace = 8;
constexpr char32_t kCtrlV = 22;
constexpr char32_t kCtrlX = 24;
constexpr char32_t kCtrlZ = 26;

struct CaretKey {
    WPARAM key;
    CaretStep plain;
    CaretStep with_ctrl;
};

// A single-line field treats Up and Down as Left and Right.
constexpr CaretKey kCaretKeys[] = {
    {VK_LEFT, CaretStep::CharLeft, CaretStep::WordLeft},
    {VK_UP, CaretStep::CharLeft, CaretStep::WordLeft},
    {VK_RIGHT, CaretStep::CharRight, CaretStep::WordRight},
    {VK_DOWN, CaretStep::CharRight, CaretStep::WordRight},
    {VK_HOME, CaretStep::Home, CaretStep::Home},
    {VK_END, CaretStep::End, CaretStep::End},
};

// The character under pixel `x` of the field (not the nearest boundary): the word a double click
// on its right half selects is still its own.
std::size_t index_under(const EditBuffer& buffer, int x) {
    const std::size_t nearest = buffer.index_at(x);
    if (nearest > 0 && buffer.x_of(nearest) > x + buffer.scroll()) {
        return nearest - 1;
    }
    return nearest;
}

}  // namespace

LRESULT EditControl::key_down(HWND window, EditControl& self, WPARAM key) {
    const bool shift = ControlSupport::key_down(VK_SHIFT);
    const bool ctrl = ControlSupport::key_down(VK_CONTROL);
    if (key == VK_APPS) {
        return SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
    }
    for (const CaretKey& caret_key : kCaretKeys) {
        if (caret_key.key == key) {
            self.buffer_.move_caret(ctrl ? caret_key.with_ctrl : caret_key.plain,
                                    shift ? Selection::Extend : Selection::Move);
            if (shift) {
                offer_selection(window, self);
            }
            moved(window);
            return 0;
        }
    }
    if (key == VK_DELETE) {
        if (shift) {
            cut(window, self);
        } else if (editable(window)) {
            edited(window, self.buffer_.delete_forward());
        }
    } else if (key == VK_INSERT) {
        if (ctrl) {
            copy(window, self);
        } else if (shift) {
            paste(window, self);
        }
    }
    return 0;
}

LRESULT EditControl::character(HWND window, EditControl& self, char32_t c) {
    switch (c) {
        case kCtrlA:
            self.buffer_.select_all();
            offer_selection(window, self);
            moved(window);
            return 0;
        case kCtrlC:
            copy(window, self);
            return 0;
        case kCtrlV:
            paste(window, self);
            return 0;
        case kCtrlX:
            cut(window, self);
            return 0;
        case kCtrlZ:
            SendMessage(window, EM_UNDO, 0, 0);
            return 0;
        default:
            break;
    }
    if (!editable(window)) {
        return 0;
    }
    // Typed text replaces an unfinished composition: the input method commits through here.
    self.buffer_.set_composition({});
    edited(window, c == kBackspace ? self.buffer_.delete_backward() : self.buffer_.type_char(c));
    return 0;
}

LRESULT EditControl::mouse(HWND window, EditControl& self, UINT message, LPARAM lparam) {
    if (message == WM_RBUTTONUP) {
        // The menu opens where the button came up.
        POINT screen = ControlSupport::point_of(lparam);
        ClientToScreen(window, &screen);
        return SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                           MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
    if (message == WM_RBUTTONDOWN) {
        // A right click focuses the field and leaves its selection for the menu to act on.
        if (GetFocus() != window) {
            SetFocus(window);
        }
        return 0;
    }
    if (message == WM_LBUTTONUP) {
        // A drag or a double click offers what it selected once the button comes up, not at
        // every step of the drag.
        if (self.selecting_) {
            offer_selection(window, self);
        }
        self.selecting_ = false;
        self.drag_word_.reset();
        ControlSupport::release_capture(window);
        return 0;
    }
    if (message == WM_MOUSEMOVE && !self.selecting_) {
        return 0;
    }
    if (message != WM_MOUSEMOVE) {
        if (GetFocus() != window) {
            SetFocus(window);
        }
        EditControl* still = of(window);
        if (!still) {
            return 0;
        }
        still->selecting_ = true;
        ControlSupport::set_capture(window);
    }
    EditControl* current = of(window);
    if (!current) {
        return 0;
    }
    const std::size_t index = index_at_point(window, *current, lparam);
    EditBuffer& buffer = current->buffer_;
    if (message == WM_LBUTTONDBLCLK) {
        const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
        const PixelRect area =
            draw::classic::edit_text_area(ControlSupport::client_rect(window), *font);
        const POINT point = ControlSupport::point_of(lparam);
        buffer.select_word_at(index_under(buffer, point.x - area.x));
        current->drag_word_ = std::pair{buffer.selection_start(), buffer.selection_end()};
        moved(window);
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        current->drag_word_.reset();
    }
    if (message == WM_MOUSEMOVE && current->drag_word_) {
        // Dragging after a double click: the word stays selected, and the selection runs from
        // its far end to the pointer.
        const auto [start, end] = *current->drag_word_;
        if (index < start) {
            buffer.set_selection(static_cast<long>(end), static_cast<long>(index));
        } else if (index > end) {
            buffer.set_selection(static_cast<long>(start), static_cast<long>(index));
        } else {
            buffer.set_selection(static_cast<long>(start), static_cast<long>(end));
        }
        moved(window);
        return 0;
    }
    // Shift with a click extends the selection from its anchor; a drag always extends.
    const bool extend = message == WM_MOUSEMOVE || ControlSupport::key_down(VK_SHIFT);
    buffer.place_caret(index, extend ? Selection::Extend : Selection::Move);
    moved(window);
    return 0;
}

LRESULT EditControl::paste_primary(HWND window, LPARAM lparam) {
    // Without a primary selection the click does nothing at all: the caret and the focus stay.
    const std::string primary = ControlSupport::services_of(window).primary_selection_text();
    if (primary.empty() || !editable(window)) {
        return 0;
    }
    if (GetFocus() != window) {
        SetFocus(window);
    }
    EditControl* current = of(window);
    if (!current) {
        return 0;
    }
    current->buffer_.place_caret(index_at_point(window, *current, lparam), Selection::Move);
    insert_pasted(window, *current, primary);
    return 0;
}

std::size_t EditControl::index_at_point(HWND window, EditControl& self, LPARAM lparam) {
    sync_layout(window, self);
    const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
    const PixelRect area =
        draw::classic::edit_text_area(ControlSupport::client_rect(window), *font);
    return self.buffer_.index_at(ControlSupport::point_of(lparam).x - area.x);
}

}  // namespace plat::window::controls
