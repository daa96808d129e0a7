// The save file as a whole: every record round trip, the validity rules, damaged files, the
// header and the crash-safe replacement of a slot's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "data/map/MapTree.h"
#include "gfx/ImageWriter.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "platform/GameServices.h"
#include "platform/LocalDate.h"
#include "save/LGD_SaveData.h"
#include "save/SaveClock.h"
#include "scenes/LS_SaveFile.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Party.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LGD_ScriptData.h"
#include "world/LGD_Ship.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("tavrel-save-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        SetGameFolder(Folder.string() + "/");
        // The pictures the saved states show: reading a save loads each one.
        fs::create_directories(Folder / "Picture");
        const std::vector<std::uint32_t> palette(256, 0x808080);
        const std::vector<std::uint8_t> pixels(4 * 4, 1);
        for (const char* name : {"sun", "moon"})
            WriteFileAtomically((Folder / "Picture" / (std::string(name) + ".png")).string(),
                                EncodePng8(4, 4, palette, pixels));
        SetProgramReadOnly(false);
        Database().Reset();
        Database().Actors.Resize(3);
        Database().Actors.GetById(1).ActorName = "Ewa";
        Database().CommonEvents.Resize(2);
        Database().System.SaveCount = 7;
        Services().SaveClock = [] { return 46000.5; };
        // No map loaded: a map another test entered would lend the save its own file's save count.
        GameMap().MapFile().SetId(0);
        SaveData().ResetAll();
    }
    void TearDown() override {
        Services().SaveClock = nullptr;
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    // A game state with something other than the default in every record.
    static void MakeState() {
        System().SetSwitch(3, true);
        System().SetVariable(2, -55);
        Screen().ToneRed = 40;
        Screen().CurrentBlue = 12.5;
        Pictures().GetById(7).PictureName = "sun";
        Pictures().GetById(7).Magnification = 250.0;
        PlayerCharacter().MapId = 0;
        PlayerCharacter().X = 12;
        PlayerCharacter().Y = 9;
        PlayerCharacter().EncounterCounter = 33;
        Vehicle(2).X = 4;
        Actors().GetById(1).Level = 12;
        Actors().GetById(1).Hp = 87;
        Actors().GetById(1).Skills = {3, 4};
        Actors().GetById(1).SkillCount = 2;
        Actors().GetById(2).FaceSprite = "faces";
        Actors().GetById(2).FaceIndex = 5;
        // The actors' own rules: a name, a look, a state, a piece worn and a class of their own.
        Database().Items.GetById(1).ItemType = ItemWeapon;
        Database().Classes.Resize(2);
        TLcfgPlayerItem& third = Actors().GetById(3);
        third.SetName("Tor");
        third.SetCharSprite("People", 4, true);
        third.AddState(DeathState);
        third.ChangeClass(2, true, false, ClassParamsClear, ClassSkillsRestore);
        third.SetEquipmentDirect(SlotWeapon, 1);
        PartyInfo().AddMember(1);
        PartyInfo().AddMember(2);
        PartyInfo().GainGold(1234);
        // Ten lines of waits, so that the next line of each frame is one the script has.
        TLcfEventScriptList script;
        script.Clear();
        for (int i = 0; i < 10; ++i) {
            TLcfEventScriptLine wait;
            wait.Code = Cmd::Wait;
            wait.Params = {i + 1};
            script.AppendLine(wait);
        }
        TLcfgScriptData& frame = ForegroundScript().PushFrame(script, 2, false);
        frame.LineIndex = 4;
        ForegroundScript().WaitFrames = 30;
        CommonEventStates().GetById(2).Parallel.PushFrame(script, 0, false).LineIndex = 9;
    }

    fs::path Folder;
};

TEST_F(SaveDataTest, EveryRecordComesBackAndTheFileWritesTheSameBytes) {
    MakeState();
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    SaveData().ResetAll();
    ASSERT_EQ(PartyInfo().Gold(), 0);
    SaveData().ReadSave(bytes);

    EXPECT_TRUE(System().GetSwitch(3));
    EXPECT_EQ(System().GetVariable(2), -55);
    EXPECT_EQ(Screen().ToneRed, 40);
    EXPECT_DOUBLE_EQ(Screen().CurrentBlue, 12.5);
    EXPECT_EQ(Pictures().GetById(7).PictureName, "sun");
    EXPECT_EQ(Pictures().Count(), PictureCount);
    EXPECT_EQ(PlayerCharacter().X, 12);
    EXPECT_EQ(PlayerCharacter().EncounterCounter, 33);
    EXPECT_EQ(Vehicle(2).X, 4);
    EXPECT_EQ(Actors().GetById(1).Level, 12);
    EXPECT_EQ(Actors().GetById(1).Skills, (std::vector<std::uint16_t>{3, 4}));
    EXPECT_EQ(Actors().GetById(3).GetName(), "Tor");
    EXPECT_EQ(Actors().GetById(3).CharSpriteName(), "People");
    EXPECT_TRUE(Actors().GetById(3).HasState(DeathState));
    EXPECT_EQ(Actors().GetById(3).ClassOverride, 2);
    EXPECT_EQ(Actors().GetById(3).EquipmentAt(SlotWeapon), 1);
    EXPECT_EQ(PartyInfo().Gold(), 1234);
    EXPECT_EQ(PartyInfo().PartySize(), 2);
    ASSERT_EQ(ForegroundScript().Frames.Count(), 1);
    EXPECT_EQ(ForegroundScript().Frames.GetById(1).LineIndex, 4);
    EXPECT_EQ(ForegroundScript().WaitFrames, 30);
    EXPECT_EQ(CommonEventStates().GetById(2).Parallel.Frames.GetById(1).LineIndex, 9);
    EXPECT_EQ(Panorama().RebuildCount, 1);
    EXPECT_EQ(SaveData().WriteSave(), bytes);
}

// Runs on a freshly reset state, so it also shows that chunks are written for records holding
// nothing but defaults.
TEST_F(SaveDataTest, TheFileHoldsIdsHundredToHundredFourteenInOrder) {
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    TLcfReader in(bytes);
    CheckLcfHeader(in, SaveFileHeader);
    std::vector<int> ids;
    while (!in.AtEnd()) {
        ids.push_back(ReadBerInt(in));
        // The inner call reads the size and moves past it first, so Skip starts at the payload and
        // lands on the next chunk's id.
        in.Skip(ReadBerSize(in));
    }
    std::vector<int> expected;
    for (int id = 100; id <= 114; ++id)
        expected.push_back(id);
    EXPECT_EQ(ids, expected);
}

TEST_F(SaveDataTest, HeaderNamesTheLeaderAndTheFacesOfThePartyAndTheTime) {
    MakeState();
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    TLcfgSaveHeader header;
    ASSERT_TRUE(TLcfgSaveData::ReadSaveHeaderFrom(bytes, header));
    EXPECT_DOUBLE_EQ(header.SaveTime, 46000.5);
    EXPECT_EQ(header.LeaderName, "Ewa");
    EXPECT_EQ(header.LeaderLevel, 12);
    EXPECT_EQ(header.LeaderHp, 87);
    EXPECT_EQ(header.Face2Name, "faces");
    EXPECT_EQ(header.Face2Index, 5);
    EXPECT_EQ(header.Face3Name, "");
}

TEST(SaveClockTest, WindowsDateNumbers) {
    EXPECT_DOUBLE_EQ(WindowsDateOf(1899, 12, 30, 0, 0, 0), 0.0);
    // Two whole days after 30 December 1899 plus 18 of 24 hours: 2 + 0.75.
    EXPECT_DOUBLE_EQ(WindowsDateOf(1900, 1, 1, 18, 0, 0), 2.75);
    EXPECT_DOUBLE_EQ(WindowsDateOf(2000, 1, 1, 12, 0, 0), 36526.5);
    // Day 40000 falls in July 2009, so this lower bound holds wherever the system clock is roughly
    // right.
    EXPECT_GT(LocalWindowsDateNow(), 40000.0);
}

TEST_F(SaveDataTest, DamagedFilesAreRefusedAndLeaveTheGameAsItWas) {
    MakeState();
    std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    SaveData().ResetAll();
    // 5 differs from the reset value 0 and from the saved 1234, so a file applied in part would
    // show in the gold.
    PartyInfo().GainGold(5);
    const std::vector<std::uint8_t> before = SaveData().WriteSave();
    std::vector<std::vector<std::uint8_t>> damaged;
    damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * 2 / 3));
    damaged.emplace_back(bytes.begin(), bytes.end() - 1);
    auto wrongHeader = bytes;
    // Byte 3 lies inside the header string, so the chunks stay intact and the header alone is
    // wrong.
    wrongHeader[3] = 'X';
    damaged.push_back(wrongHeader);
    auto hugeSize = bytes;
    // Adds a chunk behind a complete save whose declared size runs far past the end of the bytes.
    hugeSize.insert(hugeSize.end(), {0x6d, 0x8f, 0xff, 0xff, 0x7f});
    damaged.push_back(hugeSize);
    for (const auto& file : damaged) {
        EXPECT_THROW(SaveData().ReadSave(file), EDamagedSave);
        EXPECT_EQ(PartyInfo().Gold(), 5);
        // Comparing whole saves covers the records the gold check says nothing about, and doing it
        // after each file shows which one left a trace.
        EXPECT_EQ(SaveData().WriteSave(), before);
    }
}

// The actor table holds exactly the database's actors after reading, so a party naming one beyond them
// is refused at once, as the save written after a reading would be; the game stays as it was.
TEST_F(SaveDataTest, APartyNamingAnActorTheDatabaseLacksIsRefusedOnItsFirstReading) {
    MakeState();
    const int beyond = Database().Actors.Count() + 1;
    Actors().FindOrCreate(beyond);
    PartyInfo().AddMember(beyond);
    ASSERT_TRUE(PartyInfo().IsMember(beyond));
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    SaveData().ResetAll();
    PartyInfo().GainGold(5);
    const std::vector<std::uint8_t> before = SaveData().WriteSave();
    try {
        SaveData().ReadSave(bytes);
        ADD_FAILURE() << "the save was read";
    } catch (const EDamagedSave& refused) {
        EXPECT_NE(std::string(refused.what()).find(LookupMessage::Actor), std::string::npos) << refused.what();
    }
    EXPECT_EQ(PartyInfo().Gold(), 5);
    EXPECT_EQ(SaveData().WriteSave(), before);
}

TEST_F(SaveDataTest, APanoramaPictureGoneLeavesThePanoramaEmptyAndTheSaveReadsAgain) {
    // The map names a panorama that is nowhere; the save written from that state must read back.
    GameMap().PanoramaOverride = "Gone";
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    SaveData().ReadSave(bytes);
    EXPECT_EQ(Panorama().RebuildCount, 1);
    EXPECT_FALSE(Panorama().Draws());
    EXPECT_EQ(GameMap().PanoramaOverride, "Gone");
    EXPECT_EQ(SaveData().WriteSave(), bytes);
    // One that is there is loaded.
    fs::create_directories(Folder / "Panorama");
    WriteFileAtomically(
        (Folder / "Panorama" / "Gone.png").string(),
        EncodePng8(4, 4, std::vector<std::uint32_t>(256, 0x404040), std::vector<std::uint8_t>(16, 1)));
    SaveData().ReadSave(bytes);
    EXPECT_TRUE(Panorama().Draws());
    EXPECT_EQ(Panorama().PanoramaWidth, 4);
}

TEST_F(SaveDataTest, HeaderOnlyFileLoadsIntoAResetStateAndMissingPicturesAreMade) {
    MakeState();
    TLcfWriter out;
    WriteLcfString(out, SaveFileHeader);
    // Chunk 100 with a save time, then a picture table holding only picture 3.
    TLcfgSaveHeader header;
    header.SaveTime = 45000.25;
    // The size stands before the payload in the file, so a payload is built in its own writer
    // first and copied once its length is known.
    TLcfWriter chunk;
    header.WriteChunks(chunk);
    WriteBerInt(out, 100);
    WriteBerInt(out, static_cast<std::int32_t>(chunk.Size()));
    out.WriteBytes(chunk.Bytes());
    TLcfgPicture one;
    one.Clear();
    one.FindOrCreate(3).PictureName = "moon";
    // The writer is used again; without clearing it, the header's bytes would stand in front of
    // the pictures.
    chunk.Clear();
    one.Write(chunk);
    WriteBerInt(out, 103);
    WriteBerInt(out, static_cast<std::int32_t>(chunk.Size()));
    out.WriteBytes(chunk.Bytes());

    SaveData().ReadSave(out.Bytes());
    // MakeState left 1234 gold and the file has no party data. The 0 shows that records absent
    // from a file are reset, not carried over from the running game.
    EXPECT_EQ(PartyInfo().Gold(), 0);
    EXPECT_EQ(Pictures().Count(), PictureCount);
    EXPECT_EQ(Pictures().GetById(3).PictureName, "moon");
    // Picture 50 is not in the file, so it is made with the default magnification of 100.
    EXPECT_DOUBLE_EQ(Pictures().GetById(50).Magnification, 100.0);
    EXPECT_EQ(Actors().Count(), 3);
    EXPECT_EQ(CommonEventStates().Count(), 2);
    EXPECT_EQ(Panorama().RebuildCount, 0);
    TLcfgSaveHeader read;
    ASSERT_TRUE(TLcfgSaveData::ReadSaveHeaderFrom(out.Bytes(), read));
    EXPECT_DOUBLE_EQ(read.SaveTime, 45000.25);
}

TEST_F(SaveDataTest, CommonEventStatesStartFreshAfterTheDatabaseWasEdited) {
    MakeState();
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    Database().System.SaveCount = 8;
    SaveData().ReadSave(bytes);
    EXPECT_EQ(CommonEventStates().Count(), 2);
    EXPECT_TRUE(CommonEventStates().GetById(2).Parallel.Frames.Empty());
    // The rest of the state loads as saved.
    EXPECT_EQ(PartyInfo().Gold(), 1234);
    EXPECT_EQ(ForegroundScript().Frames.Count(), 1);
}

TEST_F(SaveDataTest, SlotsLoadAndTellMissingAndDamagedFiles) {
    MakeState();
    SaveData().SaveGame(3);
    EXPECT_TRUE(fs::exists(Folder / "Save03.lsd"));
    EXPECT_EQ(TLcfgSaveData::SaveFileName(12), Folder.string() + "/Save12.lsd");
    SaveData().ResetAll();
    // A missing file is an ordinary answer, false, while a damaged one throws EDamagedSave;
    // callers have to handle both.
    EXPECT_FALSE(SaveData().LoadGame(4));
    EXPECT_FALSE(SaveData().ReadSaveHeader(4));
    ASSERT_TRUE(SaveData().LoadGame(3));
    EXPECT_EQ(PartyInfo().Gold(), 1234);
    ASSERT_TRUE(SaveData().ReadSaveHeader(3));
    EXPECT_EQ(SaveData().Header.LeaderName, "Ewa");

    std::vector<std::uint8_t> bytes = ReadWholeFile((Folder / "Save03.lsd").string());
    bytes.resize(bytes.size() / 2);
    WriteFileAtomically((Folder / "Save05.lsd").string(), bytes);
    EXPECT_THROW(SaveData().LoadGame(5), EDamagedSave);
    // The 1234 comes from slot 3, loaded above; the failed load of slot 5 did not touch it.
    EXPECT_EQ(PartyInfo().Gold(), 1234);
    // Its header is whole, so the list can still name it; the whole file is what fails.
    EXPECT_TRUE(SaveData().ReadSaveHeader(5));
    EXPECT_THROW(SaveData().CheckSave(TLcfgSaveData::ReadSaveFile(5)), EDamagedSave);

    // A file far larger than any state is refused without being read.
    std::ofstream((Folder / "Save06.lsd").string()) << "LcfSaveData";
    // Growing the file to one byte over the limit tests the boundary without the test having to
    // write out that many bytes.
    fs::resize_file(Folder / "Save06.lsd", MaxSaveFileBytes + 1);
    EXPECT_THROW(SaveData().LoadGame(6), EDamagedSave);
    EXPECT_FALSE(SaveData().ReadSaveHeader(6));
}

TEST_F(SaveDataTest, AFailedWriteLeavesThePreviousSave) {
    MakeState();
    SaveData().SaveGame(3);
    const auto old = ReadWholeFile((Folder / "Save03.lsd").string());
    // Memory now holds 1235 gold against 1234 in the old file, so the load at the end tells which
    // of the two is on disk.
    PartyInfo().GainGold(1);
    // The new file cannot be made beside the old one.
    fs::create_directories(Folder / ("Save03.lsd.new" + std::to_string(::getpid())));
    EXPECT_THROW(SaveData().SaveGame(3), ETavrelError);
    EXPECT_EQ(ReadWholeFile((Folder / "Save03.lsd").string()), old);
    ASSERT_TRUE(SaveData().LoadGame(3));
    EXPECT_EQ(PartyInfo().Gold(), 1234);
}

TEST_F(SaveDataTest, NewGameWithoutAStartPositionFails) {
    MapTree().StartPosition.PartyStartMap = 0;
    try {
        SaveData().NewGame();
        // Reached when NewGame returns normally; without it the test would pass although nothing
        // was thrown.
        FAIL();
    } catch (const ETavrelError& e) {
        EXPECT_STREQ(e.what(), "Musisz ustawić start drużyny!");
    }
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

TEST_F(SaveDataTest, SavingFromTheListPutsTheCountsBackWhenTheWriteFails) {
    System().LastSaveSlot = 2;
    System().SaveCount = 5;
    // SaveIntoSlot also notes the slot and raises the save count, here from 5 to 6.
    ASSERT_TRUE(SaveData().SaveIntoSlot(4));
    EXPECT_EQ(System().LastSaveSlot, 4);
    EXPECT_EQ(System().SaveCount, 6);
    fs::create_directories(Folder / ("Save09.lsd.new" + std::to_string(::getpid())));
    std::string reason;
    EXPECT_FALSE(SaveData().SaveIntoSlot(9, &reason));
    EXPECT_FALSE(reason.empty());
    // Back to slot 4 and count 6, not the 9 and 7 that the failed attempt would otherwise leave
    // behind.
    EXPECT_EQ(System().LastSaveSlot, 4);
    EXPECT_EQ(System().SaveCount, 6);
    EXPECT_FALSE(fs::exists(Folder / "Save09.lsd"));
    // The saved counts are those of the file that was written.
    ASSERT_TRUE(SaveData().LoadGame(4));
    EXPECT_EQ(System().SaveCount, 6);
}

TEST(SaveFileSceneTest, LoadingStartsOnTheLatestSave) {
    std::array<double, SaveSlotCount> times{};
    EXPECT_EQ(TLcfSaveFileScene::LatestSlot(times), 1);
    times[4] = 45000.5;
    times[9] = 45000.7;
    times[11] = 45000.7;
    // Indexes count from 0 and slots from 1. Indexes 9 and 11 share the latest time, the earlier
    // one wins, and index 9 is slot 10.
    EXPECT_EQ(TLcfSaveFileScene::LatestSlot(times), 10);
}

} // namespace
} // namespace tavrel

#include "data/map/LcfMap.h"
#include "world/LGD_Map.h"

namespace tavrel {
namespace {

TEST_F(SaveDataTest, AMapEditedSinceDropsTheSavedInterpreterButKeepsThePartyWhereItWas) {
    auto writeMap = [&](int saveCount) {
        TLcfMap map;
        map.MapSaveCount = saveCount;
        WriteFileAtomically((Folder / "Map0001.lmu").string(), map.WriteFile());
    };
    writeMap(5);
    MakeState();
    PlayerCharacter().MapId = 1;
    PlayerCharacter().X = 3;
    PlayerCharacter().Y = 4;
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();

    SaveData().ReadSave(bytes);
    EXPECT_EQ(ForegroundScript().Frames.Count(), 1);
    EXPECT_EQ(GameMap().MapId(), 1);

    writeMap(6);
    SaveData().ReadSave(bytes);
    EXPECT_TRUE(ForegroundScript().Frames.Empty());
    EXPECT_EQ(PlayerCharacter().MapId, 1);
    EXPECT_EQ(PlayerCharacter().X, 3);
    EXPECT_EQ(PlayerCharacter().Y, 4);
    EXPECT_EQ(PartyInfo().Gold(), 1234);
    // The common events are kept (they depend on the database), but their interpreters start idle like
    // every other one.
    EXPECT_EQ(CommonEventStates().Count(), 2);
    EXPECT_TRUE(CommonEventStates().GetById(2).Parallel.Frames.Empty());

    // Without the map file the save cannot be shown: refused, the game as it was.
    fs::remove(Folder / "Map0001.lmu");
    PartyInfo().GainGold(6);
    EXPECT_THROW(SaveData().ReadSave(bytes), EDamagedSave);
    EXPECT_EQ(PartyInfo().Gold(), 1240);
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

// Files the fuzzer found or starts from: each is read whole or refused whole, and one that reads
// writes a file that reads and writes again to the same bytes (a vehicle of kind 0, say, keeps its 0).
TEST_F(SaveDataTest, FuzzFixturesReadOrAreRefusedWhole) {
    const fs::path fixtures = fs::path(TAVREL_SOURCE_DIR) / "tests" / "fixtures" / "fuzz" / "fuzz_save";
    ASSERT_TRUE(fs::exists(fixtures));
    for (const auto& entry : fs::directory_iterator(fixtures)) {
        SaveData().ResetAll();
        PartyInfo().GainGold(77);
        const auto bytes = ReadWholeFile(entry.path().string());
        try {
            SaveData().ReadSave(bytes);
        } catch (const EDamagedSave&) {
            EXPECT_EQ(PartyInfo().Gold(), 77) << entry.path();
            continue;
        }
        const std::vector<std::uint8_t> written = SaveData().WriteSave();
        SaveData().ReadSave(written);
        EXPECT_EQ(SaveData().WriteSave(), written) << entry.path();
    }
}

} // namespace
} // namespace tavrel

#include <sys/wait.h>

namespace tavrel {
namespace {

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A run killed while saving leaves SaveNN.lsd.newPID; the next save removes such files of ended runs
// (and of this one), and nothing else. The list never shows them as saves.
TEST_F(SaveDataTest, NewFilesLeftByKilledRunsGoAtTheNextSaveAndNothingElse) {
    MakeState();
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    const std::vector<std::string> leftOver = {"Save07.lsd.new" + ended, "Save15.lsd.new" + ended,
                                               "Save01.lsd.new" + own};
    const std::vector<std::string> kept = {
        "Save07.lsd.new" + running, // another player writing now
        "Save07.lsd.new",
        "Save07.lsd.newx" + ended,
        "Save07.lsd.new" + ended + ".bak",
        "save07.lsd.new" + ended,
        "Save7.lsd.new" + ended,
        "Save16.lsd.new" + ended,
        "Save07.lsd.new-" + ended,
        "Save07.lsd.new99999999999999999999",
        "Save07.lsd.old" + ended,
        "notes.txt",
    };
    for (const auto& name : leftOver)
        WriteFileAtomically((Folder / name).string(), bytes);
    for (const auto& name : kept)
        WriteFileAtomically((Folder / name).string(), bytes);
    fs::create_directories(Folder / ("Save08.lsd.new" + ended));

    // Before any save the slots holding only such files are empty.
    for (int slot = 1; slot <= SaveSlotCount; ++slot) {
        EXPECT_FALSE(SaveData().ReadSaveHeader(slot)) << slot;
        EXPECT_FALSE(SaveData().LoadGame(slot)) << slot;
    }
    SaveData().SaveGame(3);
    for (const auto& name : leftOver)
        EXPECT_FALSE(fs::exists(Folder / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(Folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(Folder / ("Save08.lsd.new" + ended)));
    ASSERT_TRUE(SaveData().LoadGame(3));
    EXPECT_EQ(PartyInfo().Gold(), 1234);
}

} // namespace
} // namespace tavrel
