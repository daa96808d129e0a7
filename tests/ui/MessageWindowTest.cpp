// The message window: typing speed, every text code, the face's text limits, the place of the
// window, the gold window, choices with the price check, and the number entry.
#include "tests/ui/MessageFixture.h"
#include "ui/GameWindows.h"

#include <string>

namespace tavrel {
namespace {

using test::MessageTest;
namespace SystemIndex = test::SystemIndex;

// Pixels of text colour n in a rectangle of a sheet.
int TextPixels(const TVendelSheet& sheet, const TVendelRect& rect, int color) {
    int found = 0;
    // Clipping to the sheet lets callers pass rectangles that reach past its edges, such as a
    // right edge of 320.
    for (int y = std::max(0, rect.Top); y < std::min(sheet.Height(), rect.Bottom); ++y)
        for (int x = std::max(0, rect.Left); x < std::min(sheet.Width(), rect.Right); ++x)
            found += sheet.Pixel(x, y) == SystemIndex::TextColor + color;
    return found;
}

// The text row of line k, from x to the right edge.
TVendelRect LineRect(int line, int x = 0) {
    return {x, 16 * line + 8, 320, 16 * line + 24};
}

// The right end of the text drawn in a row (0 when none).
int TextRight(const TVendelSheet& sheet, int line, int color = 0) {
    int right = 0;
    // Rows are not clipped here as they are in TextPixels, so the line must lie within the sheet.
    // The result is one past the last text pixel.
    for (int y = 16 * line + 8; y < 16 * line + 24; ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            if (sheet.Pixel(x, y) == SystemIndex::TextColor + color) right = std::max(right, x + 1);
    return right;
}

class MessageWindowTest : public MessageTest {
protected:
    std::vector<int> PenTrace(int limit = 400) {
        std::vector<int> trace;
        for (int frame = 0; frame < limit && Window.LineIndex < Window.LineCount(); ++frame) {
            Step();
            trace.push_back(Window.LineIndex * 1000 + Window.PenX);
        }
        return trace;
    }
};

TEST_F(MessageWindowTest, SpeedOneTypesTwoHalfWidthCharactersAFrame) {
    OpenPage({"ABCDEFG", "HI"});
    EXPECT_EQ(PenTrace(), (std::vector<int>{12, 24, 36, 1000, 2000}));
    EXPECT_EQ(Window.WaitFrames, 1);
    EXPECT_GT(TextPixels(Window.ContentSheet, LineRect(0), 0), 0);
    EXPECT_GT(TextPixels(Window.FrameSheet, LineRect(1), 0), 0) << "typed text shows at once";
}

TEST_F(MessageWindowTest, SpeedTwentyGivesAFullWidthCharacterTwentyOneFrames) {
    // Three full-width characters at speed 20; the speed code itself takes no time.
    OpenPage({"\\S[20]\x82\xA0\x82\xA2\x82\xA4"});
    const std::vector<int> trace = PenTrace();
    // Characters appear in frames 1, 22 and 43, which are trace entries 0, 21 and 42. The last one
    // finishes the line at once, so its own delay is not counted: 2 * 21 + 1 = 43.
    ASSERT_EQ(trace.size(), 43u);
    EXPECT_EQ(trace[0], 12);
    EXPECT_EQ(trace[20], 12);
    EXPECT_EQ(trace[21], 24);
    EXPECT_EQ(trace[41], 24);
    EXPECT_EQ(trace[42], 1000);
    EXPECT_EQ(Window.TextSpeed, 20);
}

TEST_F(MessageWindowTest, SpeedCodeClampsAndHalfWidthPairsOnlyAtSpeedOne) {
    struct TCase {
        std::string_view Line;
        int Speed;
        int Frames;
    };
    // Speeds are held to 1 to 20, and a missing or unreadable number gives 1. At speed 20, "a"
    // takes frames 1 to 11 and "b" lands in frame 12. At speed 2 a half-width character takes 2
    // frames, so "abc" lands in frames 1, 3 and 5.
    const TCase cases[] = {
        // A half-width character at speed 20 takes 11 frames.
        {"\\S[0]abcd", 1, 2}, {"\\S[99]ab", 20, 12}, {"\\S[x]abcd", 1, 2},
        {"\\sabcd", 1, 2},    {"\\S[2]abc", 2, 5},   {"\\S[3]$$$A", 3, 5},
    };
    for (const TCase& c : cases) {
        OpenPage({c.Line});
        EXPECT_EQ(TypeOut(), c.Frames) << c.Line;
        EXPECT_EQ(Window.TextSpeed, c.Speed) << c.Line;
    }
}

TEST_F(MessageWindowTest, ColourCodeChangesTheColourOnlyForValidNumbers) {
    OpenPage({"a\\C[2]b\\C[25]c\\C[-1]d\\c[19]e\\C[x]f"});
    TypeOut();
    EXPECT_EQ(Window.TextColor, 19);
    // Half-width characters are 6 pixels wide and start at x 8, so each rectangle below holds
    // exactly one letter of the line.
    const TVendelSheet& sheet = Window.ContentSheet;
    EXPECT_GT(TextPixels(sheet, {8, 8, 14, 24}, 0), 0);  // a
    EXPECT_GT(TextPixels(sheet, {14, 8, 20, 24}, 2), 0); // b
    EXPECT_GT(TextPixels(sheet, {20, 8, 26, 24}, 2), 0); // c: 25 is no colour
    EXPECT_GT(TextPixels(sheet, {26, 8, 32, 24}, 2), 0); // d: nor is -1
    EXPECT_GT(TextPixels(sheet, {32, 8, 38, 24}, 19), 0);
    EXPECT_GT(TextPixels(sheet, {38, 8, 44, 24}, 19), 0); // f: a bad number leaves it
}

TEST_F(MessageWindowTest, PausesTakeTheirFramesAndUnknownCodesOne) {
    struct TCase {
        std::string_view Line;
        int Frames;
    };
    // "ab" alone takes one frame; a code step ends the frame (speed 1 adds nothing).
    const TCase cases[] = {
        {"ab", 1},
        {"\\.ab", 1 + 16},
        {"\\|ab", 1 + 61},
        {"\\qab", 2},
        {"\\\\ab", 2},
        // Instant mode skips the pauses; the code that ends it is a step of its own.
        {"\\>\\.\\|ab\\<", 2},
    };
    for (const TCase& c : cases) {
        OpenPage({c.Line});
        // The doubled backslash prints one character that pairs with "a", which leaves "b" for a
        // second frame. The unknown code instead uses up a step of its own.
        EXPECT_EQ(TypeOut(), c.Frames) << c.Line;
    }
}

TEST_F(MessageWindowTest, TwoBackslashesPrintOneAndTheSmallSpaceIsThreePixels) {
    OpenPage({"\\\\x", "a\\_b"});
    const std::vector<int> trace = PenTrace();
    // "\x" as a pair (6 + 6), then "a", byte 1 and "b" over two frames: 6 + 3 + 6.
    EXPECT_EQ(trace, (std::vector<int>{1000, 1009, 2000}));
    // The small space is already byte 1 in the stored line, since its code is replaced when the
    // line is added and not while typing.
    EXPECT_EQ(Window.Lines[1], std::string("a\x01"
                                           "b"));
    EXPECT_GT(TextPixels(Window.ContentSheet, {17, 24, 23, 40}, 0), 0) << "b right after the small space";
    EXPECT_EQ(TextPixels(Window.ContentSheet, {23, 24, 320, 40}, 0), 0);
}

TEST_F(MessageWindowTest, KeyWaitHoldsUntilDecisionOrCancel) {
    OpenPage({"ab\\!cd"});
    Steps(2); // "ab", then the code
    EXPECT_TRUE(Window.WaitForKey);
    EXPECT_EQ(Window.FrameCounter, 0) << "the wait arrow starts visible";
    Steps(30);
    // The position stands just after the four characters of "ab" and the code, and thirty frames
    // have not moved it.
    EXPECT_EQ(Window.CharPos, 4);
    // The step with the key down ends the wait, and "cd" fits in a single frame, so the line is
    // finished by the end of the tap.
    Tap(Vk::Escape);
    EXPECT_FALSE(Window.WaitForKey);
    EXPECT_EQ(Window.LineIndex, 1);
    // The page waits for its own key: the one that ended the wait does not close it.
    Steps(5);
    EXPECT_EQ(Window.ClosePhase, 0);
    Tap(Vk::Return);
    EXPECT_GT(Window.ClosePhase, 0);
}

TEST_F(MessageWindowTest, CircumflexClosesThePageWithoutAKey) {
    OpenPage({"\\^Bye"});
    TypeOut();
    EXPECT_TRUE(Window.NoEndWait);
    Steps(2);
    EXPECT_GT(Window.ClosePhase, 0);

    // This page opens while the previous one is still closing. Neither the closing nor the no-wait
    // setting may carry over, or the page would not last the 100 frames.
    OpenPage({"Stay"});
    TypeOut();
    Steps(100);
    EXPECT_EQ(Window.ClosePhase, 0);
    EXPECT_TRUE(Window.IsReady());
}

TEST_F(MessageWindowTest, InstantModeForPartOfALineAndTheWholePageWithShift) {
    OpenPage({"ab\\>cdefgh\\<ijkl", "mn"});
    // ab; cdefgh at once up to the closing code; ij; kl; mn.
    EXPECT_EQ(TypeOut(), 5);

    Environment.AtOnce = true;
    // With AtOnce set, the slow speed and both pauses cost nothing, and all four lines are typed
    // in one frame.
    OpenPage({"\\S[20]first line\\.\\|", "second", "third\\S[5]", "fourth"});
    EXPECT_EQ(TypeOut(), 1);
    EXPECT_GT(TextPixels(Window.FrameSheet, LineRect(3), 0), 0);
    // The key wait still holds.
    OpenPage({"one\\!two", "three"});
    // The limit of one frame matters: no key is pressed, so the page never finishes and TypeOut
    // would run to its default of 2000 frames.
    EXPECT_EQ(TypeOut(1), 1);
    EXPECT_TRUE(Window.WaitForKey);
}

TEST_F(MessageWindowTest, FaceMovesTheTextAndLimitsItsLength) {
    // Sixty characters of 6 pixels make 360 pixels, more than any of the limits, so the limit ends
    // the line and not the text.
    const std::string longLine(60, 'W');
    struct TCase {
        bool Face, Right;
        int Left, Right_;
    };
    // Left face: from 80 until the pen passes 226; right face: from 8 to the same limit; no
    // face: from 8 until the pen passes 298 (and the sheet's own edge).
    const TCase cases[] = {{true, false, 80, 80 + 228}, {true, true, 8, 8 + 228}, {false, false, 8, 8 + 300}};
    for (const TCase& c : cases) {
        Environment.FaceOn = c.Face;
        Environment.FaceRight = c.Right;
        OpenPage({longLine});
        TypeOut();
        const TVendelSheet& sheet = Window.ContentSheet;
        EXPECT_EQ(TextPixels(sheet, {0, 8, c.Left, 24}, 0), 0) << c.Left;
        EXPECT_GT(TextPixels(sheet, {c.Left, 8, c.Left + 6, 24}, 0), 0) << c.Left;
        // The pen advances 12 pixels a frame, so it first passes 226 at 228 and 298 at 300. The
        // last glyph must end within 12 pixels of that point, which catches a line cut one frame
        // too early.
        const int right = TextRight(sheet, 0);
        EXPECT_LE(right, c.Right_) << c.Left;
        EXPECT_GT(right, c.Right_ - 12) << c.Left;
    }
}

TEST_F(MessageWindowTest, PlaceFollowsTheOptionsOnTheMapAndIsTheTopElsewhere) {
    struct TCase {
        int Position, PlayerY;
        bool Keep;
        int Y;
    };
    // With Keep set the window avoids the player. From the middle setting it goes to the bottom
    // for player y 119 and to the top for 120. The top setting moves down at 112 but stays at 130;
    // the bottom setting moves up at 152 but stays at 130. An unknown position such as 7 acts as
    // the bottom.
    const TCase cases[] = {
        {0, 0, false, 0},    {1, 0, false, 80},   {2, 0, false, 160}, {1, 120, true, 0},
        {1, 119, true, 160}, {0, 112, true, 160}, {2, 152, true, 0},  {2, 130, true, 160},
        {0, 130, true, 0},   {2, 112, true, 160}, {0, 151, true, 0},  {7, 0, false, 160},
    };
    for (const TCase& c : cases) {
        Environment.Position = c.Position;
        Environment.PlayerY = c.PlayerY;
        Environment.KeepPlayerVisible = c.Keep;
        Window.OpenMessage();
        EXPECT_EQ(Window.Y, c.Y) << c.Position << " " << c.PlayerY;
        EXPECT_EQ(Window.Height, 80);
    }
    Environment.Scene = BattleSceneId;
    Environment.Position = 2;
    // Hiding first makes this a first page again, which on the map would start at phase 1. Phase 8
    // below is therefore due to the scene and not to a window that was already open.
    Window.Hide();
    Window.OpenMessage();
    EXPECT_EQ(Window.Y, 0);
    EXPECT_EQ(Window.OpenPhase, 8) << "no animation off the map";
}

TEST_F(MessageWindowTest, OnlyTheFirstPageOpensWithTheAnimation) {
    Window.OpenMessage();
    EXPECT_EQ(Window.OpenPhase, 1);
    EXPECT_TRUE(Window.IsOpen);
    Window.AddLine("hello");
    // The opening phase rises by one a frame: 1 + 6 = 7, and the seventh step reaches 8 and types
    // "he" as well.
    Steps(6);
    EXPECT_EQ(Window.OpenPhase, 7);
    EXPECT_EQ(Window.CharPos, 0) << "nothing is typed while opening";
    Step();
    EXPECT_EQ(Window.OpenPhase, 8);
    EXPECT_EQ(Window.CharPos, 2) << "typing starts in the step that opens it fully";
    Window.OpenMessage();
    EXPECT_EQ(Window.OpenPhase, 8);
    // Hiding clears IsOpen, and that brings the animation back. The fixture's OpenPage sets IsOpen
    // by hand to avoid these opening frames.
    Window.Hide();
    EXPECT_FALSE(Window.IsOpen);
    Window.OpenMessage();
    EXPECT_EQ(Window.OpenPhase, 1);
}

TEST_F(MessageWindowTest, TransparentOptionLeavesOnlyTheText) {
    Environment.Hidden = 1;
    OpenPage({"ab"});
    TypeOut();
    const TVendelSheet& sheet = Window.FrameSheet;
    int other = 0;
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            const int p = sheet.Pixel(x, y);
            // Counts whatever is neither index 0, nor plain text, nor its shadow, so a single
            // pixel of frame or background fails the test.
            other += p != 0 && p != SystemIndex::TextColor && p != SystemIndex::Shadow;
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(TextPixels(sheet, LineRect(0), 0), 0);
}

TEST_F(MessageWindowTest, LinesPastTheFourthAreDropped) {
    OpenPage({"1", "2", "3", "4", "5"});
    EXPECT_EQ(Window.LineCount(), 4);
    // Choices share the four rows with the text, so a full page takes none and the item count
    // stays 0.
    Window.AddChoice("no room");
    EXPECT_EQ(Window.ItemCount, 0);
}

TEST_F(MessageWindowTest, DollarCodeOpensTheGoldWindowOnTheMapOnly) {
    Content.GoldAmount = 321;
    Environment.Position = 2;
    OpenPage({"\\$Your purse"});
    EXPECT_TRUE(Window.GoldWindow.IsSetUp()) << "a first line with the code opens it before typing";
    // The gold window takes the edge opposite the message: y 0 while the message is at 160, and y
    // 208 further down when the message is at the top.
    EXPECT_EQ(Window.GoldWindow.Y, 0);
    EXPECT_EQ(Window.GoldWindow.X, 232);

    Window.Hide();
    Environment.Position = 0;
    OpenPage({"Costs \\$ coins"});
    // A code in the middle of a line opens the gold window when typing reaches it, not when the
    // line is added.
    EXPECT_FALSE(Window.GoldWindow.IsSetUp());
    TypeOut();
    EXPECT_TRUE(Window.GoldWindow.IsSetUp());
    EXPECT_EQ(Window.GoldWindow.Y, 208);
    Window.Close();
    EXPECT_GT(Window.GoldWindow.ClosePhase, 0) << "it closes with the window";

    Window.Hide();
    Environment.Scene = MenuSceneId;
    OpenPage({"\\$Not here"});
    TypeOut();
    EXPECT_FALSE(Window.GoldWindow.IsSetUp());
}

TEST_F(MessageWindowTest, TheWaitArrowBlinksWhileThePageWaitsAndNotWhileItCloses) {
    Environment.Position = 2;
    OpenPage({"Wait for me"});
    TypeOut();
    TLcfSystemGraphic& graphic = Environment.System.Graphic;
    // A pixel of the down arrow's left cell in the System picture, where it lands on the board.
    const std::uint16_t arrow = graphic.SystemSheet().Colors()[SystemIndex::FrameCell + 1 + 4 * 2];
    // Draws onto a fresh board each time and tests one pixel, at x 153 and y 233. The board holds
    // colours where the sheets hold indexes, so the reference was taken from the System picture's
    // palette.
    const auto arrowShown = [&] {
        TVendelBoard board;
        Window.Draw(board);
        return board.Pixel(160 - 8 + 1, 160 + 80 - 8 + 1) == arrow;
    };
    EXPECT_TRUE(arrowShown());
    // Twenty frames hide the arrow and twenty more bring it back, so a full blink takes 40 frames.
    Steps(20);
    EXPECT_FALSE(arrowShown());
    Steps(20);
    EXPECT_TRUE(arrowShown());
    Window.Close();
    EXPECT_FALSE(arrowShown()) << "a closing page waits for nothing";

    OpenPage({"\\^Gone"});
    TypeOut();
    EXPECT_FALSE(arrowShown()) << "a page that closes by itself shows no arrow";
}

TEST_F(MessageWindowTest, GoldWindowAtItsFirstClosingStepComesBackAtOnce) {
    Environment.Position = 2;
    OpenPage({"\\$Prices"});
    Steps(8);
    ASSERT_TRUE(Window.GoldWindow.IsReady());
    // Closes the gold window directly, so the message page stays open and can ask for it again.
    Window.GoldWindow.Close();
    ASSERT_EQ(Window.GoldWindow.ClosePhase, 1);
    Window.ShowGoldWindow();
    EXPECT_EQ(Window.GoldWindow.ClosePhase, 0);
    EXPECT_EQ(Window.GoldWindow.OpenPhase, 8) << "hidden and set up again without the animation";
    // While it is open another dollar code changes nothing.
    Window.ShowGoldWindow();
    EXPECT_EQ(Window.GoldWindow.OpenPhase, 8);
}

TEST_F(MessageWindowTest, BattlePagesAreOneLineAtTheTopAndCloseAtOnce) {
    Environment.Scene = BattleSceneId;
    Window.OpenBattleMessage();
    EXPECT_EQ(Window.Y, 0);
    EXPECT_EQ(Window.Height, 32);
    EXPECT_EQ(Window.TextSpeed, 0);
    EXPECT_EQ(Window.OpenPhase, 8);
    Window.AddLine("Slime attacks!");
    // Speed 0 types as speed 1: two characters a frame.
    EXPECT_EQ(TypeOut(), 7);
    Window.Close();
    // There are no closing phases to step through here, unlike on the map, where Close() leaves
    // ClosePhase above 0 for a while.
    EXPECT_FALSE(Window.IsSetUp()) << "in battle a closed page is hidden at once";
}

class MessageChoiceTest : public MessageWindowTest {
protected:
    // Opens a page without the animation, with an optional text line above the choices, and types
    // it out. One step more turns input on, so a test can press keys as soon as this returns.
    void Ask(int cancel, std::initializer_list<std::string_view> choices, bool withLine = true) {
        Window.IsOpen = true;
        Window.OpenMessage();
        if (withLine) Window.AddLine("Which way?");
        for (std::string_view choice : choices)
            Window.AddChoice(choice);
        // The cancel value counts from 1 and the answers from 0: 5 answers 4, 2 answers 1, and 0
        // forbids cancelling.
        Window.CancelValue = cancel;
        Window.ChoiceResult = [this](int answer) { Answers.push_back(answer); };
        TypeOut();
        Steps(1);
    }
    // Gathers the answers of every Ask in a test, so later checks list the earlier ones too.
    std::vector<int> Answers;
};

TEST_F(MessageChoiceTest, ChoicesTakeTheRowsBelowTheLinesAndAnswerTheCursor) {
    Ask(0, {"North", "South", "West"});
    // The choices start below one text row: 8 + 16 = 24.
    EXPECT_EQ(Window.TopMargin, 24);
    EXPECT_EQ(Window.ItemCount, 3);
    EXPECT_TRUE(Window.InputEnabled);
    EXPECT_EQ(Window.Lines[1], "  North");
    Tap(Vk::Down);
    Tap(Vk::Down);
    Tap(Vk::Down);
    // Three presses on three choices go 1, 2 and back to 0; Up from there wraps to the last one.
    EXPECT_EQ(Window.CursorIndex, 0) << "the list wraps";
    Tap(Vk::Up);
    EXPECT_EQ(Window.CursorIndex, 2);
    // Cancel is not allowed: nothing happens.
    Tap(Vk::Escape);
    EXPECT_TRUE(Answers.empty());
    Tap(Vk::Return);
    EXPECT_EQ(Answers, (std::vector<int>{2}));
    EXPECT_EQ(Environment.Sounds.back(), "decision");
    EXPECT_GT(Window.ClosePhase, 0);
}

TEST_F(MessageChoiceTest, CancelAnswersItsCaseAndAPageOfChoicesAloneStartsAtTheTop) {
    Ask(5, {"A", "B", "C", "D"}, false);
    EXPECT_EQ(Window.TopMargin, 8);
    EXPECT_EQ(Window.LineCount(), 4);
    Tap(Vk::Escape);
    // Four choices use answers 0 to 3, so 4 gives cancelling a case of its own. In the next
    // question the value 2 picks the same answer as "No".
    EXPECT_EQ(Answers, (std::vector<int>{4}));
    EXPECT_EQ(Environment.Sounds.back(), "cancel");

    Ask(2, {"Yes", "No"});
    Tap(Vk::Escape);
    EXPECT_EQ(Answers, (std::vector<int>{4, 1}));
}

TEST_F(MessageChoiceTest, PriceCheckBuzzesWhenTheFirstChoiceCostsTooMuch) {
    Content.GoldAmount = 40;
    Ask(0, {"Stay (50)", "Leave"});
    // The check can be set after the page is typed, because the price is compared when decision is
    // pressed.
    Window.PriceCheck = true;
    Window.Price = 50;
    Tap(Vk::Return);
    EXPECT_TRUE(Answers.empty());
    EXPECT_EQ(Environment.Sounds.back(), "buzzer");
    // A refused choice leaves the page open and ready, so the same press works once there is
    // enough gold. Exactly the price is enough: 50 gold pays for 50.
    EXPECT_TRUE(Window.IsReady());
    Content.GoldAmount = 50;
    Tap(Vk::Return);
    EXPECT_EQ(Answers, (std::vector<int>{0}));

    Content.GoldAmount = 0;
    Ask(0, {"Stay (50)", "Leave"});
    Window.PriceCheck = true;
    Window.Price = 50;
    Tap(Vk::Down);
    Tap(Vk::Return);
    EXPECT_EQ(Answers, (std::vector<int>{0, 1})) << "the second choice costs nothing";
}

TEST_F(MessageChoiceTest, WithAFaceTheCursorLeavesRoomForIt) {
    Environment.FaceOn = true;
    Ask(0, {"x", "y"});
    // A face on the left shifts the margin by 72, from 14 to 86, the same shift the text gets from
    // 8 to 80. A face on the right leaves it at 14.
    EXPECT_EQ(Window.LeftMargin, 86);
    EXPECT_EQ(Window.CursorWidth, 220);
    Environment.FaceRight = true;
    Ask(0, {"x", "y"});
    EXPECT_EQ(Window.LeftMargin, 14);
}

TEST_F(MessageChoiceTest, AChoiceWithNowhereToGoIsAnInternalError) {
    Ask(0, {"x"});
    // Ask always installs a handler, so it has to be taken away after the page is ready.
    Window.ChoiceResult = nullptr;
    // Runs the frame by hand instead of through Tap, so that the try block covers nothing but the
    // window's own update. The key is still down at the end and is released by the fixture's
    // TearDown.
    KeyState().SetKey(Vk::Return, true);
    AdvanceVirtualTime(1000.0 / 60);
    Input().Update();
    try {
        Window.Update();
        FAIL() << "no failure";
    } catch (const EAssertionFailure& failure) {
        // The whole text is compared, including the number in it, so any change to that message
        // must be made here as well.
        EXPECT_STREQ(failure.what(), "Assertion failure (GameWindows, line 1283)");
    }
}

class MessageNumberTest : public MessageWindowTest {
protected:
    // Opens a page with one text line and a number entry below it, types it and takes two more
    // steps, after which the digits accept keys.
    void AskNumber(int digits, int variable) {
        Window.IsOpen = true;
        Window.OpenMessage();
        Window.AddLine("The lock has dials.");
        Window.SetNumberEntry(digits, variable);
        TypeOut();
        Steps(2);
    }
};

TEST_F(MessageNumberTest, DigitsTurnUpAndDownAndDecisionStoresTheNumber) {
    AskNumber(3, 7);
    EXPECT_TRUE(Window.InputEnabled);
    EXPECT_EQ(Window.Columns, 3);
    EXPECT_EQ(Window.ItemCount, 3);
    EXPECT_EQ(Window.LeftMargin, 20);
    EXPECT_EQ(Window.TopMargin, 24);
    // The entry starts at 000 with the cursor on the hundreds. Up gives 100, Down on the tens
    // wraps 0 to 9 for 190, and two presses of Up on the last digit give 192.
    Tap(Vk::Up);
    EXPECT_EQ(Window.NumberValue, 100);
    Tap(Vk::Right);
    Tap(Vk::Down);
    EXPECT_EQ(Window.NumberValue, 190);
    Tap(Vk::Right);
    Tap(Vk::Right); // stays on the last digit
    Tap(Vk::Up);
    Tap(Vk::Up);
    EXPECT_EQ(Window.NumberValue, 192);
    Tap(Vk::Escape); // cancel does nothing in a number entry
    EXPECT_TRUE(Window.IsReady());
    Tap(Vk::Return);
    // Comparing the whole map shows that no other variable was written, by the cancel key
    // included.
    EXPECT_EQ(Environment.Written, (std::map<int, int>{{7, 192}}));
    EXPECT_EQ(Environment.Sounds.back(), "decision");
    EXPECT_GT(Window.ClosePhase, 0);
}

TEST_F(MessageNumberTest, DigitsAreDrawnInTheirCells) {
    AskNumber(4, 1);
    Tap(Vk::Right);
    Tap(Vk::Down);
    // The value is 900 but the entry shows 0900, so the leading zero must leave pixels in the
    // first cell too.
    EXPECT_EQ(Window.NumberValue, 900);
    TVendelBoard board;
    Window.Draw(board);
    // Four digits from x 20, 12 apart, on the row below the line; the window is at y 160.
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(TextPixels(Window.FrameSheet, {20 + 12 * i, 24, 26 + 12 * i, 40}, 0), 0) << i;
    // The fourth cell ends at 20 + 4 * 12 = 68, and nothing may be drawn to the right of it.
    EXPECT_EQ(TextPixels(Window.FrameSheet, {68, 24, 320, 40}, 0), 0);
    // The cursor's cell frames the second digit.
    const TVendelRect cursor = Window.GetCursorRect(1);
    // The second digit starts at 20 + 12 = 32, and the cursor begins 4 pixels to its left.
    EXPECT_EQ(cursor.Left, 28);
    EXPECT_EQ(cursor.Right - cursor.Left, 14);
}

TEST_F(MessageNumberTest, DigitCountFromDataIsClampedToNine) {
    struct TCase {
        int Digits, Used;
    };
    // Counts above 9 become 9 and negative ones 0. Nine digits reach 999999999 at most, which
    // still fits an int.
    for (const TCase c : {TCase{42, 9}, TCase{9, 9}, TCase{1, 1}, TCase{0, 0}, TCase{-3, 0}}) {
        Window.SetNumberEntry(c.Digits, 1);
        EXPECT_EQ(Window.NumberDigits, c.Used) << c.Digits;
    }
    AskNumber(12, 2);
    EXPECT_EQ(Window.ItemCount, 9);
    Tap(Vk::Up);
    Tap(Vk::Return);
    // Twelve digits were cut to nine, so turning the first digit up once adds 100000000 and not a
    // larger power of ten.
    EXPECT_EQ(Environment.Written.at(2), 100000000);

    // A count written straight into the field is clamped when the entry starts.
    Window.IsOpen = true;
    Window.OpenMessage();
    Window.NumberDigits = 1000;
    TypeOut();
    Steps(2);
    EXPECT_EQ(Window.ItemCount, 9);
    // Drawing has no expectation of its own; it shows that the digits can be drawn after a count
    // of 1000 was put in the field.
    TVendelBoard board;
    Window.Draw(board);
}

TEST_F(MessageNumberTest, FaceOnTheLeftMovesTheDigits) {
    Environment.FaceOn = true;
    AskNumber(2, 3);
    // The digits shift by the same 72 pixels as the choices do: 20 + 72 = 92.
    EXPECT_EQ(Window.LeftMargin, 92);
}

} // namespace
} // namespace tavrel
