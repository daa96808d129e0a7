// The dumped-state reader the world's replays check positions with: it cannot read a wrong name as 0.
#include "tests/e2e/e2e_world_replay.h"

#include <gtest/gtest-spi.h>

namespace tavrel::test {
namespace {

// The shape the LCF tool dumps a save in: members at their default are left out.
const std::string Dump = "{\n\t\"PlayerState\": {\n\t\t\t\"MapId\": 3,\n\t\t\t\"X\": 14\n\t\t},\n"
                         "\t\"Vehicle1State\": {\n\t\t\t\"MapId\": 3\n\t\t}\n}";

TEST(DumpReader, PresentMembersReadTheirValueAndMissingOnesTheirRecordsDefault) {
    const TDumpObject player(Dump, "PlayerState");
    EXPECT_EQ(player.Int("MapId"), 3);
    EXPECT_EQ(player.Int("X"), 14);
    EXPECT_EQ(player.Int("Y"), 0);
    // Left out at its default, which is not 0.
    EXPECT_EQ(player.Int("MoveSpeed"), 3);
}

TEST(DumpReader, ARenamedMemberAMissingRecordAndAnUnknownRecordFail) {
    const TDumpObject player(Dump, "PlayerState");
    EXPECT_NONFATAL_FAILURE(player.Int("PositionX"), "PlayerState has no member PositionX");
    const TDumpObject ship(Dump, "Vehicle2State");
    EXPECT_NONFATAL_FAILURE(ship.Int("MapId"), "Vehicle2State is not in the dump");
    EXPECT_NONFATAL_FAILURE(TDumpObject(Dump, "Player").Int("MapId"), "no saved record is named Player");
}

// A record of a few members stands on one line, without spaces; a later record's member of the same name
// is not read as its own.
TEST(DumpReader, ARecordOnOneLineReadsItsOwnMembers) {
    const std::string dump = "{\n\t\"ScreenState\": {\"WeatherKind\":1,\"WeatherStrength\":2},\n"
                             "\t\"PlayerState\": {\n\t\t\t\"MapId\": 3,\n\t\t\t\"X\": 14\n\t\t}\n}";
    const TDumpObject screen(dump, "ScreenState");
    EXPECT_EQ(screen.Int("WeatherKind"), 1);
    EXPECT_EQ(screen.Int("WeatherStrength"), 2);
    EXPECT_EQ(screen.Int("ShakeX"), 0);
    EXPECT_EQ(TDumpObject(dump, "PlayerState").Int("X"), 14);
}

} // namespace
} // namespace tavrel::test
