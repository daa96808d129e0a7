// A throw-away game folder with pictures drawn by the test, set as the game folder while it lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "gfx/ImageWriter.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"

namespace tavrel::test {

class TTestGameFolder {
public:
    explicit TTestGameFolder(const std::string& tag) {
        // ctest runs every test in its own process, several at once: one folder per process.
        Path =
            std::filesystem::path(TAVREL_BINARY_DIR) / "test_games" / (tag + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
        Previous = GameFolder();
        SetGameFolder(Path.string());
    }
    ~TTestGameFolder() {
        SetGameFolder(Previous);
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTestGameFolder(const TTestGameFolder&) = delete;
    TTestGameFolder& operator=(const TTestGameFolder&) = delete;

    // A 256-colour PNG in folder/name.png whose pixel (x, y) is pixel(x, y).
    template <class F>
    void AddPicture(const std::string& folder, const std::string& name, int width, int height, F pixel) {
        std::vector<std::uint32_t> palette(256);
        for (std::uint32_t i = 1; i < 256; ++i)
            palette[i] = 0xFFFFFFu - i;
        std::vector<std::uint8_t> indices;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indices.push_back(static_cast<std::uint8_t>(pixel(x, y)));
        std::filesystem::create_directories(Path / folder);
        WriteFileAtomically((Path / folder / (name + ".png")).string(),
                            EncodePng8(width, height, palette, indices));
    }

    // Four by two face cells: in cell k the left half is k + 1 and the right half 200.
    void AddFaceSet(const std::string& name) {
        AddPicture("FaceSet", name, 192, 96,
                   [](int x, int y) { return (x % 48) < 24 ? (x / 48 + 4 * (y / 48)) + 1 : 200; });
    }

    std::filesystem::path Path;

private:
    std::string Previous;
};

} // namespace tavrel::test
