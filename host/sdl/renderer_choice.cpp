/*
 * Picks the SDL renderer for the window from the environment variable, the device nodes present
 * and, once an OpenGL renderer exists, the name its driver reports. The cheap checks come first,
 * so that a machine without a graphics device never starts OpenGL just to have it rejected. Every
 * path that cannot keep an accelerated renderer ends in softwareRenderer.
 */
#include "sdl/renderer_choice.h"

#include <glob.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr unsigned glRendererQuery = 0x1F01;  // GL_RENDERER

// A device node through which a hardware OpenGL driver could run.
bool graphicsDeviceThere() {
    for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidia[0-9]*"}) {
        glob_t found{};
        const bool any = glob(pattern, GLOB_NOSORT, nullptr, &found) == 0 && found.gl_pathc > 0;
        // Called whether or not glob found anything; the zeroed structure makes that valid after a
        // failure too.
        globfree(&found);
        if (any) return true;
    }
    return false;
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
    // Without this SDL would put the software renderer's surface on the
    // window through an OpenGL texture, and so through the rasteriser again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* acceleratedRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Second try without render targets. SdlHost then does without its intermediate texture and
    // copies the display texture straight to the window.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return renderer;
}

// The GL_RENDERER of an OpenGL renderer just made (its context is current);
// null for other kinds.
const char* glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six characters also accepts SDL's "opengles" and "opengles2" renderers.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return nullptr;
    }
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time through SDL, so the program needs no link to an OpenGL library. The
    // string returned belongs to the driver and must be read before the renderer is destroyed.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return getString != nullptr ? reinterpret_cast<const char*>(getString(glRendererQuery)) : nullptr;
}

}  // namespace

RendererRequest rendererRequestOf(const char* value) {
    if (value == nullptr || *value == 0) return RendererRequest::byMachine;
    if (strcasecmp(value, "software") == 0) return RendererRequest::software;
    if (strcasecmp(value, "accelerated") == 0) return RendererRequest::accelerated;
    return RendererRequest::unknown;
}

bool isSoftwareRasteriser(const char* glRenderer) {
    if (glRenderer == nullptr) return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        // A caseless substring search, because drivers add details around the name, as in
        // "llvmpipe (LLVM ...)".
        if (strcasestr(glRenderer, name) != nullptr) return true;
    }
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    const char* value = std::getenv("VANTORIL_RENDERER");
    RendererRequest request = rendererRequestOf(value);
    // unknown arises only from a value that is set and not empty, so value is not null in the
    // message.
    if (request == RendererRequest::unknown) {
        std::fprintf(stderr, "vantoril: VANTORIL_RENDERER=%s is neither software nor accelerated; ignored\n", value);
        request = RendererRequest::byMachine;
    }
    if (request == RendererRequest::software) return softwareRenderer(window);
    if (request == RendererRequest::byMachine && !graphicsDeviceThere()) return softwareRenderer(window);

    SDL_Renderer* renderer = acceleratedRenderer(window);
    // Applies to a forced accelerated request as well: a window drawn slowly is preferred to none.
    if (renderer == nullptr) return softwareRenderer(window);
    // Only the machine's own choice is checked; a forced accelerated renderer stays even on a
    // rasteriser.
    if (request == RendererRequest::byMachine && isSoftwareRasteriser(glRendererOf(renderer))) {
        // SDL allows one renderer per window, so this one must go before the next is made.
        SDL_DestroyRenderer(renderer);
        return softwareRenderer(window);
    }
    return renderer;
}
