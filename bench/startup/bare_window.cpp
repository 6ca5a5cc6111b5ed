// The baseline of the start-up benchmark: the least a program needs to show one line of Japanese
// text in a window with SDL2 and SDL2_ttf, through the same framebuffer path as the platform's
// driver (shared-memory images on X11; SDL's renderer behind the window surface on Wayland). Usage:
// bare_window FONT_FILE. Runs until the window is closed or the process is told to quit.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_window FONT_FILE\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // Read when the window surface is made. SDL's Wayland backend has a window surface only
    // through a renderer.
    const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, x11 ? "0" : "1");
    TTF_Font* font = TTF_OpenFont(argv[1], 15);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 283, 239, 0);
    if (font == nullptr || window == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    const auto draw = [&] {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
        SDL_Surface* line =
            TTF_RenderUTF8_Blended(font, "消費電力(W) 26.00円", SDL_Color{0, 0, 0, 255});
        SDL_Rect at{10, 10, 0, 0};
        SDL_BlitSurface(line, nullptr, surface, &at);
        SDL_FreeSurface(line);
        SDL_UpdateWindowSurface(window);
    };
    draw();
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            draw();
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
