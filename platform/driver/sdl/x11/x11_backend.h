#pragma once

#include <memory>

#include "platform/driver/sdl/sdl_backend.h"
#include "platform/driver/sdl/x11/x11_settings_watcher.h"

namespace plat::driver::sdl {

// An X server, with or without a window manager. Windows appear where they are created; popup
// menus are override-redirect windows of the popup-menu type, placed in screen pixels.
class X11Backend final : public Backend {
public:
    ~X11Backend() override;
    const char* name() const override { return "x11"; }
    // Also starts following the X settings (X11SettingsWatcher), which push an SDL_USEREVENT of
    // kSettingsChangedCode when they change.
    void configure() override;
    bool places_windows() const override { return true; }
    Uint32 popup_flags(SDL_Window* owner) const override;
    // The owner before the window is mapped, so that the window manager sees it at once; and
    // the title in every form (titled).
    void created(SDL_Window* window, SDL_Window* owner) override;
    // WM_NAME and WM_ICON_NAME in the encoding X defines for them: STRING (Latin-1) when the
    // title has no other characters, else COMPOUND_TEXT. SDL writes the UTF-8 bytes there and
    // calls them STRING, which every reader of those properties shows garbled. Beside SDL's
    // _NET_WM_NAME, _NET_WM_ICON_NAME in UTF-8, which task bars and pagers read first.
    void titled(SDL_Window* window) const override;
    void shown(SDL_Window*, SDL_Window*) const override {}
    // A fixed-size window has no full-screen state: when the window manager gives it one (a
    // pager's or wmctrl's request; SDL reports only the move and the exposure that follow), the
    // window asks for it to be taken off again, and the window manager puts it back where it was.
    void window_event(SDL_Window* window, const SDL_WindowEvent& event) const override;
    void resize(SDL_Window* window, int width, int height) const override;
    void show_popup(SDL_Window* window) const override;
    void raise_and_focus(SDL_Window* window) const override;
    // Keeps the X key events' keycode, keysym and modifier mask, which SDL's key events lack;
    // and takes a handed caption drag back when its release reaches the window.
    void observe(const SDL_SysWMmsg& message) override;
    NativeKey native_key(bool press) override;
    // Any ConfigureNotify of the window: the server's, when the window moved in its parent (no
    // window manager, or one that moved it inside its frame), and the synthetic one a window
    // manager sends when it moved the frame (ICCCM 4.1.5).
    bool configures(const SDL_SysWMmsg& message, SDL_Window* window) const override;
    // The window's own top-left corner in root coordinates, asked of the server now: a window
    // manager's frame around it (_NET_FRAME_EXTENTS) lies outside it and does not count, and a
    // configure read late still gives the place the window has now.
    std::optional<SDL_Point> screen_position(SDL_Window* window) const override;
    // A window manager that lists _NET_WM_MOVERESIZE in _NET_SUPPORTED, and button 1 held.
    bool hands_caption_drag(SDL_Window* window) const override;
    void caption_drag_handed(SDL_Window* window) override;
    // _NET_WM_MOVERESIZE_MOVE_KEYBOARD, where the window manager supports _NET_WM_MOVERESIZE.
    bool begin_keyboard_move(SDL_Window* window) const override;

    // The X settings' contrast and pointer over `own`.
    DesktopSettings desktop_settings(const DesktopSettings& own) const override;
    // The theme's "default" cursor (else "left_ptr") through libXcursor, made SDL's cursor: SDL
    // defines its cursor on each of its windows, and defines it again whenever it changes, so a
    // cursor defined past it would not stay.
    void set_pointer_style(int pixels, const std::string& theme) override;

private:
    std::unique_ptr<X11SettingsWatcher> settings_;
    SDL_Cursor* cursor_ = nullptr;  // The cursor set last; freed when another replaces it.
    NativeKey last_key_;
    bool last_key_pressed_ = false;
    // The X window whose caption drag went to the window manager and whose button release has
    // not been seen yet (0 for none).
    unsigned long handed_drag_ = 0;
};

}  // namespace plat::driver::sdl
