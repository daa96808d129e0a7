/*
 * Works out which part of a background picture lies behind each 16 by 16 piece of the screen.
 * Setup stores the settings; LoadPicture or LoadFrame then fills the sheet and sets the picture
 * size. The offsets wrap by that size, so one set before a picture is loaded ends at 0. Scrolling
 * adds to the offset of a looping axis, while AlignToMap works out the others from the map's
 * display position; DrawPiece turns both offsets into a place on the sheet.
 */
#include "world/LGD_Panorama.h"

#include <algorithm>
#include <cstdint>

#include "gfx/ImageFile.h"
#include "gfx/VendelBoard.h"
#include "platform/FloorDivision.h"
#include "world/WorldMapPort.h"

namespace tavrel {

namespace {

constexpr int Margin = 16;
// Self-scrolling speeds run -8 to 8 (two pixels a frame); larger ones come only from broken data.
constexpr int MaxSpeed = 8;

// The second modulo lifts negative values: for a picture 320 wide the span is 10240, so -64
// becomes 10176.
int WrapOffset(std::int64_t value, int size) {
    if (size <= 0) return 0;
    const std::int64_t span = std::int64_t{size} * 32;
    return static_cast<int>(((value % span) + span) % span);
}

// The share of the display position a non-looping axis travels: its surplus (at most the map's) over the
// display's course across the map.
std::int64_t Aligned(int mapTiles, int screenTiles, int pictureSize, int display, bool follows) {
    // Course and surplus are in pixels, display in 1/16 pixel and the result in 1/32, hence the
    // factor 2. A 40-tile map on a 20-tile screen has a course of 320; a 480-pixel picture has a
    // surplus of 160. At the far end display is 5120, which gives 160 * 5120 * 2 / 320 = 5120, or
    // 160 pixels: the picture's last column meets the screen edge.
    const std::int64_t course = (std::int64_t{mapTiles} - screenTiles) * 16;
    const std::int64_t surplus = std::max<std::int64_t>(0, pictureSize - screenTiles * 16);
    const std::int64_t travel = std::min(course, surplus);
    if (course == 0 || !follows) return 0;
    return travel * display * 2 / course;
}

} // namespace

TLcfgPanorama::TLcfgPanorama(TPictureFinder finder) : Finder_(std::move(finder)) {
    Reset();
}

const TChunkSchema& TLcfgPanorama::Schema() const {
    static const TChunkSchema schema{};
    return schema;
}

void TLcfgPanorama::Reset() {
    TCatalogBaseItem::Reset();
    // A size of 0 makes Draws() false, although the sheet and the settings keep their old
    // contents.
    OffsetX = OffsetY = PanoramaWidth = PanoramaHeight = 0;
    RebuildCount = 0;
}

void TLcfgPanorama::ReadChunks(TLcfReader& in) {
    TCatalogBaseItem::ReadChunks(in);
    // The rebuild itself waits until the map state it is built from is in (the save's after-read step).
    ++RebuildCount;
}

void TLcfgPanorama::Setup(const std::string& name, bool used, bool loopH, bool loopV, bool autoH, bool autoV,
                          bool mapLoopsH, bool mapLoopsV, bool transparent, bool followsMap, int speedH,
                          int speedV, int mapWidth, int mapHeight) {
    PictureName = name;
    Used = used;
    LoopH = loopH;
    LoopV = loopV;
    AutoH = autoH;
    AutoV = autoV;
    MapLoopsH = mapLoopsH;
    MapLoopsV = mapLoopsV;
    PanoramaSheet.SetTransparent(transparent);
    FollowsMap = followsMap;
    SpeedH = speedH;
    SpeedV = speedV;
    MapWidth = mapWidth;
    MapHeight = mapHeight;
}

void TLcfgPanorama::LoadFrom(const std::string& folder) {
    if (PictureName.empty()) {
        PanoramaWidth = PanoramaHeight = Margin;
        PanoramaSheet.SetSize(2 * Margin, 2 * Margin);
        PanoramaSheet.Clear();
        return;
    }
    const TVendelBitmap bitmap = LoadImageFile(FindPicture(Finder_, PictureName, folder));
    const int width = bitmap.Width, height = bitmap.Height;
    PanoramaSheet.SetSize(width + Margin, height + Margin);
    // A sheet of the same size keeps its old margin otherwise, and a transparent copy would skip index 0.
    PanoramaSheet.Clear();
    PanoramaSheet.LoadFromBitmap(bitmap, 0, 0);
    const bool transparent = PanoramaSheet.Transparent();
    PanoramaSheet.SetTransparent(false);
    PanoramaSheet.CopyFrom(width, 0, TVendelRect{0, 0, Margin, height}, PanoramaSheet);
    // Has to come after the right margin: this copy is width + Margin wide and so fills the bottom
    // right corner from columns just written.
    PanoramaSheet.CopyFrom(0, height, TVendelRect{0, 0, width + Margin, Margin}, PanoramaSheet);
    PanoramaSheet.SetTransparent(transparent);
    // Set last, so a picture that fails to load leaves the size at the 0 the callers put there.
    PanoramaWidth = width;
    PanoramaHeight = height;
}

void TLcfgPanorama::LoadPicture() {
    PanoramaWidth = PanoramaHeight = 0;
    if (!Used) {
        PanoramaSheet.Release();
    } else {
        try {
            LoadFrom("Panorama");
        } catch (...) {
            PanoramaSheet.Release();
            throw;
        }
    }
    AlignToMap();
}

void TLcfgPanorama::LoadFrame(const std::string& name) {
    PanoramaWidth = PanoramaHeight = 0;
    PanoramaSheet.Release();
    PictureName = name;
    LoadFrom("Frame");
    AlignToMap();
}

void TLcfgPanorama::SetOffsetX(std::int64_t value) {
    OffsetX = WrapOffset(value, PanoramaWidth);
}

void TLcfgPanorama::SetOffsetY(std::int64_t value) {
    OffsetY = WrapOffset(value, PanoramaHeight);
}

void TLcfgPanorama::FollowDisplay(int displayX, int displayY) {
    // The 1/16 pixel display value is taken as 1/32 pixel, which halves the speed: one map tile
    // (256) moves the picture 8 pixels.
    SetOffsetX(displayX);
    SetOffsetY(displayY);
    AlignToMap();
}

void TLcfgPanorama::AlignToMap() {
    const IWorldMap* map = CurrentWorldMap();
    const int displayX = map ? map->DisplayX() : 0, displayY = map ? map->DisplayY() : 0;
    if (!LoopH && !MapLoopsH)
        OffsetX = static_cast<int>(Aligned(MapWidth, 20, PanoramaWidth, displayX, FollowsMap));
    if (!LoopV && !MapLoopsV) SetOffsetY(Aligned(MapHeight, 15, PanoramaHeight, displayY, FollowsMap));
}

void TLcfgPanorama::ScrollDown(int n) {
    if (LoopV)
        SetOffsetY(std::int64_t{OffsetY} + n);
    else
        AlignToMap();
}

void TLcfgPanorama::ScrollUp(int n) {
    if (LoopV)
        SetOffsetY(std::int64_t{OffsetY} - n);
    else
        AlignToMap();
}

void TLcfgPanorama::ScrollLeft(int n) {
    if (LoopH)
        SetOffsetX(std::int64_t{OffsetX} - n);
    else
        AlignToMap();
}

void TLcfgPanorama::ScrollRight(int n) {
    if (LoopH)
        SetOffsetX(std::int64_t{OffsetX} + n);
    else
        AlignToMap();
}

void TLcfgPanorama::Update() {
    // The speed is squared into 1/32 pixel: 2 moves 4/32, 8 moves 64/32, or two pixels. Squaring
    // loses the sign, so the sign picks the direction.
    const int speedH = std::clamp(SpeedH, -MaxSpeed, MaxSpeed);
    const int speedV = std::clamp(SpeedV, -MaxSpeed, MaxSpeed);
    if (LoopH && AutoH) {
        if (speedH < 0) ScrollRight(speedH * speedH);
        if (speedH > 0) ScrollLeft(speedH * speedH);
    }
    if (LoopV && AutoV) {
        if (speedV < 0) ScrollDown(speedV * speedV);
        if (speedV > 0) ScrollUp(speedV * speedV);
    }
}

void TLcfgPanorama::DrawPiece(TVendelBoard& board, int x, int y, int shakeX, int shakeY) {
    // Also keeps a size of 0 from reaching the modulo below.
    if (!Draws()) return;
    // The wrap margin lets a piece cross the right or bottom edge and go on from the left or top.
    // In 64 bits: places and shakes from scripts may lie anywhere.
    const int left =
        static_cast<int>(FloorMod64(std::int64_t{OffsetX / 32} + PanoramaWidth + x - shakeX, PanoramaWidth));
    const int top = static_cast<int>(
        FloorMod64(std::int64_t{OffsetY / 32} + PanoramaHeight + y - shakeY, PanoramaHeight));
    // With a width of 320 and a left of 310, columns 320 to 325 come from the margin, which
    // repeats columns 0 to 5.
    board.DrawSheet(x, y, TVendelRect::FromSize(left, top, 16, 16), PanoramaSheet);
}

TLcfgPanorama& Panorama() {
    static TLcfgPanorama panorama;
    return panorama;
}

} // namespace tavrel
