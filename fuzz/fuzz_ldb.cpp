// Fuzz target: the database reader, and the writer on whatever the reader accepted.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/LD_Database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    TDEZEVEROVED db;
    try {
        db.ReadFile(std::span<const std::uint8_t>(data, size));
    } catch (const ETavrelError&) {
        return 0;
    }
    // What was accepted must write, read and write again to the same bytes.
    std::vector<std::uint8_t> once = db.WriteFile();
    TDEZEVEROVED again;
    again.ReadFile(once);
    if (again.WriteFile() != once) std::abort();
    return 0;
}
