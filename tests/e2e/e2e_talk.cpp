// Conversations on the demo game in the headless player: the herbalist's pages with her face on the left
// and the hero's on the right, her question answered both ways and what she says after each, and the
// elder's number lock opened with the right code and refused with a wrong one. Screenshots are taken the
// frame before each key press and checked at probe pixels; the dumped state gives switches, variables and
// where the party stands.
#include "gfx/ImageFile.h"
#include "tests/e2e/e2e_world_replay.h"

namespace tavrel::test {
namespace {

// The window sits at the bottom (the default place; the hero stands in the middle of the screen).
constexpr int WindowY = 160;
constexpr int HerbalistFace = 9, HeroFace = 0;

// The ints of an array member of the dump ("Switches": [0,1,...]).
std::vector<int> DumpArray(const std::string& dump, const std::string& member) {
    std::vector<int> values;
    const std::size_t at = dump.find("\"" + member + "\": [");
    if (at == std::string::npos) return values;
    std::size_t pos = dump.find('[', at) + 1;
    const std::size_t end = dump.find(']', pos);
    while (pos < end) {
        values.push_back(std::atoi(dump.c_str() + pos));
        pos = dump.find(',', pos);
        if (pos == std::string::npos || pos > end) break;
        ++pos;
    }
    return values;
}

int Entry(const std::vector<int>& values, int id) {
    return id >= 1 && id <= static_cast<int>(values.size()) ? values[static_cast<std::size_t>(id - 1)] : 0;
}

class TalkReplay : public ::testing::Test {
protected:
    explicit TalkReplay(const std::string& name) : Replay(name) {}
    void SetUp() override {
        if (!Replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
        Faces = LoadImageFile((Replay.Game / "FaceSet" / "Faces.xyz").string());
        System = LoadImageFile((Replay.Game / "System" / "Harbour.png").string());
    }

    // Share of the face cell's opaque pixels found on the screenshot at (x, y).
    double FaceMatch(const TRgbImage& shot, int index, int x, int y) const {
        int opaque = 0, matching = 0;
        for (int j = 0; j < 48; ++j)
            for (int i = 0; i < 48; ++i) {
                const int fx = (index % 4) * 48 + i, fy = (index / 4) * 48 + j;
                const std::uint8_t p = Faces.Pixels[static_cast<std::size_t>(fy * Faces.Width + fx)];
                if (p == 0) continue;
                ++opaque;
                matching += Near(shot, x + i, y + j, Faces.Palette[p]);
            }
        return opaque == 0 ? 0.0 : static_cast<double>(matching) / opaque;
    }

    // The selection cursor's top-left corner (either blink frame) at (x, y) of the screen: the top two
    // rows of its left six columns, which neither the right corner of a cursor as narrow as a digit's
    // nor the text inside covers.
    bool CursorAt(const TRgbImage& shot, int x, int y) const {
        for (int frame = 0; frame < 2; ++frame) {
            int checked = 0, matching = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 8; ++i) {
                    const std::uint8_t p =
                        System.Pixels[static_cast<std::size_t>(j * System.Width + 64 + 32 * frame + i)];
                    if (p == 0) continue;
                    ++checked;
                    matching += Near(shot, x + i, y + j, System.Palette[p]);
                }
            if (checked > 0 && matching == checked) return true;
        }
        return false;
    }

    static bool Near(const TRgbImage& shot, int x, int y, const TVendelPaletteEntry& colour) {
        if (x < 0 || y < 0 || x >= shot.Width || y >= shot.Height) return false;
        const std::uint8_t* rgb = &shot.Rgb[static_cast<std::size_t>((y * shot.Width + x) * 3)];
        return std::abs(rgb[0] - colour.Red) <= 8 && std::abs(rgb[1] - colour.Green) <= 8 &&
               std::abs(rgb[2] - colour.Blue) <= 8;
    }

    // Rows of the screenshot's window area (below WindowY) that hold text-like bright pixels.
    static int BrightPixels(const TRgbImage& shot, int left, int top, int right, int bottom) {
        int found = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const std::uint8_t* rgb = &shot.Rgb[static_cast<std::size_t>((y * shot.Width + x) * 3)];
                found += rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200;
            }
        return found;
    }

    TDemoReplay Replay;
    TVendelBitmap Faces, System;
};

// From the start (15, 12) to the herbalist at (12, 10): up, two left, up, and a turn to her.
TRoute HerbalistRoute(int answer) {
    TRoute route;
    route.Tap("Up");
    route.Tap("Left", 2);
    route.Tap("Up");
    route.Tap("Left");
    route.Rest("faced", 10);
    route.Tap("Decision");
    route.Rest("first page", 60);
    route.Tap("Decision");
    route.Rest("hero's page", 60);
    route.Tap("Decision");
    route.Rest("saying", 150);
    route.Tap("Decision");
    route.Rest("question", 60);
    if (answer == 1) route.Tap("Down");
    route.Rest("chosen", 10);
    route.Tap("Decision");
    route.Rest("reply", 90);
    route.Tap("Decision");
    route.Rest("closed", 30);
    route.Tap("Decision");
    route.Rest("again", 90);
    return route;
}

class HerbalistTalk : public TalkReplay, public ::testing::WithParamInterface<int> {
protected:
    HerbalistTalk() : TalkReplay("talk-" + std::to_string(GetParam())), Route(HerbalistRoute(GetParam())) {}
    TRoute Route;
};

TEST_P(HerbalistTalk, PagesWithFacesOnBothSidesAndAQuestionSheRemembers) {
    const int answer = GetParam();
    Replay.SetRoute(Route);
    const std::vector<int> shots = {Route.At("first page") - 1, Route.At("hero's page") - 1,
                                    Route.At("saying") - 1,     Route.At("chosen") - 1,
                                    Route.At("reply") - 1,      Route.At("again") - 1};
    const std::string state = Replay.Run(Route.At("again"), shots);
    const std::vector<int> switches = DumpArray(state, "Switches");
    EXPECT_EQ(Entry(switches, 11), answer == 0 ? 1 : 0) << "promised to help";
    EXPECT_EQ(Entry(switches, 12), answer == 1 ? 1 : 0) << "refused";
    EXPECT_NE(Replay.Log().find("event 1:"), std::string::npos);

    const char* names[] = {"first-page", "hero-page", "saying", "question", "reply", "again"};
    for (std::size_t k = 0; k < shots.size(); ++k)
        Replay.Keep(shots[k], std::string(names[k]));

    // Her face on the left with her words beside it; then the hero's on the right.
    const TRgbImage first = Replay.ShotImage(Route.At("first page") - 1);
    EXPECT_GT(FaceMatch(first, HerbalistFace, 16, WindowY + 16), 0.95);
    EXPECT_GT(BrightPixels(first, 80, WindowY + 8, 300, WindowY + 56), 200) << "three lines of text";
    EXPECT_LT(BrightPixels(first, 8, WindowY + 8, 14, WindowY + 72), 5) << "nothing under the face";
    const TRgbImage hero = Replay.ShotImage(Route.At("hero's page") - 1);
    EXPECT_GT(FaceMatch(hero, HeroFace, 256, WindowY + 16), 0.95);
    EXPECT_LT(FaceMatch(hero, HerbalistFace, 16, WindowY + 16), 0.5);
    EXPECT_GT(BrightPixels(hero, 8, WindowY + 8, 60, WindowY + 40), 40) << "text from the left edge";

    // Two lines and two choices share the page; the cursor marks the answer about to be given.
    const TRgbImage question = Replay.ShotImage(Route.At("chosen") - 1);
    const int firstChoiceTop = WindowY + 16 * 2 + 8;
    EXPECT_TRUE(CursorAt(question, 82, firstChoiceTop + 16 * answer));
    EXPECT_FALSE(CursorAt(question, 82, firstChoiceTop + 16 * (1 - answer)));

    // Talking again: after a promise she speaks with her face on the right; after a refusal she asks
    // again, face on the left, the choices below her two lines.
    const TRgbImage again = Replay.ShotImage(Route.At("again") - 1);
    if (answer == 0) {
        EXPECT_GT(FaceMatch(again, HerbalistFace, 256, WindowY + 16), 0.95);
    } else {
        EXPECT_GT(FaceMatch(again, HerbalistFace, 16, WindowY + 16), 0.95);
        EXPECT_TRUE(CursorAt(again, 82, firstChoiceTop));
    }
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, HerbalistTalk, ::testing::Values(0, 1));

// In test play, Shift held prints a page at once; otherwise it is typed two characters a frame.
class ShiftInTestPlay : public TalkReplay, public ::testing::WithParamInterface<bool> {
protected:
    ShiftInTestPlay() : TalkReplay(GetParam() ? "talk-shift" : "talk-typed") {}
};

TEST_P(ShiftInTestPlay, PrintsTheWholePageAtOnce) {
    const bool shift = GetParam();
    TRoute route;
    route.Tap("Up");
    route.Tap("Left", 2);
    route.Tap("Up");
    route.Tap("Left");
    route.Rest("faced", 10);
    route.Tap(shift ? "Decision Shift" : "Decision", 1, 3);
    if (shift) route.Hold("Shift", 40);
    route.Rest("held", 0);
    Replay.Word = "BNEMIGKV";
    Replay.SetRoute(route);
    // The window takes 7 frames to open; a few frames later a typed page has not reached its third line.
    const int shot = route.At("faced") + 14;
    Replay.Run(shot + 1, {shot});
    Replay.Keep(shot, "page");
    const TRgbImage page = Replay.ShotImage(shot);
    EXPECT_GT(FaceMatch(page, HerbalistFace, 16, WindowY + 16), 0.95);
    const int thirdLine = BrightPixels(page, 80, WindowY + 40, 300, WindowY + 56);
    if (shift)
        EXPECT_GT(thirdLine, 50);
    else
        EXPECT_EQ(thirdLine, 0);
}

INSTANTIATE_TEST_SUITE_P(HeldAndNot, ShiftInTestPlay, ::testing::Bool());

// From the start to the elder's door at (14, 4): up four, left, up four (the last step is onto the door).
TRoute LockRoute(bool right) {
    TRoute route;
    route.Tap("Up", 4);
    route.Tap("Left");
    route.Tap("Up", 4);
    route.Rest("asked", 80);
    if (right) {
        route.Tap("Up", 4, 6);
        route.Tap("Right");
        route.Tap("Up", 7, 6);
        route.Tap("Right");
        route.Tap("Up", 2, 6);
    } else {
        route.Tap("Up", 1, 6);
    }
    route.Rest("dialled", 10);
    route.Tap("Decision");
    route.Rest("answered", 60);
    if (!right) route.Tap("Decision");
    route.Rest("after", 60);
    return route;
}

class ElderLock : public TalkReplay, public ::testing::WithParamInterface<bool> {
protected:
    ElderLock() : TalkReplay(GetParam() ? "lock-right" : "lock-wrong"), Route(LockRoute(GetParam())) {}
    TRoute Route;
};

TEST_P(ElderLock, OpensOnlyForTheRightCode) {
    const bool right = GetParam();
    Replay.SetRoute(Route);
    const std::string state = Replay.Run(
        Route.At("after"), {Route.At("asked") - 1, Route.At("dialled") - 1, Route.At("answered") - 1});
    Replay.Keep(Route.At("asked") - 1, "asked");
    Replay.Keep(Route.At("dialled") - 1, "dialled");
    Replay.Keep(Route.At("answered") - 1, "answered");
    const TDumpObject player(state, "PlayerState");
    ASSERT_TRUE(player.Found());
    const std::vector<int> variables = DumpArray(state, "Variables");
    EXPECT_EQ(Entry(variables, 12), right ? 472 : 100) << "the dials";
    EXPECT_EQ(Entry(DumpArray(state, "Switches"), 13), right ? 1 : 0) << "the door stays open";
    if (right) {
        EXPECT_EQ(player.Int("MapId"), 5) << "inside the elder's house";
        EXPECT_EQ(player.Int("X"), 9);
        EXPECT_EQ(player.Int("Y"), 11);
    } else {
        EXPECT_EQ(player.Int("MapId"), 1);
        EXPECT_EQ(player.Int("X"), 14);
        EXPECT_EQ(player.Int("Y"), 4);
    }

    // Two lines of question and the three dials below them, from x 20, the cursor on the digit being
    // turned: the first one, or the last after two moves right.
    const TRgbImage asked = Replay.ShotImage(Route.At("asked") - 1);
    const int dialsTop = WindowY + 16 * 2 + 8;
    EXPECT_TRUE(CursorAt(asked, 16, dialsTop));
    EXPECT_GT(BrightPixels(asked, 20, dialsTop, 50, dialsTop + 16), 20) << "0 0 0";
    const TRgbImage dialled = Replay.ShotImage(Route.At("dialled") - 1);
    EXPECT_TRUE(CursorAt(dialled, right ? 16 + 24 : 16, dialsTop));
    // After a wrong code the refusal waits on the map; the right one leads into the house.
    const TRgbImage answered = Replay.ShotImage(Route.At("answered") - 1);
    if (right)
        EXPECT_LT(BrightPixels(answered, 8, WindowY + 8, 300, WindowY + 24), 5) << "no message left";
    else
        EXPECT_GT(BrightPixels(answered, 8, WindowY + 8, 200, WindowY + 24), 100) << "the refusal";
}

INSTANTIATE_TEST_SUITE_P(RightAndWrong, ElderLock, ::testing::Bool());

} // namespace
} // namespace tavrel::test
