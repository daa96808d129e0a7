// Fuzz target: the map tree reader, the inherited settings on what it read, and the writer.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/map/MapTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    TXRUDTRQGTL tree;
    try {
        tree.ReadFile(std::span<const std::uint8_t>(data, size));
    } catch (const ETavrelError&) {
        return 0;
    }
    // Damaged parent links must not hang the chain walks.
    for (const auto& entry : tree) {
        tree.InheritedMusic(entry.Id);
        tree.InheritedBackdrop(entry.Id);
        tree.InheritedPermission(entry.Id, TPermission::Save);
        tree.EncounterCandidates(entry.Id, 1, 1, nullptr);
    }
    std::vector<std::uint8_t> once = tree.WriteFile();
    TXRUDTRQGTL again;
    again.ReadFile(once);
    if (again.WriteFile() != once) std::abort();
    return 0;
}
