// The JSON form of data files: member names, scripts and routes, and byte-exact rebuilding.
#include <gtest/gtest.h>

#include "LcfJson.h"
#include "data/LD_Database.h"
#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "tests/data/RecordFiller.h"

namespace tavrel::lcfjson {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a 3 by 2 map with one event whose single page holds two script lines, one move command
// and a graphic name. Layers are dumped row by row, so the tile at (1, 1) lands at index 1 * 3 + 1
// = 4.
Bytes SampleMap() {
    TLcfMap map;
    map.MapWidth = 3;
    map.MapHeight = 2;
    map.LowerLayer.ResizeLayer(3, 2);
    map.UpperLayer.ResizeLayer(3, 2);
    map.LowerLayer.SetTileAt(1, 1, 5001);
    auto& page = map.MapEvents.FindOrCreate(1).EventPages.GetAt(0);
    // Clearing first makes the "Hello" line script entry 0, which is where the dump test looks for
    // it.
    page.Script.Clear();
    page.Script.AppendLine({10110, 0, "Hello", {1, 2}});
    page.Script.AppendLine({0, 0, "", {}});
    page.PageMoveRoute.Commands.Append({MovePlaySound, 0, "a", 0, 100, 100, 50});
    // Byte 0x83 cannot start a UTF-8 sequence, so a JSON string could not hold this name; the dump
    // is expected to give {"hex": "8341"}.
    page.PageGraphic = "\x83\x41"; // a code-page text that is not UTF-8
    return map.WriteFile();
}

TEST(LcfJson, MapDumpShowsNamesScriptsAndRoutes) {
    Bytes file = SampleMap();
    TJson json = DumpFile(file, "Map0001.lmu");
    EXPECT_EQ(json["format"], "map");
    const TJson& map = json["map"];
    EXPECT_EQ(map["MapWidth"], 3);
    EXPECT_EQ(map["LowerLayer"][4], 5001);
    const TJson& page = map["MapEvents"]["1"]["EventPages"]["1"];
    EXPECT_EQ(page["Script"][0]["code"], 10110);
    EXPECT_EQ(page["Script"][0]["string"], "Hello");
    EXPECT_EQ(page["Script"][0]["params"], TJson::parse("[1,2]"));
    EXPECT_EQ(page["PageMoveRoute"]["Commands"][0]["name"], "a");
    EXPECT_EQ(page["PageMoveRoute"]["Commands"][0]["balance"], 50);
    EXPECT_EQ(page["PageGraphic"]["hex"], "8341");
    // Going through text and back also proves that the dump can be serialized, not only that the
    // in-memory tree rebuilds the file.
    EXPECT_EQ(BuildFile(TJson::parse(json.dump())), file);
}

TEST(LcfJson, EveryFileKindRebuildsByteForByte) {
    TDEZEVEROVED db;
    testing::FillNonDefault(db);
    TXRUDTRQGTL tree;
    tree.FindOrCreate(0);
    testing::FillNonDefault(tree.FindOrCreate(1));
    tree.DisplayOrder = {0, 1};
    tree.SelectedEntry = 1;
    testing::FillNonDefault(tree.StartPosition);
    struct Case {
        const char* Name;
        Bytes File;
        // The value expected under the dump's "format" key.
        const char* Format;
    } cases[] = {
        {"Tavrel_RT.ldb", db.WriteFile(), "database"},
        {"Tavrel_RT.lmt", tree.WriteFile(), "maptree"},
        {"Map0001.lmu", SampleMap(), "map"},
        // Without the extension the format is found by reading.
        {"tree.bin", tree.WriteFile(), "maptree"},
        {"map.bin", SampleMap(), "map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TJson json = DumpFile(c.File, c.Name);
        EXPECT_EQ(json["format"], c.Format);
        EXPECT_FALSE(json.contains("trailing"));
        EXPECT_EQ(BuildFile(TJson::parse(json.dump())), c.File);
    }
}

// After the header length 10 and its ten letters, each chunk is id, size, payload. Chunk 1 holds
// 80 05, which decodes to (0 << 7) + 5 = 5 but would be written back as the single byte 05, so its
// raw bytes are kept.
TEST(LcfJson, UnusualChunksAreKeptAsRawBytes) {
    // Unknown chunk 99, a non-canonical int (5 as 80 05), a flag of size 2, chunk 2 repeated,
    // chunk 15 before chunk 2.
    Bytes file{10, 'X', 'R',  'U', 'D', 'T', 'R', 'Q', 'G', 'T', 'L', 99, 2, 1, 2,
               1,  2,   0x80, 5,   31,  2,   1,   1,   2,   1,   4,   2,  1, 6, 0};
    TJson json = DumpFile(file, "Map0002.lmu");
    const TJson& map = json["map"];
    EXPECT_EQ(map["#99"]["raw"], "0102");
    EXPECT_EQ(map["MapChipSet"]["raw"], "8005");
    EXPECT_EQ(map["PanoramaEnabled"]["raw"], "0101");
    EXPECT_EQ(map["MapWidth"], 4);
    // Both copies of chunk 2 must survive, and an object key can stand for only one of them; the
    // second takes the suffix "#2" and keeps its place in the file order.
    EXPECT_EQ(map["MapWidth#2"], 6);
    EXPECT_EQ(BuildFile(json), file);
}

TEST(LcfJson, PrintedTextParsesBackAndKeepsLayersOnOneLine) {
    Bytes file = SampleMap();
    TJson json = DumpFile(file, "Map0001.lmu");
    std::string text = PrintJson(json);
    EXPECT_EQ(TJson::parse(text), json);
    EXPECT_NE(text.find("\"LowerLayer\": [0,0,0,0,5001,0]"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"code\":10110,\"indent\":0,\"string\":\"Hello\",\"params\":[1,2]}"),
              std::string::npos);
}

TEST(LcfJson, DamagedFilesAreReported) {
    Bytes file = SampleMap();
    file.resize(file.size() - 5);
    EXPECT_THROW(DumpFile(file, "Map0001.lmu"), ETavrelError);
    EXPECT_THROW(DumpFile(Bytes{2, 'n', 'o'}, "x.lmu"), EStreamReadError);
    // An unknown member name or format must stop the build, since skipping it would silently drop
    // data from the file.
    EXPECT_THROW(BuildFile(TJson::parse(R"({"format":"map","map":{"NoSuchMember":1}})")), EJsonFormat);
    EXPECT_THROW(BuildFile(TJson::parse(R"({"format":"nothing"})")), EJsonFormat);
}

} // namespace
} // namespace tavrel::lcfjson
