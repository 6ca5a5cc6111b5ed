/*
 * Runs a single-line edit field as a window: messages arrive at procedure(), handle() sorts them
 * out, and an EditBuffer holds the text, caret, selection and scroll position. User edits follow
 * one path: the buffer makes the change and returns an EditOutcome, and edited() copies it to the
 * window's own text, scrolls, repaints and notifies the parent. Changes that move only the caret
 * or the composition go straight to moved(). The text therefore exists twice, in the buffer and in
 * the window, and the two must stay equal. sync_layout() has to run before anything is measured,
 * because the buffer's character positions depend on the current font.
 */
#include "platform/window/controls/edit_control.h"

#include <cassert>
#include <cstdint>
#include <memory>

#include "platform/api/functions.h"
#include "platform/draw/classic/edit_field.h"
#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/control_description.h"
#include "platform/window/controls/control_support.h"
#include "platform/window/device_context.h"
#include "platform/window/window_services.h"

namespace plat::window::controls {
namespace {

// The rectangle of the text in client coordinates. Its width drives the scrolling in moved(), and
// its origin places both the reported character edges and the input method's caret rectangle, so
// these agree only while they all take it from here.
PixelRect text_area(HWND window, const draw::Font& font) {
    return draw::classic::edit_text_area(ControlSupport::client_rect(window), font);
}

// Input-method entry, with the caret where the input method's candidate window goes.
void start_text_input(HWND window, const EditBuffer& buffer) {
    const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
    const PixelRect area = text_area(window, *font);
    // caret_x() counts from the start of the text and includes the composition's width, so the
    // scroll position is taken off to get a place in the field. With caret_x() 120, scroll() 100
    // and area.x 4, the rectangle starts at x 24.
    const int x = buffer.caret_x() - buffer.scroll();
    ControlSupport::services_of(window).start_text_input(
        window, PixelRect{area.x + x, area.y, 1, font->height()});
}

}  // namespace

EditControl* EditControl::of(HWND window) {
    return ControlSupport::state_of<EditControl>(window);
}

std::optional<ShownText> EditControl::shown_text_of(HWND window) {
    EditControl* self = of(window);
    if (!self) {
        return std::nullopt;
    }
    // A description can be asked for outside message handling, so the layout is brought up to the
    // current font here as well.
    sync_layout(window, *self);
    const EditBuffer& buffer = self->buffer_;
    const PixelRect area = text_area(window, *ControlSupport::font_of(window));
    ShownTextLine line{0, {}, area.y, area.height};
    line.edges.reserve(buffer.text().size() + 1);
    // Runs to size() inclusive: a text of n characters gives n + 1 edges, the last being the end
    // of the text. Edges of characters scrolled out on the left lie below area.x; with area.x 4
    // and scroll() 30, a character shown at 10 gets -16.
    for (std::size_t i = 0; i <= buffer.text().size(); ++i) {
        line.edges.push_back(area.x + buffer.shown_x_of(i) - buffer.scroll());
    }
    return ShownText{{std::move(line)}, area};
}

// The text comes from the window, which edited() keeps equal to the buffer, so an uncommitted
// composition is not in it. The cursor is left unset when the window has no edit state.
void EditControl::describe(const Window& window, ControlDescription& description) {
    description.role = ControlRole::Text;
    description.text = window.text();
    description.focusable = true;
    description.single_line = true;
    description.editable = (window.style() & ES_READONLY) == 0;
    if (const auto* self = window.extra_as<EditControl>()) {
        const EditBuffer& buffer = self->buffer_;
        description.cursor = TextCursor{buffer.caret(), buffer.selection_start(),
                                        buffer.selection_end(), self->caret_shown()};
    }
    // The layout holds one edge for each character, so it is built only when asked for.
    if (description.detail == DescribeDetail::TextLayout) {
        description.shown_text = shown_text_of(window.handle());
    }
}

LRESULT EditControl::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return ControlSupport::dispatch(window, message, wparam, lparam, &EditControl::handle);
}

LRESULT EditControl::handle(HWND window, EditControl& self, UINT message, WPARAM wparam,
                            LPARAM lparam) {
    EditBuffer& buffer = self.buffer_;
    // Done ahead of every message, so that no handler measures with the advances of a font
    // replaced in the meantime. With the font unchanged this costs one pointer comparison.
    sync_layout(window, self);
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_CHAR:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_IME_COMPOSITION:
            // Input keeps the caret shown while the user works. A field without focus is left
            // alone, since focus() starts the blinking when the focus arrives. The message then
            // goes on to the second switch.
            if (self.focused_) {
                restart_blink(window, self);
            }
            break;
        default:
            break;
    }
    switch (message) {
        case WM_CREATE:
            // The window already has its creation text, which becomes the buffer's starting
            // content.
            buffer.set_text(window_from(window)->text());
            return 0;
        case WM_TIMER:
            if (wparam == kBlinkTimer) {
                blink(window, self);
                return 0;
            }
            break;
        case WM_CONTEXTMENU:
            return context_menu(window, self, lparam);
        case WM_SYSKEYDOWN:
            // Shift+F10 asks for the context menu, as the Menu key does.
            if (wparam == VK_F10 && ControlSupport::key_down(VK_SHIFT)) {
                // The -1 in place of a screen position marks a request from the keyboard, as
                // opposed to a right click.
                return SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
            }
            break;
        case WM_GETDLGCODE:
            // Inside a dialog this claims the arrow keys and characters for the field and lets the
            // dialog select the text with EM_SETSEL, while Tab and Enter stay with the dialog.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETTEXT:
            return set_text(window, wparam, lparam);
        case WM_ERASEBKGND:
            return 1;  // The painting covers every pixel.
        case WM_PAINT:
            return paint(window, self);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return focus(window, self, message == WM_SETFOCUS);
        case WM_KEYDOWN:
            return key_down(window, self, wparam);
        case WM_CHAR:
            return character(window, self, static_cast<char32_t>(wparam));
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return mouse(window, self, message, lparam);
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return paste_primary(window, lparam);
        case WM_CAPTURECHANGED:
            // Losing the capture ends a drag selection even when no button release reaches the
            // field.
            self.selecting_ = false;
            self.drag_word_.reset();
            return 0;
        case WM_ENABLE:
            ControlSupport::invalidate(window);
            return 0;
        case WM_IME_STARTCOMPOSITION:
            return 0;
        case WM_IME_COMPOSITION: {
            // Here lparam is a pointer to the composition's text, not the Win32 flag bits. Null
            // clears the composition. The text itself does not change, so moved() is enough and
            // the parent gets no EN_CHANGE.
            const auto* text = reinterpret_cast<const std::u32string*>(lparam);
            buffer.set_composition(text ? *text : std::u32string());
            moved(window);
            return 0;
        }
        case WM_IME_ENDCOMPOSITION:
            buffer.set_composition({});
            moved(window);
            return 0;
        case EM_GETSEL:
            return get_selection(self, wparam, lparam);
        case EM_SETSEL:
            // The positions are 32-bit signed values, however wide the parameters are.
            buffer.set_selection(static_cast<std::int32_t>(wparam),
                                 static_cast<std::int32_t>(lparam));
            moved(window);
            return 0;
        case EM_REPLACESEL:
            return replace_selection(window, self, lparam);
        case EM_LIMITTEXT:
            buffer.set_limit(static_cast<std::size_t>(wparam));
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(buffer.limit());
        case EM_CANUNDO:
            return buffer.can_undo() ? TRUE : FALSE;
        case EM_UNDO:
        case WM_UNDO:
            // Undo changes the text, so a read-only field refuses it like any other edit.
            if (!editable(window) || !buffer.can_undo()) {
                return FALSE;
            }
            edited(window, buffer.undo());
            return TRUE;
        case WM_COPY:
            copy(window, self);
            return 0;
        case WM_CUT:
            cut(window, self);
            return 0;
        case WM_PASTE:
            paste(window, self);
            return 0;
        case WM_CLEAR:
            if (editable(window)) {
                edited(window, buffer.delete_selection());
            }
            return 0;
        default:
            break;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT EditControl::focus(HWND window, EditControl& self, bool gained) {
    self.focused_ = gained;
    self.selecting_ = false;
    if (gained) {
        restart_blink(window, self);
        start_text_input(window, self.buffer_);
    } else {
        ControlSupport::kill_timer(window, kBlinkTimer);
        // Uncommitted text is dropped when the focus leaves; it never reached the text, so nothing
        // has to be taken back from the window.
        self.buffer_.set_composition({});
        ControlSupport::services_of(window).stop_text_input();
    }
    ControlSupport::invalidate(window);
    // Sent last, so the parent finds the field's focus state already settled.
    ControlSupport::notify_parent(window, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    return 0;
}

LRESULT EditControl::set_text(HWND window, WPARAM wparam, LPARAM lparam) {
    // The window's text must be stored first, because the buffer is then filled from it.
    const LRESULT result = DefWindowProc(window, WM_SETTEXT, wparam, lparam);
    EditControl* self = of(window);
    self->buffer_.set_text(window_from(window)->text());
    ControlSupport::invalidate(window);
    ControlSupport::notify_parent(window, EN_UPDATE);
    ControlSupport::notify_parent(window, EN_CHANGE);
    return result;
}

// Start is the smaller position whichever way the selection was made: caret 2 and anchor 5 give 2
// and 5, packed as 0x00050002. Either pointer may be null and is then skipped.
LRESULT EditControl::get_selection(const EditControl& self, WPARAM start_out, LPARAM end_out) {
    const auto start = static_cast<DWORD>(self.buffer_.selection_start());
    const auto end = static_cast<DWORD>(self.buffer_.selection_end());
    if (auto* out = reinterpret_cast<DWORD*>(start_out)) {
        *out = start;
    }
    if (auto* out = reinterpret_cast<DWORD*>(end_out)) {
        *out = end;
    }
    // Positions above 0xFFFF do not fit the packed result; the pointers carry them whole.
    return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
}

// The message carries code page 932 bytes, converted here to code points. An empty string still
// replaces the selection, unlike an empty paste, which leaves it standing.
LRESULT EditControl::replace_selection(HWND window, EditControl& self, LPARAM narrow_text) {
    const char* narrow = reinterpret_cast<const char*>(narrow_text);
    if (!narrow || !editable(window)) {
        return 0;
    }
    edited(window, self.buffer_.replace_selection(text::from_cp932(narrow)));
    return 0;
}

// Reads the style on each call, so a change of ES_READONLY takes effect with the next edit. A
// handle without a window counts as not editable.
bool EditControl::editable(HWND window) {
    const Window* target = window_from(window);
    return target && (target->style() & ES_READONLY) == 0;
}

void EditControl::copy(HWND window, const EditControl& self) {
    // Without a selection the clipboard keeps what it had. Copying needs no editable(), so it
    // works in a read-only field.
    if (self.buffer_.has_selection()) {
        ControlSupport::services_of(window).set_clipboard_text(
            text::utf32_to_utf8(self.buffer_.selected_text()));
    }
}

void EditControl::cut(HWND window, EditControl& self) {
    // Checked before copying, so a refused cut leaves the clipboard untouched as well.
    if (!editable(window) || !self.buffer_.has_selection()) {
        return;
    }
    copy(window, self);
    edited(window, self.buffer_.delete_selection());
}

void EditControl::paste(HWND window, EditControl& self) {
    if (editable(window)) {
        insert_pasted(window, self, ControlSupport::services_of(window).clipboard_text());
    }
}

void EditControl::insert_pasted(HWND window, EditControl& self, const std::string& utf8) {
    // Returning on empty text keeps the selection, which replace_selection() would otherwise
    // delete. The editable() test is repeated so that it holds for callers other than paste().
    if (utf8.empty() || !editable(window)) {
        return;
    }
    edited(window, self.buffer_.replace_selection(text::utf8_to_utf32(utf8)));
}

void EditControl::offer_selection(HWND window, const EditControl& self) {
    if (self.buffer_.has_selection()) {
        ControlSupport::services_of(window).set_primary_selection_text(
            text::utf32_to_utf8(self.buffer_.selected_text()));
    }
}

void EditControl::edited(HWND window, EditOutcome outcome) {
    if (outcome.changed) {
        // Only the changed part is copied: typing into a long text costs the same as into a
        // short one.
        Window* target = window_from(window);
        const std::u32string_view text(of(window)->buffer_.text());
        // Replays the buffer's change on the window's text. Replacing "bc" in "abcd" by "X" gives
        // start 1, removed 2, inserted 1, and both texts become "aXd". This comes before the
        // notifications, so a parent reading the text in its handler gets the new one.
        target->replace_text(outcome.start, outcome.removed,
                             text.substr(outcome.start, outcome.inserted));
        assert(target->text().size() == text.size());
        moved(window);
        ControlSupport::notify_parent(window, EN_UPDATE);
        // The parent may destroy the field while handling a notification, so the state is looked
        // up again before each further one.
        if (!of(window)) {
            return;
        }
        ControlSupport::notify_parent(window, EN_CHANGE);
    }
    if (outcome.hit_limit && of(window)) {
        ControlSupport::notify_parent(window, EN_MAXTEXT);
    }
}

void EditControl::restart_blink(HWND window, EditControl& self) {
    WindowServices& services = ControlSupport::services_of(window);
    self.blink_.restart(services.now());
    // Setting the timer again restarts its period: the caret stays shown a whole period.
    services.set_timer(window, kBlinkTimer, services.caret_blink_time());
    services.invalidate(window, false);
}

void EditControl::blink(HWND window, EditControl& self) {
    // When the focus is gone, tick() is not called and the timer just ends. After a Stop, the next
    // key or click in the focused field sets the timer again through restart_blink(). The repaint
    // follows in either case, to show the caret's final state.
    if (!self.focused_ ||
        self.blink_.tick(ControlSupport::services_of(window).now()) == CaretBlink::Tick::Stop) {
        ControlSupport::kill_timer(window, kBlinkTimer);
    }
    ControlSupport::invalidate(window);
}

void EditControl::sync_layout(HWND window, EditControl& self) {
    std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
    // Fonts are compared by address. Calling set_advance() without this test would throw away the
    // known character edges on each message.
    if (font.get() != self.advances_.font()) {
        self.advances_.set_font(std::move(font));
        // The buffer keeps a pointer to advances_, so this object must stay at its address as long
        // as buffer_ may measure. The new font is set first, so that the advances are already its
        // own when the buffer asks for them.
        self.buffer_.set_advance(
            [advances = &self.advances_](char32_t c) { return (*advances)(c); });
    }
}

void EditControl::moved(HWND window) {
    EditControl* self = of(window);
    const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
    sync_layout(window, *self);
    // Needs the layout synced above, and must come before start_text_input(), which subtracts the
    // scroll position set here.
    self->buffer_.keep_caret_visible(text_area(window, *font).width);
    ControlSupport::invalidate(window);
    if (self->focused_) {
        start_text_input(window, self->buffer_);
    }
}

}  // namespace plat::window::controls
