/*
 * Implements the database root, whose chunk schema decides which tables are reset and which a file
 * image can fill. Loading finds the file, reads it whole, compares its size and age with those of
 * the last load to decide on a reset, then parses the bytes over what the tables hold. The program
 * shares one instance, built on first use.
 */
#include "data/LD_Database.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/AssetLookup.h"
#include "platform/FileIo.h"

namespace tavrel {

const TChunkSchema& TDEZEVEROVED::Schema() const {
    using Self = TDEZEVEROVED;
    static const TChunkSchema schema{
        LCF_TABLE(11, Actors),     LCF_TABLE(12, Skills),
        LCF_TABLE(13, Items),      LCF_TABLE(14, Monsters),
        LCF_TABLE(15, Troops),     LCF_TABLE(18, States),
        LCF_TABLE(19, Animations), LCF_RECORD(29, BattleSettings),
        LCF_TABLE(30, Classes),    LCF_TABLE(32, BattlerAnimations),
        LCF_TABLE(16, Terrains),   LCF_TABLE(17, Attributes),
        LCF_TABLE(20, ChipSets),   LCF_RECORD(21, Vocabulary),
        LCF_RECORD(22, System),    LCF_TABLE(23, Switches),
        LCF_TABLE(24, Variables),  LCF_TABLE(25, CommonEvents),
    };
    return schema;
}

// Walks the schema instead of naming members, so a table or record listed there is reset without a
// change here.
void TDEZEVEROVED::Reset() {
    for (const auto& entry : Schema().Entries()) {
        TCatalogVarData d;
        DescribeChunk(entry.Id, d, false);
        if (d.Kind == TChunkKind::Table)
            d.TableMember->Resize(1);
        else if (d.Kind == TChunkKind::Record)
            d.RecordMember->Reset();
    }
    // No non-empty file matches a size of 0, so the next load of one resets again.
    FileSize = 0;
    FileAge = 0;
}

void TDEZEVEROVED::ResetDatabase() {
    Reset();
}

void TDEZEVEROVED::ReadFile(std::span<const std::uint8_t> bytes, std::string_view path) {
    TLcfReader in(bytes);
    ReadNamedFile(in, path, [&] {
        CheckLcfHeader(in, DatabaseHeader);
        ReadChunksToEnd(in);
    });
}

std::vector<std::uint8_t> TDEZEVEROVED::WriteFile() {
    TLcfWriter out;
    // The cuts act on the live tables, so writing can also shorten lists in memory.
    int states = States.Count();
    int attribs = Attributes.Count();
    Actors.CutLists(states, attribs);
    Classes.CutLists(states, attribs);
    Skills.CutLists(states, attribs);
    Items.CutLists(states, attribs);
    Monsters.CutLists(states, attribs);
    WriteLcfString(out, DatabaseHeader);
    WriteChunksNoEnd(out);
    // Bytes() returns a reference; without the move the whole image would be copied.
    return std::move(out.Bytes());
}

void TDEZEVEROVED::LoadDatabaseFrom(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    std::error_code error;
    auto age = std::filesystem::last_write_time(path, error);
    // An unreadable time counts as 0 instead of failing the load.
    std::int64_t fileAge = error ? 0 : static_cast<std::int64_t>(age.time_since_epoch().count());
    auto fileSize = static_cast<std::int64_t>(bytes.size());
    if (fileSize != FileSize || fileAge != FileAge) {
        ResetDatabase();
        // Stored after the reset, which zeroes both fields.
        FileSize = fileSize;
        FileAge = fileAge;
    }
    // Runs for an unchanged file too.
    ReadFile(bytes, path);
}

void TDEZEVEROVED::LoadDatabase() {
    std::optional<std::string> path = FindGameFile(DatabaseFileName);
    // A missing file fails as the platform reports it.
    LoadDatabaseFrom(path ? *path : GameFolder() + DatabaseFileName);
}

TDEZEVEROVED& Database() {
    static TDEZEVEROVED database;
    return database;
}

} // namespace tavrel
