#pragma once

#include <SDL2/SDL_render.h>

#include <memory>

#include "platform/base/result.h"
#include "platform/draw/surface.h"

namespace plat::driver::sdl {

// Shows a window's images pixel for pixel where the window system measures the window in points
// of several pixels (a Wayland output with a scale above 1). SDL's window framebuffer has the
// window's size in points there, so the images go through a renderer whose output has the size
// in pixels, and one streaming texture.
class ScaledPresenter {
public:
    // A renderer for `window`, which must have been made with SDL_WINDOW_ALLOW_HIGHDPI. Fails
    // with SDL's reason.
    static Result<std::unique_ptr<ScaledPresenter>> create(SDL_Window* window);
    ~ScaledPresenter();
    ScaledPresenter(const ScaledPresenter&) = delete;
    ScaledPresenter& operator=(const ScaledPresenter&) = delete;

    // Copies the image to the window's top-left corner and shows it. A window in points can be
    // up to one point minus one pixel larger than the image; that strip takes the colour of the
    // image's bottom-right pixel, the outer edge of the frame.
    void present(const draw::Surface& image);
    // Shows the last image again, after the desktop exposed the window.
    void refresh();

private:
    explicit ScaledPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    bool fit_texture(int width, int height);
    void draw();

    SDL_Renderer* renderer_;
    // Holds the last image; null until the first one is shown.
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    draw::Pixel edge_ = 0;
};

}  // namespace plat::driver::sdl
