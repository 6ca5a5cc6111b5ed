#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/pixel_rect.h"

namespace plat::window {

// What a window is, for those who read the desktop rather than use it: the automation runner,
// the tests and the accessible tree.
enum class ControlRole {
    Unknown,  // A window whose class says nothing of itself.
    Frame,    // A top-level window that is neither a dialog nor a menu.
    Dialog,
    Alert,  // A message box.
    PopupMenu,
    Label,  // Static text.
    Icon,   // A static icon.
    Text,   // A single-line edit field.
    PushButton,
};

// A field's caret and selection, in characters of its text (Unicode code points).
struct TextCursor {
    std::size_t caret = 0;
    std::size_t selection_start = 0;  // Equal to selection_end when nothing is selected.
    std::size_t selection_end = 0;
    bool caret_shown = false;  // Drawn now: focused, and in the shown phase of its blink.
};

// One item of a popup menu, as it is shown.
struct ItemDescription {
    std::u32string text;  // Without access-key marks or the shortcut after a tab.
    std::optional<char32_t> access_key;
    bool separator = false;
    bool enabled = false;
    bool highlighted = false;
    PixelRect extents;  // Screen pixels.
};

// A window as it describes itself. The window core fills what every window has (its extents
// and the states the desktop decides); the window's class says what it is and what it shows.
struct ControlDescription {
    ControlRole role = ControlRole::Unknown;
    // What the window shows: a label's or button's text without its access-key marks, a field's
    // whole text, a top-level window's caption.
    std::u32string text;
    std::optional<char32_t> access_key;  // The key that clicks it (buttons).
    PixelRect extents;                   // Screen pixels, frame included for a top-level window.

    // Decided by the desktop.
    bool enabled = false;  // Takes input: enabled, and every ancestor too.
    bool visible = false;  // The window's own visible flag.
    bool showing = false;  // Shown, every ancestor too, and its top-level window not minimised.
    bool focused = false;
    bool active = false;  // The active top-level window.

    // Said by the class.
    bool focusable = false;
    bool editable = false;
    bool single_line = false;
    bool default_button = false;         // The dialog's default push button.
    std::optional<TextCursor> cursor;    // Fields only.
    std::vector<ItemDescription> items;  // Popup menus only, in order.
};

}  // namespace plat::window
