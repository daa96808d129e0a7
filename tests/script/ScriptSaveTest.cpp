// Saving while scripts run: every interpreter (foreground, a map event's parallel page, a parallel common
// event) comes back at the same line with the same branch results and waits, and goes on as the unsaved game
// would; on a map file edited since, they all start idle.
#include <filesystem>
#include <unistd.h>

#include "gfx/VendelDraw.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "platform/GameServices.h"
#include "save/LGD_SaveData.h"
#include "tests/script/ScriptFixture.h"

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

class ScriptSave : public ScriptWorld {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("tavrel-script-save-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        SetGameFolder(Folder.string() + "/");
        SetProgramReadOnly(false);
        Services().SaveClock = [] { return 46000.5; };
        ScriptWorld::SetUp();
        WriteMap(5);
        Database().CommonEvents.Clear();
        AddCommonEvent(1, Script({SetVar(2, 1, 1), L(Cmd::Wait, {2})}), CommonParallel);
        PlayerCharacter().MapId = 0;
        PlayerCharacter().SetPosition(1, 5, 5);
        ForegroundScript().Reset();
        // The foreground script: a branch taken at depth 0, a loop with a wait inside a branch at depth 1.
        Foreground().Setup(0, Script({IfVar(9, 0, 0), L(Cmd::Loop, {}, 1), SetVar(3, 1, 1, 2),
                                      IfVar(3, 3, 0, 2), L(Cmd::Wait, {3}, 3), L(Cmd::EmptyLine, {}, 3),
                                      L(Cmd::BranchEnd, {}, 2), L(Cmd::EmptyLine, {}, 2),
                                      L(Cmd::LoopEnd, {}, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd)}));
    }
    void TearDown() override {
        ScriptWorld::TearDown();
        Services().SaveClock = nullptr;
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    void WriteMap(int saveCount, int id = 1) {
        TLcfMap map;
        map.MapWidth = 20;
        map.MapHeight = 15;
        map.MapSaveCount = saveCount;
        TLcfEventItem& clock = map.MapEvents.FindOrCreate(1);
        clock.EventX = 2;
        clock.EventY = 2;
        TLcfEventPageItem& page = clock.EventPages.FindOrCreate(1);
        page.PageTrigger = TriggerParallel;
        page.Script = Script({SetVar(1, 1, 1), L(Cmd::Wait, {1})});
        WriteFileAtomically((Folder / (id == 1 ? "Map0001.lmu" : "Map0002.lmu")).string(), map.WriteFile());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Scene.Update();
    }
    static std::vector<std::uint8_t> Bytes(TLcfgScriptState& state) {
        TLcfWriter out;
        state.WriteChunks(out);
        return out.Bytes();
    }
    struct TInterpreters {
        std::vector<std::uint8_t> Foreground, Event, Common;
        bool operator==(const TInterpreters&) const = default;
    };
    static TInterpreters Interpreters() {
        return {Bytes(ForegroundScript()), Bytes(GameMap().Events.GetById(1).Parallel),
                Bytes(CommonEventStates().GetById(1).Parallel)};
    }
    std::vector<int> Variables() const { return {Var(1), Var(2), Var(3)}; }

    fs::path Folder;
};

TEST_F(ScriptSave, ASaveMadeWhileScriptsRunGoesOnAtTheSameLines) {
    Frames(37);
    ASSERT_TRUE(ForegroundScript().IsRunning());
    ASSERT_GT(ForegroundScript().WaitFrames, 0);
    ASSERT_TRUE(GameMap().Events.GetById(1).Parallel.IsRunning());
    ASSERT_TRUE(CommonEventStates().GetById(1).Parallel.IsRunning());
    const TInterpreters saved = Interpreters();
    const std::vector<int> variables = Variables();
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();

    Frames(50);
    const TInterpreters later = Interpreters();
    const std::vector<int> laterVariables = Variables();

    SaveData().ReadSave(bytes);
    EXPECT_TRUE(Interpreters() == saved) << "frames, lines, branch results and waits as saved";
    EXPECT_EQ(ForegroundScript().Top()->BranchResultAt(0), BranchTaken);
    EXPECT_EQ(Variables(), variables);
    Frames(50);
    EXPECT_TRUE(Interpreters() == later) << "and they go on as the unsaved game did";
    EXPECT_EQ(Variables(), laterVariables);
}

TEST_F(ScriptSave, OnAMapFileEditedSinceEveryInterpreterStartsIdle) {
    Frames(20);
    const int clock = Var(1);
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    WriteMap(6);
    SaveData().ReadSave(bytes);
    EXPECT_FALSE(ForegroundScript().IsRunning());
    EXPECT_FALSE(GameMap().Events.GetById(1).Parallel.IsRunning());
    EXPECT_FALSE(CommonEventStates().GetById(1).Parallel.IsRunning());
    EXPECT_EQ(Var(1), clock) << "the rest of the state is as saved";
    // The map event's parallel page starts from its first line.
    Frames(1);
    EXPECT_EQ(Var(1), clock + 1);
    EXPECT_TRUE(GameMap().Events.GetById(1).Parallel.IsRunning());
}

TEST_F(ScriptSave, AForegroundTransferToAnotherMapLeavesNoFrameOnAnEventOfTheOldMap) {
    WriteMap(1, 2);
    // Event 1 of map 1 transfers the party to map 2, whose event 1 is another event: the erase after the
    // transfer must not reach it through the old id.
    Foreground().Setup(1,
                       Script({L(Cmd::TransferPlayer, {2, 4, 4, 0}), L(Cmd::EraseEvent), SetVar(7, 0, 1)}));
    Display().Board().SetBrightness(0);
    Foreground().UpdateForeground();
    Display().Board().SetBrightness(100);
    EXPECT_EQ(PlayerCharacter().MapId, 2);
    EXPECT_EQ(Var(7), 1);
    EXPECT_TRUE(GameMap().Events.GetById(1).Active);
    EXPECT_FALSE(Foreground().IsRunning());
}

} // namespace
} // namespace tavrel::test
