// Replays on a copy of the demo game of a test's own: the tapped input, the headless run with named
// screenshots, the saves read back and screenshots compared.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "data/LcfStream.h"
#include "data/map/MapTree.h"
#include "platform/FileIo.h"
#include "save/LGD_SaveData.h"
#include "save/SaveFileImage.h"
#include "tests/e2e/e2e_spine_png.h"
#include "tests/platform/TempFolder.h"

namespace tavrel::test {

// Copies the game folder without its save slots: a slot left in the build's game by a run by hand would
// change the title's cursor and what the test reads back.
inline void CopyGameWithoutSaves(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(to))
        if (entry.path().extension() == ".lsd") std::filesystem::remove(entry.path());
}

// A copy of the game (without its saves) whose new game starts the party on the map at (x, y).
inline void CopyGameStartingAt(const std::filesystem::path& from, const std::filesystem::path& to, int map,
                               int x, int y) {
    CopyGameWithoutSaves(from, to);
    const std::string treePath = (to / MapTreeFileName).string();
    TXRUDTRQGTL tree;
    tree.ReadFile(ReadWholeFile(treePath));
    tree.StartPosition.PartyStartMap = map;
    tree.StartPosition.PartyStartX = x;
    tree.StartPosition.PartyStartY = y;
    WriteFileAtomically(treePath, tree.WriteFile());
}

// A save file as its chunks, read as the player reads it.
inline std::unique_ptr<TSaveFileImage> ReadSaveImage(const std::filesystem::path& path) {
    const auto bytes = ReadWholeFile(path.string());
    TLcfReader in(bytes);
    CheckLcfHeader(in, SaveFileHeader);
    auto image = std::make_unique<TSaveFileImage>();
    image->ReadChunksToEnd(in);
    return image;
}

// Share of the pixels inside the rectangle that are the same on both screenshots.
inline double SameShare(const TRgbImage& a, const TRgbImage& b, int x0, int y0, int x1, int y1) {
    int same = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const std::size_t at = static_cast<std::size_t>((y * a.Width + x) * 3);
            same +=
                a.Rgb[at] == b.Rgb[at] && a.Rgb[at + 1] == b.Rgb[at + 1] && a.Rgb[at + 2] == b.Rgb[at + 2];
        }
    return all == 0 ? 0.0 : static_cast<double>(same) / all;
}

// The replay as taps of one button each (one tile per step tap, whatever the walking speed), with the
// frames worth a screenshot named on the way.
class TTapReplay {
public:
    void Tap(const char* button, int count = 1, int gap = 20) {
        for (int i = 0; i < count; ++i) {
            Text_ << Frame_ << ' ' << button << '\n' << Frame_ + 4 << '\n';
            Frame_ += gap;
        }
    }
    void WaitUntil(int frame) { Frame_ = frame; }
    void Mark(const std::string& name, int after = 0) { Marks_[name] = Frame_ + after; }
    int At(const std::string& name) const { return Marks_.at(name); }
    int End() const { return Frame_; }
    std::string Text() const { return "0\n" + Text_.str(); }
    const std::map<std::string, int>& Marks() const { return Marks_; }

private:
    std::ostringstream Text_;
    int Frame_ = 0;
    std::map<std::string, int> Marks_;
};

// The headless player on a copy of the demo game (without its saves) in a folder of the test's own, kept
// when the test failed. Run leaves the log, the dumped state (end.lsd) and the named screenshots there.
class TGameCopyTest : public ::testing::Test {
protected:
    explicit TGameCopyTest(std::string name) : Name_(std::move(name)) {}
    void SetUp() override {
        Game = std::filesystem::path(TAVREL_BINARY_DIR) / "demo-game";
        Program = std::filesystem::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
        if (!std::filesystem::exists(Game / "Tavrel_RT.ldb") || !std::filesystem::exists(Program))
            GTEST_SKIP() << "build demo_game and tavrel first";
        Dir = std::filesystem::temp_directory_path() /
              ("tavrel-e2e-" + Name_ + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir / "config");
        CopyGameWithoutSaves(Game, Dir / "game");
    }
    void TearDown() override {
        std::error_code ignored;
        if (!Dir.empty() && !HasFailure()) std::filesystem::remove_all(Dir, ignored);
    }
    std::filesystem::path Shot(const std::string& name) const { return Dir / (name + ".png"); }
    TRgbImage Image(const std::string& name) const { return DecodeRgbPng(ReadText(Shot(name))); }
    void Run(const TTapReplay& replay) {
        std::ofstream(Dir / "replay.txt") << replay.Text();
        std::string command = "XDG_CONFIG_HOME='" + (Dir / "config").string() + "' '" + Program.string() +
                              "' --game '" + (Dir / "game").string() + "' --headless --fast --frames " +
                              std::to_string(replay.End()) + " --seed 1 --input '" +
                              (Dir / "replay.txt").string() + "' --log '" + (Dir / "run.log").string() +
                              "' --dump-save '" + (Dir / "end.lsd").string() + "'";
        for (const auto& [name, frame] : replay.Marks())
            command += " --screenshot " + std::to_string(frame) + ":'" + Shot(name).string() + "'";
        command += " 2>'" + (Dir / "run.err").string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << ReadText(Dir / "run.err");
    }
    std::filesystem::path Game, Program, Dir;

private:
    std::string Name_;
};

} // namespace tavrel::test
