// How the window is drawn. A hardware OpenGL driver draws it at almost no
// cost to the processor; a software OpenGL rasteriser (llvmpipe, softpipe,
// swrast) costs several times the memory and processor time of SDL's own
// software renderer for the same picture, so there, and where there is no
// graphics device at all, SDL's software renderer is used.
// VANTORIL_RENDERER=software or =accelerated forces either.
#pragma once

#include <SDL.h>

enum class RendererRequest { byMachine, software, accelerated, unknown };

// What VANTORIL_RENDERER asks for (null or empty: the machine decides).
RendererRequest rendererRequestOf(const char* value);

// True when an OpenGL renderer string (GL_RENDERER) names a rasteriser that
// runs on the processor.
bool isSoftwareRasteriser(const char* glRenderer);

// Creates the window's renderer as described above; null, with SDL's error
// set, when none can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window);
