/*
 * Loads, saves and resets one map, keeping its two tile layers in step with the width, height and
 * scroll kind stored beside them. A static chunk schema drives the generic reader and writer,
 * while the layer chunks have their own read function because their expected length follows from
 * sizes read earlier. Loading goes from a map number to a path, then to bytes, then through a
 * reset, the header check and the chunks. After the chunks, the layers are brought to the final
 * size and their loop flags are set again.
 */
#include "data/map/LcfMap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/AssetLookup.h"
#include "platform/FileIo.h"

namespace tavrel {

int TLcfMapLayer::TileAt(int x, int y) const {
    if (Width <= 0 || Height <= 0) return -1;
    // The second remainder handles negative positions: with Width 20, x = -1 gives -1, then 19,
    // then 19; x = 20 gives 0.
    if ((x < 0 || x >= Width) && LoopHorizontally) x = ((x % Width) + Width) % Width;
    if ((y < 0 || y >= Height) && LoopVertically) y = ((y % Height) + Height) % Height;
    if (x < 0 || x >= Width || y < 0 || y >= Height) return -1;
    return Tiles[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
}

// Unlike TileAt this does not wrap, so a write past the edge of a looping map is dropped.
void TLcfMapLayer::SetTileAt(int x, int y, std::uint16_t tileId) {
    if (x < 0 || x >= Width || y < 0 || y >= Height) return;
    Tiles[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)] =
        tileId;
}

void TLcfMapLayer::ResizeLayer(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The vector's length is tested too, since Width and Height can already match while Tiles has
    // been emptied or sized otherwise.
    if (width == Width && height == Height && Tiles.size() == static_cast<std::size_t>(width) * height)
        return;
    std::vector<std::uint16_t> tiles(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                     FillTile);
    // Rows are copied one at a time because the row length changes: going from 20 x 15 to 30 x 10
    // keeps 20 columns of 10 rows, and cell (0, 1) moves from index 20 to index 30.
    int keepW = std::min(width, Width);
    int keepH = std::min(height, Height);
    for (int y = 0; y < keepH; ++y)
        std::copy_n(Tiles.begin() + static_cast<std::ptrdiff_t>(y) * Width, keepW,
                    tiles.begin() + static_cast<std::ptrdiff_t>(y) * width);
    Tiles = std::move(tiles);
    // Width is replaced only after the copy, which still needs the old value to find the source
    // rows.
    Width = width;
    Height = height;
}

void CheckMapSize(std::int32_t width, std::int32_t height) {
    // Both limits matter: 5000 x 4000 passes the side test, but its 20000000 tiles exceed the
    // 16777216 allowed.
    if (width < 1 || height < 1 || width > MaxMapSide || height > MaxMapSide ||
        static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > MaxMapTiles)
        throw EStreamReadError();
}

namespace {

// Describes Count entries of GeneratorTiles, starting at First, as one chunk. The block points
// into the map's own array, so reading and writing need no separate copy.
template <std::size_t First, std::size_t Count> struct TGeneratorSlice {
    static void Describe(const TChunkEntry&, TCatalogBaseItem& self, TCatalogVarData& d) {
        auto& map = static_cast<TLcfMap&>(self);
        d.Kind = TChunkKind::FixedBlock;
        // The slice of the 55 entries is described as its own 16-bit array.
        d.BlockMember = map.GeneratorTiles.data() + First;
        // Static, because d keeps a pointer to it after Describe returns. There is no resize
        // function, as the slice of a std::array cannot grow.
        static constexpr TBlockOps ops{[](void* m) { return static_cast<std::uint8_t*>(m); },
                                       [](const void*) { return Count * 2; }, nullptr, 2, false};
        d.Block = &ops;
        // Two bytes per entry: a slice of 18 tiles takes 36 bytes.
        d.Size = Count * 2;
        d.IntDefault = 2147483647;
    }
};

void DescribeLower(const TChunkEntry&, TCatalogBaseItem& self, TCatalogVarData& d) {
    d.DescribeBlock(TChunkKind::FixedBlock, static_cast<TLcfMap&>(self).LowerLayer.Tiles);
}

void DescribeUpper(const TChunkEntry&, TCatalogBaseItem& self, TCatalogVarData& d) {
    d.DescribeBlock(TChunkKind::FixedBlock, static_cast<TLcfMap&>(self).UpperLayer.Tiles);
}

// A layer chunk holds a layer of the size read before it; one of another length is skipped, and
// the layer keeps what it held at the new size. A layer of the right length is copied once,
// without the fill tiles a resize would write first (growing the vector still zeroes it).
template <TLcfMapLayer TLcfMap::*Layer>
void ReadLayer(const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t size, bool) {
    auto& map = static_cast<TLcfMap&>(self);
    // The sizes come from the file, so they are checked before the product is formed; a negative
    // side would turn into a huge unsigned count.
    CheckMapSize(map.MapWidth, map.MapHeight);
    TLcfMapLayer& layer = map.*Layer;
    std::size_t tiles = static_cast<std::size_t>(map.MapWidth) * static_cast<std::size_t>(map.MapHeight);
    // Two bytes per tile: a 20 x 15 layer must have exactly 600 bytes.
    if (size != tiles * 2) {
        layer.ResizeLayer(map.MapWidth, map.MapHeight);
        return;
    }
    auto bytes = in.ReadSpan(size);
    layer.Tiles.resize(tiles);
    std::memcpy(layer.Tiles.data(), bytes.data(), size);
    // With the size recorded here, the ResizeLayer call at the end of ReadChunks finds nothing to
    // change.
    layer.Width = map.MapWidth;
    layer.Height = map.MapHeight;
}

} // namespace

// The fill tiles must be set before Reset, which fills both layers with them. Owner holds this
// object's address, which stays right because maps cannot be copied.
TLcfMap::TLcfMap() {
    LowerLayer.FillTile = LowerFillTile;
    UpperLayer.FillTile = UpperFillTile;
    LowerLayer.Owner = this;
    UpperLayer.Owner = this;
    Reset();
}

const TChunkSchema& TLcfMap::Schema() const {
    using Self = TLcfMap;
    // Built once, on the first call, and shared by all maps. Width and height are listed before
    // the layer chunks, whose reader depends on them.
    static const TChunkSchema schema{
        LCF_INT(1, MapChipSet, 1),
        LCF_INT(2, MapWidth, 20),
        LCF_INT(3, MapHeight, 15),
        LCF_FIXED(11, ScrollKind),
        LCF_FLAG(31, PanoramaEnabled, 0),
        LCF_STRING(32, PanoramaGraphic, true),
        LCF_FLAG(33, PanoramaLoopH, 0),
        LCF_FLAG(34, PanoramaLoopV, 0),
        LCF_FLAG(35, PanoramaAutoH, 0),
        LCF_INT(36, PanoramaSpeedH, 0),
        LCF_FLAG(37, PanoramaAutoV, 0),
        LCF_INT(38, PanoramaSpeedV, 0),
        LCF_FLAG(40, GenerateMap, 0),
        LCF_INT(41, GeneratorMode, 0),
        LCF_FLAG(42, GeneratorFlag, 0),
        LCF_INT(43, GeneratorParam1, 0),
        LCF_INT(44, GeneratorParam2, 0),
        LCF_INT(45, GeneratorParam3, 0),
        LCF_INT(46, GeneratorParam4, 0),
        LCF_INT(47, GeneratorParam5, 0),
        LCF_INT(48, GeneratorWidePaths, 0),
        LCF_INT(49, GeneratorRoomWidth, 4),
        LCF_INT(50, GeneratorRoomHeight, 1),
        LCF_FLAG(51, GeneratorClearBorder, 1),
        LCF_FLAG(52, GeneratorTallWalls, 1),
        LCF_FLAG(53, GeneratorFloorVariant1, 1),
        LCF_FLAG(54, GeneratorFloorVariant2, 1),
        LCF_FLAG(55, GeneratorObject2, 1),
        LCF_FLAG(56, GeneratorObject3, 1),
        lcf::Custom(60, "GeneratorTiles2", TChunkKind::FixedBlock, &TGeneratorSlice<19, 18>::Describe),
        lcf::Custom(61, "GeneratorTiles3", TChunkKind::FixedBlock, &TGeneratorSlice<37, 18>::Describe),
        lcf::Custom(62, "GeneratorTiles1", TChunkKind::FixedBlock, &TGeneratorSlice<0, 18>::Describe),
        lcf::Custom(71, "LowerLayer", TChunkKind::FixedBlock, &DescribeLower)
            .WithRead(&ReadLayer<&TLcfMap::LowerLayer>),
        lcf::Custom(72, "UpperLayer", TChunkKind::FixedBlock, &DescribeUpper)
            .WithRead(&ReadLayer<&TLcfMap::UpperLayer>),
        LCF_TABLE(81, MapEvents),
        LCF_INT(91, MapSaveCount, 0),
    };
    return schema;
}

void TLcfMap::Reset() {
    // The generic reset empties the layer vectors; they are sized here.
    TLcfBaseMapUnit::Reset();
    // Clears the whole array, including entry 18, which no chunk slice covers.
    GeneratorTiles.fill(0);
    for (TLcfMapLayer* layer : {&LowerLayer, &UpperLayer}) {
        // Uses the width and height the generic reset has just restored, so it has to come after
        // that call.
        layer->Tiles.assign(static_cast<std::size_t>(MapWidth) * static_cast<std::size_t>(MapHeight),
                            layer->FillTile);
        layer->Width = MapWidth;
        layer->Height = MapHeight;
    }
    SetLoops();
}

void TLcfMap::ReadChunks(TLcfReader& in) {
    TLcfBaseMapUnit::ReadChunks(in);
    // A map without layer chunks still has layers of its own size.
    CheckMapSize(MapWidth, MapHeight);
    LowerLayer.ResizeLayer(MapWidth, MapHeight);
    UpperLayer.ResizeLayer(MapWidth, MapHeight);
    SetLoops();
}

// The layers hold their own copies of the looping state, so this must run again whenever
// ScrollKind changes. A value other than 1, 2 or 3 loops neither axis.
void TLcfMap::SetLoops() {
    for (TLcfMapLayer* layer : {&LowerLayer, &UpperLayer}) {
        layer->LoopHorizontally = ScrollKind == 2 || ScrollKind == 3;
        layer->LoopVertically = ScrollKind == 1 || ScrollKind == 3;
    }
}

void TLcfMap::ReadFile(std::span<const std::uint8_t> bytes, std::string_view path) {
    // Starting from the defaults keeps values of a previously loaded map from surviving where the
    // file has no chunk for them.
    Reset();
    TLcfReader in(bytes);
    ReadNamedFile(in, path, [&] {
        CheckLcfHeader(in, MapFileHeader);
        ReadChunks(in);
    });
}

std::vector<std::uint8_t> TLcfMap::WriteFile() {
    TLcfWriter out;
    WriteLcfString(out, MapFileHeader);
    WriteChunks(out);
    return std::move(out.Bytes());
}

std::string TLcfMap::MapFileName(std::int32_t mapId) {
    char name[32];
    // Pads to at least four digits: 7 gives Map0007.lmu and 12345 gives Map12345.lmu. Even the
    // longest 32-bit number fits in the buffer.
    std::snprintf(name, sizeof name, "Map%.4d.lmu", static_cast<int>(mapId));
    return name;
}

void TLcfMap::LoadMapFrom(const std::string& path, std::int32_t mapId) {
    ReadFile(ReadWholeFile(path), path);
    // The Id is set last, so a read that throws does not give the map the new number.
    SetId(mapId);
}

void TLcfMap::LoadMap(std::int32_t mapId) {
    std::string name = MapFileName(mapId);
    std::optional<std::string> path = FindGameFile(name);
    // When the lookup finds nothing, the plain path in the game folder is used, so a missing file
    // goes through the same read call as a present one.
    LoadMapFrom(path ? *path : GameFolder() + name, mapId);
}

} // namespace tavrel
