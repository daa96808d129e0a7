#include "DemoGameFolder.h"

#include "demo/generator/DemoGame.h"
#include "tests/platform/TempFolder.h"

#include <filesystem>
#include <fstream>

namespace tavrel {

namespace {
// The test program's own build time: a game written by this very program is reused by its later
// processes (ctest runs each test in a process of its own), a rebuilt program writes it afresh.
std::string BuildStamp() {
    std::error_code error;
    const auto time = std::filesystem::last_write_time("/proc/self/exe", error);
    return error ? std::string() : std::to_string(time.time_since_epoch().count());
}
} // namespace

const std::string& GeneratedDemoGame() {
    static const std::string folder = [] {
        const std::string path = std::string(TAVREL_BINARY_DIR) + "/test-demo-game";
        const std::string stampFile = path + "-stamp.txt";
        const std::string stamp = BuildStamp();
        if (!stamp.empty() && std::filesystem::exists(path) && test::ReadText(stampFile) == stamp)
            return path;
        std::filesystem::remove_all(path);
        WriteDemoGame(path, path + "-harbour.wav");
        std::ofstream(stampFile) << stamp;
        return path;
    }();
    return folder;
}

} // namespace tavrel
