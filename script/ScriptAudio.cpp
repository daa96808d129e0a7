// Music and sound commands, and the changes of the system's musics, sounds, graphic, transitions and
// vehicle graphics.
#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/Sonmere.h"
#include "data/map/CommandCodes.h"
#include "gfx/VendelDraw.h"
#include "gfx/VendelMovie.h"
#include "party/LGD_System.h"
#include "platform/AssetLookup.h"
#include "platform/ErrorTexts.h"
#include "platform/MultiInput.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"

namespace tavrel {

namespace {

// Reads four parameters from index first on: fade-in, volume, tempo, balance. PlayMusic starts at
// 0; ChangeSystemMusic starts at 1 because its p0 is the slot. SoundOf works the same way with
// three, as sounds have no fade-in.
TLcfMusic MusicOf(const TLcfEventScriptLine& line, int first) {
    TLcfMusic music;
    music.MusicName = line.String;
    music.MusicFadeIn = line.ParamAt(first);
    music.MusicVolume = line.ParamAt(first + 1);
    music.MusicTempo = line.ParamAt(first + 2);
    music.MusicBalance = line.ParamAt(first + 3);
    return music;
}

TLcfSound SoundOf(const TLcfEventScriptLine& line, int first) {
    TLcfSound sound;
    sound.SoundName = line.String;
    sound.SoundVolume = line.ParamAt(first);
    sound.SoundTempo = line.ParamAt(first + 1);
    sound.SoundBalance = line.ParamAt(first + 2);
    return sound;
}

void PlayMusic(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    System().PlayMusic(MusicOf(line, 0), false);
}

void FadeOutMusic(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    System().FadeOutMusic(std::max(0, line.ParamAt(0)));
}

void MemorizeMusic(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    TLcfgSystem& system = System();
    system.MemorizedMusic.Assign(system.CurrentMusic);
}

void PlayMemorizedMusic(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    TLcfgSystem& system = System();
    // The fade-in is cleared on a local object, so the memorized entry keeps its own value.
    TLcfMusic music(system.MemorizedMusic);
    music.MusicFadeIn = 0;
    system.PlayMusic(music, false);
}

void PlaySound(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TLcfgSystem& system = System();
    // The name MusicOff is a request for silence and not a file to play.
    if (line.String == MusicOff)
        system.StopAllSounds();
    else
        system.PlaySound(SoundOf(line, 0));
}

void PlayMovieCommand(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // Without a display the command ends here, before the file search, so a missing movie raises
    // no error and the music is left alone.
    if (!HasDisplay()) return;
    // A name may carry its extension ("Intro.avi"): then only that one is tried.
    std::string_view base = line.String;
    std::span<const std::string_view> extensions = MovieExtensions;
    for (std::size_t i = 0; i < MovieExtensions.size(); ++i) {
        const std::string_view ext = MovieExtensions[i];
        // The size test leaves at least one character before the dot, so a bare ".avi" is not cut
        // down to an empty name. Only the name's letters are lowered, so the entries of
        // MovieExtensions must be lower case to match.
        if (base.size() > ext.size() + 1 && base[base.size() - ext.size() - 1] == '.' &&
            std::equal(ext.begin(), ext.end(), base.end() - static_cast<std::ptrdiff_t>(ext.size()),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            // For "Intro.avi" the extension has 3 letters: the dot is found at index 9 - 3 - 1 =
            // 5, and removing 4 characters leaves "Intro".
            base.remove_suffix(ext.size() + 1);
            extensions = std::span<const std::string_view>(&MovieExtensions[i], 1);
        }
    }
    const std::optional<std::string> path = FindAsset(base, "Movie", extensions);
    if (!path || path->empty()) {
        // The folders are gathered only for the error text. The throw comes before the music is
        // touched, so a missing movie does not stop it.
        std::vector<std::string> roots{GameFolder()};
        if (std::string package = GetRuntimePackagePath(); !package.empty()) roots.push_back(package);
        throw EMovieError("DirectShow Error(E_FILE_NOT_FOUND)\n" +
                          ErrorText::AssetNotFound("Movie", base, extensions, roots));
    }
    const bool byVariable = line.ParamAt(0) == 1;
    // With p0 equal to 1, p1 to p4 are variable ids and not the numbers themselves; both forms
    // reach PlayMovie through this helper.
    auto value = [&](int index) {
        const int v = line.ParamAt(index);
        return byVariable ? System().GetVariable(v) : v;
    };
    // A wave song cannot outlast the movie's hold on the output: it ends now, and whatever music is current
    // starts again from its beginning afterwards (MIDI too). While the movie plays, the game's own output
    // is held, also when the movie is cancelled or a reset unwinds through it.
    TLcfgSystem& system = System();
    if (const std::optional<std::string> music = system.MusicFileName(system.CurrentMusic.MusicName);
        music && IsRiffFile(*music))
        system.FadeOutMusic(0);
    {
        // The destructor resumes the audio at the end of this block, also when an exception leaves
        // it. The block must close before the PlayMusic call below, or the music would be started
        // while the output is still held.
        struct TSuspended {
            TSuspended() { SuspendAudio(); }
            ~TSuspended() { ResumeAudio(); }
        } suspended;
        TMultiInput& input = Input();
        IAudioDevice* output = Audio() ? &Audio()->Output() : nullptr;
        PlayMovie(
            Display(), *path, value(1), value(2), value(3), value(4),
            [&input] {
                input.Update();
                return input.Pressed().Has(TButton::Cancel);
            },
            output);
        // Takes a fresh reading after the movie, so that later code does not go by the one in
        // which the callback saw Cancel.
        input.Update();
    }
    system.KeepWindowSounds();
    TLcfMusic music(system.CurrentMusic);
    // Cleared on a local object, so the restart has no fade-in while CurrentMusic is not edited
    // here.
    music.MusicFadeIn = 0;
    system.PlayMusic(music, true);
}

// Slots 0..6 of the command: battle, victory, inn, boat, ship, flying vehicle, game over.
constexpr TSystemMusic MusicSlots[] = {TSystemMusic::Battle,   TSystemMusic::Victory,  TSystemMusic::Inn,
                                       TSystemMusic::Vehicle1, TSystemMusic::Vehicle2, TSystemMusic::Vehicle3,
                                       TSystemMusic::GameOver};

void ChangeSystemMusic(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int slot = line.ParamAt(0);
    // The command's slot numbers are positions in MusicSlots and not TSystemMusic values, so the
    // table must keep its order and this test guards the index.
    if (slot < 0 || slot >= static_cast<int>(std::size(MusicSlots))) return;
    System().SetSystemMusic(MusicSlots[slot], MusicOf(line, 1));
}

void ChangeSystemSound(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int slot = line.ParamAt(0);
    // Here the number is cast straight to TSystemSound, so the enum's own order is the command's
    // slot order.
    if (slot < 0 || slot >= SystemSoundCount) return;
    System().SetSystemSound(static_cast<TSystemSound>(slot), SoundOf(line, 1));
}

void ChangeSystemGraphic(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    System().SetSystemGraphic(line.String, line.ParamAt(0), line.ParamAt(1));
}

void ChangeScreenTransition(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int which = line.ParamAt(0);
    if (which < 0 || which >= SystemTransitionCount) return;
    // 255 is the stored "no override": a kind from a script stays below it.
    const int kind = std::clamp(line.ParamAt(1), 0, static_cast<int>(NoTransitionOverride) - 1);
    System().SetTransition(static_cast<TSystemTransition>(which), kind);
}

void ChangeVehicleGraphic(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int which = line.ParamAt(0);
    if (which < 0 || which > 2) return;
    // The command counts vehicles from 0 and Vehicle from 1, so p0 0 to 2 becomes 1 to 3.
    Vehicle(which + 1).SetVehicleGraphic(line.String, line.ParamAt(1));
}

} // namespace

void AddAudioCommands(TCommandTable& table) {
    table.Set(Cmd::PlayMusic, PlayMusic);
    table.Set(Cmd::FadeOutMusic, FadeOutMusic);
    table.Set(Cmd::MemorizeMusic, MemorizeMusic);
    table.Set(Cmd::PlayMemorizedMusic, PlayMemorizedMusic);
    table.Set(Cmd::PlaySound, PlaySound);
    table.Set(Cmd::PlayMovie, PlayMovieCommand);
    table.Set(Cmd::ChangeSystemMusic, ChangeSystemMusic);
    table.Set(Cmd::ChangeSystemSound, ChangeSystemSound);
    table.Set(Cmd::ChangeSystemGraphic, ChangeSystemGraphic);
    table.Set(Cmd::ChangeScreenTransition, ChangeScreenTransition);
    table.Set(Cmd::ChangeVehicleGraphic, ChangeVehicleGraphic);
}

} // namespace tavrel
