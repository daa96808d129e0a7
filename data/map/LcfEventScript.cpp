#include "data/map/LcfEventScript.h"

namespace tavrel {

std::int32_t TLcfEventScriptLine::ParamAt(int index) const {
    if (index < 0 || index >= ParamCount()) return 0;
    return Params[static_cast<std::size_t>(index)];
}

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

// Walks one line without building it.
void SkipScriptLine(TLcfReader& in) {
    ReadBerInt(in);
    ReadBerInt(in);
    in.Skip(ReadBerSize(in));
    std::uint32_t count = ReadBerSize(in);
    if (count > in.Remaining()) throw EStreamReadError();
    for (std::uint32_t i = 0; i < count; ++i)
        ReadBerInt(in);
}

} // namespace

void TLcfEventScriptList::Reindex() {
    Starts.clear();
    try {
        TLcfReader in(Data);
        while (!in.AtEnd()) {
            Starts.push_back(static_cast<std::uint32_t>(in.Position()));
            SkipScriptLine(in);
        }
    } catch (...) {
        Clear();
        throw;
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
