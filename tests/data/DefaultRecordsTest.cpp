// Tables whose reset state holds records (an event's first page, a battler set's 32 poses): a
// read keeps those records exactly when no chunk replaces the table, whichever way the record
// is read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/map/LcfEvent.h"
#include "data/tables/LD_Animation.h"
#include "data/tables/LD_Animation2.h"
#include "data/tables/LD_Battle.h"
#include "data/tables/LD_Item.h"
#include "data/tables/LD_MonGroup.h"
#include "data/tables/LD_Monster.h"
#include "data/tables/LD_Skill.h"

namespace tavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct TFillCase {
    std::string Name;
    std::function<std::unique_ptr<TCatalogBaseItem>()> MakeRecord;
    // The table of such records, or null for a record not read through one here.
    std::function<std::unique_ptr<TCatalog>()> MakeTable;
    std::int32_t TableId;
    int Records;
};

template <class T> std::function<std::unique_ptr<TCatalogBaseItem>()> RecordMaker() {
    return [] {
        auto record = std::make_unique<T>();
        if constexpr (std::is_base_of_v<TCatalogItem, T>) record->SetId(1);
        return record;
    };
}

template <class T> std::function<std::unique_ptr<TCatalog>()> TableMaker() {
    return [] { return std::make_unique<T>(); };
}

std::vector<TFillCase> FillCases() {
    return {
        {"EventPages", RecordMaker<TLcfEventItem>(), TableMaker<TLcfEvent>(), 5, 1},
        {"BattlerPoses", RecordMaker<TLcfAnimation2Item>(), TableMaker<TLcfAnimation2>(), 10, 32},
        {"BattlerWeapons", RecordMaker<TLcfAnimation2Item>(), TableMaker<TLcfAnimation2>(), 11, 32},
        {"SkillBattlerAnimations", RecordMaker<TLcfSkillItem>(), TableMaker<TLcfSkill>(), 50, 1},
        {"ItemBattlerAnimations", RecordMaker<TLcfItemItem>(), TableMaker<TLcfItem>(), 70, 1},
        {"MonsterActions", RecordMaker<TLcfMonsterItem>(), TableMaker<TLcfMonster>(), 42, 1},
        {"TroopEventPages", RecordMaker<TLcfMonGroupItem>(), TableMaker<TLcfMonGroup>(), 11, 1},
        {"AnimationFrames", RecordMaker<TLcfAnimationItem>(), TableMaker<TLcfAnimation>(), 12, 20},
        {"BattleCommands", RecordMaker<TLcfBattle>(), nullptr, 10, 1},
    };
}

Bytes Written(TCatalogBaseItem& record) {
    TLcfWriter out;
    record.WriteChunks(out);
    return out.Bytes();
}

TCatalog& TableOf(TCatalogBaseItem& record, std::int32_t id) {
    TCatalogVarData d;
    record.DescribeChunk(id, d, false);
    EXPECT_EQ(d.Kind, TChunkKind::Table);
    return *d.TableMember;
}

// The record's chunks: the table chunk (when given) holding one record, id 2, then a closing 0.
Bytes RecordChunks(std::int32_t tableId, bool withTable) {
    Bytes chunks;
    if (withTable) chunks.insert(chunks.end(), {static_cast<std::uint8_t>(tableId), 3, 1, 2, 0});
    chunks.push_back(0);
    return chunks;
}

// As read by the record's own table: a count of 1, the id 1, the chunks.
TCatalogBaseItem& ReadThroughTable(TCatalog& table, const Bytes& chunks) {
    Bytes bytes{1, 1};
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    TLcfReader in(bytes);
    table.Read(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(table.Count(), 1);
    return *table.ItemAt(0);
}

class DefaultRecords : public testing::TestWithParam<TFillCase> {};

TEST_P(DefaultRecords, KeptWhenNoChunkReplacesTheTable) {
    const TFillCase& c = GetParam();
    auto fresh = c.MakeRecord();
    ASSERT_EQ(TableOf(*fresh, c.TableId).Count(), c.Records);
    const Bytes reset = Written(*fresh);
    const Bytes chunks = RecordChunks(c.TableId, false);

    // Read over a record whose table holds other records.
    auto changed = c.MakeRecord();
    TableOf(*changed, c.TableId).Clear();
    TableOf(*changed, c.TableId).FindOrCreate(7);
    TLcfReader in(chunks);
    changed->ReadChunks(in);
    EXPECT_EQ(Written(*changed), reset);

    if (c.MakeTable) {
        // Animations read through their table write back the bytes they were read from, so the
        // count is what is compared here.
        auto table = c.MakeTable();
        EXPECT_EQ(TableOf(ReadThroughTable(*table, chunks), c.TableId).Count(), c.Records);
    }
}

TEST_P(DefaultRecords, ReplacedByTheTableChunk) {
    const TFillCase& c = GetParam();
    const Bytes chunks = RecordChunks(c.TableId, true);
    auto record = c.MakeRecord();
    TLcfReader in(chunks);
    record->ReadChunks(in);
    ASSERT_EQ(TableOf(*record, c.TableId).Count(), 1);
    EXPECT_EQ(TableOf(*record, c.TableId).ItemAt(0)->Id, 2);

    if (c.MakeTable) {
        auto table = c.MakeTable();
        TCatalog& inner = TableOf(ReadThroughTable(*table, chunks), c.TableId);
        ASSERT_EQ(inner.Count(), 1);
        EXPECT_EQ(inner.ItemAt(0)->Id, 2);
    }
}

TEST_P(DefaultRecords, FailedReadLeavesUnreachedTablesAsResetLeavesThem) {
    const TFillCase& c = GetParam();
    // A chunk whose size runs past the bytes, before the table chunk would come.
    const Bytes damaged{1, 50, 0};
    auto record = c.MakeRecord();
    TableOf(*record, c.TableId).Clear();
    TLcfReader in(damaged);
    EXPECT_THROW(record->ReadChunks(in), EStreamReadError);
    EXPECT_EQ(TableOf(*record, c.TableId).Count(), c.Records);
}

INSTANTIATE_TEST_SUITE_P(Tables, DefaultRecords, testing::ValuesIn(FillCases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace tavrel
