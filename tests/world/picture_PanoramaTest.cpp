// The panorama: its wrap margin, offsets that loop, scroll by themselves or follow the map's display, the
// pieces it draws, and a map frame with a panorama under its open tiles and pictures over it.
#include "../party/TestGameFolder.h"
#include "gfx/ImageWriter.h"
#include "platform/FileIo.h"
#include "screen_FieldFixture.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Picture.h"

namespace tavrel {
namespace {

using namespace test;

class PanoramaTest : public ScreenFieldFrame {
protected:
    void SetUp() override {
        ScreenFieldFrame::SetUp();
        // Column x of the 320 by 240 picture has colour x mod 200 + 1, so a piece shows where it came from.
        Game.AddPicture("Panorama", "Wide", 320, 240, [](int x, int) { return x % 200 + 1; });
        Game.AddPicture("Panorama", "Wider", 480, 240, [](int x, int) { return x % 200 + 1; });
        // For the frame to look at: a night sky of stripes and a card, red above and blue below, with a
        // white frame and index 0 in its corners.
        std::vector<std::uint32_t> palette(256, 0);
        palette[1] = 0x101840, palette[2] = 0x202868, palette[3] = 0xF0F0FF;
        palette[4] = 0xE03020, palette[5] = 0x2040E0, palette[6] = 0xFFFFFF;
        std::vector<std::uint8_t> sky, card;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                sky.push_back(
                    static_cast<std::uint8_t>((x * 7 + y * 3) % 97 == 0 ? 3 : 1 + (x / 20 + y / 20) % 2));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) {
                const bool corner = (x < 3 || x >= 45) && (y < 3 || y >= 29);
                const bool frame = x < 2 || x >= 46 || y < 2 || y >= 30;
                card.push_back(static_cast<std::uint8_t>(corner ? 0 : (frame ? 6 : (y < 16 ? 4 : 5))));
            }
        WriteFileAtomically((Game.Path / "Panorama" / "Night.png").string(),
                            EncodePng8(320, 240, palette, sky));
        std::filesystem::create_directories(Game.Path / "Picture");
        WriteFileAtomically((Game.Path / "Picture" / "Card.png").string(), EncodePng8(48, 32, palette, card));
        Panorama().Reset();
    }
    void TearDown() override {
        Panorama().Reset();
        Panorama().Setup("", false, false, false, false, false, false, false, false, true, 0, 0, 20, 15);
        Panorama().LoadPicture();
        Pictures().Clear();
        Pictures().CreateAll();
        ScreenFieldFrame::TearDown();
    }
    TLcfgPanorama& Set(const char* name, bool loopH, bool autoH, int speedH, int mapWidth) {
        TLcfgPanorama& panorama = Panorama();
        panorama.Setup(name, true, loopH, false, autoH, false, false, false, false, true, speedH, 0, mapWidth,
                       30);
        panorama.LoadPicture();
        return panorama;
    }

    TTestGameFolder Game{"panorama"};
};

TEST_F(PanoramaTest, TheSheetCarriesAWrapMarginOfSixteenPixels) {
    TLcfgPanorama& panorama = Set("Wide", true, false, 0, 40);
    EXPECT_EQ(panorama.PanoramaWidth, 320);
    EXPECT_EQ(panorama.PanoramaSheet.Width(), 336);
    EXPECT_EQ(panorama.PanoramaSheet.Height(), 256);
    EXPECT_EQ(panorama.PanoramaSheet.Pixel(325, 10), panorama.PanoramaSheet.Pixel(5, 10));
    EXPECT_EQ(panorama.PanoramaSheet.Pixel(325, 250), panorama.PanoramaSheet.Pixel(5, 10));
    // A used panorama without a picture is a blank 16 by 16; an unused one draws nothing.
    panorama.Setup("", true, false, false, false, false, false, false, false, true, 0, 0, 40, 30);
    panorama.LoadPicture();
    EXPECT_EQ(panorama.PanoramaWidth, 16);
    EXPECT_EQ(panorama.PanoramaSheet.Width(), 32);
    panorama.Setup("Wide", false, false, false, false, false, false, false, false, true, 0, 0, 40, 30);
    panorama.LoadPicture();
    EXPECT_FALSE(panorama.Draws());
    panorama.Setup("Nowhere", true, false, false, false, false, false, false, false, true, 0, 0, 40, 30);
    EXPECT_THROW(panorama.LoadPicture(), ETavrelError);
}

TEST_F(PanoramaTest, OffsetsLoopScrollByThemselvesOrFollowTheMap) {
    TLcfgMap& map = GameMap();
    // A looping panorama with SpeedH -2 advances 4 thirty-seconds of a pixel a frame; +3 goes back 9.
    TLcfgPanorama& panorama = Set("Wide", true, true, -2, 40);
    for (int frame = 1; frame <= 3; ++frame) {
        panorama.Update();
        EXPECT_EQ(panorama.OffsetX, 4 * frame);
    }
    panorama.SpeedH = 3;
    panorama.Update();
    panorama.Update();
    EXPECT_EQ(panorama.OffsetX, 320 * 32 + 12 - 18);
    // Map scrolls move a looping axis by their amount, half the map's speed in pixels.
    panorama.SetOffsetX(0);
    map.SetDisplayX(0);
    EXPECT_TRUE(map.ScrollRight(64));
    EXPECT_EQ(panorama.OffsetX, 64);

    struct TCase {
        const char* Name;
        int MapWidth, DisplayX, OffsetX;
    };
    const TCase cases[] = {
        {"Wide", 40, 5120, 0},     // no wider than the screen: it stands still
        {"Wide", 20, 0, 0},        // a map exactly 20 tiles wide: a = 0
        {"Wider", 40, 5120, 5120}, // the whole surplus of 160 pixels over the whole map
        {"Wider", 40, 2560, 2560}, // half way
        {"Wider", 25, 1280, 2560}, // a short map: the travel is cut to the map's 80 pixels
    };
    for (const TCase& c : cases) {
        map.MapFile().MapWidth = c.MapWidth;
        TLcfgPanorama& aligned = Set(c.Name, false, false, 0, c.MapWidth);
        map.SetDisplayX(c.DisplayX);
        aligned.AlignToMap();
        EXPECT_EQ(aligned.OffsetX, c.OffsetX) << c.Name << " on " << c.MapWidth;
    }
    map.MapFile().MapWidth = 40;
}

TEST_F(PanoramaTest, PiecesWrapAcrossTheEdgeOfThePicture) {
    TLcfgPanorama& panorama = Set("Wide", true, false, 0, 40);
    panorama.SetOffsetX(310 * 32);
    TVendelBoard board;
    panorama.DrawPiece(board, 0, 0, 0, 0);
    // Columns 310..319, then 0..5 of the picture.
    const TVendelSheet& sheet = panorama.PanoramaSheet;
    EXPECT_EQ(board.Pixel(0, 3), sheet.Colors()[sheet.Pixel(310, 3)]);
    EXPECT_EQ(board.Pixel(12, 3), sheet.Colors()[sheet.Pixel(2, 3)]);
    EXPECT_NE(board.Pixel(12, 3), board.Pixel(0, 3));
}

TEST_F(PanoramaTest, AMapFrameShowsThePanoramaUnderOpenTilesAndPicturesOverEverything) {
    TLcfgMap& map = GameMap();
    // The lower layer holds one tile the sample sheet leaves empty on a band of the map.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (y >= 4 && y < 9) {
                map.MapFile().LowerLayer.SetTileAt(x, y, 5007);
                map.MapFile().UpperLayer.SetTileAt(x, y, 10000);
            }
    TVendelBitmap sheet = GenerateChipSetPicture();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            sheet.Row(TLcfChipSetGraphic::LowerTileY(7) + y)[TLcfChipSetGraphic::LowerTileX(7) + x] = 0;
    map.Tiles().LoadChipSetBitmap("PanoramaTiles", sheet);
    map.Tiles().SetChipSet(TChipSetLook{"PanoramaTiles", 0, 0});
    const TVendelBoard without = Frame(1);
    Set("Night", true, true, -8, 40);
    TLcfgPictureItem& card = Pictures().Item(1);
    card.ShowPicture("Card", 60, 200, false, 100, 0, 60, true, 100, 100, 100, 100, 0, 0);
    Pictures().Item(2).ShowPicture("Card", 160, 200, false, 150, 0, 0, false, 100, 100, 100, 100, 1, 6);
    Pictures().Item(3).ShowPicture("Card", 260, 200, false, 100, 0, 0, false, 100, 100, 100, 100, 2, 4);
    for (int frame = 0; frame < 2; ++frame) {
        Pictures().UpdateAll();
        Panorama().Update();
    }
    const TVendelBoard with = Frame(1, "panorama_pictures");
    // The band shows the panorama where the map showed black; the tiles elsewhere are as before.
    EXPECT_EQ(without.Pixel(100, 100), 0);
    EXPECT_NE(with.Pixel(100, 100), 0);
    EXPECT_EQ(with.Pixel(100, 20), without.Pixel(100, 20));
    // The pictures are drawn over the map: the first one's upper half is red, its lower half blue at 40
    // percent over the map, its corners (index 0, the transparent colour) show the map.
    EXPECT_EQ(with.Pixel(60, 195), Rgb565(0xE0, 0x30, 0x20));
    const std::uint16_t blended = with.Pixel(60, 205);
    EXPECT_NE(blended, Rgb565(0x20, 0x40, 0xE0));
    EXPECT_GT(blended & 31, without.Pixel(60, 205) & 31);
    EXPECT_EQ(with.Pixel(37, 185), without.Pixel(37, 185));
    // The waved card's rows lie sideways of each other; the rotated one covers its centre.
    EXPECT_NE(with.Pixel(160, 200), without.Pixel(160, 200));
    int waveRows = 0;
    for (int y = 186; y < 214; ++y)
        waveRows += with.Pixel(237, y) == without.Pixel(237, y) ? 1 : 0;
    EXPECT_GT(waveRows, 0);
    EXPECT_LT(waveRows, 28);
}

} // namespace
} // namespace tavrel
