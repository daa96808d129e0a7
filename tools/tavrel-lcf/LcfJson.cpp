/*
 * Turns a game file into JSON and JSON back into a file, guided by what the record prototypes say
 * about their own chunks. DumpFile chooses a format by header, then DumpRecord, DumpTable and
 * DumpPayload call one another down the nesting; BuildFile goes the opposite way through the
 * matching Build functions. Chunk payloads and top-level parts are encoded again right after
 * decoding and compared with their source. Where the bytes differ, a "raw" hex object takes the
 * value's place, and the build side copies it through. PrintJson just lays out the finished JSON.
 */
#include "LcfJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include "data/map/LcfEventScript.h"
#include "data/map/LcfMoveRoute.h"

namespace tavrel::lcfjson {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The high half of each byte comes first, so 0x2F becomes "2f".
std::string ToHex(std::span<const std::uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

// Reverses ToHex and also takes capital digits, as the text may have been edited by hand. "2f"
// gives 2 * 16 + 15 = 47.
Bytes FromHex(const std::string& hex) {
    if (hex.size() % 2) throw EJsonFormat("hex text of odd length");
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw EJsonFormat("not a hex digit in \"" + std::string(1, c) + "\"");
    };
    Bytes bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(nibble(hex[2 * i]) * 16 + nibble(hex[2 * i + 1]));
    return bytes;
}

// JSON strings must be UTF-8, and the strict dump in Print throws on anything else. This check
// decides which texts may go in as they are.
bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // n counts the bytes that follow the lead byte, and cp starts with the payload bits of the
        // lead byte.
        std::size_t n;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence sits at i + n and must lie inside the text. With 3 bytes,
        // i = 1 and n = 2 that index is 3, so the text is cut short and refused.
        if (i + n >= s.size()) return false;
        // Each following byte adds six bits. E2 82 AC starts with 2, becomes 130 and ends as 8364,
        // which is U+20AC.
        for (std::size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A value that would fit in fewer bytes is refused, such as C0 80 for zero, and so are the
        // surrogate range and values above the last code point.
        bool overlong = (n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// Texts are bytes of the game's code page; those that are not UTF-8 are shown as hex.
TJson TextToJson(std::string_view text) {
    if (ValidUtf8(text)) return std::string(text);
    // The object form cannot be mistaken for a text, so TextFromJson can tell hex from a string
    // that merely looks like hex.
    return TJson{{"hex", ToHex({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})}};
}

std::string TextFromJson(const TJson& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.contains("hex")) {
        Bytes b = FromHex(j.at("hex").get<std::string>());
        return std::string(b.begin(), b.end());
    }
    throw EJsonFormat("expected a text, got " + j.dump());
}

// A number written with a fraction, even 1.0, is refused instead of being rounded.
std::int32_t IntFromJson(const TJson& j) {
    if (!j.is_number_integer()) throw EJsonFormat("expected an integer, got " + j.dump());
    return static_cast<std::int32_t>(j.get<std::int64_t>());
}

TJson LineToJson(const TLcfEventScriptLine& line) {
    TJson j;
    j["code"] = line.Code;
    j["indent"] = line.Indent;
    j["string"] = TextToJson(line.String);
    j["params"] = line.Params;
    return j;
}

// All four keys must be present, since at() throws for a missing one. LineToJson writes them all,
// even when the text or the parameters are empty.
TLcfEventScriptLine LineFromJson(const TJson& j) {
    TLcfEventScriptLine line;
    line.Code = IntFromJson(j.at("code"));
    line.Indent = IntFromJson(j.at("indent"));
    line.String = TextFromJson(j.at("string"));
    for (const auto& p : j.at("params"))
        line.Params.push_back(IntFromJson(p));
    return line;
}

TJson MoveToJson(const TLcfMoveRouteItem& c) {
    TJson j;
    j["code"] = c.Code;
    // Just the fields that belong to the command are shown. MoveFromJson sets the absent numbers
    // to zero, and the comparison in DumpPayload would notice a command that does not survive
    // this.
    switch (c.Code) {
    case MoveSwitchOn:
    case MoveSwitchOff:
        j["param"] = c.Param;
        break;
    case MoveChangeGraphic:
        j["name"] = TextToJson(c.Name);
        j["index"] = c.Index;
        break;
    case MovePlaySound:
        j["name"] = TextToJson(c.Name);
        j["volume"] = c.Volume;
        j["tempo"] = c.Tempo;
        j["balance"] = c.Balance;
        break;
    default:
        break;
    }
    return j;
}

TLcfMoveRouteItem MoveFromJson(const TJson& j) {
    TLcfMoveRouteItem c;
    c.Code = IntFromJson(j.at("code"));
    // A missing key counts as zero, which matches what MoveToJson leaves out.
    auto get = [&](const char* key) { return j.contains(key) ? IntFromJson(j.at(key)) : 0; };
    c.Param = get("param");
    c.Index = get("index");
    c.Volume = get("volume");
    c.Tempo = get("tempo");
    c.Balance = get("balance");
    if (j.contains("name")) c.Name = TextFromJson(j.at("name"));
    return c;
}

// Elements are stored with the lowest byte first. Signed ones are widened by filling the upper
// bits: FE FF with width 2 is 0xFFFE, bit 15 is set, and the result is -2.
std::int64_t LoadElement(const std::uint8_t* at, std::size_t width, bool isSigned) {
    std::uint64_t v = 0;
    for (std::size_t b = 0; b < width; ++b)
        v |= std::uint64_t{at[b]} << (8 * b);
    // The test for width below 8 comes first because shifting a 64-bit value by 64 is undefined.
    if (isSigned && width < 8 && (v >> (8 * width - 1)) & 1) v |= ~std::uint64_t{0} << (8 * width);
    return static_cast<std::int64_t>(v);
}

// Declared ahead because DumpPayload has to encode what it has just decoded.
Bytes BuildPayload(const TJson& value, const TCatalogVarData& d);

// Returns null when the payload does not fit its described kind, and DumpPayload then falls back
// to raw bytes. Bytes left over after an integer or a record are not noticed here but by the
// comparison there.
TJson DumpPayloadUnchecked(std::span<const std::uint8_t> payload, const TCatalogVarData& d) {
    TLcfReader in(payload);
    switch (d.Kind) {
    case TChunkKind::None:
        break;
    case TChunkKind::Int:
        return ReadBerInt(in);
    case TChunkKind::Flag:
        // The byte stays a number, so a flag holding something other than 0 or 1 keeps its value.
        if (payload.size() == 1) return payload[0];
        break;
    case TChunkKind::Real:
        if (payload.size() == 8) {
            double v;
            std::memcpy(&v, payload.data(), 8);
            // JSON has no form for NaN or infinity, so such a value leaves the switch and ends up
            // as raw bytes.
            if (std::isfinite(v)) return v;
        }
        break;
    case TChunkKind::String:
        return TextToJson({reinterpret_cast<const char*>(payload.data()), payload.size()});
    case TChunkKind::FixedBlock:
    case TChunkKind::SizedBlock: {
        if (d.Codec == TBlockCodec::EventScript) {
            TJson lines = TJson::array();
            while (!in.AtEnd())
                lines.push_back(LineToJson(ReadScriptLine(in)));
            return lines;
        }
        if (d.Codec == TBlockCodec::MoveRoute) {
            TJson moves = TJson::array();
            while (!in.AtEnd())
                moves.push_back(MoveToJson(ReadMoveCommand(in)));
            return moves;
        }
        std::size_t width = d.Block->ElementWidth;
        // A payload that ends inside an element cannot be an array: 7 bytes of width 2 leave one
        // over.
        if (payload.size() % width) break;
        TJson numbers = TJson::array();
        for (std::size_t i = 0; i < payload.size(); i += width)
            numbers.push_back(LoadElement(payload.data() + i, width, d.Block->Signed));
        return numbers;
    }
    case TChunkKind::Record:
        // A nested record closes with a zero id, so it is read up to that mark and not to the end
        // of the payload.
        return DumpRecord(in, *d.RecordMember, false);
    case TChunkKind::Table:
        return DumpTable(in, *d.TableMember);
    }
    return nullptr;
}

TJson Raw(std::span<const std::uint8_t> payload) {
    return TJson{{"raw", ToHex(payload)}};
}

// The decoded value when it encodes back to the very same bytes, else the raw bytes.
TJson DumpPayload(std::span<const std::uint8_t> payload, const TCatalogVarData& d) {
    try {
        TJson value = DumpPayloadUnchecked(payload, d);
        // The same number can be stored in more than one way. An integer 5 with a needless leading
        // 80 byte decodes to 5 but encodes as a single byte, so the payload stays raw. Outer
        // levels repeat the check for all they contain, which also catches sizes and orders that
        // would come back different.
        if (!value.is_null() && BuildPayload(value, d) == Bytes(payload.begin(), payload.end())) return value;
    } catch (const ETavrelError&) {
    }
    return Raw(payload);
}

Bytes BuildPayload(const TJson& value, const TCatalogVarData& d) {
    // This comes before the switch, so raw bytes are accepted for a chunk of whatever kind and are
    // not checked against its description.
    if (value.is_object() && value.contains("raw")) return FromHex(value.at("raw").get<std::string>());
    TLcfWriter out;
    switch (d.Kind) {
    case TChunkKind::None:
        throw EJsonFormat("a chunk the record does not describe needs raw bytes");
    case TChunkKind::Int:
        WriteBerInt(out, IntFromJson(value));
        break;
    case TChunkKind::Flag:
        out.WriteByte(static_cast<std::uint8_t>(IntFromJson(value)));
        break;
    case TChunkKind::Real: {
        // Whole numbers are welcome too: 1 is stored as the double 1.0.
        if (!value.is_number()) throw EJsonFormat("expected a number, got " + value.dump());
        double v = value.get<double>();
        std::uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        out.WriteBytes(raw);
        break;
    }
    case TChunkKind::String: {
        std::string text = TextFromJson(value);
        out.WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        break;
    }
    case TChunkKind::FixedBlock:
    case TChunkKind::SizedBlock: {
        if (!value.is_array()) throw EJsonFormat("expected an array, got " + value.dump());
        if (d.Codec == TBlockCodec::EventScript) {
            for (const auto& line : value)
                AppendScriptLine(out.Bytes(), LineFromJson(line));
        } else if (d.Codec == TBlockCodec::MoveRoute) {
            for (const auto& move : value)
                AppendMoveCommand(out.Bytes(), MoveFromJson(move));
        } else {
            std::size_t width = d.Block->ElementWidth;
            for (const auto& n : value) {
                if (!n.is_number_integer()) throw EJsonFormat("expected an integer, got " + n.dump());
                // The cast to unsigned lets a negative number be cut into bytes by plain shifts.
                // -2 with width 2 gives FE, then FF, the order LoadElement expects.
                auto v = static_cast<std::uint64_t>(n.get<std::int64_t>());
                for (std::size_t b = 0; b < width; ++b)
                    out.WriteByte(static_cast<std::uint8_t>(v >> (8 * b)));
            }
        }
        break;
    }
    case TChunkKind::Record:
        // The end mark is required here because the dump of a nested record reads until it meets
        // one.
        BuildRecord(value, *d.RecordMember, out, true);
        break;
    case TChunkKind::Table:
        BuildTable(value, *d.TableMember, out);
        break;
    }
    // Bytes() gives access to the writer's own buffer, so the move hands it over where a plain
    // return would copy it.
    return std::move(out.Bytes());
}

// "Name" when the name leads back to this id, else "Name#id" (or "#id" for no name), with a
// counter when the id repeats.
std::string ChunkKey(const TCatalogBaseItem& prototype, std::int32_t id, const char* name,
                     std::set<std::string>& used) {
    std::string key;
    // The lookup runs backwards from the name, because a name that leads to a different id would
    // be built into the wrong chunk.
    const TChunkEntry* byName = *name ? prototype.Schema().FindByName(name) : nullptr;
    if (byName && byName->Id == id && !used.count(name))
        key = name;
    else
        key = std::string(name) + "#" + std::to_string(id);
    // For a name "Speed" with id 5, the first chunk gets "Speed", the second "Speed#5" and the
    // third "Speed#5.2". The counter keeps a repeated chunk from overwriting an earlier one in the
    // JSON object.
    for (int n = 2; used.count(key); ++n)
        key = std::string(name) + "#" + std::to_string(id) + "." + std::to_string(n);
    used.insert(key);
    return key;
}

// With a hash in the key the number after it decides and the name before it is ignored. The
// conversion stops at the dot, so "Speed#5.2" still gives 5.
std::int32_t IdOfKey(const TCatalogBaseItem& prototype, const std::string& key) {
    auto hash = key.find('#');
    if (hash != std::string::npos) {
        try {
            return static_cast<std::int32_t>(std::stol(key.substr(hash + 1)));
        } catch (const std::exception&) {
            throw EJsonFormat("bad chunk key \"" + key + "\"");
        }
    }
    const TChunkEntry* entry = prototype.Schema().FindByName(key);
    if (!entry) throw EJsonFormat("no member named \"" + key + "\"");
    return entry->Id;
}

} // namespace

TJson DumpRecord(TLcfReader& in, TCatalogBaseItem& prototype, bool untilEnd) {
    TJson json = TJson::object();
    std::set<std::string> used;
    for (;;) {
        // A record that fills the rest of the file has no end mark. It stops where the data stops,
        // and a zero id inside it is treated as a chunk like the others.
        if (untilEnd && in.AtEnd()) break;
        std::int32_t id = ReadBerInt(in);
        if (id == 0 && !untilEnd) break;
        std::uint32_t size = ReadBerSize(in);
        // The size frames the chunk, so reading goes on at the right place even when the payload
        // turns out to be unreadable.
        auto payload = in.ReadSpan(size);
        // A new description for each chunk keeps the kind or name of the previous one from
        // carrying over.
        TCatalogVarData d;
        prototype.DescribeChunk(id, d, false);
        json[ChunkKey(prototype, id, d.Name, used)] = DumpPayload(payload, d);
    }
    return json;
}

void BuildRecord(const TJson& json, TCatalogBaseItem& prototype, TLcfWriter& out, bool withEnd) {
    if (!json.is_object()) throw EJsonFormat("expected a record object, got " + json.dump());
    for (const auto& [key, value] : json.items()) {
        std::int32_t id = IdOfKey(prototype, key);
        TCatalogVarData d;
        prototype.DescribeChunk(id, d, false);
        // The payload has to exist before anything is written, because its length goes in front of
        // it.
        Bytes payload = BuildPayload(value, d);
        WriteBerInt(out, id);
        WriteBerInt(out, static_cast<std::int32_t>(payload.size()));
        out.WriteBytes(payload);
    }
    // Callers ask for the mark when other data may follow. The record that runs to the end of the
    // file goes without it.
    if (withEnd) WriteBerInt(out, 0);
}

TJson DumpTable(TLcfReader& in, TCatalog& prototype) {
    TJson json = TJson::object();
    std::uint32_t count = ReadBerSize(in);
    // An entry takes at least two bytes, one for its id and one for its end mark. With 10 bytes
    // left a count above 5 must be wrong, and it is refused before the loop starts.
    if (count > in.Remaining() / 2) throw EStreamReadError();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t id = ReadBerInt(in);
        std::string key = std::to_string(id);
        // A repeated id cannot be a key twice; the caller then keeps the raw bytes.
        if (json.contains(key)) throw EJsonFormat("record " + key + " twice");
        // The new item stores no data from the file. It serves DumpRecord as the description of
        // the chunks this id may have.
        auto item = prototype.CreateItem(id);
        json[key] = DumpRecord(in, *item, false);
    }
    return json;
}

void BuildTable(const TJson& json, TCatalog& prototype, TLcfWriter& out) {
    if (!json.is_object()) throw EJsonFormat("expected a table object, got " + json.dump());
    // The count stands before the entries, so it is taken from the JSON object and follows when
    // records are added or removed there.
    WriteBerInt(out, static_cast<std::int32_t>(json.size()));
    for (const auto& [key, value] : json.items()) {
        std::int32_t id;
        try {
            id = static_cast<std::int32_t>(std::stol(key));
        } catch (const std::exception&) {
            throw EJsonFormat("bad record id \"" + key + "\"");
        }
        WriteBerInt(out, id);
        auto item = prototype.CreateItem(id);
        BuildRecord(value, *item, out, true);
    }
}

namespace {

TJson DumpPart(TLcfReader& in, const TRootPart& part) {
    switch (part.Kind) {
    case TRootPart::ChunksToEnd:
        // The flag is the difference between these two cases: here the end of the stream closes
        // the record, in the next case a zero id does.
        return DumpRecord(in, *part.Prototype, true);
    case TRootPart::Record:
        return DumpRecord(in, *part.Prototype, false);
    case TRootPart::Table:
        return DumpTable(in, *part.TablePrototype);
    case TRootPart::IntList: {
        std::uint32_t count = ReadBerSize(in);
        // A number needs at least one byte, so a count above the bytes left cannot be true.
        if (count > in.Remaining()) throw EStreamReadError();
        TJson list = TJson::array();
        for (std::uint32_t i = 0; i < count; ++i)
            list.push_back(ReadBerInt(in));
        return list;
    }
    case TRootPart::Int:
        return ReadBerInt(in);
    }
    return nullptr;
}

// Must mirror DumpPart case by case. DumpWithFormat runs both on each part, and a mismatch would
// turn that part into raw bytes.
void BuildPart(const TJson& json, const TRootPart& part, TLcfWriter& out) {
    switch (part.Kind) {
    case TRootPart::ChunksToEnd:
        BuildRecord(json, *part.Prototype, out, false);
        break;
    case TRootPart::Record:
        BuildRecord(json, *part.Prototype, out, true);
        break;
    case TRootPart::Table:
        BuildTable(json, *part.TablePrototype, out);
        break;
    case TRootPart::IntList:
        if (!json.is_array()) throw EJsonFormat("expected an array, got " + json.dump());
        WriteBerInt(out, static_cast<std::int32_t>(json.size()));
        for (const auto& n : json)
            WriteBerInt(out, IntFromJson(n));
        break;
    case TRootPart::Int:
        WriteBerInt(out, IntFromJson(json));
        break;
    }
}

TJson DumpWithFormat(std::span<const std::uint8_t> bytes, const TRootFormat& format) {
    TLcfReader in(bytes);
    CheckLcfHeader(in, format.Header);
    TJson json = TJson::object();
    json["format"] = format.Name;
    for (const auto& part : format.Parts()) {
        // The start is noted before decoding, so the exact bytes this part consumed can be cut out
        // for the comparison below.
        std::size_t start = in.Position();
        // An exception here gives up the whole format, unlike in a single payload. A part has no
        // length in front, so there is no telling where the next one would begin.
        TJson value = DumpPart(in, part);
        // A piece that would not come back the same is kept as its bytes.
        TLcfWriter check;
        BuildPart(value, part, check);
        auto consumed = bytes.subspan(start, in.Position() - start);
        // Passing both end iterators makes a difference in length count as a difference too.
        if (!std::equal(consumed.begin(), consumed.end(), check.Bytes().begin(), check.Bytes().end()))
            value = Raw(consumed);
        json[part.Key] = value;
    }
    // Leftover bytes are kept and not reported as an error. DumpFile reads this key as a sign that
    // another format may fit better.
    if (!in.AtEnd()) json["trailing"] = Raw(bytes.subspan(in.Position()));
    return json;
}

// Upper and lower case count as equal, so "MAP0001.LMU" matches ".lmu". The casts are needed
// because tolower is undefined for negative char values.
bool EndsWith(const std::string& text, const std::string& suffix) {
    if (suffix.size() > text.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
}

} // namespace

TJson DumpFile(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    std::string header;
    {
        // This reader serves to look at the header and ends with the block. DumpWithFormat starts
        // again from the first byte and checks the header itself.
        TLcfReader in(bytes);
        header = ReadLcfString(in);
    }
    std::vector<const TRootFormat*> candidates;
    for (const auto& f : Formats())
        if (f.Header == header) candidates.push_back(&f);
    if (candidates.empty()) throw EStreamReadError(std::string(HeaderErrorMessage));
    // The file name's extension first, then the others.
    std::stable_partition(candidates.begin(), candidates.end(),
                          [&](const TRootFormat* f) { return EndsWith(fileName, f->Extension); });
    // A reading that leaves bytes over is kept only when no format reads the whole file.
    std::optional<TJson> partial;
    std::string firstError;
    for (const TRootFormat* f : candidates) {
        // A failed reading is no verdict on the file yet, as another candidate may still fit. The
        // first error is the one remembered, and it belongs to the candidate tried first.
        try {
            TJson json = DumpWithFormat(bytes, *f);
            if (!json.contains("trailing")) return json;
            if (!partial) partial = std::move(json);
        } catch (const ETavrelError& e) {
            if (firstError.empty()) firstError = e.what();
        }
    }
    if (partial) return *partial;
    // Getting here means that each candidate threw, so firstError comes from the best guess by
    // extension.
    throw EStreamReadError(firstError);
}

// The name under "format" decides the layout; header and extension play no role in this direction.
std::vector<std::uint8_t> BuildFile(const TJson& json) {
    if (!json.is_object() || !json.contains("format")) throw EJsonFormat("no \"format\" in the JSON");
    std::string name = json.at("format").get<std::string>();
    for (const auto& f : Formats()) {
        if (f.Name != name) continue;
        TLcfWriter out;
        WriteLcfString(out, f.Header);
        for (const auto& part : f.Parts()) {
            // Each part is required, even an empty one, because the parts follow one another in
            // the file without any label.
            if (!json.contains(part.Key)) throw EJsonFormat("no \"" + part.Key + "\" in the JSON");
            const TJson& value = json.at(part.Key);
            // Raw parts are copied before BuildPart sees them, as it has no case for them.
            if (value.is_object() && value.contains("raw")) {
                out.WriteBytes(FromHex(value.at("raw").get<std::string>()));
                continue;
            }
            BuildPart(value, part, out);
        }
        // Leftover bytes go back to the end, where DumpWithFormat found them.
        if (json.contains("trailing"))
            out.WriteBytes(FromHex(json.at("trailing").at("raw").get<std::string>()));
        return std::move(out.Bytes());
    }
    throw EJsonFormat("unknown format \"" + name + "\"");
}

namespace {

// An empty array counts as flat, since no element speaks against it.
bool IsFlat(const TJson& value) {
    if (!value.is_array()) return false;
    for (const auto& v : value)
        if (v.is_structured()) return false;
    return true;
}

// Indented like a pretty dump, but arrays of plain values (layers, blocks, parameters) and
// small objects (script lines, move commands) stay on one line, so a map stays readable.
void Print(std::string& out, const TJson& value, int depth) {
    auto newline = [&](int d) {
        out.push_back('\n');
        out.append(static_cast<std::size_t>(d), '\t');
    };
    // Six members leave room for the largest command object, a sound with its five keys, and for a
    // script line with four. A member that is itself an object, or an array holding one, forces
    // the long form.
    bool flatObject = value.is_object() && !value.empty() && value.size() <= 6 &&
                      std::all_of(value.begin(), value.end(),
                                  [](const TJson& v) { return !v.is_structured() || IsFlat(v); });
    if (IsFlat(value) || flatObject || !value.is_structured() || value.empty()) {
        // The indent of -1 keeps the value on one line. Strict handling throws on text that is not
        // UTF-8, which TextToJson has already turned into hex.
        out += value.dump(-1, ' ', false, TJson::error_handler_t::strict);
        return;
    }
    bool object = value.is_object();
    out.push_back(object ? '{' : '[');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out.push_back(',');
        first = false;
        newline(depth + 1);
        if (object) {
            // The key goes through a JSON value of its own to get its quotes and escapes.
            out += TJson(it.key()).dump();
            out += ": ";
        }
        // The depth grows by one with each level, and the closing bracket below returns to the
        // depth of its own line.
        Print(out, *it, depth + 1);
    }
    newline(depth);
    out.push_back(object ? '}' : ']');
}

} // namespace

// The printed text ends with a line break, so it forms a complete text file.
std::string PrintJson(const TJson& json) {
    std::string out;
    Print(out, json, 0);
    out.push_back('\n');
    return out;
}

} // namespace tavrel::lcfjson
