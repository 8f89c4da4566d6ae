// The window's icon: the same picture as the installed icons, made at build
// time from the program's own display (tools/icongen.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>

inline constexpr int windowIconSize = 64;
extern const uint32_t windowIconPixels[windowIconSize * windowIconSize];

void setWindowIcon(SDL_Window* window);
