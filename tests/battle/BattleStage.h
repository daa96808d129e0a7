// The stage of the headless battle scene tests: a fast display without a window, input, the test's window
// environment in battle, a game folder for the test's own pictures and a seeded random source, all put back
// when the test ends; with the pieces of a small game most of these tests share (one-colour pictures, a
// lone monster's troop, the death state, a new game's party).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "gfx/ImageWriter.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/FileIo.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "tests/party/TestGameFolder.h"
#include "tests/ui/WindowFixture.h"
#include "ui/LcfMessageWindow.h"
#include "world/LGD_Screen.h"

namespace tavrel::test {

class TBattleStage : public ::testing::Test {
protected:
    TBattleStage(const std::string& folderTag, std::uint32_t seed) : Game(folderTag) {
        auto display = std::make_unique<TVendelDraw>();
        display->SetFrameRate(60);
        display->SetFast(true);
        display->Initialize(nullptr);
        SetDisplay(std::move(display));
        CreateInput();
        ResetServices();
        Environment.Scene = BattleSceneId;
        Services().Windows = &Environment;
        KeyState().ReleaseAll();
        Random().Seed(seed);
        Database().ResetDatabase();
    }
    ~TBattleStage() override {
        Scene.Reset();
        MessagePool().Clear();
        MessageWindow().Hide();
        Screen().Reset();
        Display().OnFrame = nullptr;
        KeyState().ReleaseAll();
        ResetServices();
        SetActiveScene(SceneMap);
        DestroyInput();
        SetDisplay(nullptr);
        Database().ResetDatabase();
    }

    // A picture of one colour in the game folder: index 1 black, 2 blue, 3 green.
    void OneColourPicture(const std::string& folder, const std::string& name, int width, int height,
                          int index) {
        std::vector<std::uint32_t> palette(256, 0);
        palette[1] = 0x000000;
        palette[2] = 0x0000FF;
        palette[3] = 0x00FF00;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height),
                                         static_cast<std::uint8_t>(index));
        std::filesystem::create_directories(Game.Path / folder);
        WriteFileAtomically((Game.Path / folder / (name + ".png")).string(),
                            EncodePng8(width, height, palette, pixels));
    }
    // The black backdrop "Night", the blue monster "Blob" (40 by 40) and the green character set "Hero".
    void OneColourPictures() {
        OneColourPicture("Backdrop", "Night", 320, 240, 1);
        OneColourPicture("Monster", "Blob", 40, 40, 2);
        OneColourPicture("CharSet", "Hero", 288, 256, 3);
    }
    // Monster 1, "Blob" of the picture Blob with agility 1, alone in troop 1 at (100, 90).
    TLcfMonsterItem& BlobTroop(int maxHp) {
        TLcfMonsterItem& blob = Database().Monsters.FindOrCreate(1);
        blob.MonsterName = "Blob";
        blob.MonsterGraphic = "Blob";
        blob.MonsterMaxHp = maxHp;
        blob.MonsterAgility = 1;
        TLcfMonGroupItem& troop = Database().Troops.FindOrCreate(1);
        TLcfMonGroupMonsterItem& member = troop.TroopMembers.AddNext();
        member.MemberMonster = 1;
        member.MemberX = 100;
        member.MemberY = 90;
        return blob;
    }
    // The death state: it takes every action away and outlasts the battle.
    static void AddDeathState() {
        TLcfStatusItem& death = Database().States.FindOrCreate(DeathState);
        death.StateRestriction = RestrictCannotAct;
        death.StatePersistence = 1;
    }
    // A new game whose party is actors 1 to count.
    static void PartyOf(int count) {
        Actors().NewGame();
        PartyInfo().SetActorRoster(&Actors());
        std::vector<int> members;
        for (int id = 1; id <= count; ++id)
            members.push_back(id);
        PartyInfo().StartNewGame(members, count);
    }

    THeadlessTimerScope Timers;
    TTestGameFolder Game;
    TTestEnvironment Environment;
    TLcfBattleScene Scene;
};

} // namespace tavrel::test
