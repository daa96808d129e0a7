// The database root and its system tables: reset state, file loading and the lookups.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/LD_Database.h"

namespace tavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The first byte, 11, is the length of the letters after it. On its own this is already a whole
// file: ReadFile takes the end of the data for the end of the chunks, so the tests append just the
// chunks they need.
Bytes Header() {
    return {11, 'D', 'E', 'Z', 'E', 'V', 'E', 'R', 'O', 'V', 'E', 'D'};
}

// Gives back an empty string when f throws nothing, so comparing the result with a message also
// fails when the expected exception never comes.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(Database, ResetHoldsOneDefaultRecordPerTable) {
    TDEZEVEROVED db;
    Bytes file = Header();
    // With no chunk after the header, what the checks below see is purely the reset state.
    db.ReadFile(file);
    ASSERT_EQ(db.ChipSets.Count(), 1);
    const auto& chips = db.ChipSets.GetById(1);
    for (int slot = 0; slot < LowerTileSlots; ++slot) {
        EXPECT_EQ(chips.TerrainTable[slot], 1);
        EXPECT_EQ(chips.LowerPassage[slot], 15);
    }
    EXPECT_EQ(chips.UpperPassage[0], 31);
    EXPECT_EQ(chips.UpperPassage[1], 15);
    EXPECT_EQ(db.Switches.Count(), 1);
    EXPECT_EQ(db.CommonEvents.GetAt(0).Script.LineCount(), 1);
    EXPECT_EQ(db.System.StartPartyMember(0), 1);
    // A slot outside the party answers 0 instead of throwing, on both sides: 1 is past the single
    // default member and -1 is below the first.
    EXPECT_EQ(db.System.StartPartyMember(1), 0);
    EXPECT_EQ(db.System.StartPartyMember(-1), 0);
    EXPECT_EQ(db.System.TitleMusic.MusicName, "(OFF)");
}

TEST(Database, WrittenDatabaseReadsBack) {
    TDEZEVEROVED a;
    // Resize numbers the records from 1, so ids 1 to 3 exist and GetById(2) on the next line finds
    // one.
    a.Switches.Resize(3);
    a.Switches.GetById(2).SwitchName = "Door";
    a.Variables.Resize(2);
    a.System.TitleGraphic = "Title1";
    a.System.StartParty = {3, 1};
    // The size is a separate member from the list and is set by hand; StartPartyMember depends on
    // both, as CountChunkLargerThanBlock shows.
    a.System.StartPartySize = 2;
    // Two numbers share one value: 3 lies above the low 16 bits and 5 within them.
    // TestEquipmentItem(2) must return just the 5 after the round trip.
    a.System.BattleTestParty.FindOrCreate(1).TestEquipment[2] = 3 * 65536 + 5;
    // Term 41 is the first of the 11 messages that ShopMessages(0) returns, which is how it is
    // looked up again below.
    a.Vocabulary.SetTerm(41, "Welcome");
    a.Terrains.GetById(1).FootstepSound.SoundName = "Step";
    // The reset state already holds common event 1, so the new one gets id 2, the id used to find
    // it in b.
    auto& ev = a.CommonEvents.AddNext();
    ev.CommonEventName = "Heal";
    ev.Script.Clear();
    ev.Script.AppendLine({10110, 0, "Healed", {}});
    ev.Script.AppendLine({0, 0, "", {}});
    Bytes file = a.WriteFile();

    TDEZEVEROVED b;
    b.ReadFile(file);
    EXPECT_EQ(b.Switches.Count(), 3);
    EXPECT_EQ(b.Switches.GetById(2).SwitchName, "Door");
    EXPECT_EQ(b.Variables.Count(), 2);
    EXPECT_EQ(b.System.TitleGraphic, "Title1");
    EXPECT_EQ(b.System.StartPartyMember(0), 3);
    EXPECT_EQ(b.System.StartPartyMember(1), 1);
    EXPECT_EQ(b.System.BattleTestParty.GetById(1).TestEquipmentItem(2), 5);
    ASSERT_EQ(b.Vocabulary.ShopMessages(0).size(), 11u);
    EXPECT_EQ(b.Vocabulary.ShopMessages(0)[0], "Welcome");
    // A shop index with no messages gives an empty list, not an exception.
    EXPECT_TRUE(b.Vocabulary.ShopMessages(3).empty());
    EXPECT_EQ(b.Vocabulary.InnMessages(1).size(), 5u);
    EXPECT_EQ(b.Terrains.GetById(1).FootstepSound.SoundName, "Step");
    EXPECT_EQ(b.CommonEvents.GetById(2).Script.LineAt(0).String, "Healed");
    // Comparing the bytes also covers the written members that have no check of their own above.
    EXPECT_EQ(b.WriteFile(), file);
}

TEST(Database, UnknownTopLevelChunkIsSkipped) {
    Bytes file = Header();
    // Chunk 26 is passed over by its size of 3. Chunk 23 then holds 4 bytes: a count of 1, the id
    // 7, the 0 that closes the record, and one spare 0 that still belongs to the chunk.
    Bytes tail{26, 3, 9, 9, 9, 23, 4, 1, 7, 0, 0};
    file.insert(file.end(), tail.begin(), tail.end());
    TDEZEVEROVED db;
    db.ReadFile(file);
    ASSERT_EQ(db.Switches.Count(), 1);
    // Position and id are separate things: the record with id 7 sits at index 0, and no records
    // are made up for ids 1 to 6.
    EXPECT_EQ(db.Switches.ItemAt(0)->Id, 7);
}

TEST(Database, CountChunkLargerThanBlock) {
    // StartPartySize 5 with two entries: only the two are members.
    TLcfSystem sys;
    // Chunk 21 holds the size 5. Chunk 22 holds 4 bytes, which are two 16-bit entries with the low
    // byte first: 2, 0 is 2 and 4, 0 is 4.
    Bytes bytes{21, 1, 5, 22, 4, 2, 0, 4, 0, 0};
    TLcfReader in(bytes);
    sys.ReadChunks(in);
    EXPECT_EQ(sys.StartPartyCount(), 2);
    EXPECT_EQ(sys.StartPartyMember(1), 4);
    EXPECT_EQ(sys.StartPartyMember(2), 0);
    // Writing keeps both as they are.
    TLcfWriter out;
    sys.WriteChunks(out);
    // The two chunks take 3 + 6 = 9 bytes. The comparison stops there because the record may write
    // other chunks where the input has its closing 0.
    EXPECT_EQ((Bytes{out.Bytes().begin(), out.Bytes().begin() + 9}),
              (Bytes{bytes.begin(), bytes.begin() + 9}));
}

TEST(Database, DamagedFilesRaiseReadErrors) {
    TDEZEVEROVED db;
    // Wrong letters and a file with no bytes at all both fail in the header check, with the same
    // message.
    EXPECT_EQ(MessageOf([&] {
                  db.ReadFile(Bytes{3, 'B', 'A', 'D'});
              }),
              "Odwołanie do zdarzenia: \"shigunechi\" - nie istnieje.");
    EXPECT_EQ(MessageOf([&] { db.ReadFile(Bytes{}); }),
              "Odwołanie do zdarzenia: \"shigunechi\" - nie istnieje.");
    Bytes truncated = Header();
    // Chunk 23 has all 4 bytes it promises, but they hold a count of 2, a complete record 1, and
    // then id 5 with no closing 0. The failure therefore comes in the second record, after one was
    // read.
    for (std::uint8_t b : {23, 4, 2, 1, 0, 5})
        truncated.push_back(b);
    EXPECT_THROW(db.ReadFile(truncated), EStreamReadError);
    // The table whose read failed is left empty, not half read.
    EXPECT_EQ(db.Switches.Count(), 0);
}

TEST(Database, LoadResetsOnlyWhenTheFileChanged) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::path(TAVREL_BINARY_DIR) / ("tests-data-db-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "Tavrel_RT.ldb").string();
    // A file holding only the switch table.
    auto switchesOnly = [](int count) {
        Bytes file = Header();
        file.insert(file.end(),
                    {23, static_cast<std::uint8_t>(1 + 2 * count), static_cast<std::uint8_t>(count)});
        for (int id = 1; id <= count; ++id)
            file.insert(file.end(), {static_cast<std::uint8_t>(id), 0});
        return file;
    };
    Bytes file = switchesOnly(2);
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the load below reads them.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());

    TDEZEVEROVED db;
    db.LoadDatabaseFrom(path);
    EXPECT_EQ(db.FileSize, static_cast<std::int64_t>(file.size()));
    EXPECT_EQ(db.Switches.Count(), 2);
    // Variables are not in the file: a change to them survives a load of the same file...
    db.Variables.Resize(9);
    db.LoadDatabaseFrom(path);
    EXPECT_EQ(db.Variables.Count(), 9);
    // ... but not a load of a changed one.
    file = switchesOnly(3);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    db.LoadDatabaseFrom(path);
    // The new file has no chunk for variables either, so the count of 1 can only come from the
    // reset.
    EXPECT_EQ(db.Variables.Count(), 1);
    EXPECT_EQ(db.Switches.Count(), 3);
    fs::remove_all(dir);
}

TEST(Database, LookupMessages) {
    TDEZEVEROVED db;
    struct Case {
        std::function<void()> Lookup;
        const char* Message;
    } cases[] = {
        {[&] { db.Switches.GetById(2); }, "Odwołanie do zdarzenia: Przełącznik - nie istnieje."},
        {[&] { db.Variables.GetById(0); }, "Odwołanie do zdarzenia: Zmienna - nie istnieje."},
        {[&] { db.Terrains.GetById(5); }, "Odwołanie do zdarzenia: Teren ID - nie istnieje."},
        {[&] { db.Attributes.GetById(5); }, "Odwołanie do zdarzenia: Atrybut - nie istnieje."},
        {[&] { db.ChipSets.GetById(5); }, "Odwołanie do zdarzenia: Title - nie istnieje."},
        {[&] { db.CommonEvents.GetAt(1); }, "Odwołanie do zdarzenia: Wspólne zdarzenie - nie istnieje."},
        {[&] { db.CommonEvents.GetById(3); }, "Odwołanie do zdarzenia: Wspólne zdarzenie - nie istnieje."},
    };
    // With one record in each table, id 2 and index 1 are the first ones missing, while id 0 lies
    // below the first.
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf(c.Lookup), c.Message);
}

TEST(Database, TileSlotsAndPassages) {
    struct Case {
        std::int32_t Tile;
        int Slot;
    } cases[] = {{0, 0},     {2999, 2},   {3000, 3},    {3149, 5},  {4000, 6},    {4999, 25},
                 {5000, 18}, {5143, 161}, {9999, 5017}, {10000, 0}, {10143, 143}, {10200, 143}};
    // Expected slots follow the tile ranges: 2999 / 1000 gives 2, 5143 gives 18 + 143 = 161, and
    // 10200 stays at 143, the slot of tile 10143.
    for (const auto& c : cases)
        EXPECT_EQ(TileSlot(c.Tile), c.Slot) << c.Tile;
    TLcfChipSetItem chips;
    // Slot 18 belongs to tile 5000, so a value stored by slot must come back when asked for by
    // tile.
    chips.LowerPassage[18] = 7;
    EXPECT_EQ(chips.LowerPassageOfTile(5000), 7);
    // Tile 9999 maps to slot 5017, which is past the terrain table, and the answer is 0 and not
    // the default of 1.
    EXPECT_EQ(chips.TerrainOfTile(9999), 0);
    EXPECT_EQ(chips.UpperPassageOfTile(10000), 31);
}

TEST(Database, AttribRates) {
    TLcfAttribItem attrib;
    EXPECT_EQ(attrib.AttribRate(0), 300);
    EXPECT_EQ(attrib.AttribRate(4), 0);
    // The default at index 4 is 0, the same answer an index out of range gives. Only a changed
    // value proves that index 4 really reaches AttribRateE.
    attrib.AttribRateE = 7;
    EXPECT_EQ(attrib.AttribRate(4), 7);
    EXPECT_EQ(attrib.AttribRate(5), 0);
    EXPECT_EQ(attrib.AttribRate(-1), 0);
}

} // namespace
} // namespace tavrel
