// Teleport and escape targets, the permissions and the main-menu command.
#include "tests/script/ScriptFixture.h"

#include "world/LGD_Teleport.h"

namespace tavrel::test {
namespace {

using ScriptPermissions = ScriptWorld;

// Targets are kept by map, with the escape target as a record of its own in the same table. Map 3
// is given twice and keeps the later values, x 7 and no switch; the line for map 0 adds nothing.
TEST_F(ScriptPermissions, TeleportTargetsAreAddedReplacedAndRemovedAndTheEscapeTargetIsKeptApart) {
    TeleportTable().Clear();
    RunForeground(Script(
        {L(Cmd::ChangeTeleportTargets, {0, 3, 4, 5, 1, 9}), L(Cmd::ChangeTeleportTargets, {0, 2, 1, 1, 0, 0}),
         L(Cmd::ChangeTeleportTargets, {0, 3, 7, 8, 0, 0}), L(Cmd::ChangeTeleportTargets, {0, 0, 1, 1, 0, 0}),
         L(Cmd::SetEscapeTarget, {2, 6, 7, 1, 4})}));
    TLcfgTeleport& table = TeleportTable();
    ASSERT_EQ(table.Count(), 3); // the escape record and maps 2 and 3
    EXPECT_EQ(table.TargetById(3).TargetX, 7);
    EXPECT_EQ(table.TargetById(3).SetsSwitch, 0);
    // Map 2 is also a teleport target, yet the escape record keeps its own switch 4.
    EXPECT_EQ(table.EscapeTarget().TargetMap, 2);
    EXPECT_EQ(table.EscapeTarget().TargetSwitch, 4);
    // A first parameter of 1 removes the target, and the map alone is enough to find it: three
    // records become two.
    RunForeground(Script({L(Cmd::ChangeTeleportTargets, {1, 3})}));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.FindById(3), nullptr);
    TeleportTable().Clear();
}

TEST_F(ScriptPermissions, PermissionsAndTheMenu) {
    RunForeground(Script({L(Cmd::AllowTeleport, {0}), L(Cmd::AllowEscape, {0}), L(Cmd::AllowSaving, {0}),
                          L(Cmd::AllowMainMenu, {0})}));
    EXPECT_EQ(System().TeleportAllowed, 0);
    EXPECT_EQ(System().EscapeAllowed, 0);
    EXPECT_EQ(System().SaveAllowed, 0);
    EXPECT_EQ(System().MenuAllowed, 0);
    // The 5 is stored as 1, so the permission stays a plain 0 or 1.
    RunForeground(Script({L(Cmd::AllowTeleport, {5}), L(Cmd::AllowEscape, {1}), L(Cmd::AllowSaving, {1}),
                          L(Cmd::AllowMainMenu, {1}), L(Cmd::OpenMainMenu, {})}));
    EXPECT_EQ(System().TeleportAllowed, 1);
    EXPECT_EQ(System().MenuAllowed, 1);
    EXPECT_EQ(ActiveScene(), SceneMenu);
    // The active scene outlasts the script, so the map is put back for whatever runs next.
    SetActiveScene(SceneMap);
}

} // namespace
} // namespace tavrel::test
