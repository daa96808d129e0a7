// Base of every record that carries an event script: map event pages, common events and battle
// event pages.
//
// A derived record lists its script chunks with the ids it uses, for example
//     LCF_INT(51, ScriptLength, 0), LCF_SCRIPT(52, Script, ScriptLength),
// and gets from this base the rest: a reset script is one empty closing line (4 zero bytes, made
// by the LCF_SCRIPT entry, after reading only when no script chunk came), the script is indexed
// after reading, and ScriptLength is refreshed before writing. On reading
// the whole script chunk is parsed whatever ScriptLength says (a wrong length can neither cut
// nor overrun the script); damaged script bytes raise the stream read error.
#pragma once

#include <cstdint>

#include "data/CatalogItem.h"
#include "data/map/LcfEventScript.h"

namespace tavrel {

class TLcfBaseEventPageItem : public TCatalogItem {
public:
    std::int32_t ScriptLength;
    TLcfEventScriptList Script;

    void Reset() override;
    void ReadChunks(TLcfReader& in) override;
    void WriteChunks(TLcfWriter& out) override;

protected:
    TLcfBaseEventPageItem() = default;
    // For a derived TLcfToRead constructor: the script is built empty, as the read needs it.
    explicit TLcfBaseEventPageItem(TLcfToRead tag) : Script(tag) {}
};

} // namespace tavrel
