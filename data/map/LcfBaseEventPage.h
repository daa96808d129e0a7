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

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "data/Catalog.h"
#include "data/CatalogItem.h"
#include "data/map/LcfEventScript.h"

namespace tavrel {

class TLcfBaseEventPageItem : public TCatalogItem {
public:
    std::int32_t ScriptLength;
    TLcfEventScriptList Script;

    // Set by a TLcfScriptTableOf reading this record: the table indexes the script (and sets
    // ScriptLength) with its other records' once all are read.
    bool IndexedByTable = false;

    void Reset() override;
    void ReadChunks(TLcfReader& in) override;
    void WriteChunks(TLcfWriter& out) override;

protected:
    TLcfBaseEventPageItem() = default;
    // For a derived TLcfToRead constructor: the script is built empty, as the read needs it.
    explicit TLcfBaseEventPageItem(TLcfToRead tag) : Script(tag) {}
};

// A table of script-bearing records. A script is validated and indexed line by line, each line
// waiting on the one before; the scripts of the records a read brings are indexed together once
// all are read, so that the processor overlaps their walks (TLcfEventScriptList::ReindexAll).
template <class TItem> class TLcfScriptTableOf : public TCatalogOf<TItem> {
public:
    using TCatalogOf<TItem>::TCatalogOf;

    std::unique_ptr<TCatalogItem> CreateItemToRead(std::int32_t id) const override {
        auto item = TCatalogOf<TItem>::CreateItemToRead(id);
        if (Reading) static_cast<TItem&>(*item).IndexedByTable = true;
        return item;
    }

    void Read(TLcfReader& in) override {
        Reading = true;
        try {
            TCatalogOf<TItem>::Read(in);
        } catch (...) {
            Reading = false;
            throw;
        }
        Reading = false;
        try {
            // A few at a time from a fixed array, so the read allocates nothing more.
            std::array<TLcfEventScriptList*, 4> batch;
            std::size_t size = 0;
            auto index = [&] {
                TLcfEventScriptList::ReindexAll(std::span(batch.data(), size));
                size = 0;
            };
            for (TItem& item : *this) {
                if (!item.IndexedByTable) continue;
                batch[size++] = &item.Script;
                if (size == batch.size()) index();
            }
            index();
            for (TItem& item : *this) {
                if (!item.IndexedByTable) continue;
                item.IndexedByTable = false;
                item.ScriptLength = static_cast<std::int32_t>(item.Script.Bytes().size());
            }
        } catch (...) {
            // As any failed read of a table, this one leaves it empty.
            this->Clear();
            throw;
        }
    }

private:
    bool Reading = false;
};

} // namespace tavrel
