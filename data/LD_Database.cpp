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
        // ---- Entries of the data/tables/ tables go here: 11 actors, 12 skills, 13 items,
        // 14 monsters, 15 troops, 18 states, 19 battle animations, 29 battle settings,
        // 30 classes, 32 battler animations. ----
        LCF_TABLE(16, Terrains),    LCF_TABLE(17, Attributes),   LCF_TABLE(20, ChipSets),
        LCF_RECORD(21, Vocabulary), LCF_RECORD(22, System),      LCF_TABLE(23, Switches),
        LCF_TABLE(24, Variables),   LCF_TABLE(25, CommonEvents),
    };
    return schema;
}

void TDEZEVEROVED::Reset() {
    for (const auto& entry : Schema().Entries()) {
        TCatalogVarData d;
        DescribeChunk(entry.Id, d, false);
        if (d.Kind == TChunkKind::Table)
            d.TableMember->Resize(1);
        else if (d.Kind == TChunkKind::Record)
            d.RecordMember->Reset();
    }
    FileSize = 0;
    FileAge = 0;
}

void TDEZEVEROVED::ResetDatabase() {
    Reset();
}

void TDEZEVEROVED::ReadFile(std::span<const std::uint8_t> bytes) {
    TLcfReader in(bytes);
    CheckLcfHeader(in, DatabaseHeader);
    ReadChunksToEnd(in);
}

std::vector<std::uint8_t> TDEZEVEROVED::WriteFile() {
    TLcfWriter out;
    WriteLcfString(out, DatabaseHeader);
    WriteChunksNoEnd(out);
    return std::move(out.Bytes());
}

void TDEZEVEROVED::LoadDatabaseFrom(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    std::error_code error;
    auto age = std::filesystem::last_write_time(path, error);
    std::int64_t fileAge = error ? 0 : static_cast<std::int64_t>(age.time_since_epoch().count());
    auto fileSize = static_cast<std::int64_t>(bytes.size());
    if (fileSize != FileSize || fileAge != FileAge) {
        ResetDatabase();
        FileSize = fileSize;
        FileAge = fileAge;
    }
    ReadFile(bytes);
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
