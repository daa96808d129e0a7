// Save chunks of the party record and the system state: read, write, read again; the second write must
// give the same bytes as the first.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

#include "data/LD_Database.h"
#include "gfx/ImageWriter.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"

namespace {

using namespace tavrel;

// Sounds are "found" under their own names, so the sound fields' lookups take the path a real game takes.
class TFuzzMedia final : public TSilentMedia {
public:
    std::optional<std::string> FindSound(std::string_view name) override { return std::string(name); }
};

// Writes an indexed PNG whose pixels all have index 1 in a palette of 256 equal entries; the
// folder is created first if needed.
void AddPicture(const std::filesystem::path& folder, const char* name, int width, int height) {
    std::filesystem::create_directories(folder);
    std::vector<std::uint32_t> palette(256, 0xFFFFFF);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height), 1);
    WriteFileAtomically((folder / (std::string(name) + ".png")).string(),
                        EncodePng8(width, height, palette, indices));
}

template <class TRecord> std::vector<std::uint8_t> Write(TRecord& record) {
    TLcfWriter out;
    record.WriteChunks(out);
    return out.Bytes();
}

// Turns a rejected input into false; exceptions other than ETavrelError pass through.
template <class TRecord> bool Read(TRecord& record, std::span<const std::uint8_t> bytes) {
    try {
        TLcfReader in(bytes);
        record.ReadChunks(in);
        return true;
    } catch (const ETavrelError&) {
        return false;
    }
}

// Both records should be freshly made. Failing to read the raw input is normal and ends the check,
// but failing to read back what the first record wrote aborts, as does any difference between the
// two writes.
template <class TRecord>
void RoundTrip(TRecord& first, TRecord& second, std::span<const std::uint8_t> bytes) {
    if (!Read(first, bytes)) return;
    const auto once = Write(first);
    if (!Read(second, once)) std::abort();
    if (Write(second) != once) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once before the inputs. The pictures are on disk before the game folder is set, and the
    // two database names match the files made here.
    const auto game = std::filesystem::temp_directory_path() / "tavrel_fuzz_party_state";
    AddPicture(game / "System", "Sys", 160, 80);
    AddPicture(game / "System2", "Sys2", 80, 96);
    AddPicture(game / "FaceSet", "Face", 192, 96);
    SetGameFolder(game.string());
    Database().System.SystemGraphic = "Sys";
    Database().System.System2Graphic = "Sys2";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    {
        // New records for each input, so nothing read earlier can affect the comparison.
        TLcfgPartyInfo first, second;
        RoundTrip(first, second, bytes);
    }
    {
        // Being static, the media object is shared by all inputs and outlives both records built
        // on it.
        static TFuzzMedia media;
        TLcfgSystem first(media), second(media);
        RoundTrip(first, second, bytes);
    }
    return 0;
}
