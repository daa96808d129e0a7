// Kept apart from the window: the X headers SDL brings in here define many short macro names.
#include "platform/SdlConnection.h"

#include "platform/RunLog.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace tavrel {

namespace {

std::atomic<unsigned long> GuardedWindow{0};
std::atomic<bool> Gone{false};

#if defined(SDL_VIDEO_DRIVER_X11)
XErrorHandler PreviousErrorHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long window = GuardedWindow.load();
    // Once the window is gone every request about it fails, the renderer's included.
    if (Gone.load() || (window != 0 && error->resourceid == window &&
                        (error->error_code == BadWindow || error->error_code == BadDrawable))) {
        Gone.store(true);
        return 0;
    }
    return PreviousErrorHandler ? PreviousErrorHandler(display, error) : 0;
}

// Xlib ends the process when this returns; nothing of the frame under way can be finished
// without the server, so the program ends here, as a closed window ends it.
int OnXConnectionLost(Display*) {
    CloseRunLog();
    std::fflush(nullptr);
    ::_exit(0);
}
#endif

} // namespace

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

void GuardSdlConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    GuardedWindow.store(info.info.x11.window);
    Gone.store(false);
    static bool installed = false;
    if (!installed) {
        installed = true;
        PreviousErrorHandler = XSetErrorHandler(OnXError);
        XSetIOErrorHandler(OnXConnectionLost);
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

bool SdlWindowGone() {
    return Gone.load();
}

bool WindowDestroyed(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == GuardedWindow.load()) {
        Gone.store(true);
        return true;
    }
    return false;
#else
    (void)event;
    return false;
#endif
}

} // namespace tavrel
