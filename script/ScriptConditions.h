// The condition kinds of the conditional branch.
#pragma once

#include "data/map/LcfEventScript.h"

namespace tavrel {

class TLcfgBaseScripter;

// Comparison operators of scripts: 0 =, 1 >=, 2 <=, 3 >, 4 <, 5 !=; any other operator is false.
bool CompareValues(std::int64_t value, std::int64_t target, int op);
// A value given by kind k with x: 0 the constant x, 1 variable x, any other kind 0.
int ValueByKind(int kind, int x);
bool ConditionHolds(TLcfgBaseScripter& scripter, const TLcfEventScriptLine& line);

} // namespace tavrel
