#include "platform/ChangedRows.h"
#include "platform/DescriptorWait.h"
#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/GameWindow.h"
#include "platform/KeyBindings.h"
#include "platform/KeyState.h"
#include "platform/Options.h"
#include "platform/PresentConvert.h"
#include "platform/SdlConnection.h"
#include "platform/SdlKeyTable.h"
#include "platform/WindowScale.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <iostream>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <utility>
#include <vector>

namespace tavrel {

namespace {

// SDL reads an open joystick only while it pumps its events, and the input sampler reads the
// joystick's state every 10 ms: while one is open the wait pumps at least that often.
constexpr double JoystickPumpMs = 10;

// An accelerated renderer when SDL has one for this display, else whatever it has.
SDL_Renderer* CreateGameRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

class TSdlWindow final : public IGameWindow {
public:
    explicit TSdlWindow(std::string_view caption) {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw ETavrelError(ErrorText::CannotOpenWindow(SDL_GetError()));
        SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        // Before any pad is opened; SDL has read SDL_GAMECONTROLLERCONFIG (and its _FILE) itself.
        for (const std::string& line : AddControllerMappings(Options().Bindings))
            std::cerr << "tavrel: " << line << std::endl;
        Window_ =
            SDL_CreateWindow(std::string(caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             320, 240, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!Window_) throw ETavrelError(ErrorText::CannotOpenWindow(SDL_GetError()));
        Renderer_ = CreateGameRenderer(Window_);
        if (!Renderer_) throw ETavrelError(ErrorText::CannotDrawInWindow(SDL_GetError()));
        SDL_RendererInfo info{};
        Accelerated_ = SDL_GetRendererInfo(Renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
        // The software renderer draws into the window's surface anyway; the board is converted
        // straight into that surface instead of into a texture that is then copied there.
        if (!Accelerated_) {
            SDL_DestroyRenderer(Renderer_);
            Renderer_ = nullptr;
        }
        Connection_ = SdlEventConnection(Window_);
        GuardSdlConnection(Window_);
        // Timers of this thread (the frame's one wait) fire within a microsecond of their time
        // rather than up to the default 50 microseconds later. Threads started afterwards
        // inherit it, which costs their long sleeps nothing measurable.
        prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
        SDL_ShowCursor(SDL_DISABLE);
        // Held off for this process only: a crash leaves the desktop's setting as it was.
        SDL_DisableScreenSaver();
        OpenJoystick();
        std::uint32_t format = SDL_GetWindowPixelFormat(Window_);
        int bpp = 0;
        std::uint32_t r = 0, g = 0, b = 0, a = 0;
        SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
        if (bpp == 32 && r == 0x000000FF) {
            TextureFormat_ = format;
            Layout_ = TPixelLayout::Xbgr8888;
        } else if (bpp == 32 && r == 0x00FF0000) {
            TextureFormat_ = format;
            Layout_ = TPixelLayout::Xrgb8888;
        } else {
            TextureFormat_ = SDL_PIXELFORMAT_ARGB8888;
            Layout_ = TPixelLayout::Xrgb8888;
        }
        Depth_ = SDL_BITSPERPIXEL(format) > 0 ? static_cast<int>(SDL_BITSPERPIXEL(format)) : 32;
        if (Depth_ == 24) Depth_ = 32;
    }

    ~TSdlWindow() override {
        if (Staging_) SDL_FreeSurface(Staging_);
        // A window that something else destroyed is gone from the server: destroying it again only
        // brings back errors, which arrive while SDL shuts its video down with the error handler it
        // had before ours, and that handler reports them and ends the program with status 1. The
        // program is ending, so the window's and the renderer's memory is left to the exit.
        const bool gone = SdlWindowGone();
        if (!gone) {
            if (Texture_) SDL_DestroyTexture(Texture_);
            if (Renderer_) SDL_DestroyRenderer(Renderer_);
            if (Window_) SDL_DestroyWindow(Window_);
        }
        if (Controller_) SDL_GameControllerClose(Controller_);
        if (Joystick_) SDL_JoystickClose(Joystick_);
        SDL_EnableScreenSaver();
        SDL_QuitSubSystem((gone ? 0 : SDL_INIT_VIDEO) | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    TDrawRect ApplyMode(TScreenModeRequest& request) override {
        const int wanted = request.Scale > 0 ? request.Scale : request.Zoom ? 2 : 1;
        if (request.FullScreen) {
            // Full screen keeps the desktop's mode: the logical screen is 320 by 240 when low
            // resolution is asked for, else 640 by 480, scaled by whole factors.
            Logical_ = request.LowResolution ? TDrawRect{0, 0, 320, 240} : TDrawRect{0, 0, 640, 480};
            Draw_ = request.LowResolution ? TDrawRect{0, 0, 320, 240}
                    : request.Zoom        ? TDrawRect{0, 0, 640, 480}
                                          : TDrawRect{160, 120, 320, 240};
            SDL_SetWindowFullscreen(Window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // In a window the picture is shown by the largest whole factor of 320 by 240 that
            // fits the client area, whatever size the user drags it to.
            Logical_ = Draw_ = TDrawRect{0, 0, PictureWidth, PictureHeight};
            SDL_SetWindowFullscreen(Window_, 0);
            SDL_SetWindowMinimumSize(Window_, PictureWidth, PictureHeight);
            SizeWindow(wanted);
        }
        SDL_ShowWindow(Window_);
        // The window manager's frame is known only some time after the window is shown (SDL
        // reads it as the manager announces it); a window that fits without it may not fit
        // with it, so the events of the next seconds look at it again.
        FitPending_ = request.FullScreen ? 0 : wanted;
        FitUntil_ = SDL_GetTicks64() + 3000;
        SDL_RaiseWindow(Window_);
        Rows_.Forget();
        // The game's own draw rectangle: in a window the single or the doubled picture.
        if (!request.FullScreen) return request.Zoom ? TDrawRect{0, 0, 640, 480} : TDrawRect{0, 0, 320, 240};
        return Draw_;
    }

    // Only the rows that differ from the board on screen are converted and sent, nothing when
    // none does, everything when the window's picture is not known to be the last board.
    // An accelerated renderer gets the board at its own size and doubles and scales it (nearest
    // neighbour) on the way to the screen, a quarter of the upload of a zoomed texture. Without
    // one the converter writes the picture, doubled when zoomed, into the window surface itself:
    // SDL stretches far slower than the converter doubles.
    void Present(const std::uint16_t* pixels, int width, int height) override {
        if (width <= 0 || height <= 0 || SdlWindowGone()) return;
        if (!Renderer_) {
            PresentToSurface(pixels, width, height);
            return;
        }
        const int factor = !Accelerated_ && Draw_.Width >= 2 * width ? 2 : 1;
        if (!Texture_ || width * factor != TextureWidth_ || height * factor != TextureHeight_) {
            if (Texture_) SDL_DestroyTexture(Texture_);
            Texture_ = SDL_CreateTexture(Renderer_, TextureFormat_, SDL_TEXTUREACCESS_STREAMING,
                                         width * factor, height * factor);
            if (!Texture_) throw ETavrelError(ErrorText::CannotDrawInWindow(SDL_GetError()));
            TextureWidth_ = width * factor;
            TextureHeight_ = height * factor;
            // A new texture may sit where the old one was.
            Rows_.Forget();
        }
        const TPresentTarget target{.Object = Texture_,
                                    .Width = TextureWidth_,
                                    .Height = TextureHeight_,
                                    .Picture = {0, 0, TextureWidth_, TextureHeight_},
                                    .Layout = Layout_};
        const TRowPlan plan = Rows_.Take(pixels, width, height, target);
        if (plan.Runs.empty()) return;
        // Each locked band is uploaded on its own when unlocked; the rest of the texture keeps
        // the rows already there.
        for (const TRowRun& run : plan.Runs) {
            const SDL_Rect band{0, run.First * factor, TextureWidth_, run.Count * factor};
            void* locked = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(Texture_, &band, &locked, &pitch) != 0) {
                Rows_.Forget();
                return;
            }
            ConvertBoardToScreen(pixels + static_cast<std::ptrdiff_t>(run.First) * width, width, run.Count,
                                 locked, pitch, factor, Layout_);
            SDL_UnlockTexture(Texture_);
        }

        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(Renderer_, &outW, &outH);
        const SDL_Rect dst = PlacePicture(outW, outH);
        // The picture covers the whole output unless the window or screen leaves a border.
        if (dst.x > 0 || dst.y > 0 || dst.w < outW || dst.h < outH) {
            SDL_SetRenderDrawColor(Renderer_, 0, 0, 0, 255);
            SDL_RenderClear(Renderer_);
        }
        SDL_RenderCopy(Renderer_, Texture_, nullptr, &dst);
        SDL_RenderPresent(Renderer_);
    }

    bool PollEvent(TWindowEvent& out) override {
        if (FitPending_ > 0) FitToFrame();
        if (!Pending_.empty()) {
            out = Pending_.front();
            Pending_.pop_front();
            return true;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (Translate(event, out)) return true;
        }
        // A window destroyed under the program ends it as the user closing it does.
        if (SdlWindowGone() && !GoneTold_) {
            GoneTold_ = true;
            out = {TWindowEventKind::CloseRequest, 0, false};
            return true;
        }
        return false;
    }

    // The event that ends the wait is taken here and kept for PollEvent.
    bool WaitEvent(int timeoutMs) override {
        if (!Pending_.empty()) return true;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::max(0, timeoutMs)) == 0) return false;
        TWindowEvent out;
        if (Translate(event, out)) Pending_.push_back(out);
        return true;
    }

    // Under X11 the wait is on the server connection itself, to the nanosecond: one wake when
    // an event comes or the time is up, where SDL's own wait counts whole milliseconds and
    // polls every millisecond while a joystick is connected. SDL's pump empties what Xlib has
    // already read off the connection (the present's round trip reads events too), so nothing
    // waits unseen in Xlib's queue. Events other threads push into SDL's queue do not wake this
    // wait; they are taken at the next pump, within a frame.
    bool WaitEventFor(double timeoutMs) override {
        if (!Pending_.empty()) return true;
        if (Connection_ < 0) return WaitEventFallback(timeoutMs);
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
        const bool joystick = Controller_ || Joystick_;
        const double slice = joystick ? std::min(timeoutMs, JoystickPumpMs) : timeoutMs;
        if (!WaitReadable(Connection_, slice) && !joystick) return false;
        SDL_PumpEvents();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    int ColorDepth() override { return Depth_; }
    bool Active() override { return Focused_ && !Minimized_; }
    void SetCaption(std::string_view caption) override {
        SDL_SetWindowTitle(Window_, std::string(caption).c_str());
    }

    void ShowMessage(std::string_view caption, std::string_view text, bool error) override {
        std::cerr << text << std::endl;
        SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                                 std::string(caption).c_str(), std::string(text).c_str(), Window_);
    }

    void InjectKey(int vk, bool down, bool alt) override {
        if (vk <= 0 || vk >= 256) return;
        Injected_[vk] = down;
        RefreshKey(vk);
        if (down) Pending_.push_back({TWindowEventKind::KeyDown, vk, alt});
    }
    void InjectClose() override { Pending_.push_back({TWindowEventKind::CloseRequest, 0, false}); }
    bool Headless() const override { return false; }

private:
    // Other video drivers: SDL's event wait, which counts whole milliseconds and may end one
    // early, stopping a millisecond short; the rest is slept precisely.
    bool WaitEventFallback(double timeoutMs) {
        if (timeoutMs >= 2) return WaitEvent(static_cast<int>(timeoutMs) - 1);
        if (timeoutMs > 0)
            std::this_thread::sleep_for(std::chrono::ceil<std::chrono::nanoseconds>(
                std::chrono::duration<double, std::milli>(timeoutMs)));
        return false;
    }

    // The window at `wanted` times the picture, or the largest factor below that fits the
    // desktop, said once per factor it is lowered to; centred when its size changes.
    void SizeWindow(int wanted) {
        const int scale = FitWindowScale(wanted, DesktopRoom());
        if (scale < wanted && scale != LoweredTo_) {
            std::cerr << "tavrel: a window of " << wanted << " times 320 by 240 does not fit the desktop; "
                      << "it is " << scale << " times (" << PictureWidth * scale << " by "
                      << PictureHeight * scale << ")" << std::endl;
            LoweredTo_ = scale;
        }
        int width = 0, height = 0;
        SDL_GetWindowSize(Window_, &width, &height);
        if (width == PictureWidth * scale && height == PictureHeight * scale && SizedOnce_) return;
        SizedOnce_ = true;
        SDL_SetWindowSize(Window_, PictureWidth * scale, PictureHeight * scale);
        SDL_SetWindowPosition(Window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    void FitToFrame() {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(Window_, &top, &left, &bottom, &right) == 0 &&
            top + left + bottom + right > 0)
            SizeWindow(std::exchange(FitPending_, 0));
        else if (SDL_GetTicks64() > FitUntil_)
            FitPending_ = 0;
    }

    // The desktop's usable area, and the window manager's frame once the window has one.
    TDesktopRoom DesktopRoom() const {
        TDesktopRoom room;
        int index = SDL_GetWindowDisplayIndex(Window_);
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) == 0) {
            room.UsableWidth = usable.w;
            room.UsableHeight = usable.h;
        }
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(Window_, &top, &left, &bottom, &right) == 0) {
            room.FrameWidth = left + right;
            room.FrameHeight = top + bottom;
        }
        return room;
    }

    // Where the draw rectangle lies in an output of the given size: the logical screen scaled by
    // the largest whole factor that fits, centred.
    SDL_Rect PlacePicture(int outW, int outH) const {
        const int scale = std::max(1, std::min(outW / Logical_.Width, outH / Logical_.Height));
        const int originX = (outW - Logical_.Width * scale) / 2,
                  originY = (outH - Logical_.Height * scale) / 2;
        return {originX + Draw_.X * scale, originY + Draw_.Y * scale, Draw_.Width * scale,
                Draw_.Height * scale};
    }

    void PresentToSurface(const std::uint16_t* pixels, int width, int height) {
        SDL_Surface* surface = SDL_GetWindowSurface(Window_);
        if (!surface) throw ETavrelError(ErrorText::CannotDrawInWindow(SDL_GetError()));
        SDL_Rect dst = PlacePicture(surface->w, surface->h);
        const SDL_Rect whole{0, 0, surface->w, surface->h};
        SDL_Rect visible{};
        if (!SDL_IntersectRect(&dst, &whole, &visible)) {
            Rows_.Forget();
            return;
        }

        int factor = 0;
        for (int f : {1, 2})
            if (dst.w == width * f && dst.h == height * f) factor = f;
        TPixelLayout layout = TPixelLayout::Xrgb8888;
        const SDL_PixelFormat* format = surface->format;
        const bool direct = factor > 0 && format->BytesPerPixel == 4 &&
                            ((format->Rmask == 0x00FF0000 && format->Bmask == 0x000000FF) ||
                             (format->Rmask == 0x000000FF && format->Bmask == 0x00FF0000)) &&
                            SDL_RectEquals(&dst, &visible);
        if (format->Rmask == 0x000000FF) layout = TPixelLayout::Xbgr8888;
        if (!direct) {
            layout = TPixelLayout::Xrgb8888;
            if (!Staging_ || Staging_->w != width || Staging_->h != height) {
                if (Staging_) SDL_FreeSurface(Staging_);
                Staging_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
                if (!Staging_) throw ETavrelError(ErrorText::CannotDrawInWindow(SDL_GetError()));
                Rows_.Forget();
            }
        }
        // A new surface (the window was resized) holds no picture yet: it differs in one of these.
        const TPresentTarget target{.Object = surface,
                                    .Pixels = surface->pixels,
                                    .Width = surface->w,
                                    .Height = surface->h,
                                    .Pitch = surface->pitch,
                                    .Picture = {dst.x, dst.y, dst.w, dst.h},
                                    .Layout = layout};
        const TRowPlan plan = Rows_.Take(pixels, width, height, target);
        if (plan.Runs.empty()) return;
        const bool border = dst.x > 0 || dst.y > 0 || dst.w < surface->w || dst.h < surface->h;
        // The border stays as it was drawn until the surface is made anew or loses its picture.
        if (border && plan.Whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));

        bool sent = false;
        if (direct) {
            if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
                Rows_.Forget();
                return;
            }
            auto* origin = static_cast<std::uint8_t*>(surface->pixels) +
                           static_cast<std::ptrdiff_t>(dst.y) * surface->pitch +
                           static_cast<std::ptrdiff_t>(dst.x) * 4;
            ConvertRowRuns(pixels, width, plan.Runs, origin, surface->pitch, factor, layout);
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
            if (plan.Whole) {
                sent = SDL_UpdateWindowSurface(Window_) == 0;
            } else {
                PlaceRowRuns(plan.Runs, dst.x, dst.y, dst.w, factor, Placed_);
                Sent_.clear();
                for (const TPixelRect& rect : Placed_)
                    Sent_.push_back({rect.X, rect.Y, rect.Width, rect.Height});
                sent =
                    SDL_UpdateWindowSurfaceRects(Window_, Sent_.data(), static_cast<int>(Sent_.size())) == 0;
            }
        } else {
            // Other scales and screen formats: the board at its own size, scaled and converted by
            // SDL, always whole, since SDL's stretch of a band need not match its rows in the whole.
            ConvertRowRuns(pixels, width, plan.Runs, Staging_->pixels, Staging_->pitch, 1, layout);
            SDL_BlitScaled(Staging_, nullptr, surface, &dst);
            sent = (plan.Whole ? SDL_UpdateWindowSurface(Window_)
                               : SDL_UpdateWindowSurfaceRects(Window_, &visible, 1)) == 0;
        }
        if (!sent) Rows_.Forget();
    }

    bool Translate(const SDL_Event& event, TWindowEvent& out) {
        switch (event.type) {
        case SDL_QUIT:
            out = {TWindowEventKind::CloseRequest, 0, false};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            SDL_Scancode sc = event.key.keysym.scancode;
            if (sc < 0 || sc >= SDL_NUM_SCANCODES) return false;
            ScanDown_[sc] = down;
            int vk = VirtualKeyOfScancode(sc);
            if (vk == 0) return false;
            RefreshKey(vk);
            if (!down || event.key.repeat) return false;
            out = {TWindowEventKind::KeyDown, vk, (event.key.keysym.mod & KMOD_ALT) != 0};
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) KeyState().SetMouseButton(0, down);
            if (event.button.button == SDL_BUTTON_RIGHT) KeyState().SetMouseButton(1, down);
            return false;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Focused_ = true;
                KeyState().SetAppActive(Active());
                out = {TWindowEventKind::FocusGained, 0, false};
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Focused_ = false;
                // No key-up arrives for keys released elsewhere.
                ScanDown_.fill(false);
                for (int vk = 1; vk < 256; ++vk)
                    RefreshKey(vk);
                KeyState().SetMouseButton(0, false);
                KeyState().SetMouseButton(1, false);
                KeyState().SetAppActive(false);
                out = {TWindowEventKind::FocusLost, 0, false};
                return true;
            case SDL_WINDOWEVENT_MINIMIZED:
                Minimized_ = true;
                KeyState().SetAppActive(false);
                out = {TWindowEventKind::FocusLost, 0, false};
                return true;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                Minimized_ = false;
                Rows_.Forget();
                KeyState().SetAppActive(Active());
                out = {TWindowEventKind::Exposed, 0, false};
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Rows_.Forget();
                out = {TWindowEventKind::Exposed, 0, false};
                return true;
            default:
                return false;
            }
        case SDL_SYSWMEVENT:
            WindowDestroyed(event);
            return false;
        case SDL_RENDER_TARGETS_RESET:
            Rows_.Forget();
            return false;
        case SDL_RENDER_DEVICE_RESET:
            // The renderer's textures are gone with its device.
            Texture_ = nullptr;
            Rows_.Forget();
            return false;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_JOYDEVICEADDED:
            if (!Joystick_ && !Controller_) OpenJoystick();
            return false;
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            RefreshJoystick();
            return false;
        default:
            return false;
        }
    }

    void RefreshKey(int vk) {
        bool down = Injected_[vk];
        for (int sc = 0; sc < SDL_NUM_SCANCODES && !down; ++sc)
            if (ScanDown_[sc] && VirtualKeyOfScancode(static_cast<SDL_Scancode>(sc)) == vk) down = true;
        KeyState().SetKey(vk, down);
    }

    void OpenJoystick() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i)) {
                Controller_ = SDL_GameControllerOpen(i);
                if (Controller_) break;
            }
        }
        if (!Controller_ && SDL_NumJoysticks() > 0) Joystick_ = SDL_JoystickOpen(0);
        RefreshJoystick();
    }

    // A controller is read as the game's one joystick: stick or pad as the axes, A, B, X as
    // buttons 1 to 3 and Y and the shoulders as 4 to 6; back, start, the sticks and guide follow
    // for the user's own settings.
    void RefreshJoystick() {
        if (Controller_) {
            int x = SDL_GameControllerGetAxis(Controller_, SDL_CONTROLLER_AXIS_LEFTX);
            int y = SDL_GameControllerGetAxis(Controller_, SDL_CONTROLLER_AXIS_LEFTY);
            auto held = [&](SDL_GameControllerButton b) {
                return SDL_GameControllerGetButton(Controller_, b) != 0;
            };
            if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) x = -32768;
            if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) x = 32767;
            if (held(SDL_CONTROLLER_BUTTON_DPAD_UP)) y = -32768;
            if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) y = 32767;
            std::uint32_t buttons = 0;
            int count = 0;
            const SDL_GameControllerButton* order = PadButtonOrder(count);
            for (int i = 0; i < count; ++i)
                if (held(order[i])) buttons |= 1u << i;
            KeyState().SetJoystick(true, x, y, buttons);
        } else if (Joystick_) {
            int x = SDL_JoystickNumAxes(Joystick_) > 0 ? SDL_JoystickGetAxis(Joystick_, 0) : 0;
            int y = SDL_JoystickNumAxes(Joystick_) > 1 ? SDL_JoystickGetAxis(Joystick_, 1) : 0;
            std::uint32_t buttons = 0;
            for (int i = 0; i < std::min(32, SDL_JoystickNumButtons(Joystick_)); ++i)
                if (SDL_JoystickGetButton(Joystick_, i)) buttons |= 1u << i;
            KeyState().SetJoystick(true, x, y, buttons);
        }
    }

    SDL_Window* Window_ = nullptr;
    // The X server connection's descriptor; -1 under other video drivers.
    int Connection_ = -1;
    SDL_Renderer* Renderer_ = nullptr;
    SDL_Texture* Texture_ = nullptr;
    // Without a renderer: the board at its own size for the scales the converter does not make.
    SDL_Surface* Staging_ = nullptr;
    int TextureWidth_ = 0, TextureHeight_ = 0;
    bool Accelerated_ = false;
    // The board last shown, and whether the window's picture is known to be it.
    TChangedRows Rows_;
    std::vector<TPixelRect> Placed_;
    std::vector<SDL_Rect> Sent_;
    std::uint32_t TextureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    TPixelLayout Layout_ = TPixelLayout::Xrgb8888;
    int Depth_ = 32;
    TDrawRect Draw_, Logical_;
    // The factor a too large window was last lowered to, so the note is given once.
    int LoweredTo_ = 0;
    bool SizedOnce_ = false;
    // The factor to fit again once the frame is known, until the time on SDL's clock.
    int FitPending_ = 0;
    std::uint64_t FitUntil_ = 0;
    bool GoneTold_ = false;
    bool Focused_ = true;
    bool Minimized_ = false;
    std::array<bool, SDL_NUM_SCANCODES> ScanDown_{};
    std::array<bool, 256> Injected_{};
    std::deque<TWindowEvent> Pending_;
    SDL_GameController* Controller_ = nullptr;
    SDL_Joystick* Joystick_ = nullptr;
};

} // namespace

std::unique_ptr<IGameWindow> CreateSdlWindow(std::string_view caption) {
    return std::make_unique<TSdlWindow>(caption);
}

std::string ProbeSdlRenderDriver() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "none";
    std::string name = "none";
    if (SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 320, 240, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* renderer = CreateGameRenderer(window)) {
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) name = info.name;
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return name;
}

void ShowStandaloneMessage(std::string_view caption, std::string_view text, bool error, bool headless) {
    std::cerr << text << std::endl;
    if (headless) return;
    SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                             std::string(caption).c_str(), std::string(text).c_str(), nullptr);
}

} // namespace tavrel
