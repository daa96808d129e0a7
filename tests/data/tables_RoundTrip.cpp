// Every record class of the battle and party tables survives writing and reading with a value
// other than its default in every field.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "RecordFiller.h"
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
#include "tests/data/ChunkBytes.h"

namespace tavrel {
namespace {

using namespace test;

// Every chunk the record describes is in its written form, at every level of nesting.
void ExpectEveryChunkWritten(TCatalogBaseItem& record, std::span<const std::uint8_t> bytes,
                             const std::string& path) {
    TLcfReader in(bytes);
    auto chunks = Chunks(in);
    // The walk follows the schema and not the bytes, since a chunk that was left out can only be
    // noticed from the list of those expected.
    for (const auto& entry : record.Schema().Entries()) {
        auto found = chunks.find(entry.Id);
        // A failed ASSERT returns from this call only, before found is dereferenced below; a
        // caller higher up in the nesting goes on with its next chunk.
        ASSERT_NE(found, chunks.end())
            << path << "." << entry.Name << " (chunk " << entry.Id << ") not written";
        TCatalogVarData d;
        record.DescribeChunk(entry.Id, d, false);
        if (d.Kind == TChunkKind::Record) {
            // A nested record's payload is itself a list of chunks, so the same check applies to
            // it, with the path extended to name the place of a failure.
            ExpectEveryChunkWritten(*d.RecordMember, found->second, path + "." + entry.Name);
        } else if (d.Kind == TChunkKind::Table) {
            TLcfReader table(found->second);
            int count = ReadBerInt(table);
            // Stopping on a mismatch keeps ItemAt below from being asked for rows the table does
            // not have.
            ASSERT_EQ(count, d.TableMember->Count()) << path << "." << entry.Name;
            for (int i = 0; i < count; ++i) {
                // Each row is its id followed by its chunks, with no length in between. The id is
                // read only to get past it.
                ReadBerInt(table);
                std::size_t start = table.Position();
                // The parsed chunks are thrown away: the call serves to move the reader to the end
                // of the row, so that start and Position() bound the row's bytes.
                Chunks(table);
                ExpectEveryChunkWritten(*d.TableMember->ItemAt(i),
                                        std::span(found->second).subspan(start, table.Position() - start),
                                        path + "." + entry.Name);
            }
        }
    }
}

// Two chunk ids naming one member must be meant: the only such pair is the battle settings'
// defeat switch (chunks 4 and 15).
void ExpectDistinctMembers(TCatalogBaseItem& record, const std::set<std::int32_t>& shared) {
    // Maps a member's address to the first chunk id that described it.
    std::map<const void*, std::int32_t> seen;
    for (const auto& entry : record.Schema().Entries()) {
        TCatalogVarData d;
        record.DescribeChunk(entry.Id, d, false);
        // The first pointer that is set stands for the member. The casts to const void* give the
        // branches one type, so members of different kinds can share one map.
        const void* member = d.IntMember      ? static_cast<const void*>(d.IntMember)
                             : d.FlagMember   ? static_cast<const void*>(d.FlagMember)
                             : d.StringMember ? static_cast<const void*>(d.StringMember)
                             : d.BlockMember  ? d.BlockMember
                             : d.RecordMember ? static_cast<const void*>(d.RecordMember)
                                              : static_cast<const void*>(d.TableMember);
        auto [at, inserted] = seen.emplace(member, entry.Id);
        // emplace keeps the earlier entry, so at->second is the first chunk that named this member
        // and entry.Id the repeated one. Both must be listed as shared: for the battle settings
        // these are 4 and 15.
        if (!inserted) {
            EXPECT_TRUE(shared.count(entry.Id) && shared.count(at->second))
                << "chunks " << at->second << " and " << entry.Id << " share a member";
        }
    }
}

// One parameter of the suite. It holds a way to make records instead of a record, because each
// test needs several independent ones of the same kind.
struct TRecordCase {
    // Used in failure messages and as the test's suffix, so it must be unique and made of letters,
    // digits or underscores.
    std::string Name;
    std::function<std::unique_ptr<TCatalogBaseItem>()> Make;
    std::set<std::int32_t> SharedIds;
};

// The default id is 2 because state 1 resets to values of its own; it gets a separate case through
// Maker<TLcfStatusItem>(1). The id is captured by value, as the returned function outlives this
// call.
template <class T> std::function<std::unique_ptr<TCatalogBaseItem>()> Maker(std::int32_t id = 2) {
    return [id] {
        auto record = std::make_unique<T>();
        // Only classes derived from TCatalogItem take an id here; for others, such as the battle
        // settings, the branch is not compiled.
        if constexpr (std::is_base_of_v<TCatalogItem, T>) {
            record->SetId(id);
            // Reset comes after SetId because reset values can depend on the id: state 1 gets
            // colour 5 and priority 100, state 2 gets 6 and 50.
            record->Reset();
        } else {
            static_cast<void>(id);
        }
        return record;
    };
}

std::vector<TRecordCase> RecordCases() {
    return {
        {"Actor", Maker<TLcfPlayerItem>(), {}},
        {"Learning", Maker<TLcfPlayerLearningItem>(), {}},
        {"Class", Maker<TLcfJobItem>(), {}},
        {"Skill", Maker<TLcfSkillItem>(), {}},
        {"Item", Maker<TLcfItemItem>(), {}},
        {"BattlerAnimationEntry", Maker<TLcfCBADataItem>(), {}},
        {"State", Maker<TLcfStatusItem>(), {}},
        {"DeathState", Maker<TLcfStatusItem>(1), {}},
        {"Monster", Maker<TLcfMonsterItem>(), {}},
        {"MonsterAction", Maker<TLcfMonsterActItem>(), {}},
        {"Troop", Maker<TLcfMonGroupItem>(), {}},
        {"TroopMember", Maker<TLcfMonGroupMonsterItem>(), {}},
        {"BattleEventPage", Maker<TLcfBattleEventPageItem>(), {}},
        {"BattleEventTrigger", Maker<TLcfBattleEventTrigger>(), {}},
        {"Animation", Maker<TLcfAnimationItem>(), {}},
        {"AnimationFrame", Maker<TLcfAnimationPatternItem>(), {}},
        {"AnimationCell", Maker<TLcfAnimationCellItem>(), {}},
        {"AnimationTiming", Maker<TLcfAnimationTimingItem>(), {}},
        {"BattlerSet", Maker<TLcfAnimation2Item>(), {}},
        {"BattlerPose", Maker<TLcfBattleMyCharacterItem>(), {}},
        {"BattlerWeapon", Maker<TLcfCBAWeaponItem>(), {}},
        {"BattleSettings", Maker<TLcfBattle>(), {4, 15}},
        {"BattleCommand", Maker<TLcfBattleCMDItem>(), {}},
    };
}

class TablesRoundTrip : public ::testing::TestWithParam<TRecordCase> {};

TEST_P(TablesRoundTrip, EveryFieldSurvivesWithANonDefaultValue) {
    const TRecordCase& c = GetParam();
    auto original = c.Make();
    // Two chunks wrongly bound to one member would write and read the same value and pass the byte
    // comparison below, so this is checked separately.
    ExpectDistinctMembers(*original, c.SharedIds);
    testing::FillNonDefault(*original);
    auto written = Write(*original);
    // Without this check a chunk missing from both writes would go unnoticed, as the two byte
    // strings would still be equal.
    ExpectEveryChunkWritten(*original, written, c.Name);

    auto copy = c.Make();
    TLcfReader in(written);
    copy->ReadChunks(in);
    // Reading must use up exactly what was written, the end marker included.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Write(*copy), written);

    // Assign goes through the same encoding and must give the same record.
    auto assigned = c.Make();
    assigned->Assign(*copy);
    EXPECT_EQ(Write(*assigned), written);
}

// The reverse direction: a chunk left out at its default must put the default back when read. A
// reader that touched only the chunks present would pass the test above and fail here.
TEST_P(TablesRoundTrip, ResetRecordReadsBackAsReset) {
    const TRecordCase& c = GetParam();
    auto fresh = c.Make();
    auto written = Write(*fresh);
    auto copy = c.Make();
    // The target is filled with other values first, so anything the read does not reset shows up
    // in the bytes written afterwards.
    testing::FillNonDefault(*copy);
    TLcfReader in(written);
    copy->ReadChunks(in);
    EXPECT_EQ(Write(*copy), written);
}

// The lambda replaces the numeric suffix, so a failing case ends in, for example, /DeathState
// instead of /7.
INSTANTIATE_TEST_SUITE_P(AllRecords, TablesRoundTrip, ::testing::ValuesIn(RecordCases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace tavrel
