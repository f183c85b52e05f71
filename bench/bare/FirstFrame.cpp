// A bare SDL program that opens the game's window size and draws one frame:
// the floor the game's start-up is measured against (bench/startup.cpp).
//   bench_bare_first_frame WIDTH HEIGHT            a window, as the game opens it
//   bench_bare_first_frame WIDTH HEIGHT FILE.png [PIXELS.bmp]
//                                                  headless: a software frame written as a PNG,
//                                                  showing PIXELS (the game's frame) when given
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    if (argc > 3) {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
        if (!renderer) return 1;
        SDL_SetRenderDrawColor(renderer, 24, 20, 32, 255);
        SDL_RenderClear(renderer);
        if (argc > 4) {
            // The same pixels as the game's frame, so writing them costs what the game's do.
            SDL_Surface* pixels = SDL_LoadBMP(argv[4]);
            SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
            if (!texture) return 1;
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_DestroyTexture(texture);
            SDL_FreeSurface(pixels);
        }
        SDL_RenderPresent(renderer);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0);
        const int saved = IMG_SavePNG(rgb, argv[3]);
        SDL_FreeSurface(rgb);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(frame);
        return saved == 0 ? 0 : 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 24, 20, 32, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
