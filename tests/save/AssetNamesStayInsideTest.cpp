// Names of pictures, music and sounds from the database or a save that point outside the game folder
// (absolute, "..", a bare name meant for the current folder) are missing files to every loader: nothing
// outside is opened, the fatal loaders fail as for a missing file and the others find nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

#include "data/LD_Database.h"
#include "gfx/ImageWriter.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "gfx/LcfSystemGraphic.h"
#include "gfx/PictureFinder.h"
#include "party/FaceCell.h"
#include "party/LGD_System.h"
#include "party/SystemMedia.h"
#include "platform/AssetLookup.h"
#include "platform/Errors.h"
#include "platform/FileIo.h"
#include "platform/Options.h"
#include "save/LGD_SaveData.h"
#include "save/SaveFileImage.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// Every file opened in one folder, by this process or any other, seen through inotify.
class TOpenWatch {
public:
    explicit TOpenWatch(const fs::path& folder) {
        Fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (Fd_ >= 0) ::inotify_add_watch(Fd_, folder.c_str(), IN_OPEN);
    }
    ~TOpenWatch() {
        if (Fd_ >= 0) ::close(Fd_);
    }
    TOpenWatch(const TOpenWatch&) = delete;
    TOpenWatch& operator=(const TOpenWatch&) = delete;
    bool Works() const { return Fd_ >= 0; }
    std::vector<std::string> Opened() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(Fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names.emplace_back(event->len > 0 ? event->name : "(the folder)");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int Fd_ = -1;
};

// A picture every loader would take: 8-bit, large enough for any sheet, every pixel index 5.
std::vector<std::uint8_t> AnyPicture() {
    const int width = 480, height = 256;
    std::vector<std::uint32_t> palette(256, 0x808080u);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height), 5);
    return EncodePng8(width, height, palette, indices);
}

class AssetNamesStayInsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root = fs::temp_directory_path() / ("tavrel-names-" + std::to_string(::getpid()));
        fs::remove_all(Root);
        Game = Root / "game";
        Outside = Root / "outside";
        for (const char* folder : {"System", "System2", "Frame", "Title", "ChipSet", "CharSet", "FaceSet"})
            fs::create_directories(Game / folder);
        fs::create_directories(Outside);
        const std::vector<std::uint8_t> picture = AnyPicture();
        // Good pictures inside, so that only the name under test can fail.
        for (const char* file : {"System/inside.png", "System2/inside.png", "Frame/inside.png"})
            WriteFileAtomically((Game / file).string(), picture);
        // The files a name leaving the game folder would reach, with and without an extension.
        for (const char* file : {"secret", "secret.png", "secret.wav", "secret.mid"})
            WriteFileAtomically((Outside / file).string(), picture);
        SetGameFolder(Game.string() + "/");
        SetProgramReadOnly(false);
        OldOptions = Options();
        Options().RtpDir = (Root / "no-package").string();
        OldCurrent = fs::current_path();
        // A bare name opened as it stands would be found in the current folder.
        fs::current_path(Outside);
    }
    void TearDown() override {
        fs::current_path(OldCurrent);
        Options() = OldOptions;
        std::error_code ignored;
        fs::remove_all(Root, ignored);
    }

    // The forms a name in data can take to reach the outside folder.
    std::vector<std::string> EscapingNames() const {
        return {
            (Outside / "secret.png").string(), // absolute
            "../../outside/secret.png",        // up and out of the asset folder and the game folder
            "..\\..\\outside\\secret",         // the same, as Windows writes it
            "..\\outside\\secret.png",         // out of the asset folder only (from the current folder)
            "secret.png", // found in the current folder only, with or without the extension
            "secret",
        };
    }

    fs::path Root, Game, Outside, OldCurrent;
    TOptions OldOptions;
};

TEST_F(AssetNamesStayInsideTest, EveryLoaderFailsAsForAMissingFileAndOpensNothingOutside) {
    TOpenWatch watch(Outside);
    ASSERT_TRUE(watch.Works());
    for (const std::string& name : EscapingNames()) {
        SCOPED_TRACE(name);
        TLcfSystemGraphic system;
        EXPECT_THROW(system.LoadSystemGraphic(name, "inside", std::nullopt), ETavrelError);
        EXPECT_THROW(system.LoadSystemGraphic("inside", name, std::nullopt), ETavrelError);
        EXPECT_THROW(system.LoadSystemGraphic("inside", "inside", name), ETavrelError);
        TLcfChipSetGraphic tiles;
        EXPECT_THROW(tiles.LoadChipSet(name), ETavrelError);
        TLcfCharSetGraphic sprites;
        EXPECT_THROW(sprites.GetCharSet(name), ETavrelError);
        // The title and game-over pictures are found this way.
        EXPECT_THROW(FindPicture(GamePictureFinder(), name, "Title"), ETavrelError);
        TVendelSheet face = MakeFaceSheet();
        LoadFaceCell(face, name, 0, false);
        EXPECT_EQ(face.Pixel(0, 0), 0);
        EXPECT_FALSE(GameMedia().FindMusic(name).has_value());
        EXPECT_FALSE(GameMedia().FindSound(name).has_value());
        EXPECT_EQ(watch.Opened(), std::vector<std::string>{});
    }
    // The good names load: the failures above came from the names alone.
    TLcfSystemGraphic system;
    EXPECT_NO_THROW(system.LoadSystemGraphic("inside", "inside", std::string("inside")));
}

TEST_F(AssetNamesStayInsideTest, NamesFromTheDatabaseAndFromASaveOpenNothingOutside) {
    Database().Reset();
    Database().System.SystemGraphic = "inside";
    Database().System.System2Graphic = "inside";
    SaveData().ResetAll();
    const std::vector<std::uint8_t> save = SaveData().WriteSave();
    TOpenWatch watch(Outside);
    ASSERT_TRUE(watch.Works());
    for (const std::string& name : EscapingNames()) {
        SCOPED_TRACE(name);
        // The database's system graphic, loaded for a new game.
        Database().System.SystemGraphic = name;
        EXPECT_THROW(System().Reset(), ETavrelError);
        Database().System.SystemGraphic = "inside";
        Database().System.UseFrame = 1;
        Database().System.FrameGraphic = name;
        EXPECT_THROW(System().Reset(), ETavrelError);
        Database().System.UseFrame = 0;
        System().Reset();

        // A save naming its own system graphic: refused like a damaged file, the game as it was.
        TSaveFileImage image;
        TLcfReader in(save);
        CheckLcfHeader(in, SaveFileHeader);
        image.ReadChunksToEnd(in);
        TCatalogVarData override;
        image.SystemState.DescribeChunk(21, override, false);
        ASSERT_EQ(override.Kind, TChunkKind::String);
        *override.StringMember = name;
        TLcfWriter out;
        WriteLcfString(out, SaveFileHeader);
        image.WriteChunksNoEnd(out);
        EXPECT_THROW(SaveData().ReadSave(out.Bytes()), ETavrelError);
        EXPECT_EQ(System().SystemGraphicName(), "inside");
        EXPECT_EQ(watch.Opened(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace tavrel
