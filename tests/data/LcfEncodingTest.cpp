// The encoding layer and the generic record and table model, on a small record of every kind.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "data/Catalog.h"
#include "data/LcfMusic.h"
#include "data/LcfStream.h"
#include "data/LookupMessages.h"
#include "tests/data/ChunkBytes.h"

namespace tavrel {
namespace {

using namespace test;
using Bytes = TBytes;

// Checks the byte encoding, then records and tables built on it. TSample describes its members in
// a schema with a chunk of each kind, among them a nested music record and a table of
// TSampleEntry, and the generic code resets, writes, reads and copies it from that schema alone. A
// chunk is an id, a size and that many bytes, and a 0 in place of an id ends the list; a table is
// a count followed by an id and a chunk list for each record. The tests feed handwritten bytes or
// compare written ones, so the layout itself is pinned down.
class TSampleEntry : public TCatalogItem {
public:
    std::int32_t Value;
    TSampleEntry() { Reset(); }
    const TChunkSchema& Schema() const override {
        using Self = TSampleEntry;
        static const TChunkSchema schema{LCF_INT(1, Value, 7)};
        return schema;
    }
};

class TSampleTable : public TCatalogOf<TSampleEntry> {
public:
    // The argument picks the text raised when a lookup in this table finds no record.
    TSampleTable() : TCatalogOf(LookupMessage::Map) {}
};

// One member of every kind; this is how every record of the game is described.
class TSample : public TCatalogBaseItem {
public:
    std::int32_t Number;
    std::uint8_t Switch;
    double Ratio;
    std::string Title;
    std::string Note;
    std::array<std::uint16_t, 3> Triple;
    // The count travels in a chunk of its own, apart from the bytes of List, so the two can
    // disagree.
    std::int32_t ListCount;
    std::vector<std::uint8_t> List;
    TLcfMusic Music;
    TSampleTable Entries;

    // The members have no initial values of their own; Reset gives them the schema's defaults.
    TSample() { Reset(); }
    const TChunkSchema& Schema() const override {
        using Self = TSample;
        // Chunks are written in the order listed here. The flag on the strings says whether an
        // empty one is left out, and the fill makes Triple 31, 15, 15.
        static const TChunkSchema schema{
            LCF_INT(1, Number, 5),     LCF_FLAG(2, Switch, 1),
            LCF_REAL(3, Ratio, 0.5),   LCF_STRING(4, Title, false),
            LCF_STRING(5, Note, true), LCF_FIXED(6, Triple, LcfFill(15, {31})),
            LCF_INT(7, ListCount, 0),  LCF_SIZED(8, List, ListCount),
            LCF_RECORD(9, Music),      LCF_TABLE(10, Entries),
        };
        return schema;
    }
};

// Seven bits go into a byte, highest group first, and the top bit marks that more follow: 300 is 2
// x 128 + 44, so 0x82, 0x2C. Negative numbers are written as their unsigned 32 bits, which is why
// -1 takes five bytes.
TEST(BerInt, EncodesAndDecodes) {
    struct Case {
        std::int32_t Value;
        Bytes Encoded;
    } cases[] = {{0, {0x00}},
                 {127, {0x7F}},
                 {128, {0x81, 0x00}},
                 {300, {0x82, 0x2C}},
                 {16384, {0x81, 0x80, 0x00}},
                 {-1, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const auto& c : cases) {
        TLcfWriter out;
        WriteBerInt(out, c.Value);
        EXPECT_EQ(out.Bytes(), c.Encoded) << c.Value;
        EXPECT_EQ(BerIntSize(c.Value), static_cast<int>(c.Encoded.size()));
        TLcfReader in(c.Encoded);
        EXPECT_EQ(ReadBerInt(in), c.Value);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(BerInt, LongSequenceKeepsLow32Bits) {
    // Six groups: 0x7F, then 1, 2, 3, 4, 5; only the last 32 bits survive the shifts.
    Bytes bytes{0xFF, 0x81, 0x82, 0x83, 0x84, 0x05};
    TLcfReader in(bytes);
    // Unsigned, so that bits shifted out at the top are simply lost. The first group ends up
    // shifted by 35 and vanishes; the group 1 ends up at bit 28 and stays.
    std::uint32_t expected = 0;
    for (std::uint32_t g : {0x7Fu, 1u, 2u, 3u, 4u, 5u})
        expected = (expected << 7) | g;
    EXPECT_EQ(static_cast<std::uint32_t>(ReadBerInt(in)), expected);
}

TEST(BerInt, TruncatedRaisesReadError) {
    // Both bytes announce another one, and the data ends before it comes.
    Bytes bytes{0x81, 0x82};
    TLcfReader in(bytes);
    EXPECT_THROW(ReadBerInt(in), EStreamReadError);
}

TEST(LcfHeader, WrongHeaderRaisesHeaderMessage) {
    Bytes bytes{3, 'A', 'B', 'D'};
    TLcfReader in(bytes);
    try {
        CheckLcfHeader(in, "ABC");
        FAIL();
    } catch (const EStreamReadError& e) {
        EXPECT_EQ(std::string(e.what()), "Odwołanie do zdarzenia: \"shigunechi\" - nie istnieje.");
    }
    Bytes good{3, 'A', 'B', 'C'};
    TLcfReader in2(good);
    EXPECT_NO_THROW(CheckLcfHeader(in2, "ABC"));
}

TEST(CatalogRecord, DefaultsAreLeftOutAndRestored) {
    TSample sample;
    EXPECT_EQ(sample.Number, 5);
    EXPECT_EQ(sample.Triple, (std::array<std::uint16_t, 3>{31, 15, 15}));
    // Everything at its default: only the always-written chunks remain.
    Bytes expected{4,  0,                                    // empty title, always written
                   6,  6, 31, 0, 15,  0,   15,  0,           // fixed block
                   8,  0,                                    // sized block
                   9,  8, 1,  5, '(', 'O', 'F', 'F', ')', 0, // music: only its name
                   10, 1, 0,                                 // empty table
                   0};
    EXPECT_EQ(Write(sample), expected);

    // The bytes hold no chunk for Number, so its return to 5 shows that reading resets the record
    // first and does not merge into old values.
    sample.Number = 9;
    sample.Title = "x";
    Read(sample, expected);
    EXPECT_EQ(sample.Number, 5);
    EXPECT_EQ(sample.Title, "");
}

TEST(CatalogRecord, RoundTripsEveryKind) {
    TSample a;
    a.Number = -300;
    a.Switch = 0;
    a.Ratio = 1.25;
    a.Title = "t";
    a.Note = "n";
    a.Triple = {1, 2, 65535};
    a.ListCount = 2;
    a.List = {4, 5};
    a.Music.MusicName = "Song";
    a.Music.MusicTempo = 80;
    a.Entries.FindOrCreate(3).Value = 11;
    Bytes bytes = Write(a);
    TSample b;
    Read(b, bytes);
    // Comparing the bytes again covers the members not checked one by one below.
    EXPECT_EQ(Write(b), bytes);
    EXPECT_EQ(b.Number, -300);
    EXPECT_EQ(b.Ratio, 1.25);
    EXPECT_EQ(b.Triple[2], 65535);
    EXPECT_EQ(b.List, (Bytes{4, 5}));
    EXPECT_EQ(b.Music.MusicTempo, 80);
    ASSERT_NE(b.Entries.FindById(3), nullptr);
    EXPECT_EQ(b.Entries.FindById(3)->Value, 11);

    TSample c;
    c.Assign(a);
    EXPECT_EQ(Write(c), bytes);
}

TEST(CatalogRecord, MismatchedSizesAreSkipped) {
    // Flag of size 2, real of size 4, fixed block of size 2, unknown id 50: all skipped, the
    // members keep their reset values and the following chunk is still read.
    Bytes bytes{2, 2, 0, 0, 3, 4, 1, 2, 3, 4, 6, 2, 9, 9, 50, 3, 1, 2, 3, 1, 1, 42, 0};
    TSample s;
    Read(s, bytes);
    EXPECT_EQ(s.Switch, 1);
    EXPECT_EQ(s.Ratio, 0.5);
    EXPECT_EQ(s.Triple[0], 31);
    // This chunk comes last, so it is found only if each skipped chunk was passed by exactly its
    // stated size.
    EXPECT_EQ(s.Number, 42);
}

TEST(CatalogRecord, NestedRecordReadingShortContinuesAtChunkEnd) {
    // The music chunk holds 2 more bytes after its closing 0; they are not taken for chunks.
    Bytes bytes{9, 5, 3, 1, 70, 0, 1, 1, 1, 9, 0};
    TSample s;
    Read(s, bytes);
    EXPECT_EQ(s.Music.MusicVolume, 70);
    EXPECT_EQ(s.Number, 9);
}

TEST(CatalogRecord, SizesPastTheirParentRaiseReadError) {
    // In the table case the bytes 200, 1 are one number, 72 x 128 + 1 = 9217 records, which is
    // refused because the data cannot hold that many.
    const Bytes cases[] = {
        {1, 5, 1},                   // chunk size past the end of the data
        {9, 3, 3, 5, 0x81, 0},       // nested chunk size past its enclosing chunk
        {9, 2, 3, 1},                // nested record without its closing 0 inside its chunk
        {10, 2, 200, 1, 0},          // table count larger than the bytes that remain
        {4, 0x8F, 0xFF, 0xFF, 0xFF}, // truncated size
        {1, 1, 5},                   // no closing 0
    };
    for (const auto& bytes : cases) {
        TSample s;
        EXPECT_THROW(Read(s, bytes), EStreamReadError);
    }
}

TEST(CatalogRecord, SizedBlockWritesNoMoreThanCountOrBuffer) {
    TSample s;
    s.List = {1, 2, 3};
    s.ListCount = 2;
    Bytes bytes = Write(s);
    TSample r;
    Read(r, bytes);
    EXPECT_EQ(r.List, (Bytes{1, 2}));
    // With a count of 10 only the three bytes present are written, yet the count itself comes back
    // as 10, so code using List must go by its size.
    s.ListCount = 10;
    Read(r, Write(s));
    EXPECT_EQ(r.List, (Bytes{1, 2, 3}));
    EXPECT_EQ(r.ListCount, 10);
}

TEST(CatalogRecord, StringsWithAndWithoutOmitWhenEmpty) {
    TSample s;
    Bytes bytes = Write(s);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 6); // no chunk 5
}

TEST(Catalog, ReadsUnorderedIdsInOrder) {
    // Three records with ids 1, 5 and 2 and no chunks: they end up sorted by id, each with the
    // default Value of 7.
    Bytes bytes{3, 1, 0, 5, 0, 2, 0};
    TSampleTable table;
    TLcfReader in(bytes);
    table.Read(in);
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.ItemAt(0)->Id, 1);
    EXPECT_EQ(table.ItemAt(1)->Id, 2);
    EXPECT_EQ(table.ItemAt(2)->Id, 5);
    EXPECT_EQ(table.ItemAt(3), nullptr);
    EXPECT_EQ(table.ItemAt(2)->Value, 7);
    EXPECT_EQ(table.FindById(3), nullptr);
    EXPECT_EQ(table.FindById(5), table.ItemAt(2));
    EXPECT_EQ(table.FindById(9), nullptr);
}

TEST(Catalog, DuplicateIdLaterWins) {
    // The second record with id 1 has no chunks, so Value is 7 and not the earlier 3: the later
    // record replaces the first whole.
    Bytes bytes{2, 1, 1, 1, 3, 0, 1, 0};
    TSampleTable table;
    TLcfReader in(bytes);
    table.Read(in);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.ItemAt(0)->Value, 7);
}

TEST(Catalog, UnorderedDuplicatesKeepTheLastOccurrence) {
    Bytes bytes{4, 5, 1, 1, 3, 0, 2, 0, 5, 1, 1, 9, 0, 1, 0};
    TSampleTable table;
    TLcfReader in(bytes);
    table.Read(in);
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.ItemAt(0)->Id, 1);
    EXPECT_EQ(table.ItemAt(1)->Id, 2);
    EXPECT_EQ(table.ItemAt(2)->Id, 5);
    EXPECT_EQ(table.ItemAt(2)->Value, 9);
}

TEST(Catalog, FailedReadLeavesTableEmpty) {
    // Record 1 is complete and record 2 breaks off before its value. Neither record 1 nor the four
    // records from before the read may remain.
    Bytes bytes{2, 1, 1, 1, 3, 0, 2, 1, 1};
    TSampleTable table;
    table.Resize(4);
    TLcfReader in(bytes);
    EXPECT_THROW(table.Read(in), EStreamReadError);
    EXPECT_EQ(table.Count(), 0);
}

TEST(Catalog, Operations) {
    TSampleTable table;
    EXPECT_EQ(table.AddNext().Id, 1);
    table.Resize(4);
    for (auto& e : table)
        e.Value = e.Id * 10;
    // Values were set from the old ids, so 30 under id 2 shows that the record behind moved up
    // with its contents.
    table.DeleteAndRenumber(2);
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.ItemAt(1)->Id, 2);
    EXPECT_EQ(table.ItemAt(1)->Value, 30);
    EXPECT_EQ(table.ItemAt(2)->Id, 3);
    EXPECT_EQ(table.ItemAt(2)->Value, 40);
    table.DeleteAndRenumber(9);
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.AddNext().Id, 4);
    EXPECT_EQ(table.FindOrCreate(10).Id, 10);
    EXPECT_EQ(table.FindOrCreate(7).Id, 7);
    EXPECT_EQ(table.ItemAt(4)->Id, 7);
    EXPECT_EQ(table.ItemAt(5)->Id, 10);
    // The same address shows that an existing id is found, not created a second time.
    EXPECT_EQ(&table.FindOrCreate(7), table.ItemAt(4));

    TSampleTable copy;
    copy.Assign(table);
    ASSERT_EQ(copy.Count(), table.Count());
    EXPECT_EQ(copy.ItemAt(2)->Value, 40);
}

TEST(Catalog, EmptyNestedTableIsOneZeroByte) {
    TSample s;
    Bytes bytes = Write(s);
    // ... 10, 1, 0, then the closing 0
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ((Bytes{bytes.end() - 4, bytes.end()}), (Bytes{10, 1, 0, 0}));
}

TEST(Catalog, LookupRaisesTableMessage) {
    TSampleTable table;
    table.Resize(2);
    // Ids start at 1 and positions at 0, so with two records GetById(2) and GetAt(1) are the last
    // that succeed.
    EXPECT_EQ(table.GetById(2).Id, 2);
    EXPECT_EQ(table.GetAt(0).Id, 1);
    try {
        table.GetById(3);
        FAIL();
    } catch (const EMissingRecord& e) {
        EXPECT_EQ(std::string(e.what()), "Odwołanie do zdarzenia: Mapa - nie istnieje.");
    }
    EXPECT_THROW(table.GetAt(2), EMissingRecord);
    // Unlike ItemAt, which returns null past the end, GetAt raises an error.
    EXPECT_THROW(table.GetAt(-1), EMissingRecord);
}

} // namespace
} // namespace tavrel
