// Event scripts: the lines of a page's script, kept in their byte encoding with an index of lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/CatalogVarData.h"
#include "data/LcfStream.h"

namespace tavrel {

// One command line. Line encoding: code, indent, string, parameter count, parameters.
struct TLcfEventScriptLine {
    std::int32_t Code = 0;
    std::int32_t Indent = 0;
    std::string String;
    std::vector<std::int32_t> Params;

    int ParamCount() const { return static_cast<int>(Params.size()); }
    // 0 for an index at or past the count. Inline: the interpreter reads parameters on every command.
    std::int32_t ParamAt(int index) const {
        return index >= 0 && index < ParamCount() ? Params[static_cast<std::size_t>(index)] : 0;
    }
    // Ignores an index at or past the count.
    void SetParam(int index, std::int32_t value);
    bool operator==(const TLcfEventScriptLine&) const = default;
};

// Reads one line; a parameter count or string length the bytes cannot back is a read error.
TLcfEventScriptLine ReadScriptLine(TLcfReader& in);
void AppendScriptLine(std::vector<std::uint8_t>& out, const TLcfEventScriptLine& line);

// The script of one page. The bytes are the stored form, so loading and saving copy nothing;
// lines are decoded when asked for. Kept this way because scripts are most of a game's data.
class TLcfEventScriptList {
public:
    // One empty closing line (code 0), the value of a page that has no script chunk.
    TLcfEventScriptList() { ResetToEmptyLine(); }
    // No lines, for a page about to be read.
    explicit TLcfEventScriptList(TLcfToRead) {}

    int LineCount() const { return static_cast<int>(Starts.size()); }
    // A line with code 0 for an index outside the list.
    TLcfEventScriptLine LineAt(int index) const;
    std::int32_t CodeAt(int index) const;
    std::int32_t IndentAt(int index) const;

    // Replaces the lines; raises the stream read error (and keeps no lines) for damaged bytes.
    void ParseScript(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> SerializeScript() const { return Data; }
    void CopyScript(const TLcfEventScriptList& source) { *this = source; }

    void Clear();
    void ResetToEmptyLine();
    void AppendLine(const TLcfEventScriptLine& line);
    void SetLine(int index, const TLcfEventScriptLine& line);
    std::span<const std::uint8_t> Bytes() const { return Data; }
    bool operator==(const TLcfEventScriptList& other) const { return Data == other.Data; }

    // The chunk reader fills the bytes directly, then the owner calls Reindex.
    std::vector<std::uint8_t>& RawBytes() { return Data; }
    void Reindex();
    // Reindex of several lists; on damaged bytes the list at fault keeps no lines, the others
    // may be left half indexed, and the read error is raised.
    static void ReindexAll(std::span<TLcfEventScriptList* const> lists);

private:
    std::vector<std::uint8_t> Data;
    std::vector<std::uint32_t> Starts;
};

template <> struct TIsBlockMember<TLcfEventScriptList> : std::true_type {};
template <> struct TBlockTraits<TLcfEventScriptList> {
    static constexpr TBlockOps Ops{
        [](void* m) { return static_cast<TLcfEventScriptList*>(m)->RawBytes().data(); },
        [](const void* m) { return static_cast<const TLcfEventScriptList*>(m)->Bytes().size(); },
        [](void* m, std::size_t n) { static_cast<TLcfEventScriptList*>(m)->RawBytes().resize(n); }, 1, false};
    // The reset state allocates, so the reader makes it only for a page without a script chunk.
    static void Empty(TLcfEventScriptList& script) { script.Clear(); }
    static void Reset(TLcfEventScriptList& script) { script.ResetToEmptyLine(); }
};

} // namespace tavrel
