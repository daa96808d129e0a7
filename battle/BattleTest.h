// The editor's battle test: the battle scene's parameters from the command line's words, the database's
// test party with its levels and equipment, 99 of every item usable in battle, and the battle music.
#pragma once

namespace tavrel {

struct TBattleTestSetup;

// The battle scene must already be the active scene.
void SetupBattleTest(const TBattleTestSetup& setup);

} // namespace tavrel
