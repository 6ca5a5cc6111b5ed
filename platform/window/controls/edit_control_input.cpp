#include "platform/api/functions.h"
#include "platform/draw/classic/edit_field.h"
#include "platform/window/controls/control_support.h"
#include "platform/window/controls/edit_control.h"
#include "platform/window/desktop.h"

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

}  // namespace

LRESULT EditControl::key_down(HWND window, EditControl& self, WPARAM key) {
    const bool shift = ControlSupport::key_down(VK_SHIFT);
    const bool ctrl = ControlSupport::key_down(VK_CONTROL);
    for (const CaretKey& caret_key : kCaretKeys) {
        if (caret_key.key == key) {
            self.buffer_.move_caret(ctrl ? caret_key.with_ctrl : caret_key.plain,
                                    shift ? Selection::Extend : Selection::Move);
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
            copy(self);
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
            moved(window);
            return 0;
        case kCtrlC:
            copy(self);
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
    if (message == WM_LBUTTONUP) {
        self.selecting_ = false;
        if (GetCapture() == window) {
            ReleaseCapture();
        }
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
        SetCapture(window);
    }
    EditControl* current = of(window);
    if (!current) {
        return 0;
    }
    const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
    const draw::PixelRect area =
        draw::classic::edit_text_area(ControlSupport::client_rect(window), *font);
    const POINT point = ControlSupport::point_of(lparam);
    const std::size_t index = current->buffer_.index_at(
        point.x - area.x, [&font](std::u32string_view text) { return font->text_width(text); });
    // Shift with a click extends the selection from its anchor; a drag always extends.
    const bool extend = message == WM_MOUSEMOVE || ControlSupport::key_down(VK_SHIFT);
    current->buffer_.place_caret(index, extend ? Selection::Extend : Selection::Move);
    moved(window);
    return 0;
}

}  // namespace plat::window::controls
