#include "data/map/LcfEventScript.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavrel {

void TLcfEventScriptLine::SetParam(int index, std::int32_t value) {
    if (index < 0 || index >= ParamCount()) return;
    Params[static_cast<std::size_t>(index)] = value;
}

TLcfEventScriptLine ReadScriptLine(TLcfReader& in) {
    TLcfEventScriptLine line;
    line.Code = ReadBerInt(in);
    line.Indent = ReadBerInt(in);
    line.String = ReadLcfString(in);
    std::uint32_t count = ReadBerSize(in);
    // Every parameter takes at least one byte.
    if (count > in.Remaining()) throw EStreamReadError();
    line.Params.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        line.Params.push_back(ReadBerInt(in));
    return line;
}

void AppendScriptLine(std::vector<std::uint8_t>& out, const TLcfEventScriptLine& line) {
    AppendBerInt(out, line.Code);
    AppendBerInt(out, line.Indent);
    AppendBerInt(out, static_cast<std::int32_t>(line.String.size()));
    out.insert(out.end(), line.String.begin(), line.String.end());
    AppendBerInt(out, line.ParamCount());
    for (std::int32_t p : line.Params)
        AppendBerInt(out, p);
}

namespace {

// The index walk runs over every script of a game at load, so it reads the bytes directly; a
// null result means the line runs past the end.
// Skips count variable-length ints: each ends at the first byte without bit 0x80. While eight
// bytes remain they are looked at together, taking their end bytes lowest first (a branch per
// value, not per byte; the baseline instruction set has no bit count to do better cheaply).
const std::uint8_t* SkipBerInts(const std::uint8_t* p, const std::uint8_t* end, std::uint32_t count) {
    constexpr std::uint64_t High = 0x8080808080808080ull;
    if (count == 0) return p;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        for (std::uint64_t ends = ~word & High; ends != 0; ends &= ends - 1)
            if (--count == 0) return p + std::countr_zero(ends) / 8 + 1;
        p += 8;
    }
    while (count > 0) {
        if (p >= end) return nullptr;
        count -= static_cast<std::uint32_t>((*p++ >> 7) ^ 1);
    }
    return p;
}

const std::uint8_t* ReadBerCount(const std::uint8_t* p, const std::uint8_t* end, std::uint32_t& value) {
    if (p < end && (*p & 0x80) == 0) {
        value = *p;
        return p + 1;
    }
    value = 0;
    while (p < end) {
        std::uint8_t b = *p++;
        value = (value << 7) | (b & 0x7F);
        if ((b & 0x80) == 0) return p;
    }
    return nullptr;
}

const std::uint8_t* SkipScriptLineSlowly(const std::uint8_t* p, const std::uint8_t* end) {
    std::uint32_t n;
    if (!(p = SkipBerInts(p, end, 2)) || !(p = ReadBerCount(p, end, n))) return nullptr;
    if (n > static_cast<std::size_t>(end - p)) return nullptr;
    p += n;
    if (!(p = ReadBerCount(p, end, n))) return nullptr;
    // Every parameter takes at least one byte.
    if (n > static_cast<std::size_t>(end - p)) return nullptr;
    return SkipBerInts(p, end, n);
}

// Most lines have their code, indent and one-byte string length in the first eight bytes, and a
// one-byte parameter count: those are found from one word.
const std::uint8_t* SkipScriptLine(const std::uint8_t* p, const std::uint8_t* end) {
    if (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        std::uint64_t ends = ~word & 0x8080808080808080ull;
        ends &= ends - 1; // past the code
        if (ends != 0) {
            int indentEnd = std::countr_zero(ends) / 8;
            ends &= ends - 1;
            if (ends != 0 && std::countr_zero(ends) / 8 == indentEnd + 1) {
                std::uint32_t length = p[indentEnd + 1];
                const std::uint8_t* text = p + indentEnd + 2;
                // The string and the count byte after it.
                if (length < static_cast<std::size_t>(end - text)) {
                    std::uint32_t count = text[length];
                    const std::uint8_t* params = text + length + 1;
                    // Every parameter takes at least one byte.
                    if (count < 0x80 && count <= static_cast<std::size_t>(end - params))
                        return SkipBerInts(params, end, count);
                }
            }
        }
    }
    return SkipScriptLineSlowly(p, end);
}

} // namespace

void TLcfEventScriptList::Reindex() {
    Starts.clear();
    // Lines take a few bytes up to a few dozen; this spares most regrowth at little cost.
    Starts.reserve(Data.size() / 8 + 1);
    const std::uint8_t* begin = Data.data();
    const std::uint8_t* end = begin + Data.size();
    for (const std::uint8_t* p = begin; p < end;) {
        Starts.push_back(static_cast<std::uint32_t>(p - begin));
        p = SkipScriptLine(p, end);
        if (!p) {
            Clear();
            throw EStreamReadError();
        }
    }
}

void TLcfEventScriptList::ReindexAll(std::span<TLcfEventScriptList* const> lists) {
    // The lines of one script are a chain of dependent steps, each waiting on the one before;
    // walking a few scripts at once lets the processor overlap their chains.
    constexpr std::size_t Together = 4;
    for (std::size_t first = 0; first < lists.size(); first += Together) {
        std::size_t count = std::min(Together, lists.size() - first);
        const std::uint8_t* begin[Together];
        const std::uint8_t* end[Together];
        const std::uint8_t* at[Together];
        for (std::size_t k = 0; k < count; ++k) {
            TLcfEventScriptList& list = *lists[first + k];
            list.Starts.clear();
            list.Starts.reserve(list.Data.size() / 8 + 1);
            begin[k] = at[k] = list.Data.data();
            end[k] = begin[k] + list.Data.size();
        }
        for (bool more = true; more;) {
            more = false;
            for (std::size_t k = 0; k < count; ++k) {
                if (at[k] >= end[k]) continue;
                more = true;
                lists[first + k]->Starts.push_back(static_cast<std::uint32_t>(at[k] - begin[k]));
                at[k] = SkipScriptLine(at[k], end[k]);
                if (!at[k]) {
                    lists[first + k]->Clear();
                    throw EStreamReadError();
                }
            }
        }
    }
}

void TLcfEventScriptList::ParseScript(std::span<const std::uint8_t> bytes) {
    Data.assign(bytes.begin(), bytes.end());
    Reindex();
}

TLcfEventScriptLine TLcfEventScriptList::LineAt(int index) const {
    if (index < 0 || index >= LineCount()) return {};
    TLcfReader in(Data);
    in.Seek(Starts[static_cast<std::size_t>(index)]);
    return ReadScriptLine(in);
}

std::int32_t TLcfEventScriptList::CodeAt(int index) const {
    if (index < 0 || index >= LineCount()) return 0;
    TLcfReader in(Data);
    in.Seek(Starts[static_cast<std::size_t>(index)]);
    return ReadBerInt(in);
}

std::int32_t TLcfEventScriptList::IndentAt(int index) const {
    if (index < 0 || index >= LineCount()) return 0;
    TLcfReader in(Data);
    in.Seek(Starts[static_cast<std::size_t>(index)]);
    ReadBerInt(in);
    return ReadBerInt(in);
}

void TLcfEventScriptList::Clear() {
    Data.clear();
    Starts.clear();
}

void TLcfEventScriptList::ResetToEmptyLine() {
    Data.assign(4, 0);
    Starts.assign(1, 0);
}

void TLcfEventScriptList::AppendLine(const TLcfEventScriptLine& line) {
    Starts.push_back(static_cast<std::uint32_t>(Data.size()));
    AppendScriptLine(Data, line);
}

void TLcfEventScriptList::SetLine(int index, const TLcfEventScriptLine& line) {
    if (index < 0 || index >= LineCount()) return;
    auto i = static_cast<std::size_t>(index);
    std::size_t begin = Starts[i];
    std::size_t end = i + 1 < Starts.size() ? Starts[i + 1] : Data.size();
    std::vector<std::uint8_t> encoded;
    AppendScriptLine(encoded, line);
    Data.erase(Data.begin() + static_cast<std::ptrdiff_t>(begin),
               Data.begin() + static_cast<std::ptrdiff_t>(end));
    Data.insert(Data.begin() + static_cast<std::ptrdiff_t>(begin), encoded.begin(), encoded.end());
    auto shift = static_cast<std::int64_t>(encoded.size()) - static_cast<std::int64_t>(end - begin);
    for (std::size_t k = i + 1; k < Starts.size(); ++k)
        Starts[k] = static_cast<std::uint32_t>(static_cast<std::int64_t>(Starts[k]) + shift);
}

} // namespace tavrel
