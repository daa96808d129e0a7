/*
 * Turns the drawn, composed and planned parts of the demo into files under one game folder.
 * Canvases pass through Png or Xyz, songs arrive as finished bytes, sounds as samples that are
 * encoded here, and the database and maps as byte vectors; these results go to WriteDemoFile.
 * WriteDemoGame clears the asset folders and then runs the writers, whereas the data, picture and
 * audio writers called alone delete nothing beforehand.
 */
#include "demo/generator/DemoGame.h"

#include <filesystem>

#include "demo/generator/BattlerArt.h"
#include "demo/generator/CharacterArt.h"
#include "demo/generator/ChipSetArt.h"
#include "demo/generator/CutSceneArt.h"
#include "demo/generator/DemoDatabase.h"
#include "demo/generator/DemoMapFiles.h"
#include "demo/generator/DemoMovie.h"
#include "demo/generator/DemoSongs.h"
#include "demo/generator/DemoSounds.h"
#include "demo/generator/PictureFile.h"
#include "demo/generator/ScreenArt.h"
#include "demo/generator/WaveWriter.h"

namespace tavrel {

namespace {
// The subfolder has to be in WriteDemoGame's list of cleared folders, or pictures of earlier runs
// stay in it.
void Png(const std::string& folder, const std::string& sub, const std::string& name,
         const TDemoCanvas& canvas) {
    WriteDemoFile(folder + "/" + sub + "/" + name + ".png", EncodeDemoPng(canvas));
}
// Some pictures go out in the program's own format, so both picture readers serve the game.
void Xyz(const std::string& folder, const std::string& sub, const std::string& name,
         const TDemoCanvas& canvas) {
    WriteDemoFile(folder + "/" + sub + "/" + name + ".xyz", EncodeDemoXyz(canvas));
}
} // namespace

// Event pages and scripts name these pictures without an extension, as the guest rooms do with
// "Objects", "Faces" and "Kronika". Moving a picture between Png and Xyz leaves the scripts alone;
// renaming it means changing them too.
void WriteDemoPictures(const std::string& folder) {
    Png(folder, "ChipSet", "Town", DrawTownChipSet());
    Png(folder, "ChipSet", "Dungeon", DrawDungeonChipSet());
    Png(folder, "CharSet", "Heroes", DrawPeopleSheet(HeroLooks()));
    Png(folder, "CharSet", "Townsfolk", DrawPeopleSheet(TownsfolkLooks()));
    Png(folder, "CharSet", "Vehicles", DrawVehicleSheet());
    Png(folder, "CharSet", "Objects", DrawObjectSheet());
    // Face numbers follow this order, heroes before townsfolk. Mira is 3 both on the "Heroes"
    // sheet and in "Faces"; one more hero would shift the face of every townsperson.
    std::vector<TPersonLook> cast = HeroLooks();
    cast.insert(cast.end(), TownsfolkLooks().begin(), TownsfolkLooks().end());
    Xyz(folder, "FaceSet", "Faces", DrawFaceSheet(cast));
    Png(folder, "System", "Harbour", DrawSystemPicture());
    Png(folder, "System2", "Gauges", DrawSystem2Picture());
    Png(folder, "Title", "Title", DrawTitlePicture());
    Xyz(folder, "GameOver", "GameOver", DrawGameOverPicture());
    Png(folder, "Backdrop", "Meadow", DrawFieldBackdrop());
    Xyz(folder, "Backdrop", "Cave", DrawCaveBackdrop());
    Png(folder, "Backdrop", "Shore", DrawShoreBackdrop());
    Png(folder, "Frame", "ShoreSea", DrawShoreSeaLayer());
    Png(folder, "Frame", "ShoreClouds", DrawShoreCloudLayer());
    Xyz(folder, "Panorama", "Stars", DrawStarPanorama());
    Png(folder, "Panorama", "Clouds", DrawCloudPanorama());
    Png(folder, "Picture", "Mapa", DrawRegionMap());
    Png(folder, "Picture", "Kronika", DrawChronicleCard());
    Png(folder, "Picture", "Roza", DrawCompassRose());
    Png(folder, "Picture", "Proporzec", DrawHarbourBanner());
    for (const auto& m : DrawMonsters())
        Png(folder, "Monster", m.Name, m.Picture);
    Png(folder, "Battle", "Effects", DrawBattleEffects());
    // The position here is the number given to DrawHeroBattler and is one less than the DemoActor
    // id: Aren is 0 here and 1 there.
    const char* battlers[] = {"Aren", "Lira", "Borys", "Mira"};
    for (int hero = 0; hero < 4; ++hero)
        Png(folder, "BattleCharSet", battlers[hero], DrawHeroBattler(hero));
    Png(folder, "BattleWeapon", "Weapons", DrawBattleWeapons());
}

void WriteDemoAudio(const std::string& folder, const std::string& mp3SourceWave) {
    for (const auto& song : ComposeDemoSongs())
        WriteDemoFile(folder + "/Music/" + song.Name + ".mid", song.Bytes);
    for (const auto& sound : SynthesiseDemoSounds()) {
        const auto bytes = sound.Adpcm ? EncodeMsAdpcmWave(DemoSampleRate, sound.Samples)
                                       : EncodePcmWave(DemoSampleRate, sound.Samples);
        WriteDemoFile(folder + "/Sound/" + sound.Name + ".wav", bytes);
    }
    // An empty path skips the synthesis as well as the file. The path is used as given, not joined
    // to the game folder.
    if (!mp3SourceWave.empty())
        WriteDemoFile(mp3SourceWave, EncodePcmWave(DemoSampleRate, SynthesiseHarbourSong()));
}

void WriteDemoData(const std::string& folder) {
    WriteDemoFile(folder + "/" + DatabaseFileName, WriteDemoDatabase());
    for (const auto& file : WriteDemoMapFiles(PlanDemoWorld()))
        WriteDemoFile(folder + "/" + file.Name, file.Bytes);
    const std::string ini = "[Tavrel_RT]\r\nGameTitle=Tavrel: Opowiesc z wybrzeza\r\nFullPackageFlag=1\r\n";
    // The span covers size() bytes, so the string's terminating zero stays out of the file.
    WriteDemoFile(folder + "/Tavrel_RT.ini",
                  std::span(reinterpret_cast<const std::uint8_t*>(ini.data()), ini.size()));
}

void WriteDemoGame(const std::string& folder, const std::string& mp3SourceWave) {
    // Pictures of an earlier run could shadow this run's (a stale ".png" is found before a new ".xyz"), so
    // the asset folders are written afresh; save files in the game folder stay.
    for (const char* sub : {"Backdrop", "Battle", "BattleCharSet", "BattleWeapon", "CharSet", "ChipSet",
                            "FaceSet", "Frame", "GameOver", "Monster", "Movie", "Music", "Panorama",
                            "Picture", "Sound", "System", "System2", "Title"}) {
        // With an error code remove_all does not throw on file system errors, and a folder that
        // does not exist yet, as on a first run, is no error at all. The clearing has to come
        // before the writers, which fill these same folders.
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(folder) / sub, ignored);
    }
    WriteDemoData(folder);
    WriteDemoPictures(folder);
    WriteDemoAudio(folder, mp3SourceWave);
    WriteDemoMovies(folder);
}

} // namespace tavrel
