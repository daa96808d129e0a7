// The background picture behind the map (and, as two more instances, the battle's layered backdrop): its
// sheet with a wrap margin, its scroll offsets and the rules that loop, scroll or align it with the map.
// One for the map (Panorama()); it keeps nothing of its own in a save: reading its chunk rebuilds it from
// the map state, and a file without the chunk leaves it without a picture.
#pragma once

#include <cstdint>
#include <string>

#include "data/CatalogItem.h"
#include "gfx/PictureFinder.h"
#include "gfx/VendelSheet.h"

namespace tavrel {

class TVendelBoard;

class TLcfgPanorama : public TCatalogBaseItem {
public:
    // 1/32 pixel, kept in 0 .. width * 32 - 1 and 0 .. height * 32 - 1.
    int OffsetX = 0;
    int OffsetY = 0;
    // The picture with its left 16 columns repeated at the right and its top 16 rows below.
    TVendelSheet PanoramaSheet;
    // Size of the picture (0: nothing to draw).
    int PanoramaWidth = 0;
    int PanoramaHeight = 0;
    std::string PictureName;
    bool Used = false;
    bool LoopH = false, LoopV = false;
    bool AutoH = false, AutoV = false;
    bool MapLoopsV = false, MapLoopsH = false;
    // A non-looping axis follows the map's display position (on the map; not in battle).
    bool FollowsMap = false;
    int SpeedH = 0, SpeedV = 0;
    // Map size in tiles.
    int MapWidth = 0, MapHeight = 0;

    // How many times the chunk was read since the last reset (the save's rebuild after reading).
    int RebuildCount = 0;

    explicit TLcfgPanorama(TPictureFinder finder = GamePictureFinder());
    const TChunkSchema& Schema() const override;
    void ReadChunks(TLcfReader& in) override;
    void Reset() override;

    void Setup(const std::string& name, bool used, bool loopH, bool loopV, bool autoH, bool autoV,
               bool mapLoopsH, bool mapLoopsV, bool transparent, bool followsMap, int speedH, int speedV,
               int mapWidth, int mapHeight);
    // The picture from "Panorama" (failures raised); a used panorama without a name is a blank 16 by 16.
    void LoadPicture();
    // The battle's layers from "Frame".
    void LoadFrame(const std::string& name);
    void SetOffsetX(std::int64_t value);
    void SetOffsetY(std::int64_t value);
    // Offsets from the map's display position (1/16 pixel), then AlignToMap.
    void FollowDisplay(int displayX, int displayY);
    // The axes that neither loop nor lie on a looping map follow the map's display position (of the world
    // map the characters stand on).
    void AlignToMap();

    // n in 1/16 pixel; a looping axis moves at half the map's speed, another one aligns again.
    void ScrollDown(int n);
    void ScrollUp(int n);
    void ScrollLeft(int n);
    void ScrollRight(int n);

    // Once a frame: the self-scrolling axes.
    void Update();
    // There is a picture to draw.
    bool Draws() const { return Used && PanoramaWidth > 0 && PanoramaHeight > 0; }
    // The 16 by 16 piece under the screen position (x, y).
    void DrawPiece(TVendelBoard& board, int x, int y, int shakeX, int shakeY);

private:
    void LoadFrom(const std::string& folder);

    TPictureFinder Finder_;
};

TLcfgPanorama& Panorama();

} // namespace tavrel
