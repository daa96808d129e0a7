// The window the game is shown in, as the display device sees it: modes, present, events.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavrel {

enum class TWindowEventKind {
    KeyDown,      // Vk, Alt
    CloseRequest, // the user closes the window
    FocusGained,
    FocusLost,
    Exposed, // the picture must be shown again
};

struct TWindowEvent {
    TWindowEventKind Kind = TWindowEventKind::Exposed;
    int Vk = 0;
    bool Alt = false;
};

// Where the 320 by 240 board appears inside the screen or the window's client area.
struct TDrawRect {
    int X = 0, Y = 0, Width = 320, Height = 240;
    bool operator==(const TDrawRect&) const = default;
};

struct TScreenModeRequest {
    bool FullScreen = false;
    bool Zoom = false;
    bool LowResolution = true;
    int Scale = 0; // a fixed whole scale of the window from the user's options; 0: as the mode says
};

class IGameWindow {
public:
    virtual ~IGameWindow() = default;
    // Applies a screen mode; returns the draw rectangle, and clears LowResolution in the
    // request when the 320 by 240 full-screen mode is not available.
    virtual TDrawRect ApplyMode(TScreenModeRequest& request) = 0;
    // Shows a 16-bit (RGB565) board, row-major with stride = width.
    virtual void Present(const std::uint16_t* pixels, int width, int height) = 0;
    // Takes the next pending event, keeping the key state current; false when none is pending.
    virtual bool PollEvent(TWindowEvent& event) = 0;
    // Sleeps until an event is pending or the time is up; true when one is pending (PollEvent
    // takes it).
    virtual bool WaitEvent(int timeoutMs) = 0;
    // Sleeps until an event is pending or `timeoutMs` (with fractions) has passed, ending as close
    // after that time as the window can; true when one is pending. It may end early without one
    // (false), so callers look at their clock and wait again. The base version waits whole
    // milliseconds, rounded up.
    virtual bool WaitEventFor(double timeoutMs) { return WaitEvent(static_cast<int>(std::ceil(timeoutMs))); }
    // Bits of colour of the screen.
    virtual int ColorDepth() = 0;
    // The program is the foreground application.
    virtual bool Active() = 0;
    virtual void SetCaption(std::string_view caption) = 0;
    // Blocks until the user confirms; on standard error when there is no window.
    virtual void ShowMessage(std::string_view caption, std::string_view text, bool error) = 0;
    // A key pressed or released by the input replay: the key state and the event queue see it
    // exactly as a real key.
    virtual void InjectKey(int vk, bool down, bool alt) = 0;
    // Like the user closing the window.
    virtual void InjectClose() = 0;
    // Headless windows never show anything.
    virtual bool Headless() const = 0;
};

// No window: presents nothing, events only from injection, messages on standard error.
std::unique_ptr<IGameWindow> CreateHeadlessWindow();
// The SDL window; raises ETavrelError when no display can be opened.
std::unique_ptr<IGameWindow> CreateSdlWindow(std::string_view caption);

// The name of the SDL render driver a game window gets in this environment (SDL_RENDER_DRIVER
// and the display decide), found by making a hidden window; "none" when no window opens.
std::string ProbeSdlRenderDriver();

// A message box without a display object (before the window exists, or headless): SDL's own
// box when a display is there, standard error otherwise.
void ShowStandaloneMessage(std::string_view caption, std::string_view text, bool error, bool headless);

} // namespace tavrel
