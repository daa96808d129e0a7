// Event scripts and move routes in their byte encodings.
#include <gtest/gtest.h>

#include "data/map/LcfBaseEventPage.h"
#include "data/map/LcfEvent.h"
#include "data/map/LcfMoveRoute.h"

namespace tavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A page cut down to its length and script chunks, so that the tests can spell out its bytes in
// full.
class TPage : public TLcfBaseEventPageItem {
public:
    // Reset is called here and not left to a base constructor, because during base construction a
    // virtual call would not reach this class's Schema.
    TPage() { Reset(); }
    const TChunkSchema& Schema() const override {
        using Self = TPage;
        // Chunk 52 names ScriptLength as its companion, which ties the length written in chunk 51
        // to the script. The schema is built once, on the first call, and shared by all pages of
        // this class.
        static const TChunkSchema schema{LCF_INT(51, ScriptLength, 0), LCF_SCRIPT(52, Script, ScriptLength)};
        return schema;
    }
};

TEST(EventScript, LinesRoundTrip) {
    TLcfEventScriptList list;
    list.Clear();
    TLcfEventScriptLine a{10110, 0, "Hello", {1, -1, 300}};
    TLcfEventScriptLine b{12010, 2, "", {}};
    list.AppendLine(a);
    list.AppendLine(b);
    TLcfEventScriptList parsed;
    parsed.ParseScript(list.SerializeScript());
    ASSERT_EQ(parsed.LineCount(), 2);
    EXPECT_EQ(parsed.LineAt(0), a);
    EXPECT_EQ(parsed.LineAt(1), b);
    EXPECT_EQ(parsed.CodeAt(1), 12010);
    EXPECT_EQ(parsed.IndentAt(1), 2);
    // Reading past the end is allowed: a missing line has code 0, and a missing parameter, as in
    // the next check, is 0.
    EXPECT_EQ(parsed.LineAt(2).Code, 0);
    EXPECT_EQ(a.ParamAt(3), 0);
    // Setting a parameter that does not exist changes nothing; the list is not extended to reach
    // index 5.
    a.SetParam(5, 9);
    EXPECT_EQ(a.ParamCount(), 3);

    TLcfEventScriptLine changed{1, 1, "longer text", {7}};
    parsed.SetLine(0, changed);
    EXPECT_EQ(parsed.LineAt(0), changed);
    EXPECT_EQ(parsed.LineAt(1), b);
}

TEST(EventScript, PageScriptChunkRules) {
    TPage page;
    ASSERT_EQ(page.Script.LineCount(), 1); // no chunk 52: one empty line
    EXPECT_EQ(page.Script.LineAt(0), TLcfEventScriptLine{});

    // A script chunk of size 0 means no lines, which differs from a missing chunk, where the reset
    // line stays. The last 0 closes the page.
    Bytes empty{52, 0, 0};
    TLcfReader in(empty);
    page.ReadChunks(in);
    EXPECT_EQ(page.Script.LineCount(), 0);

    // A length chunk that disagrees with the script chunk does not cut the script.
    Bytes wrongLength{51, 1, 2, 52, 5, 5, 0, 0, 1, 1, 0};
    // The script's 5 bytes are code 5, indent 0, an empty string, a count of 1 and the parameter
    // 1. Cutting them at the stated length of 2 would end inside that line.
    TLcfReader in2(wrongLength);
    page.ReadChunks(in2);
    ASSERT_EQ(page.Script.LineCount(), 1);
    EXPECT_EQ(page.Script.LineAt(0).ParamAt(0), 1);
    TLcfWriter out;
    page.WriteChunks(out);
    // Chunk 51 now says 5: the length written is that of the script's bytes, not the 2 that was
    // read.
    EXPECT_EQ(out.Bytes(), (Bytes{51, 1, 5, 52, 5, 5, 0, 0, 1, 1, 0}));
}

TEST(EventScript, DamagedScriptsRaiseReadError) {
    const Bytes cases[] = {
        {1, 0, 0, 200, 1},     // parameter count beyond the bytes
        {1, 0, 5, 'a'},        // string length beyond the bytes
        {1, 0, 0, 0x8F, 0xFF}, // count cut off
    };
    for (const auto& bytes : cases) {
        TLcfEventScriptList list;
        // In the first case 200 has its high bit set, so it joins the 1 after it into a count of
        // 72 * 128 + 1 = 9217.
        EXPECT_THROW(list.ParseScript(bytes), EStreamReadError);
        EXPECT_EQ(list.LineCount(), 0);
    }
}

// Page tables index their pages' scripts together once all pages are read, a few at a time.
TEST(EventScript, PageTablesIndexEveryScriptTheyRead) {
    TLcfEventPage pages;
    pages.Clear();
    // More pages than are walked together, scripts of different lengths, one page without one.
    for (int id = 1; id <= 6; ++id) {
        TLcfEventPageItem& page = pages.FindOrCreate(id);
        // Page 4 keeps the script its reset gave it, and reading must arrive at the same one.
        if (id == 4) continue;
        page.Script.Clear();
        // Page 1 gets 3 lines here and page 6 gets 18, plus the closing line below. The negative
        // parameter takes five bytes, so the lines also vary in size.
        for (int line = 0; line < id * 3; ++line)
            page.Script.AppendLine({10110 + line, line % 2, line % 3 ? "" : "text", {line, -id}});
        page.Script.AppendLine({});
    }
    TLcfWriter out;
    pages.Write(out);
    TLcfEventPage read;
    TLcfReader in(out.Bytes());
    read.Read(in);
    ASSERT_EQ(read.Count(), 6);
    for (int id = 1; id <= 6; ++id) {
        const TLcfEventPageItem& original = *pages.FindById(id);
        const TLcfEventPageItem& copy = *read.FindById(id);
        // The mark must be gone once the table has been read, so that a page is not taken for one
        // still waiting to be indexed.
        EXPECT_FALSE(copy.IndexedByTable);
        EXPECT_EQ(copy.ScriptLength, static_cast<std::int32_t>(original.Script.Bytes().size()));
        ASSERT_EQ(copy.Script.LineCount(), original.Script.LineCount()) << id;
        for (int line = 0; line < copy.Script.LineCount(); ++line)
            EXPECT_EQ(copy.Script.LineAt(line), original.Script.LineAt(line));
    }

    // A damaged script in any page fails the read and leaves the table empty.
    for (int damaged = 1; damaged <= 6; ++damaged) {
        TLcfEventPage bad;
        // Setting the raw bytes below skips the parsing that would refuse them, so the damaged
        // script can be written out. The sound pages hold four zeros, which is one empty line.
        bad.Clear();
        for (int id = 1; id <= 6; ++id)
            bad.FindOrCreate(id).Script.RawBytes() =
                id == damaged ? Bytes{1, 0, 0, 200, 1} : Bytes{0, 0, 0, 0};
        TLcfWriter badOut;
        bad.Write(badOut);
        TLcfReader badIn(badOut.Bytes());
        TLcfEventPage target;
        EXPECT_THROW(target.Read(badIn), EStreamReadError) << damaged;
        EXPECT_EQ(target.Count(), 0);
    }
}

TEST(MoveRoute, CommandEncodings) {
    TLcfMoveRouteItem sound{MovePlaySound, 0, "a", 0, 100, 100, 50};
    Bytes bytes;
    AppendMoveCommand(bytes, sound);
    // Bytes in order: the code, the name's length 1, the letter, then 100, 100 and 50. Param and
    // Index are not written for this command.
    EXPECT_EQ(bytes, (Bytes{0x23, 0x01, 0x61, 0x64, 0x64, 0x32}));

    // These four commands carry different fields and so differ in length. Misjudging one while
    // parsing would put the start of the next in the wrong place.
    TLcfMoveCommandList list;
    list.Append(MoveCommand(1));
    list.Append(MoveCommand(MoveSwitchOn, 12));
    list.Append({MoveChangeGraphic, 0, "Hero", 3});
    list.Append(sound);
    TLcfMoveCommandList parsed;
    parsed.Parse(list.Bytes());
    ASSERT_EQ(parsed.Count(), 4);
    EXPECT_EQ(parsed.CommandAt(1).Param, 12);
    EXPECT_EQ(parsed.CommandAt(2).Name, "Hero");
    EXPECT_EQ(parsed.CommandAt(2).Index, 3);
    EXPECT_EQ(parsed.CommandAt(3), sound);

    // The 9 asks for a name of nine bytes where one is left.
    EXPECT_THROW(parsed.Parse(Bytes{34, 9, 'x'}), EStreamReadError);
}

TEST(MoveRoute, RecordAndSameRoute) {
    TLcfMoveRoute a;
    EXPECT_EQ(a.RouteRepeat, 1);
    a.Commands.Append(MoveCommand(MoveSwitchOn, 1));
    a.Commands.Append(MoveCommand(4));
    a.RouteSkippable = 1;
    TLcfWriter out;
    a.WriteChunks(out);
    TLcfMoveRoute b;
    TLcfReader in(out.Bytes());
    b.ReadChunks(in);
    EXPECT_EQ(b.Commands, a.Commands);
    EXPECT_EQ(b.RouteSkippable, 1);
    EXPECT_TRUE(SameRoute(a, b));
    b.Commands.Clear();
    // Only the switch number differs, 1 against 99, and SameRoute still holds the routes to be the
    // same, although their command lists are not equal.
    b.Commands.Append(MoveCommand(MoveSwitchOn, 99));
    b.Commands.Append(MoveCommand(4));
    EXPECT_TRUE(SameRoute(a, b));
    // An extra command at the end makes the routes differ, even though all the earlier ones match.
    b.Commands.Append(MoveCommand(4));
    EXPECT_FALSE(SameRoute(a, b));
}

} // namespace
} // namespace tavrel
