#pragma once

#include <SDL2/SDL_video.h>

#include <memory>
#include <optional>

#include "platform/base/result.h"
#include "platform/draw/surface.h"
#include "platform/driver/driver.h"

namespace plat::driver::sdl {

class Backend;

// One undecorated native top-level window. The platform draws frame and caption itself; the
// window hands drags of the caption to the window manager where one takes them (else the press
// reaches the platform, which moves the window itself) and shows the images it is given through
// SDL's software framebuffer.
class SdlWindow {
public:
    // Creates the window hidden at the wanted bounds (in pixels), with its icon, over `owner` (may
    // be null). Fails with SDL's reason.
    static Result<std::unique_ptr<SdlWindow>> create(const WindowSpec& wanted, SDL_Window* owner,
                                                     Backend& backend);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    NativeWindow id() const { return SDL_GetWindowID(window_); }
    SDL_Window* native() const { return window_; }
    // The owner's window as it was at creation; null for none. The driver forgets it when the
    // owner goes.
    SDL_Window* owner() const { return owner_; }
    void forget_owner() { owner_ = nullptr; }
    // Records `place` (screen pixels) as reported to the platform (EventKind::Moved); false when
    // it is the one reported last, which needs no report.
    bool report_place(SDL_Point place);
    bool is_popup() const { return popup_; }

    void set_drag_area(PixelRect caption);
    void set_icon(const draw::Surface& image);
    // Copies the image into the window's framebuffer and shows it. Only the part that overlaps
    // the framebuffer is copied when the sizes differ (a resize in flight).
    void present(const draw::Surface& image);
    // Shows the framebuffer again as it is, after the desktop exposed the window.
    void refresh();

private:
    SdlWindow(SDL_Window* window, SDL_Window* owner, bool popup, Backend& backend);
    static SDL_HitTestResult hit_test(SDL_Window* window, const SDL_Point* point, void* data);

    SDL_Window* window_;
    SDL_Window* owner_;
    bool popup_;
    Backend& backend_;
    PixelRect drag_area_{};
    std::optional<SDL_Point> reported_place_;  // Nothing before the first report.
    bool presented_ = false;
};

}  // namespace plat::driver::sdl
