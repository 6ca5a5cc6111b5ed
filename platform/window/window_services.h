#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/api/types.h"
#include "platform/base/pixel_rect.h"
#include "platform/draw/classic/colors.h"
#include "platform/draw/font.h"
#include "platform/draw/surface.h"
#include "platform/window/desktop_extension.h"

namespace plat::window {

// What the layers above the window core (the controls, the menus) may ask of the desktop their
// windows live on, beyond the platform's calls: the clipboards, input-method text entry, the
// clock, the fonts and icons, and the state a layer keeps per desktop. The core defines it, the
// desktop implements it, and every window carries its desktop's (Window::services()), so a
// control reaches it from the window it handles rather than through a global or the driver.
class WindowServices {
public:
    virtual ~WindowServices() = default;

    // The clipboard and the primary selection (the text last selected, pasted by a middle click),
    // as UTF-8; empty when there is none.
    virtual std::string clipboard_text() const = 0;
    virtual void set_clipboard_text(const std::string& utf8) = 0;
    virtual std::string primary_selection_text() const = 0;
    virtual void set_primary_selection_text(const std::string& utf8) = 0;

    // Input-method text entry for the focused field `window`, whose caret is at `caret` (client
    // pixels of `window`); stopped when the field loses the focus.
    virtual void start_text_input(HWND window, PixelRect caret) = 0;
    virtual void stop_text_input() = 0;

    // Painting: the whole client area of `window` is to be painted again, its background erased
    // first when `erase` says so. Nothing for a stale handle.
    virtual void invalidate(HWND window, bool erase) = 0;
    // The window's timer `id`: WM_TIMER every `period` (clamped as SetTimer clamps it), set anew
    // when it exists; killed. Nothing for a stale handle.
    virtual void set_timer(HWND window, UINT_PTR id, std::chrono::milliseconds period) = 0;
    virtual void kill_timer(HWND window, UINT_PTR id) = 0;
    // How long a caret stays shown, and hidden, as it blinks.
    virtual std::chrono::milliseconds caret_blink_time() const = 0;
    // The mouse capture: the window that has it (or null), taking it, letting it go.
    virtual HWND capture() const = 0;
    virtual void set_capture(HWND window) = 0;
    virtual void release_capture() = 0;

    // The desktop's clock in milliseconds, the clock of message times and timers.
    virtual std::chrono::milliseconds now() const = 0;
    // The platform's own face for controls and menus without a font of their own.
    virtual std::shared_ptr<const draw::Font> ui_font() = 0;
    // The scheme of system colours that the desktop's contrast asks for, to draw in.
    virtual const draw::classic::Colors& colors() const = 0;
    // The image of an icon of this desktop at `size` pixels; null for an unknown handle.
    virtual const draw::Surface* icon_image(HICON icon, int size) const = 0;

    // What the desktop decides of a window: whether it takes input (it and every ancestor
    // enabled), its top-level window, and its rectangle in screen pixels.
    virtual bool accepts_input(HWND window) const = 0;
    virtual HWND top_level_of(HWND window) const = 0;
    virtual PixelRect screen_rect(HWND window) const = 0;
    // The mouse position in screen pixels, as last reported.
    virtual POINT cursor() const = 0;

    // The state a layer keeps for this desktop, made on the first request and destroyed with the
    // desktop. `T` derives from DesktopExtension and is default-constructible.
    template <class T>
    T& extension() {
        return static_cast<T&>(
            extension_of(typeid(T), [] { return std::unique_ptr<DesktopExtension>(new T()); }));
    }

protected:
    using MakeExtension = std::unique_ptr<DesktopExtension> (*)();
    virtual DesktopExtension& extension_of(std::type_index type, MakeExtension make) = 0;
};

}  // namespace plat::window
