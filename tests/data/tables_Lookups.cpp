// Each table of the party and battle side raises its own text for a missing record.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/tables/LD_Animation.h"
#include "data/tables/LD_Animation2.h"
#include "data/tables/LD_Battle.h"
#include "data/tables/LD_Item.h"
#include "data/tables/LD_Job.h"
#include "data/tables/LD_MonGroup.h"
#include "data/tables/LD_Monster.h"
#include "data/tables/LD_Player.h"
#include "data/tables/LD_Skill.h"
#include "data/tables/LD_Status.h"

namespace tavrel {
namespace {

// Runs one parameterised test over thirteen table classes, checking that a lookup of an absent
// record throws EMissingRecord with that table's exact text. Each case carries a factory, so the
// test body works through the TCatalog base and never names the concrete class. MessageOf turns a
// throwing lookup into a string that can be compared. A last test covers FindById, which answers a
// missing id with a null pointer instead of an exception.
struct TLookupCase {
    // Becomes the last part of the test's name, so gtest needs it unique and made of letters,
    // digits and underscores.
    std::string Name;
    std::function<std::unique_ptr<TCatalog>()> Make;
    std::string Message;
    // True adds the GetAt checks. False claims nothing about how that table treats an index out of
    // range.
    bool ByIndex;
};

// Returns a factory, not a table: this keeps TLookupCase copyable, which a unique_ptr member would
// not, and gives each test run a table of its own.
template <class T> std::function<std::unique_ptr<TCatalog>()> Table() {
    return [] { return std::make_unique<T>(); };
}

// Catches EMissingRecord alone; an exception of another type passes through and fails the test.
std::string MessageOf(const std::function<void()>& lookup) {
    try {
        lookup();
    } catch (const EMissingRecord& e) {
        return e.what();
    }
    // Differs from all the expected texts, so a lookup that returns normally fails the comparison.
    return "(no exception)";
}

class TablesLookup : public testing::TestWithParam<TLookupCase> {};

TEST_P(TablesLookup, MissingRecordRaisesTheTablesText) {
    const TLookupCase& c = GetParam();
    auto table = c.Make();
    // With two records, ids 1 and 2 exist, and 0 and 3 are the nearest ids outside.
    table->Resize(2);
    // Ids count from 1 and positions from 0, so id 2 is position 1. Comparing addresses shows it
    // is the same object, not an equal copy.
    EXPECT_EQ(&table->GetById(2), table->ItemAt(1));
    EXPECT_EQ(MessageOf([&] { table->GetById(3); }), c.Message);
    EXPECT_EQ(MessageOf([&] { table->GetById(0); }), c.Message);
    if (c.ByIndex) {
        EXPECT_EQ(&table->GetAt(0), table->ItemAt(0));
        // Positions 0 and 1 exist, so 2 is the first one past the end.
        EXPECT_EQ(MessageOf([&] { table->GetAt(2); }), c.Message);
        EXPECT_EQ(MessageOf([&] { table->GetAt(-1); }), c.Message);
    }
}

// The texts are written out here byte for byte, not taken from the code under test.
INSTANTIATE_TEST_SUITE_P(
    AllTables, TablesLookup,
    testing::Values(
        TLookupCase{"Actors", Table<TLcfPlayer>(), "Odwołanie do zdarzenia: Bohater - nie istnieje.", false},
        TLookupCase{"Classes", Table<TLcfJob>(), "Odwołanie do zdarzenia: Klasa - nie istnieje.", false},
        TLookupCase{"Skills", Table<TLcfSkill>(), "Odwołanie do zdarzenia: Umiejętność - nie istnieje.",
                    false},
        TLookupCase{"Items", Table<TLcfItem>(), "Odwołanie do zdarzenia: Przedmiot - nie istnieje.", false},
        TLookupCase{"States", Table<TLcfStatus>(), "Odwołanie do zdarzenia: Kondycja - nie istnieje.", false},
        TLookupCase{"ItemBattlerAnimations", Table<TLcfCBAData>(),
                    "Odwołanie do zdarzenia: animacja walki - nie istnieje.", false},
        TLookupCase{"Monsters", Table<TLcfMonster>(), "Odwołanie do zdarzenia: Potwór - nie istnieje.",
                    false},
        TLookupCase{"Troops", Table<TLcfMonGroup>(), "Odwołanie do zdarzenia: Grupa potworów - nie istnieje.",
                    false},
        TLookupCase{"BattleAnimations", Table<TLcfAnimation>(),
                    "Odwołanie do zdarzenia: Animacja walki - nie istnieje.", true},
        TLookupCase{"BattlerSets", Table<TLcfAnimation2>(),
                    "Odwołanie do zdarzenia: Animacja walki - nie istnieje.", true},
        TLookupCase{"BattleCommands", Table<TLcfBattleCMD>(),
                    "Odwołanie do zdarzenia: polecenie walki -  nie istnieje.", true},
        TLookupCase{"BattlerPoses", Table<TLcfBattleMyCharacter>(),
                    "Odwołanie do zdarzenia: animacja bohatera (poza) - nie istnieje.", true},
        TLookupCase{"BattlerWeapons", Table<TLcfCBAWeapon>(),
                    "Odwołanie do zdarzenia: animacja broni - nie istnieje.", true}),
    [](const auto& info) { return info.param.Name; });

// A new troop already holds page 1, so id 2 is the first absent one.
TEST(TablesLookup, AbsentTroopPageIsNothing) {
    TLcfMonGroupItem troop;
    EXPECT_NE(troop.TroopEventPages.FindById(1), nullptr);
    EXPECT_EQ(troop.TroopEventPages.FindById(2), nullptr);
}

} // namespace
} // namespace tavrel
