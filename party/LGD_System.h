// Game-wide runtime state: the active scene, switches and variables, message options and face, the music
// playing and the remembered musics, per-game overrides of the database's musics, sounds, transitions and
// system graphic, and the permissions. Saved as one record of the save file; reset for a new game and before
// a save is read. It is the one entry through which the game plays music and sounds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogItem.h"
#include "data/LcfMusic.h"
#include "gfx/LcfScene.h"
#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelSheet.h"
#include "party/SystemMedia.h"

namespace tavrel {

// Ids that scripts can reach; far above what any game uses, so a stray id cannot claim unbounded memory.
constexpr int MaxSwitchId = 100000;
constexpr int MaxVariableId = 100000;

// An inclusive id range; empty when Last < First.
struct TIdRange {
    int First = 1;
    int Last = 0;
    bool Empty() const { return Last < First; }
};
// The part of first..last that can hold a switch or variable (ids 1 to maxId).
inline TIdRange ExistingIds(int first, int last, int maxId) {
    return {first < 1 ? 1 : first, last > maxId ? maxId : last};
}

constexpr std::uint8_t NoTransitionOverride = 255;

// The overridable database musics.
enum class TSystemMusic { Title, Battle, Victory, Inn, Vehicle1, Vehicle2, Vehicle3, GameOver };
constexpr int SystemMusicCount = 8;
// The overridable database sounds, in database order.
enum class TSystemSound {
    Cursor,
    Decision,
    Cancel,
    Buzzer,
    BattleStart,
    Escape,
    MonsterAttack,
    MonsterDamage,
    ActorDamage,
    Evade,
    MonsterDeath,
    ItemUse
};
constexpr int SystemSoundCount = 12;
// The overridable database screen transitions, in database order.
enum class TSystemTransition {
    TeleportErase,
    TeleportShow,
    BattleStartErase,
    BattleStartShow,
    BattleEndErase,
    BattleEndShow
};
constexpr int SystemTransitionCount = 6;

// The switches and variables written since the map's event pages were last chosen, so that a page refresh
// after a script's change looks only at the events whose pages read them. A long list, or any change it
// cannot follow (a reset, a read, a resize), stands for "everything".
struct TPageInputLog {
    static constexpr std::size_t MaxEntries = 64;
    std::vector<int> Switches;
    std::vector<int> Variables;
    bool Everything = true;
    void Note(std::vector<int>& list, int id) {
        if (Everything) return;
        if (list.size() >= MaxEntries)
            Everything = true;
        else
            list.push_back(id);
    }
    void Clear() {
        Switches.clear();
        Variables.clear();
        Everything = false;
    }
};

class TLcfgSystem : public TCatalogBaseItem {
public:
    // Built with the running program's services; tests hand in their own.
    TLcfgSystem();
    explicit TLcfgSystem(ISystemMedia& media);

    const TChunkSchema& Schema() const override;
    // New game and the start of reading a save: members, then the system graphic, window sounds and face.
    void Reset() override;
    void ReadChunks(TLcfReader& in) override;

    // ---- the frame loop's state: the active scene (written through SetActiveScene only) and the frame count
    std::uint8_t ActiveScene = SceneMap; // a TSceneId
    std::int32_t GlobalFrameCount = 0;
    // Adds 1 to GlobalFrameCount; wraps after about a year of play instead of overflowing.
    void CountFrame();

    std::int32_t MessageTransparent = 0;
    std::int32_t MessagePosition = 2;
    std::uint8_t MessageKeepPlayerVisible = 1;
    std::uint8_t EventsKeepMoving = 0;
    std::uint8_t FaceActive = 0;

    TLcfMusic CurrentMusic;
    TLcfMusic MusicBeforeVehicle;
    TLcfMusic MusicBeforeBattle;
    TLcfMusic MemorizedMusic;

    std::uint8_t TeleportAllowed = 1;
    std::uint8_t EscapeAllowed = 1;
    std::uint8_t SaveAllowed = 1;
    std::uint8_t MenuAllowed = 1;
    std::string BattleBackdrop;
    int BattleTerrain = 0; // not saved
    std::int32_t SaveCount = 0;
    std::int32_t LastSaveSlot = 1;
    std::uint8_t MenuOptionFlag = 0;

    // ---- switches and variables
    int SwitchCount() const { return SwitchCount_; }
    bool GetSwitch(int id) const;
    void SetSwitch(int id, bool on);
    void ResizeSwitches(int count);
    int VariableCount() const { return VariableCount_; }
    // Inline: scripts read and write variables on most commands.
    std::int32_t GetVariable(int id) const {
        return id >= 1 && id <= VariableCount_ ? Variables_[static_cast<std::size_t>(id - 1)] : 0;
    }
    void SetVariable(int id, std::int32_t value) {
        if (id < 1 || id > MaxVariableId) return;
        if (id > VariableCount_) ResizeVariables(id);
        Variables_[static_cast<std::size_t>(id - 1)] = value;
        PageInputs_.Note(PageInputs_.Variables, id);
    }
    // Read and cleared by the map's page refresh.
    TPageInputLog& PageInputs() { return PageInputs_; }
    void ResizeVariables(int count);

    // ---- music and sound
    std::optional<std::string> MusicFileName(std::string_view name);
    std::optional<std::string> SoundFileName(std::string_view name);
    void PlayMusic(const TLcfMusic& music, bool force);
    void FadeOutMusic(int milliseconds);
    void StopMusic();
    bool MusicStopped() const { return MusicStopped_ != 0; }
    void PlaySound(const TLcfSound& sound);
    void StopAllSounds();

    // ---- overrides of the database settings
    const TLcfMusic& SystemMusic(TSystemMusic which) const;
    void SetSystemMusic(TSystemMusic which, const TLcfMusic& music);
    const TLcfSound& SystemSound(TSystemSound which) const;
    void SetSystemSound(TSystemSound which, const TLcfSound& sound);
    int Transition(TSystemTransition which) const;
    void SetTransition(TSystemTransition which, int kind);

    const TLcfMusic& TitleMusic() const { return SystemMusic(TSystemMusic::Title); }
    const TLcfMusic& BattleMusic() const { return SystemMusic(TSystemMusic::Battle); }
    const TLcfMusic& VictoryMusic() const { return SystemMusic(TSystemMusic::Victory); }
    const TLcfMusic& InnMusic() const { return SystemMusic(TSystemMusic::Inn); }
    const TLcfMusic& Vehicle1Music() const { return SystemMusic(TSystemMusic::Vehicle1); }
    const TLcfMusic& Vehicle2Music() const { return SystemMusic(TSystemMusic::Vehicle2); }
    const TLcfMusic& Vehicle3Music() const { return SystemMusic(TSystemMusic::Vehicle3); }
    const TLcfMusic& GameOverMusic() const { return SystemMusic(TSystemMusic::GameOver); }
    void SetTitleMusic(const TLcfMusic& m) { SetSystemMusic(TSystemMusic::Title, m); }
    void SetBattleMusic(const TLcfMusic& m) { SetSystemMusic(TSystemMusic::Battle, m); }
    void SetVictoryMusic(const TLcfMusic& m) { SetSystemMusic(TSystemMusic::Victory, m); }
    void SetInnMusic(const TLcfMusic& m) { SetSystemMusic(TSystemMusic::Inn, m); }
    void SetVehicle1Music(const TLcfMusic& m) { SetSystemMusic(TSystemMusic::Vehicle1, m); }
    void SetVehicle2Music(const TLcfMusic& m) { SetSystemMusic(TSystemMusic::Vehicle2, m); }
    void SetVehicle3Music(const TLcfMusic& m) { SetSystemMusic(TSystemMusic::Vehicle3, m); }
    void SetGameOverMusic(const TLcfMusic& m) { SetSystemMusic(TSystemMusic::GameOver, m); }

    const TLcfSound& CursorSound() const { return SystemSound(TSystemSound::Cursor); }
    const TLcfSound& DecisionSound() const { return SystemSound(TSystemSound::Decision); }
    const TLcfSound& CancelSound() const { return SystemSound(TSystemSound::Cancel); }
    const TLcfSound& BuzzerSound() const { return SystemSound(TSystemSound::Buzzer); }
    const TLcfSound& BattleStartSound() const { return SystemSound(TSystemSound::BattleStart); }
    const TLcfSound& EscapeSound() const { return SystemSound(TSystemSound::Escape); }
    const TLcfSound& MonsterAttackSound() const { return SystemSound(TSystemSound::MonsterAttack); }
    const TLcfSound& MonsterDamageSound() const { return SystemSound(TSystemSound::MonsterDamage); }
    const TLcfSound& ActorDamageSound() const { return SystemSound(TSystemSound::ActorDamage); }
    const TLcfSound& EvadeSound() const { return SystemSound(TSystemSound::Evade); }
    const TLcfSound& MonsterDeathSound() const { return SystemSound(TSystemSound::MonsterDeath); }
    const TLcfSound& ItemUseSound() const { return SystemSound(TSystemSound::ItemUse); }
    void SetCursorSound(const TLcfSound& s) { SetSystemSound(TSystemSound::Cursor, s); }
    void SetDecisionSound(const TLcfSound& s) { SetSystemSound(TSystemSound::Decision, s); }
    void SetCancelSound(const TLcfSound& s) { SetSystemSound(TSystemSound::Cancel, s); }
    void SetBuzzerSound(const TLcfSound& s) { SetSystemSound(TSystemSound::Buzzer, s); }
    void SetBattleStartSound(const TLcfSound& s) { SetSystemSound(TSystemSound::BattleStart, s); }
    void SetEscapeSound(const TLcfSound& s) { SetSystemSound(TSystemSound::Escape, s); }
    void SetMonsterAttackSound(const TLcfSound& s) { SetSystemSound(TSystemSound::MonsterAttack, s); }
    void SetMonsterDamageSound(const TLcfSound& s) { SetSystemSound(TSystemSound::MonsterDamage, s); }
    void SetActorDamageSound(const TLcfSound& s) { SetSystemSound(TSystemSound::ActorDamage, s); }
    void SetEvadeSound(const TLcfSound& s) { SetSystemSound(TSystemSound::Evade, s); }
    void SetMonsterDeathSound(const TLcfSound& s) { SetSystemSound(TSystemSound::MonsterDeath, s); }
    void SetItemUseSound(const TLcfSound& s) { SetSystemSound(TSystemSound::ItemUse, s); }

    int TeleportEraseTransition() const { return Transition(TSystemTransition::TeleportErase); }
    int TeleportShowTransition() const { return Transition(TSystemTransition::TeleportShow); }
    int BattleStartEraseTransition() const { return Transition(TSystemTransition::BattleStartErase); }
    int BattleStartShowTransition() const { return Transition(TSystemTransition::BattleStartShow); }
    int BattleEndEraseTransition() const { return Transition(TSystemTransition::BattleEndErase); }
    int BattleEndShowTransition() const { return Transition(TSystemTransition::BattleEndShow); }
    void SetTeleportEraseTransition(int kind) { SetTransition(TSystemTransition::TeleportErase, kind); }
    void SetTeleportShowTransition(int kind) { SetTransition(TSystemTransition::TeleportShow, kind); }
    void SetBattleStartEraseTransition(int kind) { SetTransition(TSystemTransition::BattleStartErase, kind); }
    void SetBattleStartShowTransition(int kind) { SetTransition(TSystemTransition::BattleStartShow, kind); }
    void SetBattleEndEraseTransition(int kind) { SetTransition(TSystemTransition::BattleEndErase, kind); }
    void SetBattleEndShowTransition(int kind) { SetTransition(TSystemTransition::BattleEndShow, kind); }

    // The stored overrides themselves (empty name, 255: none).
    const TLcfMusic& MusicOverride(TSystemMusic which) const { return MusicOverrides_[Index(which)]; }
    const TLcfSound& SoundOverride(TSystemSound which) const { return SoundOverrides_[Index(which)]; }
    int TransitionOverride(TSystemTransition which) const { return TransitionOverrides_[Index(which)]; }

    // ---- system graphic
    std::string SystemGraphicName() const;
    int WindowBackgroundMode() const;
    int MessageFont() const;
    void SetSystemGraphic(std::string_view name, int mode, int font);
    const std::string& SystemGraphicOverride() const { return SystemGraphicOverride_; }
    // Loaded from the effective names at every reset, save reading and change.
    TLcfSystemGraphic& SystemGraphic() { return SystemGraphic_; }

    // ---- message face
    void SetFace(std::string_view name, int index, bool right, bool flipped);
    void ClearFace();
    bool FaceShown() const { return !FaceName_.empty() && FaceActive != 0; }
    const std::string& FaceName() const { return FaceName_; }
    int FaceIndex() const { return FaceIndex_; }
    bool FaceRight() const { return FaceRight_ != 0; }
    bool FaceFlipped() const { return FaceFlipped_ != 0; }
    // The message face's 48 by 48 cell, blank without a face.
    const TVendelSheet& FaceSheet() const { return FaceSheet_; }
    TVendelSheet& FaceSheet() { return FaceSheet_; }

    // The cursor, decision, cancel and buzzer sounds loaded again into the audio front (after a movie).
    void KeepWindowSounds();

private:
    // Every member to its reset value, without touching the graphics or the audio front.
    void ResetMembers();
    template <class E> static std::size_t Index(E e) { return static_cast<std::size_t>(e); }
    // The cursor, decision, cancel and buzzer sounds stay loaded in the audio front.
    static constexpr int WindowSoundCount = 4;
    void KeepWindowSound(int which);
    void ReloadSystemGraphic();
    void RebuildFace();

    ISystemMedia* Media_;

    std::string SystemGraphicOverride_;
    std::int32_t WindowBackgroundOverride_ = 0;
    std::int32_t MessageFontOverride_ = 0;

    std::int32_t SwitchCount_ = 0;
    std::vector<std::uint8_t> Switches_;
    std::int32_t VariableCount_ = 0;
    std::vector<std::int32_t> Variables_;
    TPageInputLog PageInputs_;

    std::string FaceName_;
    std::int32_t FaceIndex_ = 0;
    std::int32_t FaceRight_ = 0;
    std::uint8_t FaceFlipped_ = 0;

    std::uint8_t MusicStopped_ = 0;
    std::array<TLcfMusic, SystemMusicCount> MusicOverrides_;
    std::array<TLcfSound, SystemSoundCount> SoundOverrides_;
    std::array<std::uint8_t, SystemTransitionCount> TransitionOverrides_{};

    // Not saved: rebuilt from the members above.
    TLcfSystemGraphic SystemGraphic_;
    TVendelSheet FaceSheet_;

    // The window sound files kept loaded in the audio front, so they are released before others are kept.
    std::array<std::string, WindowSoundCount> KeptWindowSounds_;
};

// The process-wide system state; inline, as scripts reach it on every command.
inline TLcfgSystem& System() {
    static TLcfgSystem system;
    return system;
}

// The active scene of the process-wide system state: every scene change goes through SetActiveScene.
inline int ActiveScene() {
    return System().ActiveScene;
}
void SetActiveScene(int scene);

} // namespace tavrel
