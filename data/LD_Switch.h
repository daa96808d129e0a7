// Switch and variable names of the database (top-level tables 23 and 24); the number of records
// is the number of switches and variables the game has.
#pragma once

#include <string>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

class TLcfSwitchItem : public TCatalogItem {
public:
    std::string SwitchName;
    TLcfSwitchItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfSwitch : public TCatalogOf<TLcfSwitchItem> {
public:
    TLcfSwitch() : TCatalogOf(LookupMessage::Switch) {}
};

class TLcfVariableItem : public TCatalogItem {
public:
    std::string VariableName;
    TLcfVariableItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfVariable : public TCatalogOf<TLcfVariableItem> {
public:
    TLcfVariable() : TCatalogOf(LookupMessage::Variable) {}
};

} // namespace tavrel
