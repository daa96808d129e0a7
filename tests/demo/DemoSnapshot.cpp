/*
 * Paints a demo map into a board at 16 pixels a tile and saves boards as PNG files. The order of
 * drawing is the order of depth: lower tiles, events, vehicles, the party, then upper tiles, which
 * cover the figures. Both graphics look up their pictures in the game folder through the same kind
 * of finder, and one frame counter sets both the tile animation and the figures' steps.
 */
#include "DemoSnapshot.h"

#include "demo/generator/PictureFile.h"
#include "gfx/ImageWriter.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"

#include <filesystem>

namespace tavrel {

namespace {

TPictureFinder FolderFinder(const std::string& gameFolder) {
    // The folder is captured by copy, so the finder stays valid after this call returns. An empty
    // name gives an empty path, while a name with no picture gives nullopt.
    return [gameFolder](std::string_view base, std::string_view folder) -> std::optional<std::string> {
        if (base.empty()) return std::string();
        for (const char* ext : {".png", ".xyz", ".bmp"}) {
            const std::string path = gameFolder + "/" + std::string(folder) + "/" + std::string(base) + ext;
            if (std::filesystem::exists(path)) return path;
        }
        return std::nullopt;
    };
}

} // namespace

TVendelBoard DrawDemoMap(const std::string& gameFolder, const TDemoWorld& world, const TDemoMapPlan& map,
                         int counter) {
    TVendelBoard board(map.Width * 16, map.Height * 16);
    TLcfChipSetGraphic chips(FolderFinder(gameFolder));
    chips.SetChipSet(TChipSetLook{map.ChipSet == 1 ? "Town" : "Dungeon", 0, 0});
    TLcfCharSetGraphic chars(FolderFinder(gameFolder));
    chars.CharTransparent = true;
    chips.SetTransparent(false);
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x)
            chips.DrawLayerTile(board, x * 16, counter, map.LowerAt(x, y), 16, y * 16);
    // Switched only after the lower layer: tiles drawn from here on must let what lies beneath
    // show through.
    chips.SetTransparent(true);
    auto drawSprite = [&](const std::string& sheet, int index, int dir, int pattern, int x, int y) {
        // An event without a character sheet is drawn as an upper-layer tile, so index 5 becomes
        // tile 10005.
        if (sheet.empty()) {
            chips.DrawLayerTile(board, x * 16, counter, 10000 + index, 16, y * 16);
            return;
        }
        // The figure is placed by the middle of its tile's bottom edge: tile (2, 3) gives x 40 and
        // y 64.
        chars.DrawCharacter(board, x * 16 + 8, 0, pattern, dir, index, chars.GetCharSet(sheet), y * 16 + 16);
    };
    for (const auto& ev : map.Events) {
        const TDemoPagePlan& page = ev.Pages.front();
        // The step changes every 12 frames: counter 30 gives 30 / 12 = 2.
        drawSprite(page.Graphic, page.GraphicIndex, page.Direction, (counter / 12) % 4, ev.X, ev.Y);
    }
    const TDemoStart* vehicles[] = {&world.Boat, &world.Ship, &world.Airship};
    for (int v = 0; v < 3; ++v)
        if (vehicles[v]->Map == map.Id)
            drawSprite("Vehicles", v, 3, (counter / 12) % 3, vehicles[v]->X, vehicles[v]->Y);
    if (world.Party.Map == map.Id)
        drawSprite("Heroes", 0, 2, (counter / 12) % 4, world.Party.X, world.Party.Y);
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x)
            chips.DrawLayerTile(board, x * 16, counter, map.UpperAt(x, y), 16, y * 16);
    return board;
}

void WriteBoardPng(const TVendelBoard& board, const std::string& path) {
    const std::span<const std::uint16_t> pixels(board.Pixels(),
                                                static_cast<std::size_t>(board.Width()) * board.Height());
    WriteDemoFile(path, EncodePngRgb565(board.Width(), board.Height(), pixels));
}

} // namespace tavrel
