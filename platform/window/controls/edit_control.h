#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/types.h"
#include "platform/base/pixel_rect.h"
#include "platform/window/control_description.h"
#include "platform/window/controls/advance_cache.h"
#include "platform/window/controls/caret_blink.h"
#include "platform/window/controls/edit_buffer.h"
#include "platform/window/window_extra.h"

namespace plat::window {
class Window;
}  // namespace plat::window

namespace plat::window::controls {

// The window class "Edit": a single-line field around an EditBuffer. The window's own text
// (WM_SETTEXT, WM_GETTEXT) is the core's; the field keeps it equal to the buffer's after every
// edit and takes it over after WM_SETTEXT.
//
// Input-method composition arrives as WM_IME_COMPOSITION with lParam pointing to a
// `const std::u32string` holding the whole uncommitted text (empty when the composition ends);
// WM_IME_ENDCOMPOSITION also ends it. The committed text arrives as WM_CHARs.
//
// While focused, the caret blinks on the timer kBlinkTimer (see CaretBlink). A right click,
// Shift+F10 or the Menu key opens the edit menu (WM_CONTEXTMENU); a double click selects a word.
//
// Text the user selects (a drag, Shift with the caret keys, a double click, select all) is
// offered as the display's primary selection; a selection the program sets (EM_SETSEL, the focus
// that a dialog gives) is not. A middle click pastes the primary selection at the character under
// the pointer, as Ctrl+V pastes the clipboard at the caret.
class EditControl : public WindowExtra {
public:
    static constexpr UINT_PTR kBlinkTimer = 1;

    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Says what the window is and shows, for the readers of the desktop.
    static void describe(const Window& window, ControlDescription& description);

    const EditBuffer& buffer() const { return buffer_; }
    // Whether the caret is drawn now: focused, and in the shown phase of its blink.
    bool caret_shown() const { return focused_ && blink_.shown(); }

private:
    static EditControl* of(HWND window);
    // Where the field shows its text, in client pixels: its text area (one line high, the view)
    // and the x of the left edge of each character of the text and of the text's end, scrolled
    // as drawn, with the input method's composition pushing the characters after the caret
    // right. None for a window of another class.
    static std::optional<ShownText> shown_text_of(HWND window);
    static LRESULT handle(HWND window, EditControl& self, UINT message, WPARAM wparam,
                          LPARAM lparam);
    static LRESULT key_down(HWND window, EditControl& self, WPARAM key);
    static LRESULT character(HWND window, EditControl& self, char32_t c);
    static LRESULT mouse(HWND window, EditControl& self, UINT message, LPARAM lparam);
    static LRESULT focus(HWND window, EditControl& self, bool gained);
    static LRESULT set_text(HWND window, WPARAM wparam, LPARAM lparam);
    static LRESULT get_selection(const EditControl& self, WPARAM start_out, LPARAM end_out);
    static LRESULT replace_selection(HWND window, EditControl& self, LPARAM narrow_text);
    static LRESULT paint(HWND window, EditControl& self);

    static void copy(HWND window, const EditControl& self);
    static void cut(HWND window, EditControl& self);
    static void paste(HWND window, EditControl& self);
    // Replaces the selection with `utf8` as a paste does: within the limit, with its
    // notifications and its undo. Nothing happens for an empty text or a read-only field.
    static void insert_pasted(HWND window, EditControl& self, const std::string& utf8);
    // A middle click at client point `lparam`: the primary selection is pasted there.
    static LRESULT paste_primary(HWND window, LPARAM lparam);
    // Offers the selected text as the primary selection; an empty selection offers nothing.
    static void offer_selection(HWND window, const EditControl& self);
    // The character boundary nearest to client point `lparam`.
    static std::size_t index_at_point(HWND window, EditControl& self, LPARAM lparam);
    static bool editable(HWND window);

    // edit_control_menu.cpp: the edit menu at a screen point, or (lParam -1, from the keyboard)
    // at the caret.
    static LRESULT context_menu(HWND window, EditControl& self, LPARAM where);

    // The caret is shown and its blink starts again (focus, a key, a click).
    static void restart_blink(HWND window, EditControl& self);
    static void blink(HWND window, EditControl& self);

    // Lays the text out with the window's current font.
    static void sync_layout(HWND window, EditControl& self);

    // After an edit: the window text follows the buffer, the caret stays visible, the field is
    // repainted and the parent hears EN_UPDATE, EN_CHANGE and, when input was cut short,
    // EN_MAXTEXT. The window may be gone when this returns.
    static void edited(HWND window, EditOutcome outcome);
    // After a caret or selection move: scroll to the caret and repaint.
    static void moved(HWND window);

    EditBuffer buffer_;
    AdvanceCache advances_;
    CaretBlink blink_;
    bool focused_ = false;
    bool selecting_ = false;  // The mouse is dragging a selection.
    // The word a double click selected, while the button stays down: a drag keeps it selected
    // and extends from its far end.
    std::optional<std::pair<std::size_t, std::size_t>> drag_word_;
};

}  // namespace plat::window::controls
