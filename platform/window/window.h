#pragma once

#include <algorithm>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/constants.h"
#include "platform/api/types.h"
#include "platform/draw/font.h"
#include "platform/draw/surface.h"
#include "platform/driver/native_window.h"
#include "platform/window/dialog_state.h"
#include "platform/window/scale_origin.h"
#include "platform/window/window_class.h"
#include "platform/window/window_extra.h"

namespace plat::window {

class WindowServices;

// One window: the object behind an HWND. It holds the window's state; the behaviour (messages,
// focus, painting) lives in the Desktop and the API calls, which always reach a window through
// its handle. Never keep a Window& across a SendMessage: the message may destroy the window.
//
// Coordinates: bounds() is the window rectangle, frame included, relative to the parent's client
// area for a child and in screen pixels for a top-level window. Child windows have no non-client
// area: their client area is their whole rectangle. A top-level window's frame and caption are
// the platform's own (see FrameMetrics).
//
// Visible, enabled and minimised are the style bits WS_VISIBLE, WS_DISABLED and WS_MINIMIZE, so
// GWL_STYLE reports them as the platform does. is_visible() is the window's own flag; a child of
// a hidden window is not shown although its flag is set (see Desktop::is_shown).
class Window {
public:
    Window(HWND handle, WindowClass window_class);

    HWND handle() const { return handle_; }
    const WindowClass& window_class() const { return class_; }
    // What the window's class may ask of the desktop the window lives on.
    WindowServices& services() const { return *services_; }
    WNDPROC procedure() const { return procedure_; }
    void set_procedure(WNDPROC new_procedure) { procedure_ = new_procedure; }

    HWND parent() const { return parent_; }  // Null for a top-level window.
    HWND owner() const { return owner_; }    // Null for a child or an unowned top-level window.
    bool is_child() const { return (style_ & WS_CHILD) != 0; }
    // Children in z-order, topmost first; for a dialog this is template order.
    const std::vector<HWND>& children() const { return children_; }

    int id() const { return id_; }
    void set_id(int id) { id_ = id; }
    DWORD style() const { return style_; }
    void set_style(DWORD style) { style_ = style; }
    DWORD ex_style() const { return ex_style_; }
    void set_ex_style(DWORD ex_style) { ex_style_ = ex_style; }

    bool is_visible() const { return (style_ & WS_VISIBLE) != 0; }
    bool is_enabled() const { return (style_ & WS_DISABLED) == 0; }
    bool is_minimized() const { return (style_ & WS_MINIMIZE) != 0; }

    // The window text in Unicode. The narrow API converts to and from code page 932 at its edge.
    const std::u32string& text() const { return text_; }
    void set_text(std::u32string text) { text_ = std::move(text); }
    // Replaces `count` characters at `start` (clamped to the text) with `inserted`: an edit
    // field patches its text after an edit rather than copying it whole.
    void replace_text(std::size_t start, std::size_t count, std::u32string_view inserted) {
        text_.replace(std::min(start, text_.size()), count, inserted);
    }
    // A dialog item whose template text is an ordinal (a static icon's resource id) has an empty
    // text and this ordinal.
    std::optional<WORD> text_ordinal() const { return text_ordinal_; }

    PixelRect bounds() const { return bounds_; }
    void set_bounds(PixelRect bounds) { bounds_ = bounds; }
    // Where the client area starts inside the window rectangle, and its size.
    PixelRect client_area() const;

    const std::shared_ptr<const draw::Font>& font() const { return font_; }
    void set_font(std::shared_ptr<const draw::Font> font) { font_ = std::move(font); }

    WindowExtra* extra() const { return extra_.get(); }
    void set_extra(std::unique_ptr<WindowExtra> extra) { extra_ = std::move(extra); }
    template <class T>
    T* extra_as() const {
        return dynamic_cast<T*>(extra_.get());
    }

    LONG_PTR user_data() const { return user_data_; }
    void set_user_data(LONG_PTR value) { user_data_ = value; }

    HICON icon(WPARAM kind) const { return kind == ICON_BIG ? big_icon_ : small_icon_; }
    void set_icon(WPARAM kind, HICON icon) { (kind == ICON_BIG ? big_icon_ : small_icon_) = icon; }

    // Top-level windows: the driver's window, and the focus to give back on re-activation.
    driver::NativeWindow native_window() const { return native_; }
    HWND last_focus() const { return last_focus_; }

    // The scale the window is laid out and drawn at, 1 to 4: its top-level window's, which the
    // display decides (ScaleChange). A new window takes its parent's or owner's, else the
    // desktop's.
    double scale() const { return scale_; }
    void set_scale(double scale) { scale_ = scale; }
    // The size the window was at before the changes of scale since it was last sized otherwise.
    ScaleOrigin& scale_origin() { return scale_origin_; }

    // Dialog windows only; null for every other window.
    DialogState* dialog() const { return dialog_.get(); }
    void make_dialog() { dialog_ = std::make_unique<DialogState>(); }

private:
    // The desktop and its parts keep the window's tree, paint and native state.
    friend class Activation;
    friend class Compositor;
    friend class Desktop;
    friend class InputTranslator;

    HWND handle_;
    WindowClass class_;
    WNDPROC procedure_;
    HWND parent_ = nullptr;
    HWND owner_ = nullptr;
    std::vector<HWND> children_;
    int id_ = 0;
    DWORD style_ = 0;
    DWORD ex_style_ = 0;
    std::u32string text_;
    std::optional<WORD> text_ordinal_;
    PixelRect bounds_;
    std::shared_ptr<const draw::Font> font_;
    WindowServices* services_ = nullptr;  // The desktop's; set as the window is made.
    std::unique_ptr<WindowExtra> extra_;
    LONG_PTR user_data_ = 0;
    HICON small_icon_ = nullptr;
    HICON big_icon_ = nullptr;
    std::unique_ptr<DialogState> dialog_;
    double scale_ = 1.0;
    ScaleOrigin scale_origin_;

    // Painting. The update area is in client coordinates, empty when nothing needs painting.
    PixelRect update_;
    bool erase_pending_ = false;
    bool destroying_ = false;

    // Top-level windows only: the driver's window, the image of the whole window (frame and
    // children included), whether the frame must be drawn again, whether the image must be
    // presented, and the focus to give back when the window is activated again.
    driver::NativeWindow native_ = 0;
    draw::Surface surface_;
    bool frame_pending_ = false;
    bool present_pending_ = false;
    HWND last_focus_ = nullptr;
};

// The window behind a handle, or null when it names no window of the desktop of the process (or
// there is none): the entry point through which the layers above the core turn the handles they
// are given into windows (desktop.cpp).
Window* window_from(HWND handle);

}  // namespace plat::window
