// The runtime actor table as the party record sees it: each actor's face, level, HP and SP from
// its saved record and the database. A stand-in until the actors' own rules arrive; it keeps
// the party's faces and the save header right.
#pragma once

#include "party/PartyLinks.h"

namespace tavrel {

class TLcfgPlayerItem;

// A new game's actors: the database's start level, full HP and SP.
void StartActor(TLcfgPlayerItem& actor);

// The roster over Actors(); the process-wide party record uses it once installed.
IActorRoster& ActorRoster();

} // namespace tavrel
