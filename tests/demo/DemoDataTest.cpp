// The demo game's data files read back with the player's readers and write back to the same bytes, and
// every asset they name is in the folder.
#include "DemoGameFolder.h"

#include "audio/MidiFile.h"
#include "audio/WaveDecode.h"
#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "demo/generator/DemoDatabase.h"
#include "demo/generator/DemoMapPlan.h"
#include "demo/generator/DemoSounds.h"
#include "demo/generator/WaveWriter.h"
#include "gfx/ImageFile.h"
#include "platform/FileIo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace tavrel {
namespace {

// The name is relative to the game folder and may hold a subfolder, as in "Music/Inn.mid". The
// first call in a process makes GeneratedDemoGame write the game or reuse the one left by the same
// build.
std::vector<std::uint8_t> Read(const std::string& name) {
    return ReadWholeFile(GeneratedDemoGame() + "/" + name);
}

// The data names assets without an extension, so each allowed one is appended in turn and the
// first existing file settles it. An empty base would look for a file such as "Music/.mid", so
// callers test optional names for emptiness before asking.
bool HasAsset(const std::string& folder, const std::string& base,
              std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions)
        if (std::filesystem::exists(GeneratedDemoGame() + "/" + folder + "/" + base + "." + ext)) return true;
    return false;
}

// Any one of the three formats is enough; the contents are not opened here but in
// EveryPictureDecodesAtItsFoldersSize.
bool HasPicture(const std::string& folder, const std::string& base) {
    return HasAsset(folder, base, {"png", "xyz", "bmp"});
}

TEST(DemoData, DatabaseReadsAndWritesBackTheSameBytes) {
    const auto file = Read(DatabaseFileName);
    TDEZEVEROVED root;
    root.ReadFile(file);
    // Comparing whole files is stricter than comparing fields: a chunk that is dropped, reordered
    // or written with another length shows up here. A nearly empty database could pass it too, so
    // the lines below pin down some known contents.
    EXPECT_EQ(root.WriteFile(), file);
    EXPECT_EQ(root.System.StartPartyCount(), 3);
    EXPECT_EQ(root.System.TitleGraphic, "Title");
    EXPECT_EQ(root.ChipSets.Count(), 2);
    EXPECT_EQ(root.Vocabulary.Term(114), "Nowa gra");
    // 0x1F is 0x10 plus the four low bits, 16 + 15. Either part alone is enough for the walk in
    // DemoReachTest to let the party through an upper tile.
    EXPECT_EQ(root.ChipSets.GetById(1).UpperPassage[0], 0x1F);
    EXPECT_EQ(root.Actors.Count(), 4);
    EXPECT_EQ(root.Actors.GetById(1).ActorName, "Aren");
    EXPECT_GE(root.Troops.Count(), 5);
    EXPECT_GE(root.Animations.Count(), 5);
    EXPECT_EQ(root.BattleSettings.BattleCommands.Count(), 6); // the five of everyone and Lira's song
    // Every reference between tables points at a record that exists.
    for (const auto& actor : root.Actors) {
        EXPECT_TRUE(root.Classes.FindById(actor.ActorClass)) << actor.ActorName;
        // An actor has five equipment slots. Id 0 marks an empty slot and is skipped; any other id
        // must be found among the items.
        for (int slot = 0; slot < 5; ++slot)
            if (const int item = actor.InitialEquipment(slot)) {
                EXPECT_TRUE(root.Items.FindById(item)) << actor.ActorName;
            }
        for (const auto& learn : actor.ActorLearning)
            EXPECT_TRUE(root.Skills.FindById(learn.LearnSkill));
    }
    for (const auto& troop : root.Troops)
        for (const auto& member : troop.TroopMembers)
            EXPECT_TRUE(root.Monsters.FindById(member.MemberMonster)) << troop.TroopName;
    // A skill whose animation id is 0 has none, so only other ids are looked up.
    for (const auto& skill : root.Skills)
        if (skill.SkillAnimation) {
            EXPECT_TRUE(root.Animations.FindById(skill.SkillAnimation)) << skill.SkillName;
        }
}

TEST(DemoData, MapTreeAndMapsWriteBackTheSameBytes) {
    const auto treeFile = Read(MapTreeFileName);
    TXRUDTRQGTL tree;
    tree.ReadFile(treeFile);
    EXPECT_EQ(tree.WriteFile(), treeFile);
    EXPECT_EQ(tree.StartPosition.PartyStartMap, DemoMap::Town);
    // Each of the three vehicles must have a starting map, since 0 stands for no map.
    for (int kind = 1; kind <= 3; ++kind)
        EXPECT_NE(tree.StartPosition.StartMap(kind), 0) << "vehicle " << kind;
    int maps = 0;
    // The ids in the tree's display order lead to the map files, so a map listed there is read
    // back from the file named after its id. Id 0 has no map to read here and is not counted.
    for (std::int32_t id : tree.DisplayOrder) {
        if (id == 0) continue;
        ++maps;
        const auto file = Read(TLcfMap::MapFileName(id));
        TLcfMap map;
        map.ReadFile(file);
        EXPECT_EQ(map.WriteFile(), file) << "map " << id;
        EXPECT_GT(map.MapEvents.Count(), 0) << "map " << id;
        // The lower layer holds one tile per cell, so a map of 20 by 15 needs exactly 300 entries.
        EXPECT_EQ(map.LowerLayer.Tiles.size(), static_cast<std::size_t>(map.MapWidth * map.MapHeight));
    }
    // Without this count an empty display order would skip the whole loop and the test would pass
    // having read no map.
    EXPECT_GE(maps, 3);
}

TEST(DemoData, EveryNamedAssetIsInTheFolder) {
    TDEZEVEROVED root;
    // The names are taken from the written database file rather than from the generator's tables,
    // so what is looked up is what a reader of the file gets.
    root.ReadFile(Read(DatabaseFileName));
    const auto& s = root.System;
    for (const auto& name : {s.Vehicle1Graphic, s.Vehicle2Graphic, s.Vehicle3Graphic})
        EXPECT_TRUE(HasPicture("CharSet", name));
    EXPECT_TRUE(HasPicture("Title", s.TitleGraphic));
    EXPECT_TRUE(HasPicture("GameOver", s.GameOverGraphic));
    EXPECT_TRUE(HasPicture("System", s.SystemGraphic));
    EXPECT_TRUE(HasPicture("System2", s.System2Graphic));
    // The list holds addresses, so the loop visits the records in place. Songs may be in any of
    // three formats, while the sound effects further down must be .wav.
    for (const TLcfMusic* m : {&s.TitleMusic, &s.BattleMusic, &s.VictoryMusic, &s.InnMusic, &s.Vehicle2Music,
                               &s.Vehicle3Music, &s.GameOverMusic})
        EXPECT_TRUE(HasAsset("Music", m->MusicName, {"mid", "wav", "mp3"})) << m->MusicName;
    for (const TLcfSound* snd :
         {&s.CursorSound, &s.DecisionSound, &s.CancelSound, &s.BuzzerSound, &s.BattleStartSound,
          &s.EscapeSound, &s.MonsterAttackSound, &s.MonsterDamageSound, &s.ActorDamageSound, &s.EvadeSound,
          &s.MonsterDeathSound, &s.ItemUseSound})
        EXPECT_TRUE(HasAsset("Sound", snd->SoundName, {"wav"})) << snd->SoundName;
    for (const auto& chip : root.ChipSets)
        EXPECT_TRUE(HasPicture("ChipSet", chip.ChipSetGraphic));
    for (const auto& terrain : root.Terrains)
        EXPECT_TRUE(HasPicture("Backdrop", terrain.TerrainBackdrop));

    for (const auto& m : root.Monsters)
        EXPECT_TRUE(HasPicture("Monster", m.MonsterGraphic)) << m.MonsterName;
    for (const auto& a : root.Animations)
        EXPECT_TRUE(HasPicture("Battle", a.AnimationGraphic));
    for (const auto& a : root.Actors) {
        EXPECT_TRUE(HasPicture("CharSet", a.ActorCharSet));
        EXPECT_TRUE(HasPicture("FaceSet", a.ActorFaceSet));
        // This id points into another table of the database, not at a file; the files behind that
        // table are looked up in the next loop.
        EXPECT_NE(root.BattlerAnimations.FindById(a.ActorBattlerAnimation), nullptr) << a.ActorName;
    }
    for (const auto& set : root.BattlerAnimations) {
        // Only a pose of kind 0 with a graphic is looked up in BattleCharSet. The other poses are
        // passed over.
        for (const auto& pose : set.BattlerPoses)
            if (pose.PoseKind == 0 && !pose.PoseGraphic.empty()) {
                EXPECT_TRUE(HasPicture("BattleCharSet", pose.PoseGraphic)) << set.BattlerSetName;
            }
        for (const auto& weapon : set.BattlerWeapons)
            if (!weapon.WeaponPoseGraphic.empty()) {
                EXPECT_TRUE(HasPicture("BattleWeapon", weapon.WeaponPoseGraphic)) << set.BattlerSetName;
            }
    }

    // Panoramas, map music and event graphics are taken from the generator's plan and not from the
    // map files. All pages of an event are visited, whatever conditions they have.
    for (const auto& plan : PlanDemoWorld().Maps) {
        if (!plan.Panorama.empty()) {
            EXPECT_TRUE(HasPicture("Panorama", plan.Panorama));
        }
        if (!plan.Music.empty()) {
            EXPECT_TRUE(HasAsset("Music", plan.Music, {"mid"}));
        }
        for (const auto& ev : plan.Events)
            for (const auto& page : ev.Pages) {
                if (!page.Graphic.empty()) {
                    EXPECT_TRUE(HasPicture("CharSet", page.Graphic)) << ev.Name;
                }
                // The strings of three commands are treated as file names: pictures, sounds and
                // message faces. A face command with an empty string names no picture, so it is
                // left out.
                for (const auto& line : page.Script) {
                    if (line.Code == Cmd::ShowPicture) {
                        EXPECT_TRUE(HasPicture("Picture", line.String)) << line.String;
                    }
                    if (line.Code == Cmd::PlaySound) {
                        EXPECT_TRUE(HasAsset("Sound", line.String, {"wav"})) << line.String;
                    }
                    if (line.Code == Cmd::MessageFace && !line.String.empty()) {
                        EXPECT_TRUE(HasPicture("FaceSet", line.String));
                    }
                }
            }
    }
}

// Both picture readers (PNG and the program's own format) decode every picture, at the size its folder asks.
TEST(DemoData, EveryPictureDecodesAtItsFoldersSize) {
    // The key is the folder directly above the file and the value is width, then height. Pictures
    // in folders without a row, such as Monster or Picture, must still decode to 8 bits per pixel,
    // but may have any size.
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"ChipSet", {480, 256}},  {"CharSet", {288, 256}},       {"FaceSet", {192, 192}},
        {"System", {160, 80}},    {"System2", {80, 96}},         {"Battle", {480, 480}},
        {"Title", {320, 240}},    {"GameOver", {320, 240}},      {"Backdrop", {320, 160}},
        {"Panorama", {320, 240}}, {"BattleCharSet", {144, 576}}, {"BattleWeapon", {144, 192}}};
    int png = 0, xyz = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GeneratedDemoGame())) {
        const auto ext = entry.path().extension();
        // The comparison is exact and in lower case, which also drops the sounds and data files
        // met on the recursive walk.
        if (ext != ".png" && ext != ".xyz") continue;
        (ext == ".png" ? png : xyz)++;
        const TVendelBitmap picture = LoadImageFile(entry.path().string());
        EXPECT_EQ(picture.BitsPerPixel, 8) << entry.path();
        const std::string folder = entry.path().parent_path().filename().string();
        for (const auto& [name, size] : sizes)
            if (folder == name) {
                EXPECT_EQ(picture.Width, size.first) << entry.path();
                EXPECT_EQ(picture.Height, size.second) << entry.path();
            }
    }
    // These counts make sure that both readers had work to do; with no .xyz file at all, the loop
    // would pass without trying that format.
    EXPECT_GT(png, 10);
    EXPECT_GE(xyz, 3);
}

TEST(DemoData, SongsParseWithTheirLoopMarkers) {
    int songs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GeneratedDemoGame() + "/Music")) {
        if (entry.path().extension() != ".mid") continue;
        ++songs;
        const TMidiSong song = ParseMidiFile(ReadWholeFile(entry.path().string()));
        // A loop marker is a control change on any channel: status 0xB2 masked with 0xF0 gives
        // 0xB0. The controller number is the message's second byte, so 0x6FB0 shifted by 8 gives
        // 0x6F, or 111.
        bool marker = false;
        for (const auto& e : song.Events)
            if ((e.Status() & 0xF0) == 0xB0 && ((e.ShortMessage >> 8) & 0xFF) == LoopController)
                marker = true;
        EXPECT_TRUE(marker) << entry.path();
        EXPECT_LE(song.LoopTick, song.EndTick) << entry.path();
        // The division is the number of ticks in a quarter note, the unit in which the loop and
        // end ticks are counted.
        EXPECT_EQ(song.Division, 96);
    }
    EXPECT_GE(songs, 5);
    // The inn tune plays once: its marker is its last event.
    const TMidiSong inn = ParseMidiFile(Read("Music/Inn.mid"));
    // The loop above already requires LoopTick to be at most EndTick, so the two together mean
    // that they are equal and nothing is left to repeat.
    EXPECT_GE(inn.LoopTick, inn.EndTick);
    const TMidiSong field = ParseMidiFile(Read("Music/Field.mid"));
    // The marker lies strictly between start and end: the part before it is an introduction, and
    // the part after it is what repeats.
    EXPECT_LT(field.LoopTick, field.EndTick);
    EXPECT_GT(field.LoopTick, 0u);
}

TEST(DemoData, AdpcmSoundDecodesCloseToItsSource) {
    // The source samples are synthesised again here, so the comparison relies on the generator
    // giving the same samples on every call.
    for (const auto& sound : SynthesiseDemoSounds()) {
        const auto file = Read("Sound/" + sound.Name + ".wav");
        const auto pcm = DecodeWaveFile(file);
        ASSERT_TRUE(pcm) << sound.Name;
        // Each source sample needs two decoded bytes, which the loop below reads at 2 * i and 2 *
        // i + 1. More is accepted, because ADPCM is coded in whole blocks.
        EXPECT_GE(pcm->Bytes.size(), sound.Samples.size() * 2) << sound.Name;
        if (!sound.Adpcm) continue;
        // Compare the player's decoding with the source: the coder's error stays well below the signal.
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < sound.Samples.size(); ++i) {
            // Samples are stored low byte first: 0x18 and 0xFC make 0xFC18, which the cast turns
            // into -1000.
            const auto got = static_cast<std::int16_t>(pcm->Bytes[2 * i] | (pcm->Bytes[2 * i + 1] << 8));
            signal += double(sound.Samples[i]) * sound.Samples[i];
            // The first factor is a double because a difference can reach 65535, whose square does
            // not fit in a 32-bit int.
            noise += double(got - sound.Samples[i]) * (got - sound.Samples[i]);
        }
        // This is the signal-to-noise ratio in decibels. The limit of 12 is a power ratio of about
        // 15.8, so a signal of 1600 against a noise of 100 just passes with 12.04. Taking at least
        // 1.0 as noise avoids dividing by zero when the decoding is exact.
        EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), 12.0) << sound.Name;
    }
}

} // namespace
} // namespace tavrel
