// Text codes replaced before typing, the number argument, and the message pool.
#include "ui/MessageText.h"
#include "party/LcfMessagePool.h"
#include "tests/ui/MessageFixture.h"

#include <stdexcept>

namespace tavrel {
namespace {

using test::MessageTest;

TEST(MessageTextArgument, ReadsTheLongestNumberAndConsumesTheBracket) {
    struct TCase {
        std::string_view Text;
        int Value;
        std::size_t End;
    };
    // The value is the longest leading number that fits an int: eleven nines stop at nine digits,
    // since ten would overflow. Reading then skips past the closing bracket, or to the end of the
    // text when there is none. Without digits the value is -1, and without an opening bracket the
    // position does not move either.
    const TCase cases[] = {
        {"[12]x", 12, 4},
        {"[-5]", -5, 4},
        {"[12a]z", 12, 5},
        {"[a12]", -1, 5},
        {"[]", -1, 2},
        {"[7", 7, 2},
        {"x[3]", -1, 0},
        {"", -1, 0},
        {"[99999999999]", 999999999, 13},
        {"[-2147483648]", -2147483647 - 1, 13},
        {"[+4]", 4, 4},
    };
    for (const TCase& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(ReadNumberArgument(c.Text, pos), c.Value) << c.Text;
        EXPECT_EQ(pos, c.End) << c.Text;
    }
}

TEST_F(MessageTest, VariablesNamesAndSmallSpacesAreReplaced) {
    Content.Variables = {{1, -5}, {2, 3}, {7, 1234567}};
    Content.Names = {{1, "Aren"}, {3, "Mila"}};
    Content.Party = {3};
    struct TCase {
        std::string_view Text;
        std::string Expanded;
    };
    // Name code 0 means the party leader, here actor 3. Colour, speed and key-wait codes pass
    // through unchanged because the window handles them while typing. A bare variable code gives
    // 0, the fixture's value for a variable it does not hold.
    const TCase cases[] = {
        {"Gold: \\V[1]", "Gold: -5"},
        {"\\v[7]!", "1234567!"},
        {"\\N[1] and \\n[0]", "Aren and Mila"},
        // A name code whose number is a variable code names the actor in that variable.
        {"\\N[\\V[2]]", "Mila"},
        {"a\\_b", "a\x01"
                  "b"},
        // Escaped backslashes stay escaped, so neither code fires behind them.
        {"\\\\V[1] \\\\N[1]", "\\\\V[1] \\\\N[1]"},
        {"\\C[2]\\S[5]\\!", "\\C[2]\\S[5]\\!"},
        // A double-byte character whose trail byte is a backslash is not a code.
        {"\x95\\V[1]", "\x95\\V[1]"},
        {"\\V", "0"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ExpandMessageLine(c.Text, Content), c.Expanded) << c.Text;
}

TEST_F(MessageTest, NameCodeWithZeroAndAnEmptyPartyAsksForActorZero) {
    // The party is empty, so LeaderId() returns 0, and the names hold no actor 0. The exception
    // from ActorName() must reach the caller.
    Content.Names = {{1, "Aren"}};
    EXPECT_THROW(ExpandMessageLine("\\N[0]", Content), std::runtime_error);
    EXPECT_THROW(ExpandMessageLine("\\N[9]", Content), std::runtime_error);
}

TEST(MessagePool, FirstInFirstOutWithPageBreaks) {
    TLcfMessagePool pool;
    pool.Push("Aren  Level 2");
    pool.Push("");
    pool.Push("Mila learns Frost");
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.Pop(), "Aren  Level 2");
    EXPECT_EQ(pool.Pop(), "");
    EXPECT_EQ(pool.Pop(), "Mila learns Frost");
    // An empty pool pops the same empty text as a stored page break, so only Count() tells the two
    // apart.
    EXPECT_EQ(pool.Pop(), "");
    EXPECT_EQ(pool.Count(), 0);
    pool.Push("x");
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(MessageTest, PooledLinesFillAPageUpToABreakOrFourLines) {
    TLcfMessagePool pool;
    for (const char* line : {"", "one", "two", "", "three", "four", "five", "six", "seven"})
        pool.Push(line);
    Window.OpenMessage();
    // The leading break is skipped, and the one after "two" ends the page. The next page stops at
    // four lines and leaves "seven" in the pool.
    EXPECT_EQ(Window.TakePooledLines(pool), 2);
    EXPECT_EQ(Window.Lines, (std::vector<std::string>{"one", "two"}));
    Window.OpenMessage();
    EXPECT_EQ(Window.TakePooledLines(pool), 4);
    EXPECT_EQ(Window.Lines, (std::vector<std::string>{"three", "four", "five", "six"}));
    EXPECT_EQ(pool.Count(), 1);

    TLcfMessagePool breaks;
    breaks.Push("");
    breaks.Push("");
    Window.OpenMessage();
    // Breaks alone give no lines, and the page just opened goes straight to its first closing
    // step.
    EXPECT_EQ(Window.TakePooledLines(breaks), 0);
    EXPECT_EQ(Window.ClosePhase, 1);
}

} // namespace
} // namespace tavrel
