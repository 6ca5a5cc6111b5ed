/*
 * Declares the adapter that lets code written against WindowServices reach a desktop without
 * including the desktop's own header. Calls arrive through the interface's virtual methods and
 * leave through the one reference held here.
 */
#pragma once

#include "platform/window/window_services.h"

namespace plat::window {

// A forward declaration is enough, because the class only holds a reference; the source file
// includes the full definition.
class Desktop;

// The desktop's side of WindowServices: each call goes to the desktop, its driver or its stores.
class DesktopServices final : public WindowServices {
public:
    explicit DesktopServices(Desktop& desktop) : desktop_(desktop) {}

    std::string clipboard_text() const override;
    void set_clipboard_text(const std::string& utf8) override;
    std::string primary_selection_text() const override;
    void set_primary_selection_text(const std::string& utf8) override;
    // The caret is in client coordinates of the window, not of its top-level window.
    void start_text_input(HWND window, PixelRect caret) override;
    void stop_text_input() override;
    void invalidate(HWND window, bool erase) override;
    // Setting a timer for a window that is not live does nothing, and the period may be changed to
    // fit the allowed range.
    void set_timer(HWND window, UINT_PTR id, std::chrono::milliseconds period) override;
    void kill_timer(HWND window, UINT_PTR id) override;
    std::chrono::milliseconds caret_blink_time() const override;
    HWND capture() const override;
    void set_capture(HWND window) override;
    void release_capture() override;
    std::chrono::milliseconds now() const override;
    std::shared_ptr<const draw::Font> ui_font() override;
    const draw::classic::Colors& colors() const override;
    const draw::Surface* icon_image(HICON icon, int size) const override;
    bool accepts_input(HWND window) const override;
    HWND top_level_of(HWND window) const override;
    PixelRect screen_rect(HWND window) const override;
    POINT cursor() const override;

protected:
    DesktopExtension& extension_of(std::type_index type, MakeExtension make) override;

private:
    // Not owned: the desktop must outlive this object.
    Desktop& desktop_;
};

}  // namespace plat::window
