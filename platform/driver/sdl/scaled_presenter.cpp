#include "platform/driver/sdl/scaled_presenter.h"

#include <SDL2/SDL.h>

#include <string>

namespace plat::driver::sdl {

Result<std::unique_ptr<ScaledPresenter>> ScaledPresenter::create(SDL_Window* window) {
    // Any renderer SDL can make for the window: an accelerated one has an output in pixels; the
    // software one, the last resort, has one in points and shows the images reduced.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        return Error{std::string("cannot draw into a scaled window: ") + SDL_GetError()};
    }
    return std::unique_ptr<ScaledPresenter>(new ScaledPresenter(renderer));
}

ScaledPresenter::~ScaledPresenter() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
}

bool ScaledPresenter::fit_texture(int width, int height) {
    if (texture_ != nullptr && texture_width_ == width && texture_height_ == height) {
        return true;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    texture_width_ = texture_ != nullptr ? width : 0;
    texture_height_ = texture_ != nullptr ? height : 0;
    return texture_ != nullptr;
}

void ScaledPresenter::present(const draw::Surface& image) {
    if (image.width <= 0 || image.height <= 0 || !fit_texture(image.width, image.height)) {
        return;
    }
    SDL_UpdateTexture(texture_, nullptr, image.pixels.data(), image.width * 4);
    edge_ = image.pixels.back();
    draw();
}

void ScaledPresenter::refresh() {
    if (texture_ != nullptr) {
        draw();
    }
}

void ScaledPresenter::draw() {
    SDL_SetRenderDrawColor(renderer_, (edge_ >> 16) & 0xFFu, (edge_ >> 8) & 0xFFu, edge_ & 0xFFu,
                           0xFFu);
    SDL_RenderClear(renderer_);
    // The output has the window's size in pixels for an accelerated renderer; the image's size
    // is scaled by the output's share of that, so that a software renderer's output in points
    // still shows the whole image.
    int output_width = 0;
    int output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSizeInPixels(SDL_RenderGetWindow(renderer_), &window_width, &window_height);
    SDL_Rect target{0, 0, texture_width_, texture_height_};
    if (window_width > 0 && window_height > 0) {
        target.w =
            static_cast<int>(static_cast<long long>(texture_width_) * output_width / window_width);
        target.h = static_cast<int>(static_cast<long long>(texture_height_) * output_height /
                                    window_height);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace plat::driver::sdl
