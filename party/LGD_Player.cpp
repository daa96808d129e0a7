/*
 * Keeps the changing state of the actors on top of their database records. An entry stores what
 * differs from the database (name, looks, bonuses, class), and the getters merge the two, falling
 * back to empty or 0 where the record is missing. Parameters are worked out on request from the
 * level curve, the bonuses and the equipment. Experience drives the level: LevelUp and LevelDown
 * turn levels into experience and hand over to GainExp and LoseExp, which move Level to fit. The
 * table creates the entries and makes itself their owner, and through it they reach the party and
 * the message pool.
 */
#include "party/LGD_Player.h"

#include <algorithm>
#include <memory>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LcfMessagePool.h"
#include "platform/GameServices.h"

namespace tavrel {

namespace {

constexpr int LevelWordTerm = 123;
constexpr int LevelUpTerm = 36;
constexpr int SkillLearnedTerm = 37;

// Callers widen one operand to 64 bits before adding, so a sum beyond the int range is clamped
// instead of overflowing. Both bounds must fit in an int.
int Clamp64(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<int>(std::clamp(value, low, high));
}

} // namespace

TLcfgPlayerItem::TLcfgPlayerItem() {
    Clear();
}

// Built once, on the first call. Skills and States take their sizes from SkillCount and
// StateCount, so those fields must be right before a record is written.
const TChunkSchema& TLcfgPlayerItem::Schema() const {
    using Self = TLcfgPlayerItem;
    static const TChunkSchema schema{
        LCF_STRING(1, Name, false),
        LCF_STRING(2, Title, false),
        LCF_STRING(11, CharSprite, true),
        LCF_INT(12, CharIndex, 0),
        LCF_INT(13, CharFlags, 0),
        LCF_STRING(21, FaceSprite, true),
        LCF_INT(22, FaceIndex, 0),
        LCF_INT(31, Level, 1).Always(),
        LCF_INT(32, Exp, 0).Always(),
        LCF_INT(33, HpMod, 0).Always(),
        LCF_INT(34, SpMod, 0).Always(),
        LCF_INT(41, AttackBonus, 0),
        LCF_INT(42, DefenceBonus, 0),
        LCF_INT(43, SpiritBonus, 0),
        LCF_INT(44, AgilityBonus, 0),
        LCF_INT(51, SkillCount, 0).Always(),
        LCF_SIZED(52, Skills, SkillCount),
        LCF_FIXED(61, Equipment),
        LCF_INT(71, Hp, 0).Always(),
        LCF_INT(72, Sp, 0).Always(),
        LCF_FIXED(80, Commands),
        LCF_INT(81, StateCount, 0),
        LCF_SIZED(82, States, StateCount),
        LCF_FLAG(83, CustomCommands, 0),
        LCF_INT(90, ClassOverride, -1),
        LCF_INT(91, Row, 0),
        LCF_FLAG(92, TwoWeapons, 0),
        LCF_FLAG(93, LockEquipment, 0),
        LCF_FLAG(94, AutoBattle, 0),
        LCF_FLAG(95, StrongGuard, 0),
        LCF_INT(96, BattlerAnimationOverride, 0),
    };
    return schema;
}

// Name and Title get a marker instead of an empty string, because an empty name is a value of its
// own that GetName returns as it stands.
void TLcfgPlayerItem::Clear() {
    TLcfgUnitItem::Clear();
    Name = UseDatabaseText;
    Title = UseDatabaseText;
    Skills.clear();
    BattleItems.clear();
    BattleItemCounts.clear();
    LastBattleCommand = ComboCommand = 0;
    ComboCount = 1;
    AttackHand = 0;
}

// While a save is being read, or when the actor has no database record, the entry stays cleared.
// Otherwise it takes the database's starting values. Level has to come first, since ExpForLevel is
// given it and Curve reads it.
void TLcfgPlayerItem::Reset() {
    Clear();
    const TLcfPlayerItem* data = Reading_ ? nullptr : Data();
    if (data == nullptr) return;

    Level = std::clamp(data->ActorInitialLevel, MinLevel, MaxLevelLimit);
    Exp = ExpForLevel(Level);
    Hp = Curve(CurveMaxHp);
    Sp = Curve(CurveMaxSp);
    TwoWeapons = data->ActorTwoWeapons;
    LockEquipment = data->ActorLockEquipment;
    AutoBattle = data->ActorAutoBattle;
    StrongGuard = data->ActorStrongGuard;
    // With a starting level of 5, an entry for level 3 is learned now and one for level 6 is left
    // for GainExp.
    for (const auto& entry : data->ActorLearning)
        if (entry.LearnLevel <= Level) LearnSkill(entry.LearnSkill);

    // Collected in a local array first, so that the two hands can be compared before anything is
    // put on.
    std::array<int, EquipSlots> initial{};
    for (int slot = 0; slot < EquipSlots; ++slot)
        initial[static_cast<std::size_t>(slot)] = data->InitialEquipment(slot);
    // If both hands hold an item and either is two-handed, the second is dropped, even when that
    // one is the two-handed weapon.
    const TLcfItemItem* first = Database().Items.FindById(initial[0]);
    const TLcfItemItem* second = Database().Items.FindById(initial[1]);
    if (first != nullptr && second != nullptr && (first->IsTwoHandedWeapon() || second->IsTwoHandedWeapon()))
        initial[1] = 0;
    for (int slot = 0; slot < EquipSlots; ++slot) {
        const int itemId = initial[static_cast<std::size_t>(slot)];
        if (itemId == 0 || !CanEquip(slot, itemId)) continue;
        SetEquipmentDirect(slot, itemId);
        if (const TLcfItemItem* item = ItemIn(slot)) AddBoundStates(*item);
    }
}

void TLcfgPlayerItem::ReadChunks(TLcfReader& in) {
    // Sets Reading_ for the length of the read and clears it on leaving, also when the read
    // throws. A flag left set would make later calls of Reset skip the starting values.
    struct TReadingScope {
        bool& Flag;
        explicit TReadingScope(bool& flag) : Flag(flag) { Flag = true; }
        ~TReadingScope() { Flag = false; }
    } reading(Reading_);
    TLcfgUnitItem::ReadChunks(in);
    // Makes the count and the list agree: a count of 5 with 3 skills becomes 3, a count of 2 cuts
    // the list to 2, and a negative count empties it.
    SkillCount = std::clamp<std::int32_t>(SkillCount, 0, static_cast<std::int32_t>(Skills.size()));
    Skills.resize(static_cast<std::size_t>(SkillCount));
    StateCount = std::clamp<std::int32_t>(StateCount, 0, static_cast<std::int32_t>(States.size()));
    States.resize(static_cast<std::size_t>(StateCount));
    // A level outside 1 to 99 is kept as read (a save read and written again gives the same bytes); every
    // rule that loops over levels brings it into range first.
    UpdateShownStates();
}

// The counts are taken from the lists just before writing, so code that changed a list without its
// count still saves a matching pair.
void TLcfgPlayerItem::WriteChunks(TLcfWriter& out) {
    SkillCount = static_cast<std::int32_t>(Skills.size());
    StateCount = static_cast<std::int32_t>(States.size());
    TLcfgUnitItem::WriteChunks(out);
}

const TLcfPlayerItem* TLcfgPlayerItem::Data() const {
    return Database().Actors.FindById(Id);
}

// Null unless a positive class was set. Curves, experience values and the learning list then come
// from the actor's own record, even if ClassId names the database's class.
const TLcfJobItem* TLcfgPlayerItem::ClassData() const {
    return ClassOverride > 0 ? Database().Classes.FindById(ClassOverride) : nullptr;
}

// A negative override means the database's class applies; 0 is an override too and means no class.
int TLcfgPlayerItem::ClassId() const {
    if (ClassOverride >= 0) return ClassOverride;
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? 0 : data->ActorClass;
}

// An entry without an owner works on the process-wide party.
TLcfgPartyInfo& TLcfgPlayerItem::Party() const {
    return Owner_ != nullptr ? Owner_->Party() : PartyInfo();
}

void TLcfgPlayerItem::PushMessage(std::string_view line) const {
    (Owner_ != nullptr ? Owner_->Messages() : MessagePool()).Push(std::string(line));
}

// ---- names and looks

std::string TLcfgPlayerItem::GetName() const {
    if (Name != UseDatabaseText) return Name;
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? std::string() : data->ActorName;
}

std::string TLcfgPlayerItem::GetTitle() const {
    if (Title != UseDatabaseText) return Title;
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? std::string() : data->ActorTitle;
}

// An empty CharSprite means the database's look. Name, cell and translucency make the same test,
// so they come from one source together and are not mixed.
std::string TLcfgPlayerItem::CharSpriteName() const {
    if (!CharSprite.empty()) return CharSprite;
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? std::string() : data->ActorCharSet;
}

int TLcfgPlayerItem::CharSpriteIndex() const {
    if (!CharSprite.empty()) return CharIndex;
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? 0 : data->ActorCharIndex;
}

bool TLcfgPlayerItem::CharSpriteTranslucent() const {
    if (!CharSprite.empty()) return CharFlags == CharTranslucent;
    const TLcfPlayerItem* data = Data();
    return data != nullptr && data->ActorCharTransparent != 0;
}

std::string TLcfgPlayerItem::FaceName() const {
    if (!FaceSprite.empty()) return FaceSprite;
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? std::string() : data->ActorFaceSet;
}

int TLcfgPlayerItem::FaceCellIndex() const {
    if (!FaceSprite.empty()) return FaceIndex;
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? 0 : data->ActorFaceIndex;
}

// Text equal to the database's is stored as the marker, so the entry goes on following the
// database.
void TLcfgPlayerItem::SetName(std::string_view text) {
    const TLcfPlayerItem* data = Data();
    Name = data != nullptr && text == data->ActorName ? std::string(UseDatabaseText) : std::string(text);
}

void TLcfgPlayerItem::SetTitle(std::string_view text) {
    const TLcfPlayerItem* data = Data();
    Title = data != nullptr && text == data->ActorTitle ? std::string(UseDatabaseText) : std::string(text);
}

// The override is dropped only when name, cell and translucency all match the database. If just
// the cell differs, the three are stored together, since the getters take them as a set.
void TLcfgPlayerItem::SetCharSprite(std::string_view name, int index, bool translucent) {
    const TLcfPlayerItem* data = Data();
    if (data != nullptr && name == data->ActorCharSet && index == data->ActorCharIndex &&
        translucent == (data->ActorCharTransparent != 0)) {
        CharSprite.clear();
        CharIndex = CharFlags = 0;
        return;
    }
    CharSprite = std::string(name);
    CharIndex = index;
    CharFlags = translucent ? CharTranslucent : 0;
}

void TLcfgPlayerItem::SetFace(std::string_view name, int index) {
    const TLcfPlayerItem* data = Data();
    if (data != nullptr && name == data->ActorFaceSet && index == data->ActorFaceIndex) {
        FaceSprite.clear();
        FaceIndex = 0;
        return;
    }
    FaceSprite = std::string(name);
    FaceIndex = index;
}

// ---- parameters

int TLcfgPlayerItem::Curve(int curve) const {
    // Level may be out of range after a save is read, so the lookup uses a clamped copy and leaves
    // the field alone.
    const int level = std::clamp(Level, MinLevel, MaxLevelLimit);
    if (const TLcfJobItem* job = ClassData()) return job->CurveValue(curve, level);
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? 0 : data->CurveValue(curve, level);
}

// Null for a slot out of range, an empty slot or an item id the database lacks, so callers need
// one test only.
const TLcfItemItem* TLcfgPlayerItem::ItemIn(int slot) const {
    if (slot < 0 || slot >= EquipSlots) return nullptr;
    const int itemId = Equipment[static_cast<std::size_t>(slot)];
    return itemId == 0 ? nullptr : Database().Items.FindById(itemId);
}

// Adds up one item field, chosen by the member pointer, over the equipment slots. A skipHand of -1
// matches no slot and counts everything; 0 or 1 leaves out the weapon in that hand.
int TLcfgPlayerItem::EquipmentSum(std::int32_t TLcfItemItem::*field, int skipHand) const {
    std::int64_t sum = 0;
    for (int slot = 0; slot < EquipSlots; ++slot) {
        const TLcfItemItem* item = ItemIn(slot);
        if (item == nullptr) continue;
        // Of the two hands only the attacking one's weapon counts; a shield always does.
        if (slot == skipHand && item->ItemType == ItemWeapon) continue;
        sum += item->*field;
    }
    return Clamp64(sum, -MaxEffectiveParam * 10, MaxEffectiveParam * 10);
}

// The lower bound of 1 keeps a strong negative HpMod from bringing the maximum to 0: a curve value
// of 50 with -80 gives 1. MaxSp may go down to 0.
int TLcfgPlayerItem::MaxHp() const {
    return Clamp64(std::int64_t{Curve(CurveMaxHp)} + HpMod, 1, MaxUnitHp);
}

int TLcfgPlayerItem::MaxSp() const {
    return Clamp64(std::int64_t{Curve(CurveMaxSp)} + SpMod, 0, MaxUnitSp);
}

// Counts the weapons of both hands: curve 40, bonus 10 and equipment 25 make 75. HandAttack is the
// figure for one hand.
int TLcfgPlayerItem::BaseAttack() const {
    return Clamp64(std::int64_t{Curve(CurveAttack)} + AttackBonus +
                       EquipmentSum(&TLcfItemItem::ItemAttack, -1),
                   1, MaxUnitParam);
}

int TLcfgPlayerItem::BaseDefence() const {
    return Clamp64(std::int64_t{Curve(CurveDefence)} + DefenceBonus +
                       EquipmentSum(&TLcfItemItem::ItemDefence, -1),
                   1, MaxUnitParam);
}

int TLcfgPlayerItem::BaseSpirit() const {
    return Clamp64(std::int64_t{Curve(CurveSpirit)} + SpiritBonus +
                       EquipmentSum(&TLcfItemItem::ItemSpirit, -1),
                   1, MaxUnitParam);
}

int TLcfgPlayerItem::BaseAgility() const {
    return Clamp64(std::int64_t{Curve(CurveAgility)} + AgilityBonus +
                       EquipmentSum(&TLcfItemItem::ItemAgility, -1),
                   1, MaxUnitParam);
}

// Agility with the weapon of the attacking hand alone. The base is clamped before AgilityMod is
// added and the states come last; the order matters, as a base of -5 with a mod of 20 gives 21,
// not 15.
int TLcfgPlayerItem::HandAgility() const {
    const int otherHand = AttackHand == 0 ? 1 : 0;
    const std::int64_t base = std::int64_t{Curve(CurveAgility)} + AgilityBonus +
                              EquipmentSum(&TLcfItemItem::ItemAgility, otherHand);
    return AgilityAfterStates(
        Clamp64(Clamp64(base, 1, MaxUnitParam) + std::int64_t{AgilityMod}, 1, MaxEffectiveParam));
}

// Takes the same steps as HandAgility, with the attack curve, bonus and mod.
int TLcfgPlayerItem::HandAttack() const {
    const int otherHand = AttackHand == 0 ? 1 : 0;
    const std::int64_t base =
        std::int64_t{Curve(CurveAttack)} + AttackBonus + EquipmentSum(&TLcfItemItem::ItemAttack, otherHand);
    return AttackAfterStates(
        Clamp64(Clamp64(base, 1, MaxUnitParam) + std::int64_t{AttackMod}, 1, MaxEffectiveParam));
}

// Hp and Sp are only lowered here; a raised maximum does not heal.
void TLcfgPlayerItem::LowerToMaxima() {
    Hp = std::min(Hp, MaxHp());
    Sp = std::min(Sp, MaxSp());
}

// Adds to the stored bonus, held between minus and plus its limit. An unknown param returns
// without touching anything.
void TLcfgPlayerItem::ChangeParam(int param, int amount) {
    const auto add = [amount](std::int32_t& mod, int limit) {
        mod = Clamp64(std::int64_t{mod} + amount, -limit, limit);
    };
    switch (param) {
    case ParamMaxHp:
        add(HpMod, MaxHpMod);
        break;
    case ParamMaxSp:
        add(SpMod, MaxUnitParam);
        break;
    case ParamAttack:
        add(AttackBonus, MaxUnitParam);
        break;
    case ParamDefence:
        add(DefenceBonus, MaxUnitParam);
        break;
    case ParamSpirit:
        add(SpiritBonus, MaxUnitParam);
        break;
    case ParamAgility:
        add(AgilityBonus, MaxUnitParam);
        break;
    default:
        return;
    }
    // A smaller HpMod or SpMod may have brought a maximum below the current Hp or Sp.
    LowerToMaxima();
}

// ---- experience and levels

const TLcfgPlayerItem::TExpTable& TLcfgPlayerItem::Experience() const {
    std::int64_t base = 300, inflation = 300, correction = 0;
    int finalLevel = MaxLevelLimit;
    if (const TLcfJobItem* job = ClassData()) {
        base = job->ClassExpBase;
        inflation = job->ClassExpInflation;
        correction = job->ClassExpCorrection;
    } else if (const TLcfPlayerItem* data = Data()) {
        base = data->ActorExpBase;
        inflation = data->ActorExpInflation;
        correction = data->ActorExpCorrection;
    }
    if (const TLcfPlayerItem* data = Data())
        finalLevel = std::clamp(data->ActorFinalLevel, MinLevel, MaxLevelLimit);

    TExpTable& table = ExpTable_;
    // The cache is checked against its inputs, so a class change rebuilds it without an explicit
    // reset. The returned reference is to this one table, whose contents change on a rebuild.
    if (table.Valid && table.Base == base && table.Inflation == inflation && table.Correction == correction &&
        table.FinalLevel == finalLevel)
        return table;
    table.Base = base;
    table.Inflation = inflation;
    table.Correction = correction;
    table.FinalLevel = finalLevel;
    table.Valid = true;
    table.Needed.fill(0);
    // Partial sums for levels 2, 3, ...; once one passes the limit every higher level is out of reach.
    std::int64_t value = 0;
    bool beyond = false;
    for (int level = 2; level <= MaxLevelLimit; ++level) {
        if (!beyond) {
            // With base 300, inflation 300 and correction 0, level 2 needs 600, level 3 needs 600
            // + 300 + 600 = 1500 and level 4 needs 1500 + 300 + 900 = 2700.
            value += base + correction + inflation * (level - 1);
            beyond = value > MaxExp;
        }
        table.Needed[static_cast<std::size_t>(level)] =
            beyond ? UnreachableExp : static_cast<std::int32_t>(std::max<std::int64_t>(value, 0));
    }
    // Searches down from the final level for the highest one whose need fits within MaxExp; if
    // there is none, MinLevel stands.
    table.MaxLevel = MinLevel;
    for (int level = finalLevel; level > MinLevel; --level)
        if (table.Needed[static_cast<std::size_t>(level)] <= MaxExp) {
            table.MaxLevel = level;
            break;
        }
    return table;
}

int TLcfgPlayerItem::ExpForLevel(int level) const {
    // Levels below 2 cost nothing; levels above the limit are treated as the limit, which keeps
    // the index inside the table.
    if (level < 2) return 0;
    return Experience().Needed[static_cast<std::size_t>(std::min(level, MaxLevelLimit))];
}

int TLcfgPlayerItem::MaxLevel() const {
    return Experience().MaxLevel;
}

const TLcfPlayerLearning* TLcfgPlayerItem::Learning() const {
    if (const TLcfJobItem* job = ClassData()) return &job->ClassLearning;
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? nullptr : &data->ActorLearning;
}

// Learns the entries above fromLevel up to and including toLevel: from 3 to 5 means those of
// levels 4 and 5. The shown flag is only ever set here, so a true from the caller survives.
void TLcfgPlayerItem::LearnFromList(int fromLevel, int toLevel, bool levelOneToo, bool showMessages,
                                    bool& shown) {
    const TLcfPlayerLearning* list = Learning();
    if (list == nullptr) return;
    for (const auto& entry : *list) {
        const bool inRange = entry.LearnLevel > fromLevel && entry.LearnLevel <= toLevel;
        if (!inRange && !(levelOneToo && entry.LearnLevel == 1)) continue;
        const TLcfSkillItem* skill = Database().Skills.FindById(entry.LearnSkill);
        // Skills already known are passed over, so they bring no second message.
        if (skill == nullptr || KnowsSkill(entry.LearnSkill)) continue;
        LearnSkill(entry.LearnSkill);
        if (showMessages) {
            PushMessage(skill->SkillName + Database().Vocabulary.Term(SkillLearnedTerm));
            shown = true;
        }
    }
}

void TLcfgPlayerItem::GainExp(int amount, bool showMessages) {
    Exp = Clamp64(std::int64_t{Exp} + amount, 0, MaxExp);
    // Done before oldLevel is taken, so that bringing a level from a save into range is not
    // announced as a rise.
    Level = std::clamp(Level, MinLevel, MaxLevelLimit);
    const int oldLevel = Level;
    const int maxLevel = MaxLevel();
    // Several levels can be gained at once: with needs of 600, 1500 and 2700, going from 0 to 1600
    // experience leads from level 1 to 3. The message below then appears once, with the final
    // level.
    while (Level < maxLevel && Exp >= ExpForLevel(Level + 1))
        ++Level;

    bool shown = false;
    // A class change is announced even when the level stays the same.
    if ((Level > oldLevel || ApplyingClassChange_) && showMessages) {
        const TLcfVocabulary& words = Database().Vocabulary;
        PushMessage(GetName() + "  " + words.Term(LevelWordTerm) + "\x01" + std::to_string(Level) + "\x01" +
                    words.Term(LevelUpTerm));
        shown = true;
    }
    // Comes after the level message so that learned skills are listed beneath it. During a class
    // change the level 1 entries are included, which the range above oldLevel would miss.
    LearnFromList(oldLevel, Level, ApplyingClassChange_, showMessages, shown);
    // The empty line closes the group; without a group there is nothing to close.
    if (showMessages && shown) PushMessage("");
    LowerToMaxima();
}

// The mirror of GainExp, without messages. Skills learned at the lost levels are kept.
void TLcfgPlayerItem::LoseExp(int amount) {
    Exp = Clamp64(std::int64_t{Exp} - amount, 0, MaxExp);
    Level = std::clamp(Level, MinLevel, MaxLevelLimit);
    while (Level > MinLevel && Exp < ExpForLevel(Level))
        --Level;
    LowerToMaxima();
}

// Goes through experience so that Exp and Level stay in step. At level 2 with 700 experience and a
// need of 1500 for level 3, one level up gains 800.
void TLcfgPlayerItem::LevelUp(int count, bool showMessages) {
    const int target = Clamp64(std::int64_t{Level} + count, MinLevel, MaxLevelLimit);
    GainExp(Clamp64(std::int64_t{ExpForLevel(target)} - Exp, -MaxExp, MaxExp), showMessages);
}

// Drops to the exact need of the target level: at level 3 with 2000 experience, one level down
// loses 1400 and leaves the 600 of level 2. A target below 2 takes everything.
void TLcfgPlayerItem::LevelDown(int count) {
    const int target = Clamp64(std::int64_t{Level} - count, 0, MaxLevelLimit);
    LoseExp(Clamp64(std::int64_t{Exp} - ExpForLevel(target), -MaxExp, MaxExp));
}

// ---- skills

void TLcfgPlayerItem::LearnSkill(int skillId) {
    // Ids are stored in 16 bits, so a larger one would be cut down to a different skill.
    if (Database().Skills.FindById(skillId) == nullptr || skillId > 0xFFFF) return;
    // The search relies on Skills being in ascending order, and inserting at the place it finds
    // keeps that order and avoids duplicates.
    const auto at = std::lower_bound(Skills.begin(), Skills.end(), skillId);
    if (at != Skills.end() && *at == skillId) return;
    Skills.insert(at, static_cast<std::uint16_t>(skillId));
    SkillCount = static_cast<std::int32_t>(Skills.size());
}

void TLcfgPlayerItem::ForgetSkill(int skillId) {
    const auto at = std::find(Skills.begin(), Skills.end(), skillId);
    if (at == Skills.end()) return;
    Skills.erase(at);
    SkillCount = static_cast<std::int32_t>(Skills.size());
}

bool TLcfgPlayerItem::KnowsSkill(int skillId) const {
    // The test for ids above 0 keeps a 0 entry in a list read from a save from counting as a known
    // skill.
    return skillId > 0 && std::find(Skills.begin(), Skills.end(), skillId) != Skills.end();
}

// ---- the table

std::unique_ptr<TCatalogItem> TLcfgPlayer::CreateItem(std::int32_t id) const {
    // The owner is set after construction, so the item's constructor cannot use it. The const_cast
    // is needed because this method is const while items change the party and messages through
    // their owner.
    auto item = TCatalogOf::CreateItem(id);
    static_cast<TLcfgPlayerItem&>(*item).Owner_ = const_cast<TLcfgPlayer*>(this);
    return item;
}

// Entries created for reading need the owner as well, or loaded actors would use the process-wide
// party and messages.
std::unique_ptr<TCatalogItem> TLcfgPlayer::CreateItemToRead(std::int32_t id) const {
    auto item = TCatalogOf::CreateItemToRead(id);
    static_cast<TLcfgPlayerItem&>(*item).Owner_ = const_cast<TLcfgPlayer*>(this);
    return item;
}

TLcfgPartyInfo& TLcfgPlayer::Party() const {
    return Party_ != nullptr ? *Party_ : PartyInfo();
}

TLcfMessagePool& TLcfgPlayer::Messages() const {
    return Messages_ != nullptr ? *Messages_ : MessagePool();
}

// Goes by position and takes the id from each record, so gaps in the ids do no harm. Records with
// an id below 1 get no entry.
void TLcfgPlayer::NewGame() {
    Clear();
    const int count = Database().Actors.Count();
    for (int index = 0; index < count; ++index) {
        const TLcfPlayerItem* data = Database().Actors.ItemAt(index);
        if (data != nullptr && data->Id >= 1) FindOrCreate(data->Id).Reset();
    }
}

// Brings the table to exactly the ids 1 to the actor count, with added entries in their starting
// state. With 5 actors and entries 0, 2 and 7, it adds 1, 3, 4 and 5, then drops 7 and 0. Trimming
// only at the ends relies on Items being in ascending id order.
void TLcfgPlayer::Complete() {
    const int actorCount = Database().Actors.Count();
    for (int id = 1; id <= actorCount; ++id)
        if (FindById(id) == nullptr) FindOrCreate(id).Reset();
    while (!Items.empty() && (Items.back()->Id > actorCount))
        Items.pop_back();
    while (!Items.empty() && Items.front()->Id < 1)
        Items.erase(Items.begin());
}

TLcfgPlayer& Actors() {
    static TLcfgPlayer actors;
    return actors;
}

// Hands the choice to the hook in the services; when none is set, nothing happens.
void TLcfgPlayerItem::ChooseAction() {
    if (const auto& choose = Services().ChooseActorAction) choose(*this);
}

} // namespace tavrel
