#include "DemoGameFolder.h"

#include "demo/generator/DemoGame.h"

#include <filesystem>

namespace tavrel {

const std::string& GeneratedDemoGame() {
    static const std::string folder = [] {
        const std::string path = std::string(TAVREL_BINARY_DIR) + "/test-demo-game";
        std::filesystem::remove_all(path);
        WriteDemoGame(path, path + "-harbour.wav");
        return path;
    }();
    return folder;
}

} // namespace tavrel
