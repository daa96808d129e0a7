// Kept apart from the window: the X headers SDL brings in here define many short macro names.
#include "platform/SdlConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tavrel {

int SdlEventConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

} // namespace tavrel
