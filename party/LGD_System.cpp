/*
 * Maps the game-wide state onto numbered save chunks and keeps its switches, variables and message
 * face consistent. One schema table ties each saved member to its chunk. Resetting and reading
 * both fill the members first and then rebuild what is loaded from them, the system graphic and
 * the face cell, so that order must stay. The switch and variable counts are kept equal to the
 * lengths of their vectors, because the accessors check an id against the count alone. Resets,
 * reads, resizes and switch writes also report to PageInputs_, which tells the map which event
 * pages to look at again.
 */
#include "party/LGD_System.h"

#include <algorithm>

#include "party/FaceCell.h"

namespace tavrel {

TLcfgSystem::TLcfgSystem() : TLcfgSystem(GameMedia()) {}

// Calls ResetMembers and not Reset, so building the object loads no system graphic and no window
// sounds; those wait for the first Reset or ReadChunks.
TLcfgSystem::TLcfgSystem(ISystemMedia& media) : Media_(&media), FaceSheet_(MakeFaceSheet()) {
    ResetMembers();
}

namespace {

// Chunk entries for one element of an array member: the override records and transition bytes.
template <auto M> TChunkEntry RecordAt(std::int32_t id, const char* name, std::size_t index) {
    // M fixes the array at compile time and Index picks the element at run time, so the lambda
    // needs no capture. An index past the end makes at() throw.
    TChunkEntry e = lcf::MakeEntry(id, name, TChunkKind::Record);
    e.Index = index;
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeBlock(TChunkKind::Record,
                        static_cast<TCatalogBaseItem&>(lcf::TMemberOf<M>::Ref(self).at(en.Index)));
    };
    return e;
}

template <auto M>
TChunkEntry ByteAt(std::int32_t id, const char* name, std::size_t index, std::uint8_t fill) {
    TChunkEntry e = lcf::MakeEntry(id, name, TChunkKind::FixedBlock);
    e.Index = index;
    // 255 means "no override" for a transition, so the fill has to be given; a 0 would read as an
    // override.
    e.Fill = LcfFill(fill);
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeBlock(TChunkKind::FixedBlock, lcf::TMemberOf<M>::Ref(self).at(en.Index));
    };
    return e;
}

} // namespace

const TChunkSchema& TLcfgSystem::Schema() const {
    using Self = TLcfgSystem;
    // Built once, on the first call, and shared from then on. Element numbers must follow the
    // enums the overrides are looked up by: chunk 79 is element 4, TSystemMusic::Vehicle1,
    // although chunks 75 to 78 hold other musics in between. Each count is listed ahead of the
    // block it sizes.
    static const TChunkSchema schema{
        LCF_FIXED(1, ActiveScene),
        LCF_INT(11, GlobalFrameCount, 0),
        lcf::String<&Self::SystemGraphicOverride_>(21, "SystemGraphicOverride", true),
        lcf::Int<&Self::WindowBackgroundOverride_>(22, "WindowBackgroundOverride", 0),
        lcf::Int<&Self::MessageFontOverride_>(23, "MessageFontOverride", 0),
        lcf::Int<&Self::SwitchCount_>(31, "SwitchCount", 0),
        lcf::Sized<&Self::Switches_, &Self::SwitchCount_>(32, "Switches"),
        lcf::Int<&Self::VariableCount_>(33, "VariableCount", 0),
        lcf::Sized<&Self::Variables_, &Self::VariableCount_>(34, "Variables"),
        LCF_INT(41, MessageTransparent, 0),
        LCF_INT(42, MessagePosition, 2),
        LCF_FLAG(43, MessageKeepPlayerVisible, 1),
        LCF_FLAG(44, EventsKeepMoving, 0),
        lcf::String<&Self::FaceName_>(51, "FaceName", true),
        lcf::Int<&Self::FaceIndex_>(52, "FaceIndex", 0),
        lcf::Int<&Self::FaceRight_>(53, "FaceRight", 0),
        lcf::Flag<&Self::FaceFlipped_>(54, "FaceFlipped", 0),
        LCF_FLAG(55, FaceActive, 0),
        lcf::Flag<&Self::MusicStopped_>(61, "MusicStopped", 0),
        RecordAt<&Self::MusicOverrides_>(71, "TitleMusicOverride", 0),
        RecordAt<&Self::MusicOverrides_>(72, "BattleMusicOverride", 1),
        RecordAt<&Self::MusicOverrides_>(73, "VictoryMusicOverride", 2),
        RecordAt<&Self::MusicOverrides_>(74, "InnMusicOverride", 3),
        LCF_RECORD(75, CurrentMusic),
        LCF_RECORD(76, MusicBeforeVehicle),
        LCF_RECORD(77, MusicBeforeBattle),
        LCF_RECORD(78, MemorizedMusic),
        RecordAt<&Self::MusicOverrides_>(79, "Vehicle1MusicOverride", 4),
        RecordAt<&Self::MusicOverrides_>(80, "Vehicle2MusicOverride", 5),
        RecordAt<&Self::MusicOverrides_>(81, "Vehicle3MusicOverride", 6),
        RecordAt<&Self::MusicOverrides_>(82, "GameOverMusicOverride", 7),
        RecordAt<&Self::SoundOverrides_>(91, "CursorSoundOverride", 0),
        RecordAt<&Self::SoundOverrides_>(92, "DecisionSoundOverride", 1),
        RecordAt<&Self::SoundOverrides_>(93, "CancelSoundOverride", 2),
        RecordAt<&Self::SoundOverrides_>(94, "BuzzerSoundOverride", 3),
        RecordAt<&Self::SoundOverrides_>(95, "BattleStartSoundOverride", 4),
        RecordAt<&Self::SoundOverrides_>(96, "EscapeSoundOverride", 5),
        RecordAt<&Self::SoundOverrides_>(97, "MonsterAttackSoundOverride", 6),
        RecordAt<&Self::SoundOverrides_>(98, "MonsterDamageSoundOverride", 7),
        RecordAt<&Self::SoundOverrides_>(99, "ActorDamageSoundOverride", 8),
        RecordAt<&Self::SoundOverrides_>(100, "EvadeSoundOverride", 9),
        RecordAt<&Self::SoundOverrides_>(101, "MonsterDeathSoundOverride", 10),
        RecordAt<&Self::SoundOverrides_>(102, "ItemUseSoundOverride", 11),
        ByteAt<&Self::TransitionOverrides_>(111, "TeleportEraseOverride", 0, NoTransitionOverride),
        ByteAt<&Self::TransitionOverrides_>(112, "TeleportShowOverride", 1, NoTransitionOverride),
        ByteAt<&Self::TransitionOverrides_>(113, "BattleStartEraseOverride", 2, NoTransitionOverride),
        ByteAt<&Self::TransitionOverrides_>(114, "BattleStartShowOverride", 3, NoTransitionOverride),
        ByteAt<&Self::TransitionOverrides_>(115, "BattleEndEraseOverride", 4, NoTransitionOverride),
        ByteAt<&Self::TransitionOverrides_>(116, "BattleEndShowOverride", 5, NoTransitionOverride),
        LCF_FLAG(121, TeleportAllowed, 1),
        LCF_FLAG(122, EscapeAllowed, 1),
        LCF_FLAG(123, SaveAllowed, 1),
        LCF_FLAG(124, MenuAllowed, 1),
        LCF_STRING(125, BattleBackdrop, true),
        LCF_INT(131, SaveCount, 0),
        LCF_INT(132, LastSaveSlot, 1),
        LCF_FLAG(140, MenuOptionFlag, 0),
    };
    return schema;
}

void TLcfgSystem::ResetMembers() {
    TCatalogBaseItem::Reset();
    // Overrides start as the plain records but with the empty name that means "not set".
    for (auto& music : MusicOverrides_)
        music.MusicName.clear();
    for (auto& sound : SoundOverrides_)
        sound.SoundName.clear();
    // Has no schema entry, so it is cleared by hand.
    BattleTerrain = 0;
}

void TLcfgSystem::Reset() {
    // A list of ids noted under the old state means nothing now, so the next page refresh has to
    // look at every event.
    PageInputs_.Everything = true;
    ResetMembers();
    ReloadSystemGraphic();
    KeepWindowSounds();
    RebuildFace();
}

void TLcfgSystem::ReadChunks(TLcfReader& in) {
    // The generic reader resets first, which also keeps the window sounds of the new state.
    TCatalogBaseItem::ReadChunks(in);
    PageInputs_.Everything = true;
    // A count and its block are separate chunks; trust neither beyond the other.
    SwitchCount_ = std::clamp<std::int32_t>(SwitchCount_, 0, static_cast<std::int32_t>(Switches_.size()));
    // Count and length agree from here on: a count of 10 over a block of 8 has become 8, a count
    // of 5 cuts the block to 5, and a negative count empties it.
    Switches_.resize(static_cast<std::size_t>(SwitchCount_));
    VariableCount_ =
        std::clamp<std::int32_t>(VariableCount_, 0, static_cast<std::int32_t>(Variables_.size()));
    Variables_.resize(static_cast<std::size_t>(VariableCount_));
    // The names may have changed since the reset, so graphic and face are loaded again from what
    // was read.
    ReloadSystemGraphic();
    RebuildFace();
}

// ---- switches and variables

bool TLcfgSystem::GetSwitch(int id) const {
    // Ids start at 1, so switch 1 is element 0. Reading an id past the count gives false and does
    // not grow the vector.
    if (id < 1 || id > SwitchCount_) return false;
    return Switches_[static_cast<std::size_t>(id - 1)] != 0;
}

void TLcfgSystem::SetSwitch(int id, bool on) {
    if (id < 1 || id > MaxSwitchId) return;
    // Writing switch 12 while 5 exist grows the vector to 12, the new ones off. Growing sets
    // Everything, so the Note below then adds nothing.
    if (id > SwitchCount_) ResizeSwitches(id);
    Switches_[static_cast<std::size_t>(id - 1)] = on ? 1 : 0;
    PageInputs_.Note(PageInputs_.Switches, id);
}

// Shrinking drops the values past the new end; growing again brings them back as 0.
void TLcfgSystem::ResizeSwitches(int count) {
    PageInputs_.Everything = true;
    SwitchCount_ = std::clamp(count, 0, MaxSwitchId);
    Switches_.resize(static_cast<std::size_t>(SwitchCount_), 0);
}

// When SetVariable calls this to grow, the clamp cannot cut its id off, as it has already been
// checked against MaxVariableId.
void TLcfgSystem::ResizeVariables(int count) {
    PageInputs_.Everything = true;
    VariableCount_ = std::clamp(count, 0, MaxVariableId);
    Variables_.resize(static_cast<std::size_t>(VariableCount_), 0);
}

// ---- message face

void TLcfgSystem::SetFace(std::string_view name, int index, bool right, bool flipped) {
    // The side is stored but plays no part in the cell. FaceActive is left alone, and FaceShown
    // needs it as well as a name.
    FaceName_ = std::string(name);
    FaceIndex_ = index;
    FaceRight_ = right ? 1 : 0;
    FaceFlipped_ = flipped ? 1 : 0;
    RebuildFace();
}

void TLcfgSystem::ClearFace() {
    // Index, side and flip keep their values; the empty name is enough to make FaceShown false.
    FaceName_.clear();
    RebuildFace();
}

void TLcfgSystem::RebuildFace() {
    // The sheet is derived from these three members, so a change to one of them must be followed
    // by this call.
    LoadFaceCell(FaceSheet_, FaceName_, FaceIndex_, FaceFlipped_ != 0);
}

void TLcfgSystem::CountFrame() {
    // Adds in unsigned arithmetic because signed overflow is undefined: 2147483647 is followed by
    // -2147483648, so the count can be negative.
    GlobalFrameCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(GlobalFrameCount) + 1);
}

void SetActiveScene(int scene) {
    // Stored as one byte, so a scene id must lie in 0 to 255.
    System().ActiveScene = static_cast<std::uint8_t>(scene);
}

} // namespace tavrel
