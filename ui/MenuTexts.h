// Small text helpers the menu's windows share: printf-style numbers, vocabulary entries and the lines of
// an actor's level, HP, SP and experience.
#pragma once

#include <cstdio>
#include <string>

namespace tavrel {

class TLcfgPlayerItem;

template <typename... TArgs> std::string MenuFormat(const char* format, TArgs... args) {
    char text[48];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The vocabulary entry (empty for an id without one).
const std::string& MenuTerm(int id);

// "current/next" experience, or dashes at the highest level.
std::string ExperienceText(const TLcfgPlayerItem& actor);

// The actor of a party position, nullptr outside the party or for a member the actor table lacks.
TLcfgPlayerItem* MenuMember(int position);
// The party position of an actor, -1 when not in the party.
int MenuPositionOf(int actorId);

} // namespace tavrel
