// The save/load scene in the frame loop on the demo game: opened from the map in save mode by a map
// event's command and from the title in load mode; where decision and cancel lead, the refusals with the
// buzzer (a failed write, an empty or damaged slot), the slot labels and the scrolling.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/FileIo.h"
#include "save/LGD_SaveData.h"
#include "scenes/LS_SaveFile.h"
#include "tests/scenes/DemoFormFixture.h"
#include "ui/SaveFileRequest.h"
#include "world/FieldServices.h"
#include "world/LGD_Party.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// Damaged is a real save cut short, so the file exists but cannot be loaded; None leaves slot 5
// without a file. The two refusals are therefore reached by different routes.
enum class ESlotFile { None, Good, Damaged };

struct TSaveSceneCase {
    const char* Name;
    bool Saving;
    ESlotFile Slot5;   // the file of slot 5 before the scene opens
    bool WriteBlocked; // saving into slot 5 cannot make its new file
    std::vector<int> Keys;
    int SceneAfter;
    const char* Sound; // started by the last key
    // It also tells the test whether a load happened: 500 exists only in the file of slot 5, 77
    // only in the running game.
    int Gold;          // of the game afterwards: 77 as it was, 500 as loaded
    int LastSaveSlot;  // afterwards (4 before)
    bool Slot5Written;
};

void PrintTo(const TSaveSceneCase& c, std::ostream* out) {
    *out << c.Name;
}

class SaveSceneTest : public test::TDemoFormTest, public ::testing::WithParamInterface<TSaveSceneCase> {
protected:
    TLcfSaveFileScene& Scene() {
        return static_cast<TLcfSaveFileScene&>(Form->Scenes().Scene(SceneSaveFile));
    }
    // Being the active scene is not enough: the keys wait until the list is set up and the screen
    // is at full brightness.
    bool SceneReady() { return ActiveScene() == SceneSaveFile && Scene().IsSetUp && Brightness() == 100; }
    static fs::path Slot(int n) { return TLcfgSaveData::SaveFileName(n); }
};

// Prepares slot 5 on disk, opens the scene once from the title, sends the keys, then checks the
// scene, the sound, the running game and the bytes of the slot file. A refusal has to leave both
// the game and the file as they were.
TEST_P(SaveSceneTest, DecisionAndCancelLeadOnOrAreRefused) {
    const TSaveSceneCase& c = GetParam();
    Start(false);
    // The file comes from a real save with 500 gold, made before the frame loop starts a second
    // game with 77.
    if (c.Slot5 != ESlotFile::None) {
        SaveData().NewGame();
        PartyInfo().GainGold(500);
        SaveData().SaveGame(5);
        if (c.Slot5 == ESlotFile::Damaged) {
            std::vector<std::uint8_t> bytes = ReadWholeFile(Slot(5).string());
            // Keeps the first two thirds in whole bytes: 100 bytes would become 66.
            bytes.resize(bytes.size() * 2 / 3);
            WriteFileAtomically(Slot(5).string(), bytes);
        }
    }
    // Read after any damage is done, so the comparison at the end is with the file as the scene
    // found it.
    const auto before =
        c.Slot5 == ESlotFile::None ? std::vector<std::uint8_t>{} : ReadWholeFile(Slot(5).string());
    // A directory standing at the path of the new file makes its creation fail. The name has to
    // match the one the save code builds, process id included, or the save would succeed. It is
    // made after slot 5 is prepared, since it would block that write too.
    if (c.WriteBlocked) fs::create_directories(Folder / ("Save05.lsd.new" + std::to_string(::getpid())));
    bool opened = false;
    TapWhen([&] { return opened && SceneReady(); }, c.Keys, 130,
            [&](std::int64_t) {
                // The callback goes on being called after the scene opens; without this guard it
                // would start a new game and reopen the scene.
                if (opened || !TitleReady()) return;
                opened = true;
                // A game on the map, as a save point finds it.
                SaveData().NewGame();
                PartyInfo().GainGold(77);
                // One Down from slot 4 reaches slot 5 in the saving cases. The value also differs
                // from the 5 left by a save and the 1 left by a load, so each outcome can be told
                // apart.
                System().LastSaveSlot = 4;
                if (c.Saving) {
                    SaveFileRequest() = TSaveFileRequest{true, false};
                    SetActiveScene(SceneSaveFile);
                } else {
                    SaveFileRequest() = TSaveFileRequest{false, false};
                    SetActiveScene(SceneSaveFile);
                }
            });
    ASSERT_TRUE(opened);
    EXPECT_EQ(ActiveScene(), c.SceneAfter);
    EXPECT_TRUE(test::SoundStarted(c.Sound)) << c.Sound;
    EXPECT_EQ(PartyInfo().Gold(), c.Gold);
    EXPECT_EQ(System().LastSaveSlot, c.LastSaveSlot);
    // The loaded game expects 0 as well, although its file was made by SaveGame during the
    // preparation: that call does not show in the count.
    EXPECT_EQ(System().SaveCount, c.Slot5Written ? 1 : 0);
    // Only a successful load ends with 500 gold. The audio objects are asserted first because the
    // next lines dereference them.
    if (c.Gold == 500) {
        // The loaded game's music plays again after the list's music was stopped.
        ASSERT_TRUE(Audio() && Audio()->Midi());
        EXPECT_TRUE(Audio()->Midi()->Playing());
        EXPECT_EQ(fs::path(Audio()->Midi()->FileName()).filename(), "Town.mid");
    }
    // Three outcomes for the file: written anew with a readable header, still absent, or byte for
    // byte unchanged. The last covers loads, a cancelled load and the failed write.
    if (c.Slot5Written) {
        TLcfgSaveHeader header;
        ASSERT_TRUE(TLcfgSaveData::ReadSaveHeaderFrom(ReadWholeFile(Slot(5).string()), header));
        EXPECT_GT(header.SaveTime, 0.0);
        EXPECT_EQ(PlayerCharacter().MapId, 1) << "back on the map";
    } else if (c.Slot5 == ESlotFile::None) {
        EXPECT_FALSE(fs::exists(Slot(5)));
    } else {
        EXPECT_EQ(ReadWholeFile(Slot(5).string()), before);
    }
}

constexpr int Decision = Vk::Return, Cancel = Vk::Escape, Down = Vk::Down;

// In loadDamaged the cut file does not count as the latest save, so the cursor starts on slot 1
// and four Downs bring it to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveSceneTest,
    ::testing::Values(
        // Saving starts on the last slot saved into (4).
        TSaveSceneCase{"saveIntoSlot5",
                       true,
                       ESlotFile::Good,
                       false,
                       {Down, Decision},
                       SceneMap,
                       "Decision.wav",
                       77,
                       5,
                       true},
        TSaveSceneCase{"saveCancelled",
                       true,
                       ESlotFile::None,
                       false,
                       {Down, Cancel},
                       SceneMap,
                       "Cancel.wav",
                       77,
                       4,
                       false},
        TSaveSceneCase{"saveWriteFails",
                       true,
                       ESlotFile::Good,
                       true,
                       {Down, Decision},
                       SceneSaveFile,
                       "Buzzer.wav",
                       77,
                       4,
                       false},
        // Loading starts on the latest save (5), or on slot 1 when there is none to load.
        TSaveSceneCase{
            "loadSlot5", false, ESlotFile::Good, false, {Decision}, SceneMap, "Decision.wav", 500, 1, false},
        TSaveSceneCase{"loadEmpty",
                       false,
                       ESlotFile::None,
                       false,
                       {Decision},
                       SceneSaveFile,
                       "Buzzer.wav",
                       77,
                       4,
                       false},
        TSaveSceneCase{"loadDamaged",
                       false,
                       ESlotFile::Damaged,
                       false,
                       {Down, Down, Down, Down, Decision},
                       SceneSaveFile,
                       "Buzzer.wav",
                       77,
                       4,
                       false},
        TSaveSceneCase{"loadCancelled",
                       false,
                       ESlotFile::Good,
                       false,
                       {Cancel},
                       SceneTitle,
                       "Cancel.wav",
                       77,
                       4,
                       false}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the list itself

struct TListCase {
    const char* Name;
    int LastSaveSlot; // the saving list starts on it
    // The starting slot is the lowest of the three where possible: 9 gives 9 - 2 = 7, while 1
    // stays at 1.
    int Top;          // first of the three visible slots
    int CursorAfterDown;
    // Differs from Top only when Down leaves the visible slots: from 9 with 7 to 9 shown, slot 10
    // moves the top to 8. From 1 the cursor goes to 2 without scrolling, and from 15 nothing
    // moves.
    int TopAfterDown;
};

void PrintTo(const TListCase& c, std::ostream* out) {
    *out << c.Name;
}

class SaveListTest : public test::TDemoFormTest, public ::testing::WithParamInterface<TListCase> {
protected:
    TLcfSaveFileScene& Scene() {
        return static_cast<TLcfSaveFileScene&>(Form->Scenes().Scene(SceneSaveFile));
    }
};

TEST_P(SaveListTest, TheCursorStaysAmongTheThreeVisibleSlotsAndTheListScrollsEightPixelsAFrame) {
    const TListCase& c = GetParam();
    Start(false);
    bool opened = false;
    // Slots count from 1, so 0 means that no top has been recorded yet.
    int top = 0;
    std::vector<int> offsets;
    TapWhen([&] { return opened && Scene().IsSetUp; }, {Vk::Down}, 20,
            [&](std::int64_t) {
                if (opened) {
                    // Keeps the first top seen after setup; later frames may already show the
                    // scrolled list.
                    if (Scene().IsSetUp && top == 0) top = Scene().Top;
                    // Offsets of a list at rest are left out, so the vector holds just the frames
                    // of the scroll.
                    if (Scene().ScrollOffset != 0) offsets.push_back(Scene().ScrollOffset);
                    return;
                }
                if (!TitleReady()) return;
                opened = true;
                SaveData().NewGame();
                System().LastSaveSlot = c.LastSaveSlot;
                SaveFileRequest() = TSaveFileRequest{true, false};
                SetActiveScene(SceneSaveFile);
            });
    EXPECT_EQ(top, c.Top);
    EXPECT_EQ(Scene().Cursor, c.CursorAfterDown);
    EXPECT_EQ(Scene().Top, c.TopAfterDown);
    // A scroll of 64 pixels at 8 a frame gives eight offsets, -64 to -8; the closing 0 is not
    // recorded. Cases whose top stays put expect an empty vector.
    const std::vector<int> scrolled = {-64, -56, -48, -40, -32, -24, -16, -8};
    EXPECT_EQ(offsets, c.TopAfterDown != c.Top ? scrolled : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Starts, SaveListTest,
                         ::testing::Values(TListCase{"first", 1, 1, 2, 1}, TListCase{"middle", 9, 7, 10, 8},
                                           TListCase{"nextToLast", 14, 12, 15, 13},
                                           TListCase{"last", 15, 13, 15, 13}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The label is the save-file word, the byte 1 and the slot number in two places; in colour 3 when loading
// an empty slot.
struct TLabelCase {
    int Slot;
    bool Saving;
    const char* Number;
    int Colour;
};

class SaveLabelTest : public test::TDemoFormTest {};

// Paints the expected label on a second sheet with the same system graphic and compares it with
// the window pixel by pixel, so text, position and colour are checked together.
TEST_F(SaveLabelTest, TheSaveFileWordTheByteOneAndTheNumberInTwoPlaces) {
    Start(false);
    // Runs frames until the title is ready, before any window is built or text painted.
    Run([&](std::int64_t) { return !TitleReady(); });
    // No save is made in this test, so slot 7 is empty: colour 3 when loading, but 0 when saving,
    // where an empty slot is a valid choice. The one-digit number is padded to two characters.
    for (const TLabelCase& c :
         {TLabelCase{7, true, " 7", 0}, TLabelCase{7, false, " 7", 3}, TLabelCase{12, true, "12", 0}}) {
        TLcfSaveFileWindow window;
        window.SetupSlot(c.Slot, c.Saving);
        const TVendelSheet& content = window.ContentSheet;
        TVendelSheet painted;
        // The same size as the window's content keeps the loops below within both sheets.
        painted.SetSize(content.Width(), content.Height());
        // The background must be index 0 here too, because pixels outside the text are compared as
        // well.
        painted.FillRect(painted.BoundsRect(), 0);
        const std::string label = Database().Vocabulary.Term(TermSaveFile) + "\x01" + c.Number;
        System().SystemGraphic().PaintText(painted, 8, c.Colour, label, 8);
        // Counting the differences gives one failure with their number instead of one for each
        // pixel.
        int differing = 0;
        for (int y = 0; y < content.Height(); ++y)
            for (int x = 0; x < content.Width(); ++x)
                differing += content.Row(y)[x] != painted.Row(y)[x];
        EXPECT_EQ(differing, 0) << "slot " << c.Slot << (c.Saving ? " saving" : " loading");
        // The cursor spans the whole label, with the byte 1 and the padded number included in the
        // measured text.
        EXPECT_EQ(window.CursorWidth, System().SystemGraphic().TextWidth(label));
    }
}

} // namespace
} // namespace tavrel
