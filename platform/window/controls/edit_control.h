#pragma once

#include <string>

#include "platform/api/types.h"
#include "platform/window/controls/edit_buffer.h"
#include "platform/window/window_extra.h"

namespace plat::window::controls {

// The window class "Edit": a single-line field around an EditBuffer. The window's own text
// (WM_SETTEXT, WM_GETTEXT) is the core's; the field keeps it equal to the buffer's after every
// edit and takes it over after WM_SETTEXT.
//
// Input-method composition arrives as WM_IME_COMPOSITION with lParam pointing to a
// `const std::u32string` holding the whole uncommitted text (empty when the composition ends);
// WM_IME_ENDCOMPOSITION also ends it. The committed text arrives as WM_CHARs.
class EditControl : public WindowExtra {
public:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    const EditBuffer& buffer() const { return buffer_; }

private:
    static EditControl* of(HWND window);
    static LRESULT handle(HWND window, EditControl& self, UINT message, WPARAM wparam,
                          LPARAM lparam);
    static LRESULT key_down(HWND window, EditControl& self, WPARAM key);
    static LRESULT character(HWND window, EditControl& self, char32_t c);
    static LRESULT mouse(HWND window, EditControl& self, UINT message, LPARAM lparam);
    static LRESULT focus(HWND window, EditControl& self, bool gained);
    static LRESULT set_text(HWND window, WPARAM wparam, LPARAM lparam);
    static LRESULT get_selection(const EditControl& self, WPARAM start_out, LPARAM end_out);
    static LRESULT replace_selection(HWND window, EditControl& self, LPARAM narrow_text);
    static LRESULT paint(HWND window, const EditControl& self);

    static void copy(const EditControl& self);
    static void cut(HWND window, EditControl& self);
    static void paste(HWND window, EditControl& self);
    static bool editable(HWND window);

    // After an edit: the window text follows the buffer, the caret stays visible, the field is
    // repainted and the parent hears EN_UPDATE, EN_CHANGE and, when input was cut short,
    // EN_MAXTEXT. The window may be gone when this returns.
    static void edited(HWND window, EditOutcome outcome);
    // After a caret or selection move: scroll to the caret and repaint.
    static void moved(HWND window);

    EditBuffer buffer_;
    bool focused_ = false;
    bool selecting_ = false;  // The mouse is dragging a selection.
};

}  // namespace plat::window::controls
