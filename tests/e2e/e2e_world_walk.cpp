// The demo game played headless from the title's new game: the party walks through the town to the dock,
// boards the boat, crosses the harbour, goes ashore and walks into the inn. Positions come from the state
// dump; screenshots are checked for the hero drawn where the position and the scroll put him, and for the
// transfer's erase.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "gfx/ImageFile.h"
#include "tests/e2e/e2e_spine_png.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The replay: title to new game, then taps of one button each, so that every step is one tile whatever
// the walking speed. Each phase ends with a rest; the frame after the rest is named.
class TRoute {
public:
    TRoute() { Text_ << "0\n100 Decision\n104\n200 Decision\n204\n300 Decision\n304\n"; }
    void Tap(const char* button, int count = 1, int gap = 12) {
        for (int i = 0; i < count; ++i) {
            Text_ << Frame_ << ' ' << button << '\n' << Frame_ + 2 << '\n';
            Frame_ += gap;
        }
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

TRoute HarbourRoute() {
    TRoute route;
    route.Tap("Left");
    route.Tap("Down", 9);
    route.Rest("dock");
    route.Tap("Left", 1, 20); // faces the boat moored west of the dock's end
    route.Tap("Decision", 1, 60);
    route.Rest("aboard");
    route.Tap("Left", 8);
    route.Rest("crossed");
    route.Tap("Up", 2);
    route.Tap("Decision", 1, 60);
    route.Rest("ashore");
    route.Tap("Up", 13); // up the lane to the inn's door
    route.Rest("inn", 120);
    return route;
}

// The members of one object of the dump ("PlayerState": {...}); members at their default are left out of
// the dump and read as 0.
class TDumpObject {
public:
    TDumpObject(const std::string& dump, const std::string& name) {
        const std::size_t start = dump.find("\"" + name + "\": {");
        if (start == std::string::npos) return;
        const std::size_t end = dump.find("\n\t\t}", start);
        Text_ = dump.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    bool Found() const { return !Text_.empty(); }
    int Int(const std::string& member) const {
        const std::string key = "\"" + member + "\": ";
        const std::size_t at = Text_.find(key);
        if (at == std::string::npos) return 0;
        std::size_t from = at + key.size();
        if (Text_[from] == '[') ++from;
        return std::atoi(Text_.c_str() + from);
    }

private:
    std::string Text_;
};

class WorldWalk : public ::testing::Test {
protected:
    void SetUp() override {
        Game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
        Program = fs::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
        Tool = fs::path(TAVREL_BINARY_DIR) / "tools" / "tavrel-lcf" / "tavrel-lcf";
        if (!fs::exists(Game / "Tavrel_RT.ldb") || !fs::exists(Program) || !fs::exists(Tool))
            GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
        Dir = fs::temp_directory_path() / ("tavrel-e2e-world-" + std::to_string(::getpid()));
        fs::create_directories(Dir / "config");
        std::ofstream(Dir / "input.txt") << Route.Text();
    }
    void TearDown() override {
        std::error_code ignored;
        if (!Dir.empty()) fs::remove_all(Dir, ignored);
    }

    fs::path Shot(int frame) const { return Dir / ("shot" + std::to_string(frame) + ".png"); }

    // Runs the game to the frame with screenshots; the dumped state as text.
    std::string Run(int frames, const std::vector<int>& shots) {
        std::string command = "XDG_CONFIG_HOME='" + (Dir / "config").string() + "' '" + Program.string() +
                              "' --game '" + Game.string() + "' --headless --fast --seed 1 --frames " +
                              std::to_string(frames) + " --input '" + (Dir / "input.txt").string() +
                              "' --log '" + (Dir / "log.txt").string() + "' --dump-save '" +
                              (Dir / "state.lsd").string() + "'";
        for (int frame : shots)
            command += " --screenshot " + std::to_string(frame) + ":'" + Shot(frame).string() + "'";
        command += " 2>'" + (Dir / "stderr.txt").string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(Dir / "stderr.txt");
        const std::string dump = "'" + Tool.string() + "' dump '" + (Dir / "state.lsd").string() + "' >'" +
                                 (Dir / "state.json").string() + "'";
        EXPECT_EQ(std::system(dump.c_str()), 0);
        return ReadText(Dir / "state.json");
    }

    // Share of the hero's opaque pixels (standing pattern, facing the given way) found at the place the
    // map position and the scroll give, on a screenshot. Only the top half counts: sand and boards hide the
    // feet as bushes do.
    double HeroMatch(int frame, int tileX, int tileY, int displayX, int displayY, int facing) const {
        const tavrel::test::TRgbImage shot = tavrel::test::DecodeRgbPng(ReadText(Shot(frame)));
        const tavrel::TVendelBitmap sheet = tavrel::LoadImageFile((Game / "CharSet" / "Heroes.png").string());
        const int screenX = 16 * tileX - displayX / 16 + 8, screenY = 16 * tileY - displayY / 16 + 16;
        int opaque = 0, matching = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) {
                const std::uint8_t index =
                    sheet.Pixels[static_cast<std::size_t>((facing * 32 + y) * sheet.Width + 24 + x)];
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

    static double MeanLevel(const tavrel::test::TRgbImage& image) {
        double sum = 0;
        for (std::uint8_t v : image.Rgb)
            sum += v;
        return image.Rgb.empty() ? 0.0 : sum / static_cast<double>(image.Rgb.size());
    }

    TRoute Route = HarbourRoute();
    fs::path Game, Program, Tool, Dir;
};

// The town is 30 by 24 tiles: the screen's top-left follows the party 9 tiles left and 7 up of it, kept
// within the map.
constexpr int TownDisplayX(int x) {
    return std::clamp(256 * x - 2304, 0, 256 * 30 - 5120);
}
constexpr int TownDisplayY(int y) {
    return std::clamp(256 * y - 1792, 0, 256 * 24 - 3840);
}

TEST_F(WorldWalk, ThePartyWalksToTheDockAndCrossesTheHarbourByBoat) {
    const std::string state = Run(Route.At("crossed"), {Route.At("dock") - 1});
    const TDumpObject player(state, "PlayerState"), boat(state, "Vehicle1State"), map(state, "MapState");
    ASSERT_TRUE(player.Found()) << state.substr(0, 400);
    EXPECT_EQ(player.Int("MapId"), 1);
    EXPECT_EQ(player.Int("X"), 5);
    EXPECT_EQ(player.Int("Y"), 21);
    EXPECT_EQ(player.Int("Aboard"), 1);
    EXPECT_EQ(player.Int("VehicleKind"), 1);
    EXPECT_EQ(boat.Int("X"), 5) << "the boat carries the party";
    EXPECT_EQ(boat.Int("Y"), 21);
    EXPECT_EQ(map.Int("DisplayX_"), TownDisplayX(5));
    EXPECT_EQ(map.Int("DisplayY_"), TownDisplayY(21));
    // At the dock's end, facing down, scrolled as far down as the town goes.
    EXPECT_GT(HeroMatch(Route.At("dock") - 1, 14, 21, TownDisplayX(14), TownDisplayY(21), 2), 0.9);
}

TEST_F(WorldWalk, AshoreThePartyWalksIntoTheInnThroughTheDatabasesTransition) {
    const int doorFrame = Route.At("ashore") + 13 * 12;
    const std::string state = Run(Route.At("inn"), {Route.At("ashore") - 1, Route.At("inn") - 1});
    const TDumpObject player(state, "PlayerState"), boat(state, "Vehicle1State");
    ASSERT_TRUE(player.Found());
    EXPECT_EQ(player.Int("MapId"), 2);
    EXPECT_EQ(player.Int("X"), 9);
    EXPECT_EQ(player.Int("Y"), 13);
    EXPECT_EQ(player.Int("Facing"), 0) << "the door's transfer turns the party up";
    EXPECT_EQ(player.Int("Aboard"), 0);
    EXPECT_EQ(boat.Int("MapId"), 1) << "the boat stays moored where the party left it";
    EXPECT_EQ(boat.Int("X"), 5);
    EXPECT_EQ(boat.Int("Y"), 19);
    const std::string log = ReadText(Dir / "log.txt");
    const std::size_t transfer = log.find(" transfer 2 9 13");
    ASSERT_NE(transfer, std::string::npos) << log;
    const int transferFrame = std::atoi(log.c_str() + log.rfind('\n', transfer) + 1);
    EXPECT_GT(transferFrame, doorFrame - 24);
    EXPECT_LT(transferFrame, Route.At("inn"));

    // Ashore on the sand above the boat, facing up; in the inn (as large as the screen, so unscrolled).
    EXPECT_GT(HeroMatch(Route.At("ashore") - 1, 5, 18, TownDisplayX(5), TownDisplayY(18), 0), 0.9);
    EXPECT_GT(HeroMatch(Route.At("inn") - 1, 9, 13, 0, 0, 0), 0.9);

    // The erase left the screen black when the party arrived; the inn was shown again after.
    Run(transferFrame + 1, {transferFrame - 1});
    EXPECT_LT(MeanLevel(tavrel::test::DecodeRgbPng(ReadText(Shot(transferFrame - 1)))), 2.0);
    EXPECT_GT(MeanLevel(tavrel::test::DecodeRgbPng(ReadText(Shot(Route.At("inn") - 1)))), 15.0);
}

} // namespace
