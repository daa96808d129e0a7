/*
 * Answers which music, sound, transition or system graphic counts now: the stored override, or the
 * database's value where none is set. The setters compare with the database first and store "not
 * set" on a match, so a value put back to its default follows the database again. Music, sounds
 * and the graphic use an empty name as that mark, transitions the value NoTransitionOverride. A
 * changed window sound is also kept anew, and a changed graphic is loaded at once.
 */
#include "party/LGD_System.h"

#include "data/LD_Database.h"

namespace tavrel {

namespace {

const TLcfSystem& Defaults() {
    return Database().System;
}

const TLcfMusic& DatabaseMusic(TSystemMusic which) {
    const TLcfSystem& db = Defaults();
    switch (which) {
    case TSystemMusic::Title:
        return db.TitleMusic;
    case TSystemMusic::Battle:
        return db.BattleMusic;
    case TSystemMusic::Victory:
        return db.VictoryMusic;
    case TSystemMusic::Inn:
        return db.InnMusic;
    case TSystemMusic::Vehicle1:
        return db.Vehicle1Music;
    case TSystemMusic::Vehicle2:
        return db.Vehicle2Music;
    case TSystemMusic::Vehicle3:
        return db.Vehicle3Music;
    case TSystemMusic::GameOver:
        return db.GameOverMusic;
    }
    // Reached for a value outside the cases above. AssertionFailure throws and is declared
    // noreturn, so no reference has to be returned here.
    AssertionFailure("LGD_System", __LINE__);
}

const TLcfSound& DatabaseSound(TSystemSound which) {
    const TLcfSystem& db = Defaults();
    switch (which) {
    case TSystemSound::Cursor:
        return db.CursorSound;
    case TSystemSound::Decision:
        return db.DecisionSound;
    case TSystemSound::Cancel:
        return db.CancelSound;
    case TSystemSound::Buzzer:
        return db.BuzzerSound;
    case TSystemSound::BattleStart:
        return db.BattleStartSound;
    case TSystemSound::Escape:
        return db.EscapeSound;
    case TSystemSound::MonsterAttack:
        return db.MonsterAttackSound;
    case TSystemSound::MonsterDamage:
        return db.MonsterDamageSound;
    case TSystemSound::ActorDamage:
        return db.ActorDamageSound;
    case TSystemSound::Evade:
        return db.EvadeSound;
    case TSystemSound::MonsterDeath:
        return db.MonsterDeathSound;
    case TSystemSound::ItemUse:
        return db.ItemUseSound;
    }
    AssertionFailure("LGD_System", __LINE__);
}

int DatabaseTransition(TSystemTransition which) {
    const TLcfSystem& db = Defaults();
    switch (which) {
    case TSystemTransition::TeleportErase:
        return db.TeleportEraseTransition;
    case TSystemTransition::TeleportShow:
        return db.TeleportShowTransition;
    case TSystemTransition::BattleStartErase:
        return db.BattleStartEraseTransition;
    case TSystemTransition::BattleStartShow:
        return db.BattleStartShowTransition;
    case TSystemTransition::BattleEndErase:
        return db.BattleEndEraseTransition;
    case TSystemTransition::BattleEndShow:
        return db.BattleEndShowTransition;
    }
    AssertionFailure("LGD_System", __LINE__);
}

} // namespace

// An override with an empty name is not set; the database's value then counts, also after it changed.
const TLcfMusic& TLcfgSystem::SystemMusic(TSystemMusic which) const {
    const TLcfMusic& stored = MusicOverrides_[Index(which)];
    return stored.MusicName.empty() ? DatabaseMusic(which) : stored;
}

// Clearing the name is enough to drop an override: SystemMusic tests nothing else, so the volume,
// tempo and other fields left behind are not read.
void TLcfgSystem::SetSystemMusic(TSystemMusic which, const TLcfMusic& music) {
    TLcfMusic& stored = MusicOverrides_[Index(which)];
    if (SameMusic(music, DatabaseMusic(which)))
        stored.MusicName.clear();
    else
        stored.Assign(music);
}

const TLcfSound& TLcfgSystem::SystemSound(TSystemSound which) const {
    const TLcfSound& stored = SoundOverrides_[Index(which)];
    return stored.SoundName.empty() ? DatabaseSound(which) : stored;
}

void TLcfgSystem::SetSystemSound(TSystemSound which, const TLcfSound& sound) {
    TLcfSound& stored = SoundOverrides_[Index(which)];
    if (SameSound(sound, DatabaseSound(which)))
        stored.SoundName.clear();
    else
        stored.Assign(sound);
    // The window sounds are the TSystemSound values with an index below WindowSoundCount, so the
    // order of that enum matters. This runs after the store because KeepWindowSound asks
    // SystemSound for the sound that now counts.
    if (Index(which) < WindowSoundCount) KeepWindowSound(static_cast<int>(Index(which)));
}

int TLcfgSystem::Transition(TSystemTransition which) const {
    const std::uint8_t stored = TransitionOverrides_[Index(which)];
    // NoTransitionOverride is reserved as the mark for "not set", so it cannot serve as a
    // transition kind of its own.
    return stored == NoTransitionOverride ? DatabaseTransition(which) : stored;
}

void TLcfgSystem::SetTransition(TSystemTransition which, int kind) {
    // The kind is held in one byte and must fit it. If the database says 3, setting 3 stores the
    // mark and setting 5 stores 5; should the database later change to 4, the first case gives 4
    // and the second still 5.
    TransitionOverrides_[Index(which)] =
        kind == DatabaseTransition(which) ? NoTransitionOverride : static_cast<std::uint8_t>(kind);
}

// ---- system graphic

std::string TLcfgSystem::SystemGraphicName() const {
    return SystemGraphicOverride_.empty() ? Defaults().SystemGraphic : SystemGraphicOverride_;
}

int TLcfgSystem::WindowBackgroundMode() const {
    // The graphic's name decides for mode and font too. Their own fields cannot tell, since 0 is a
    // valid setting as well as the cleared state.
    return SystemGraphicOverride_.empty() ? Defaults().WindowBackgroundMode : WindowBackgroundOverride_;
}

int TLcfgSystem::MessageFont() const {
    return SystemGraphicOverride_.empty() ? Defaults().MessageFont : MessageFontOverride_;
}

void TLcfgSystem::SetSystemGraphic(std::string_view name, int mode, int font) {
    const TLcfSystem& db = Defaults();
    // All three must match, as they are overridden together. With the database's name and font but
    // another mode, all three are stored, and the name then marks the override as set.
    if (name == db.SystemGraphic && mode == db.WindowBackgroundMode && font == db.MessageFont) {
        SystemGraphicOverride_.clear();
        WindowBackgroundOverride_ = 0;
        MessageFontOverride_ = 0;
    } else {
        SystemGraphicOverride_ = std::string(name);
        WindowBackgroundOverride_ = mode;
        MessageFontOverride_ = font;
    }
    // Comes last because the reload reads the name, mode and font back through the getters above.
    ReloadSystemGraphic();
}

void TLcfgSystem::ReloadSystemGraphic() {
    const TLcfSystem& db = Defaults();
    // No value, rather than an empty name, tells the loader that the database has frames switched
    // off.
    const std::optional<std::string> frame =
        db.UseFrame != 0 ? std::optional<std::string>(db.FrameGraphic) : std::nullopt;
    // The second system graphic and the frame come straight from the database; the override covers
    // just the name, background mode and font.
    SystemGraphic_.LoadSystemGraphic(SystemGraphicName(), db.System2Graphic, frame);
    SystemGraphic_.SetTiledBackground(WindowBackgroundMode() != 0);
    SystemGraphic_.SetFont(MessageFont() != 0);
}

} // namespace tavrel
