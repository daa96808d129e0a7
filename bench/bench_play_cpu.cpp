// Processor time of the real player in the demo town at real frame pacing, as a share of one
// core: in a window (under a private Xvfb when no display is set) with the software renderer and
// with the one SDL picks, and headless without --fast; each with and without music.
//
// Run from the build folder (Release): bench/bench_play_cpu. The player and the demo game are
// found beside the program (app/tavrel, demo-game); TAVREL_PLAYER and TAVREL_GAME name others.
// TAVREL_PLAY_SECONDS (default 20) is the measured stretch, TAVREL_PLAY_WARMUP (default 8) the
// seconds before it (loading, title, the new game's fade-in), left out of the steady figure.
//
// Counters: core_pct, the steady share of one core (time on a processor of all the player's
// threads); switches_per_s, how often its threads went to sleep or were put aside; run_core_pct,
// the whole run from exec to exit (wait4); xserver_pct, the X server's share in the stretch, when
// the server is our own Xvfb. The split by thread goes to standard error.
//
// BM_SleepLoop is the floor under those figures on this machine: a thread that does nothing but
// sleep a frame (or the timer's 10 ms) and wake, and what each wake costs it. On a virtual machine
// a wake from idle can cost tens of microseconds, which at a few hundred wakes a second is a
// sizeable part of the player's share.
#include "platform/GameWindow.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

double EnvSeconds(const char* name, double fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    try {
        return std::stod(value);
    } catch (const std::exception&) {
        return fallback;
    }
}

fs::path BuildDir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path().parent_path();
}

fs::path PlayerPath() {
    if (const char* p = std::getenv("TAVREL_PLAYER"); p && *p) return p;
    return BuildDir() / "app" / "tavrel";
}

fs::path GamePath() {
    if (const char* p = std::getenv("TAVREL_GAME"); p && *p) return p;
    return BuildDir() / "demo-game";
}

// Nanoseconds a thread has spent on a processor (the first field of its schedstat), which is
// finer than the stat line's clock ticks: a 2% share over 20 s is only 40 of those.
std::optional<long long> RunNanos(const fs::path& task) {
    std::ifstream in(task / "schedstat");
    long long nanos = 0;
    if (!(in >> nanos)) return std::nullopt;
    return nanos;
}

// How often a thread has gone to sleep and been woken (voluntary switches) or was put aside.
long long Switches(const fs::path& task) {
    std::ifstream in(task / "status");
    std::string line;
    long long total = 0;
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
            line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            total += std::stoll(line.substr(line.find(':') + 1));
    return total;
}

struct TThreadUse {
    long long Nanos = 0;
    long long Switches = 0;
};

// What all threads of a process have used, summed (the X server's share).
long long ProcessNanos(pid_t pid) {
    long long total = 0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        total += RunNanos(task.path()).value_or(0);
    return total;
}

// Threads are told apart by name; the main thread shares its name with the threads that
// libraries start without naming them, so it is called "main".
std::string ThreadName(pid_t pid, const fs::path& task) {
    if (task.filename() == std::to_string(pid)) return "main";
    std::ifstream comm(task / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Use per thread name (threads of one name summed), from /proc/PID/task.
std::map<std::string, TThreadUse> ThreadUse(pid_t pid) {
    std::map<std::string, TThreadUse> ticks;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        const std::string name = ThreadName(pid, task.path());
        if (auto t = RunNanos(task.path())) {
            ticks[name].Nanos += *t;
            ticks[name].Switches += Switches(task.path());
        }
    }
    return ticks;
}

// How many threads of each name the player has.
std::map<std::string, int> ThreadCounts(pid_t pid) {
    std::map<std::string, int> counts;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        ++counts[ThreadName(pid, task.path())];
    }
    return counts;
}

pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            const fs::path& log) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [key, value] : env) {
            if (value.empty())
                unsetenv(key.c_str());
            else
                setenv(key.c_str(), value.c_str(), 1);
        }
        if (FILE* out = std::freopen(log.c_str(), "w", stdout)) dup2(fileno(out), 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// A private X server, so the window variants run where no display is given.
class TXvfb {
public:
    TXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        Pid_ = fork();
        if (Pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            if (FILE* out = std::freopen("/dev/null", "w", stdout)) dup2(fileno(out), 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n > 0) Display_ = ":" + std::to_string(std::atoi(buffer));
    }
    ~TXvfb() {
        if (Pid_ > 0) {
            kill(Pid_, SIGTERM);
            waitpid(Pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return Display_; }
    pid_t Pid() const { return Pid_; }

private:
    pid_t Pid_ = -1;
    std::string Display_;
};

// The display the window variants use: the caller's, else our own Xvfb started once.
struct TDisplayChoice {
    std::string Name;
    pid_t ServerPid = -1; // ours, so its time can be read
};

TDisplayChoice WindowDisplay() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return {d, -1};
    static TXvfb server;
    return {server.Display(), server.Pid()};
}

// New game from the title, then standing in the town, or walking down and up the lane
// beside the start.
std::string Replay(bool walk, int frames) {
    std::ostringstream text;
    text << "0\n100 Decision\n104\n200 Decision\n204\n300 Decision\n304\n";
    if (!walk) return text.str();
    text << "360 Left\n362\n";
    for (int f = 400; f + 120 < frames; f += 120)
        text << f << " Down\n" << f + 56 << '\n' << f + 60 << " Up\n" << f + 116 << '\n';
    return text.str();
}

enum class EMode { Headless, WindowSoftware, WindowPicked };

void BM_PlayTown(benchmark::State& state, const char* variant, EMode mode, bool music, bool walk) {
    const double seconds = EnvSeconds("TAVREL_PLAY_SECONDS", 20);
    const double warmup = EnvSeconds("TAVREL_PLAY_WARMUP", 8);
    const fs::path player = PlayerPath(), game = GamePath();
    if (!fs::exists(player) || !fs::exists(game / "Tavrel_RT.ldb")) {
        state.SkipWithError(("no player or demo game at " + player.string() + ", " + game.string()).c_str());
        return;
    }
    const fs::path scratch = fs::temp_directory_path() / ("tavrel-play-cpu-" + std::to_string(getpid()));
    fs::create_directories(scratch / "config");
    const int frames = static_cast<int>((warmup + seconds + 3) * 60);
    { std::ofstream(scratch / "input.txt") << Replay(walk, frames); }

    std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", (scratch / "config").string()},
                                           {"HOME", scratch.string()}};
    std::vector<std::string> args{player.string(),
                                  "--game",
                                  game.string(),
                                  "--frames",
                                  std::to_string(frames),
                                  "--input",
                                  (scratch / "input.txt").string(),
                                  "--seed",
                                  "1"};
    // A soundfont that cannot load leaves the player without a synthesiser: the silent variant.
    if (!music) args.insert(args.end(), {"--soundfont", (scratch / "none.sf2").string()});
    TDisplayChoice display;
    std::string driver = "headless";
    if (mode == EMode::Headless) {
        args.push_back("--headless");
    } else {
        display = WindowDisplay();
        if (display.Name.empty()) {
            state.SkipWithError("no display and no Xvfb");
            return;
        }
        args.insert(args.end(), {"--window", "--scale", "1"});
        env["DISPLAY"] = display.Name;
        env["SDL_RENDER_DRIVER"] = mode == EMode::WindowSoftware ? "software" : "";
        // Without this SDL shows the software renderer's picture through an OpenGL texture,
        // which under Xvfb is Mesa's software rasteriser again.
        env["SDL_FRAMEBUFFER_ACCELERATION"] = mode == EMode::WindowSoftware ? "0" : "";
        // Without a sound card SDL would fall back to its dummy driver, where the player renders
        // no music; the disk driver takes the sound in real time like a card, into nowhere.
        const char* audio = std::getenv("SDL_AUDIODRIVER");
        env["SDL_AUDIODRIVER"] = audio && *audio ? audio : "disk";
        env["SDL_DISKAUDIOFILE"] = "/dev/null";
        // The probe runs in this process with the child's environment, so it names the
        // renderer the player's window gets.
        setenv("DISPLAY", display.Name.c_str(), 1);
        for (const char* key : {"SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"}) {
            if (env[key].empty())
                unsetenv(key);
            else
                setenv(key, env[key].c_str(), 1);
        }
        driver = tavrel::ProbeSdlRenderDriver();
    }

    for (auto _ : state) {
        const auto started = TClock::now();
        const pid_t pid = Spawn(args, env, scratch / "player.log");
        std::this_thread::sleep_until(started + std::chrono::duration<double>(warmup));
        const auto begin = ThreadUse(pid);
        const long long serverBegin = display.ServerPid > 0 ? ProcessNanos(display.ServerPid) : 0;
        const auto t0 = TClock::now();
        std::this_thread::sleep_until(t0 + std::chrono::duration<double>(seconds));
        const auto end = ThreadUse(pid);
        const auto counts = ThreadCounts(pid);
        const long long serverEnd = display.ServerPid > 0 ? ProcessNanos(display.ServerPid) : 0;
        const double wall = std::chrono::duration<double>(TClock::now() - t0).count();

        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double runWall = std::chrono::duration<double>(TClock::now() - started).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::ifstream log(scratch / "player.log");
            std::stringstream text;
            text << log.rdbuf();
            state.SkipWithError(("player failed: " + text.str()).c_str());
            break;
        }
        if (end.empty()) {
            state.SkipWithError("the player ended before the stretch was over");
            break;
        }
        long long total = 0, switches = 0;
        std::ostringstream split;
        split.precision(3);
        for (const auto& [name, use] : end) {
            const TThreadUse before = begin.count(name) ? begin.at(name) : TThreadUse{};
            const long long spent = use.Nanos - before.Nanos, woken = use.Switches - before.Switches;
            total += spent;
            switches += woken;
            if (spent == 0 && woken == 0) continue;
            split << "  " << name << " x" << counts.at(name) << ": " << 100.0 * spent / 1e9 / wall << "%, "
                  << woken / wall << " switches/s\n";
        }
        const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        state.SetIterationTime(wall);
        state.counters["core_pct"] = 100.0 * total / 1e9 / wall;
        state.counters["switches_per_s"] = switches / wall;
        state.counters["run_core_pct"] = 100.0 * (cpu(usage.ru_utime) + cpu(usage.ru_stime)) / runWall;
        if (display.ServerPid > 0)
            state.counters["xserver_pct"] = 100.0 * (serverEnd - serverBegin) / 1e9 / wall;
        std::cerr << variant << " (" << driver << "), by thread:\n" << split.str();
    }
    state.SetLabel(driver);
    std::error_code error;
    fs::remove_all(scratch, error);
}

void BM_SleepLoop(benchmark::State& state) {
    const auto period = std::chrono::microseconds(state.range(0));
    const double seconds = std::min(5.0, EnvSeconds("TAVREL_PLAY_SECONDS", 20));
    for (auto _ : state) {
        timespec cpu0{}, cpu1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
        const auto start = TClock::now();
        auto next = start;
        long long wakes = 0;
        while (TClock::now() - start < std::chrono::duration<double>(seconds)) {
            next += period;
            std::this_thread::sleep_until(next);
            ++wakes;
        }
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
        const double wall = std::chrono::duration<double>(TClock::now() - start).count();
        const double used = (cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e9;
        state.SetIterationTime(wall);
        state.counters["core_pct"] = 100.0 * used / wall;
        state.counters["us_per_wake"] = 1e6 * used / static_cast<double>(std::max(1LL, wakes));
    }
}
BENCHMARK(BM_SleepLoop)->Arg(16667)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

#define PLAY_VARIANT(name, ...)                                                                              \
    BENCHMARK_CAPTURE(BM_PlayTown, name, #name, __VA_ARGS__)                                                 \
        ->Iterations(1)                                                                                      \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kSecond)

PLAY_VARIANT(headless_music, EMode::Headless, true, false);
PLAY_VARIANT(headless_silent, EMode::Headless, false, false);
PLAY_VARIANT(window_software_music, EMode::WindowSoftware, true, false);
PLAY_VARIANT(window_software_silent, EMode::WindowSoftware, false, false);
PLAY_VARIANT(window_software_music_walk, EMode::WindowSoftware, true, true);
PLAY_VARIANT(window_picked_music, EMode::WindowPicked, true, false);
PLAY_VARIANT(window_picked_silent, EMode::WindowPicked, false, false);

} // namespace

BENCHMARK_MAIN();
