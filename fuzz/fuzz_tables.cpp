// Fuzz target for the party and battle tables of the database: any bytes read as one table
// (chosen by the first byte) either load or raise the read error, and whatever loads writes
// and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/tables/LD_Animation.h"
#include "data/tables/LD_Animation2.h"
#include "data/tables/LD_Battle.h"
#include "data/tables/LD_Item.h"
#include "data/tables/LD_Job.h"
#include "data/tables/LD_MonGroup.h"
#include "data/tables/LD_Monster.h"
#include "data/tables/LD_Player.h"
#include "data/tables/LD_Skill.h"
#include "data/tables/LD_Status.h"

namespace {

using namespace tavrel;

// Types derived from TCatalog go through Write, the others through WriteChunks. The branch not
// taken is dropped at compile time, so T needs only its own kind of method. ReadIn has to branch
// the same way.
template <class T> std::vector<std::uint8_t> WriteOut(T& object) {
    TLcfWriter out;
    if constexpr (std::is_base_of_v<TCatalog, T>)
        object.Write(out);
    else
        object.WriteChunks(out);
    return out.Bytes();
}

template <class T> void ReadIn(T& object, std::span<const std::uint8_t> bytes) {
    TLcfReader in(bytes);
    if constexpr (std::is_base_of_v<TCatalog, T>)
        object.Read(in);
    else
        object.ReadChunks(in);
}

template <class T> void Exercise(std::span<const std::uint8_t> bytes) {
    T object;
    // A read error is an expected outcome. The object keeps what it took in before the throw, and
    // that partial state must still write and read back.
    try {
        ReadIn(object, bytes);
    } catch (const ETavrelError&) {
    }
    auto first = WriteOut(object);
    // A fresh object shows whether the bytes alone carry the whole state. This second read has no
    // catch, so an error on bytes just written ends the run.
    T copy;
    ReadIn(copy, first);
    if (WriteOut(copy) != first) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::span<const std::uint8_t> bytes(data + 1, size - 1);
    // The remainder picks the table: a first byte of 25 gives 3, an item. Only remainder 10
    // reaches the default case.
    switch (data[0] % 11) {
    case 0:
        Exercise<TLcfPlayer>(bytes);
        break;
    case 1:
        Exercise<TLcfJob>(bytes);
        break;
    case 2:
        Exercise<TLcfSkill>(bytes);
        break;
    case 3:
        Exercise<TLcfItem>(bytes);
        break;
    case 4:
        Exercise<TLcfStatus>(bytes);
        break;
    case 5:
        Exercise<TLcfMonster>(bytes);
        break;
    case 6:
        Exercise<TLcfMonGroup>(bytes);
        break;
    case 7:
        Exercise<TLcfAnimation>(bytes);
        break;
    case 8:
        Exercise<TLcfAnimation2>(bytes);
        break;
    case 9:
        Exercise<TLcfBattleCMD>(bytes);
        break;
    default:
        Exercise<TLcfBattle>(bytes);
        break;
    }
    return 0;
}
