// Replays of the demo game for the world's end-to-end tests: the input script, the headless run, the
// dumped state, and where a character's sprite is found on a screenshot.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "data/ChunkSchema.h"
#include "gfx/ImageFile.h"
#include "save/SaveFileImage.h"
#include "tests/e2e/e2e_spine_png.h"
#include "tests/platform/TempFolder.h"

namespace tavrel::test {

namespace fs = std::filesystem;

// The replay: title to new game, then taps of one button each, so that every step is one tile whatever
// the walking speed, and holds that walk until something stops the party. Each phase ends with a rest;
// the frame after the rest is named.
class TRoute {
public:
    TRoute() { Text_ << "0\n100 Decision\n104\n200 Decision\n204\n300 Decision\n304\n"; }
    void Tap(const char* button, int count = 1, int gap = 12) {
        for (int i = 0; i < count; ++i) {
            Text_ << Frame_ << ' ' << button << '\n' << Frame_ + 2 << '\n';
            Frame_ += std::max(gap, 3);
        }
    }
    void Hold(const char* button, int frames) {
        Text_ << Frame_ << ' ' << button << '\n' << Frame_ + frames << '\n';
        Frame_ += frames + 1;
    }
    void Rest(const std::string& name, int frames = 30) {
        Frame_ += frames;
        Marks_[name] = Frame_;
    }
    int At(const std::string& name) const { return Marks_.at(name); }
    std::string Text() const { return Text_.str(); }

private:
    std::ostringstream Text_;
    int Frame_ = 360;
    std::map<std::string, int> Marks_;
};

// The members of one saved record of the dump ("PlayerState": {...}). The save leaves out members at their
// default, so a member missing from the dump reads as its record's default; a name the record does not
// have (a typo, a renamed member) or a record missing from the dump fails the test instead of reading 0.
class TDumpObject {
public:
    TDumpObject(const std::string& dump, const std::string& name)
        : Name_(name), Schema_(SavedRecordSchema(name)) {
        const std::size_t start = dump.find("\"" + name + "\": {");
        if (start == std::string::npos) return;
        // A record of a few members is written on its one line ({"WeatherKind":1}); a longer one ends at
        // its closing brace on a line of its own.
        const std::size_t lineEnd = dump.find('\n', start);
        const std::string line =
            dump.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        if (line.back() == '}' || line.ends_with("},")) {
            Text_ = line;
            return;
        }
        const std::size_t end = dump.find("\n\t\t}", start);
        Text_ = dump.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    bool Found() const { return !Text_.empty(); }
    int Int(const std::string& member) const {
        if (!Schema_) return Fail("no saved record is named " + Name_);
        if (!Found()) return Fail(Name_ + " is not in the dump");
        const TChunkEntry* entry = Schema_->FindByName(member);
        if (!entry) return Fail(Name_ + " has no member " + member);
        const std::string key = "\"" + member + "\":";
        const std::size_t at = Text_.find(key);
        if (at == std::string::npos) {
            if (entry->Kind == TChunkKind::Int) return entry->IntDefault;
            if (entry->Kind == TChunkKind::Flag) return entry->FlagDefault;
            return Fail(Name_ + "." + member + " is missing and has no integer default");
        }
        std::size_t from = at + key.size();
        while (from < Text_.size() && (Text_[from] == ' ' || Text_[from] == '['))
            ++from;
        return std::atoi(Text_.c_str() + from);
    }

    // The chunk list of a top-level record of a save file, by its member name; nullptr for none.
    static const TChunkSchema* SavedRecordSchema(const std::string& name) {
        static const TSaveFileImage image;
        const TChunkEntry* entry = image.Schema().FindByName(name);
        if (!entry || entry->Kind != TChunkKind::Record) return nullptr;
        const std::map<std::string, const TCatalogBaseItem*> records = {
            {"Header", &image.Header},
            {"SystemState", &image.SystemState},
            {"ScreenState", &image.ScreenState},
            {"PlayerState", &image.PlayerState},
            {"Vehicle1State", &image.Vehicle1State},
            {"Vehicle2State", &image.Vehicle2State},
            {"Vehicle3State", &image.Vehicle3State},
            {"PartyState", &image.PartyState},
            {"MapState", &image.MapState},
            {"PanoramaState", &image.PanoramaState},
            {"ForegroundState", &image.ForegroundState}};
        auto it = records.find(name);
        return it == records.end() ? nullptr : &it->second->Schema();
    }

private:
    int Fail(const std::string& why) const {
        ADD_FAILURE() << why;
        return std::numeric_limits<int>::min();
    }
    std::string Name_;
    const TChunkSchema* Schema_;
    std::string Text_;
};

// The name of the music in one of the dump's music slots ("CurrentMusic", "MusicBeforeVehicle", ...).
inline std::string DumpMusic(const std::string& dump, const std::string& slot) {
    const std::size_t start = dump.find("\"" + slot + "\": {");
    if (start == std::string::npos) return {};
    const std::size_t at = dump.find("\"MusicName\"", start);
    if (at == std::string::npos) return {};
    const std::size_t from = dump.find('"', dump.find(':', at)) + 1;
    return dump.substr(from, dump.find('"', from) - from);
}

// The headless player on the demo game in a folder of its own, removed afterwards.
class TDemoReplay {
public:
    explicit TDemoReplay(const std::string& name) : Name_(name) {
        Game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
        Program = fs::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
        Tool = fs::path(TAVREL_BINARY_DIR) / "tools" / "tavrel-lcf" / "tavrel-lcf";
        Dir = fs::temp_directory_path() / ("tavrel-e2e-" + name + "-" + std::to_string(::getpid()));
    }
    ~TDemoReplay() {
        std::error_code ignored;
        fs::remove_all(Dir, ignored);
    }
    TDemoReplay(const TDemoReplay&) = delete;
    TDemoReplay& operator=(const TDemoReplay&) = delete;

    bool Ready() const {
        return fs::exists(Game / "Tavrel_RT.ldb") && fs::exists(Program) && fs::exists(Tool);
    }
    void SetRoute(const TRoute& route) {
        fs::create_directories(Dir / "config");
        std::ofstream(Dir / "input.txt") << route.Text();
    }
    fs::path Shot(int frame) const { return Dir / ("shot" + std::to_string(frame) + ".png"); }
    TRgbImage ShotImage(int frame) const { return DecodeRgbPng(ReadText(Shot(frame))); }
    std::string Log() const { return ReadText(Dir / "log.txt"); }
    // Copies a screenshot into the build folder (e2e-NAME/), where it stays for a person to look at.
    void Keep(int frame, std::string name) const {
        const fs::path folder = fs::path(TAVREL_BINARY_DIR) / ("e2e-" + Name_);
        fs::create_directories(folder);
        std::replace(name.begin(), name.end(), ' ', '-');
        fs::copy_file(Shot(frame), folder / (name + ".png"), fs::copy_options::overwrite_existing);
    }

    // Runs the game to the frame with screenshots; the dumped state as text.
    std::string Run(int frames, const std::vector<int>& shots) const {
        std::string command = "XDG_CONFIG_HOME='" + (Dir / "config").string() + "' '" + Program.string() +
                              "' --game '" + Game.string() + "' --headless --fast --seed " +
                              std::to_string(Seed) + " --frames " + std::to_string(frames) + " --input '" +
                              (Dir / "input.txt").string() + "' --log '" + (Dir / "log.txt").string() +
                              "' --dump-save '" + (Dir / "state.lsd").string() + "'";
        for (int frame : shots)
            command += " --screenshot " + std::to_string(frame) + ":'" + Shot(frame).string() + "'";
        command += ExtraOptions;
        if (!Word.empty()) command += " '" + Word + "'";
        command += " 2>'" + (Dir / "stderr.txt").string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(Dir / "stderr.txt");
        const std::string dump = "'" + Tool.string() + "' dump '" + (Dir / "state.lsd").string() + "' >'" +
                                 (Dir / "state.json").string() + "'";
        EXPECT_EQ(std::system(dump.c_str()), 0);
        return ReadText(Dir / "state.json");
    }

    fs::path Game, Program, Tool, Dir;
    // The random generator's seed for the runs.
    unsigned Seed = 1;
    // The first command-line word ("BNEMIGKV" for test play); none when empty.
    std::string Word;
    // More options for the run, each with a space before it (" --record-audio 'FILE'").
    std::string ExtraOptions;

private:
    std::string Name_;
};

// Where the screen's top-left corner is when the camera follows a party at (x, y) on a map of the given
// size in tiles: 9 tiles left (7 up) of the party, kept within the map. Positions in 1/16 pixel.
constexpr int FollowDisplayX(int x, int width) {
    return std::clamp(x - 2304, 0, std::max(256 * width - 5120, 0));
}
constexpr int FollowDisplayY(int y, int height) {
    return std::clamp(y - 1792, 0, std::max(256 * height - 3840, 0));
}

// One cell of a character sheet (4 by 2 characters of 3 patterns by 4 facings, 24 by 32 pixels each).
struct TSpriteCell {
    const TVendelBitmap* Sheet = nullptr;
    int Index = 0, Pattern = 1, Facing = 2;
    int Rows = 16; // the top rows only: bushes, sand and whoever stands below may hide the rest
};

// Share of the cell's opaque pixels found on the screenshot with the sprite's foot at (screenX, screenY),
// the middle of the bottom edge, as the map draws characters.
inline double SpriteMatch(const TRgbImage& shot, const TSpriteCell& cell, int screenX, int screenY) {
    const TVendelBitmap& sheet = *cell.Sheet;
    const int left = (cell.Index % 4) * 72 + cell.Pattern * 24,
              top = (cell.Index / 4) * 128 + cell.Facing * 32;
    int opaque = 0, matching = 0;
    for (int y = 0; y < cell.Rows; ++y)
        for (int x = 0; x < 24; ++x) {
            const std::uint8_t index =
                sheet.Pixels[static_cast<std::size_t>((top + y) * sheet.Width + left + x)];
            if (index == 0) continue;
            const int bx = screenX - 12 + x, by = screenY - 32 + y;
            if (bx < 0 || by < 0 || bx >= shot.Width || by >= shot.Height) continue;
            ++opaque;
            const std::uint8_t* rgb = &shot.Rgb[static_cast<std::size_t>((by * shot.Width + bx) * 3)];
            const auto& colour = sheet.Palette[index];
            if (std::abs(rgb[0] - colour.Red) <= 8 && std::abs(rgb[1] - colour.Green) <= 8 &&
                std::abs(rgb[2] - colour.Blue) <= 8)
                ++matching;
        }
    return opaque == 0 ? 0.0 : static_cast<double>(matching) / opaque;
}

// The best match over the three walking patterns (for a sprite whose animation frame is not known).
inline double AnyPatternMatch(const TRgbImage& shot, TSpriteCell cell, int screenX, int screenY) {
    double best = 0;
    for (cell.Pattern = 0; cell.Pattern < 3; ++cell.Pattern)
        best = std::max(best, SpriteMatch(shot, cell, screenX, screenY));
    return best;
}

// Mean of the red, green and blue levels over a rectangle of the screenshot.
inline double MeanLevel(const TRgbImage& image, int left, int top, int width, int height) {
    double sum = 0;
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(top + height, image.Height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, image.Width); ++x)
            for (int c = 0; c < 3; ++c, ++count)
                sum += image.Rgb[static_cast<std::size_t>((y * image.Width + x) * 3 + c)];
    return count == 0 ? 0.0 : sum / count;
}

// A replay of a route with the demo's hero and vehicle sheets at hand, for the tests that look for them on
// the screenshots; skipped until the player, the tool and the demo game are built.
class TVehicleReplayTest : public ::testing::Test {
protected:
    TVehicleReplayTest(TRoute route, const std::string& name) : Route(std::move(route)), Replay(name) {}
    void SetUp() override {
        if (!Replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
        Replay.SetRoute(Route);
        Heroes = tavrel::LoadImageFile((Replay.Game / "CharSet" / "Heroes.png").string());
        Vehicles = tavrel::LoadImageFile((Replay.Game / "CharSet" / "Vehicles.png").string());
    }

    TRoute Route;
    TDemoReplay Replay;
    tavrel::TVendelBitmap Heroes, Vehicles;
};

} // namespace tavrel::test
