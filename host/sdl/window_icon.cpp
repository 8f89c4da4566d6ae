/*
 * Wraps the built-in ARGB pixels in a temporary surface, 4 bytes to a pixel, and gives it to SDL;
 * without a surface the icon stays unset.
 */
#include "sdl/window_icon.h"

void setWindowIcon(SDL_Window* window) {
    // SDL copies the pixels; the surface only lends them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(windowIconPixels), windowIconSize,
                                                          windowIconSize, 32, windowIconSize * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
