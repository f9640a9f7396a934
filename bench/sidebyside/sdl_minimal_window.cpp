// The smallest SDL2 program that does what the menu's start does: a centred
// 640 x 480 borderless window showing one BMP through SDL's software
// framebuffer, repainted when exposed, until it is asked to quit.
//
// Usage: sdl_minimal_window FILE.bmp
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.bmp\n", argv[0]);
        return 2;
    }
    // The framebuffer in software, handed to the X server as it is (no
    // OpenGL upload), as the menu's own backend does it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_BORDERLESS);
    SDL_Surface* picture = SDL_LoadBMP(argv[1]);
    if (window == nullptr || picture == nullptr) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    auto show = [&] {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface != nullptr) {
            SDL_BlitSurface(picture, nullptr, surface, nullptr);
            SDL_UpdateWindowSurface(window);
        }
    };
    show();
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) show();
    }
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
