// Lossless conversion between LCF bytes and JSON, guided by the records' own chunk lists.
//
// Every chunk is shown under its member's name with a value of its kind: numbers, strings,
// arrays of block elements, script lines, move commands, nested records and tables (objects
// keyed by record id). A chunk the record does not describe is kept as {"raw": hex} under
// "#id"; so is any chunk whose bytes would not come back the same from its decoded value (a
// non-canonical integer, a flag of the wrong size, ...). Building writes chunks in the order of
// the JSON, so a dump built again gives the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Catalog.h"

namespace tavrel::lcfjson {

using TJson = nlohmann::ordered_json;

class EJsonFormat : public ETavrelError {
public:
    explicit EJsonFormat(const std::string& message) : ETavrelError(message) {}
};

// Records: chunks up to the closing 0, or (untilEnd) up to the end of the reader.
TJson DumpRecord(TLcfReader& in, TCatalogBaseItem& prototype, bool untilEnd);
void BuildRecord(const TJson& json, TCatalogBaseItem& prototype, TLcfWriter& out, bool withEnd);
TJson DumpTable(TLcfReader& in, TCatalog& prototype);
void BuildTable(const TJson& json, TCatalog& prototype, TLcfWriter& out);

// One piece of a file after its header.
struct TRootPart {
    enum TKind { ChunksToEnd, Record, Table, IntList, Int } Kind;
    std::string Key;
    // The prototype whose chunk list names the chunks (for ChunksToEnd, Record and Table).
    std::shared_ptr<TCatalogBaseItem> Prototype = nullptr;
    std::shared_ptr<TCatalog> TablePrototype = nullptr;
};

// A kind of file: its header text, the extension that tells it from others of the same
// header, and its pieces in file order. A new kind of file is one more entry in Formats().
struct TRootFormat {
    std::string Name;
    std::string Header;
    std::string Extension;
    // Builds the parts with fresh prototypes; called once per dump or build.
    std::function<std::vector<TRootPart>()> Parts;
};

const std::vector<TRootFormat>& Formats();

// The file's format is chosen by its header (and, between formats that share one, by the
// file name's extension, else by which reads the whole file back exactly).
TJson DumpFile(std::span<const std::uint8_t> bytes, const std::string& fileName);
std::vector<std::uint8_t> BuildFile(const TJson& json);

// Indented JSON text in which arrays of plain values and small flat objects (script lines, move
// commands) stay on one line.
std::string PrintJson(const TJson& json);

} // namespace tavrel::lcfjson
