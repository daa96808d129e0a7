// The player in a real window on an X server of the test's own (Xvfb): the window's size for
// each --scale, F5, keys from the settings file, and the ways a window can be closed.
#include <gtest/gtest.h>

// After the test framework: Xlib defines None, Bool and the like as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/platform/TempFolder.h"
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process of the test, waited for with a time limit.
struct TChild {
    pid_t Pid = -1;
    TChild() = default;
    TChild(TChild&& other) noexcept : Pid(std::exchange(other.Pid, -1)) {}
    TChild& operator=(TChild&& other) noexcept {
        Kill();
        Pid = std::exchange(other.Pid, -1);
        return *this;
    }
    // The exit status, or none when it has not ended within the time (it is then killed).
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            const pid_t done = ::waitpid(Pid, &status, WNOHANG);
            if (done == Pid) {
                Pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        Kill();
        return std::nullopt;
    }
    void Kill() {
        if (Pid <= 0) return;
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
        Pid = -1;
    }
    ~TChild() { Kill(); }
};

TChild Spawn(const std::string& command) {
    TChild child;
    child.Pid = ::fork();
    if (child.Pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

class WindowX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/deps test installs it)";
        Game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
        if (!fs::exists(Game / "Tavrel_RT.ldb")) GTEST_SKIP() << "the demo game is not generated";
        Dir = fs::temp_directory_path() / ("tavrel-x11-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir / "config" / "tavrel");
        // The server picks a free display number and writes it to the pipe.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        Server = Spawn("exec Xvfb -displayfd " + std::to_string(fds[1]) +
                       " -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1");
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        DisplayName = ":" + number;
        X = XOpenDisplay(DisplayName.c_str());
        ASSERT_NE(X, nullptr);
        // Windows come and go while FindWindow walks the tree (the player's own window is made and
        // remade as it starts); a request on one that is already gone must not end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override {
        Player.Kill();
        if (X) XCloseDisplay(X);
        Server.Kill();
        std::error_code ignored;
        if (!Dir.empty()) fs::remove_all(Dir, ignored);
    }

    void Start(const std::string& arguments) {
        const fs::path program = fs::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
        // In a sanitizer build the window's system libraries (the bus, the GL driver SDL loads
        // and unloads) leave allocations that leak checking reports as leaks of the program;
        // our own code's leaks are checked by the headless runs.
        Player = Spawn("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" DISPLAY=" + DisplayName +
                       " SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" + (Dir / "config").string() + "' exec '" +
                       program.string() + "' --game '" + Game.string() + "' --window --log '" +
                       (Dir / "log.txt").string() + "' " + arguments + " 2>'" + (Dir / "err.txt").string() +
                       "' >/dev/null");
    }
    std::string Read(const std::string& name) const { return tavrel::test::ReadText(Dir / name); }

    // The player's top-level window, found by its process id; 0 when none shows within 20 s.
    Window FindWindow() {
        const Atom pidAtom = XInternAtom(X, "_NET_WM_PID", False);
        for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (XQueryTree(X, DefaultRootWindow(X), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count; ++i) {
                    Atom type = 0;
                    int format = 0;
                    unsigned long items = 0, after = 0;
                    unsigned char* data = nullptr;
                    if (XGetWindowProperty(X, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                           &items, &after, &data) == Success &&
                        data) {
                        const long pid = items == 1 ? *reinterpret_cast<long*>(data) : 0;
                        XFree(data);
                        XWindowAttributes a{};
                        if (pid == Player.Pid && XGetWindowAttributes(X, children[i], &a) &&
                            a.map_state == IsViewable) {
                            const Window found = children[i];
                            XFree(children);
                            return found;
                        }
                    }
                }
                if (children) XFree(children);
            }
            std::this_thread::sleep_for(100ms);
        }
        return 0;
    }
    // The window's size once it has settled on `width` (it is resized after it is mapped).
    std::pair<int, int> SizeOf(Window window, int width) {
        XWindowAttributes a{};
        for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
            XGetWindowAttributes(X, window, &a);
            if (a.width == width) break;
            std::this_thread::sleep_for(50ms);
        }
        return {a.width, a.height};
    }
    void Key(Window window, KeySym sym) {
        for (bool down : {true, false}) {
            XEvent e{};
            e.xkey.type = down ? KeyPress : KeyRelease;
            e.xkey.display = X;
            e.xkey.window = window;
            e.xkey.root = DefaultRootWindow(X);
            e.xkey.keycode = XKeysymToKeycode(X, sym);
            e.xkey.same_screen = True;
            XSendEvent(X, window, True, down ? KeyPressMask : KeyReleaseMask, &e);
            XFlush(X);
            std::this_thread::sleep_for(60ms);
        }
    }
    // What a window manager sends when the user closes the window.
    void AskToClose(Window window) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(X, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(X, window, False, NoEventMask, &e);
        XFlush(X);
    }
    void ExpectQuietEnd() {
        const std::optional<int> status = Player.Wait(20s);
        ASSERT_TRUE(status) << "the player did not end";
        EXPECT_EQ(*status, 0) << Read("err.txt");
        const std::string err = Read("err.txt");
        EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
        EXPECT_EQ(err.find("XIO"), std::string::npos) << err;
        EXPECT_EQ(err.find("X connection"), std::string::npos) << err;
        EXPECT_EQ(err.find("ALSA"), std::string::npos) << err;
    }

    fs::path Game, Dir;
    std::string DisplayName;
    Display* X = nullptr;
    TChild Server, Player;
};

TEST_F(WindowX11, ScaleGivesWholeFactorsOfThePictureAndF5SwitchesSingleAndDoubled) {
    for (int scale : {1, 2, 3}) {
        Start("--scale " + std::to_string(scale));
        const Window window = FindWindow();
        ASSERT_NE(window, 0u) << Read("err.txt");
        EXPECT_EQ(SizeOf(window, 320 * scale), std::make_pair(320 * scale, 240 * scale));
        if (scale == 3) {
            Key(window, XK_F5);
            EXPECT_EQ(SizeOf(window, 320), std::make_pair(320, 240));
            Key(window, XK_F5);
            EXPECT_EQ(SizeOf(window, 640), std::make_pair(640, 480));
        }
        AskToClose(window);
        ExpectQuietEnd();
    }
    // Too large for the 1280 by 1024 screen: 4 times, and one line says so.
    Start("--scale 6");
    const Window window = FindWindow();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(SizeOf(window, 1280), std::make_pair(1280, 960));
    AskToClose(window);
    ExpectQuietEnd();
    EXPECT_NE(Read("err.txt").find("tavrel: a window of 6 times 320 by 240 does not fit the desktop; it is 4 "
                                   "times (1280 by 960)\n"),
              std::string::npos)
        << Read("err.txt");
}

TEST_F(WindowX11, AWindowDestroyedUnderThePlayerEndsItQuietly) {
    Start("--scale 1");
    const Window window = FindWindow();
    ASSERT_NE(window, 0u);
    std::this_thread::sleep_for(500ms);
    // What xdotool windowclose does.
    XDestroyWindow(X, window);
    XFlush(X);
    ExpectQuietEnd();
}

TEST_F(WindowX11, TheXServerGoingAwayEndsThePlayerQuietly) {
    Start("--scale 1");
    ASSERT_NE(FindWindow(), 0u);
    XCloseDisplay(X);
    X = nullptr;
    Server.Kill();
    ExpectQuietEnd();
}

// A key named in [Keys] decides on the title, where the built-in Z no longer does.
TEST_F(WindowX11, KeysFromTheSettingsFileDriveTheGame) {
    std::ofstream(Dir / "config" / "tavrel" / "settings.ini") << "[Keys]\nDecision = W\n";
    Start("--scale 1");
    const Window window = FindWindow();
    ASSERT_NE(window, 0u);
    auto reachedMap = [&] { return Read("log.txt").find("scene 6 -> 0") != std::string::npos; };
    for (auto end = std::chrono::steady_clock::now() + 4s; std::chrono::steady_clock::now() < end;)
        Key(window, XK_z);
    EXPECT_FALSE(reachedMap()) << Read("log.txt");
    for (auto end = std::chrono::steady_clock::now() + 15s;
         std::chrono::steady_clock::now() < end && !reachedMap();)
        Key(window, XK_w);
    EXPECT_TRUE(reachedMap()) << Read("log.txt");
    AskToClose(window);
    ExpectQuietEnd();
}

} // namespace
