#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/types.h"
#include "platform/base/pixel_rect.h"
#include "platform/window/control_role.h"

namespace plat::window {

// A field's caret and selection, in characters of its text (Unicode code points).
struct TextCursor {
    std::size_t caret = 0;
    std::size_t selection_start = 0;  // Equal to selection_end when nothing is selected.
    std::size_t selection_end = 0;
    bool caret_shown = false;  // Drawn now: focused, and in the shown phase of its blink.
};

// One line of a field's or label's text as shown: the index of its first character in the shown
// text, the x of each character's edges (one more than the characters on the line, never
// decreasing; scrolled as drawn, so characters out of view lie outside the view), its top and
// its height. Screen pixels.
struct ShownTextLine {
    std::size_t start = 0;
    std::vector<int> edges;
    int top = 0;
    int height = 0;
};

// Where a field or a label shows its characters: the lines and the part of the window that
// shows text. Screen pixels.
struct ShownText {
    std::vector<ShownTextLine> lines;
    PixelRect view;
};

// How much a description holds. Placing the characters measures every one of them, so only the
// readers that locate characters ask for it.
enum class DescribeDetail {
    Summary,     // Everything but the shown text's layout.
    TextLayout,  // The summary and, for a field or a label, its ShownText.
};

// One item of a popup menu, as it is shown.
struct ItemDescription {
    std::u32string text;   // Without access-key marks or the shortcut after a tab.
    std::u32string label;  // As the program gave it: "&" marks, a tab before the shortcut.
    UINT command = 0;      // The command a choice of it sends; 0 for a separator.
    std::optional<char32_t> access_key;
    bool separator = false;
    bool enabled = false;
    bool highlighted = false;
    PixelRect extents;  // Screen pixels.
};

// A window as it describes itself. The window core fills what every window has (its extents
// and the states the desktop decides); the window's class says what it is and what it shows.
struct ControlDescription {
    // What the reader asked for, set before the class describes the window.
    DescribeDetail detail = DescribeDetail::Summary;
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
    bool default_button = false;          // The dialog's default push button.
    std::optional<TextCursor> cursor;     // Fields only.
    std::vector<ItemDescription> items;   // Popup menus only, in order.
    std::optional<ShownText> shown_text;  // Fields and labels, when the reader asked for it.
};

}  // namespace plat::window
