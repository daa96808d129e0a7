/*
 * Encodes and decodes move commands, each a code followed by the operands that code takes, and
 * keeps a route as those bytes plus the offset where each command starts. A command is decoded on
 * demand by seeking to its offset. Code that changes the bytes through RawBytes must call Reindex
 * before the offsets are used again, as the route's ReadChunks does. The route's length is taken
 * from the bytes after reading and before writing.
 */
#include "data/map/LcfMoveRoute.h"

namespace tavrel {

// A code outside the cases below is taken to have no operands. The cases must match those of
// AppendMoveCommand: an operand too few or too many shifts the start of the commands after it.
TLcfMoveRouteItem ReadMoveCommand(TLcfReader& in) {
    TLcfMoveRouteItem c;
    c.Code = ReadBerInt(in);
    switch (c.Code) {
    case MoveSwitchOn:
    case MoveSwitchOff:
        c.Param = ReadBerInt(in);
        break;
    case MoveChangeGraphic:
        c.Name = ReadLcfString(in);
        c.Index = ReadBerInt(in);
        break;
    case MovePlaySound:
        c.Name = ReadLcfString(in);
        c.Volume = ReadBerInt(in);
        c.Tempo = ReadBerInt(in);
        c.Balance = ReadBerInt(in);
        break;
    default:
        break;
    }
    return c;
}

void AppendMoveCommand(std::vector<std::uint8_t>& out, const TLcfMoveRouteItem& c) {
    AppendBerInt(out, c.Code);
    auto appendName = [&] {
        AppendBerInt(out, static_cast<std::int32_t>(c.Name.size()));
        out.insert(out.end(), c.Name.begin(), c.Name.end());
    };
    switch (c.Code) {
    case MoveSwitchOn:
    case MoveSwitchOff:
        AppendBerInt(out, c.Param);
        break;
    case MoveChangeGraphic:
        appendName();
        AppendBerInt(out, c.Index);
        break;
    case MovePlaySound:
        appendName();
        AppendBerInt(out, c.Volume);
        AppendBerInt(out, c.Tempo);
        AppendBerInt(out, c.Balance);
        break;
    default:
        break;
    }
}

TLcfMoveRouteItem TLcfMoveCommandList::CommandAt(int index) const {
    if (index < 0 || index >= Count()) return {};
    TLcfReader in(Data);
    in.Seek(Starts[static_cast<std::size_t>(index)]);
    return ReadMoveCommand(in);
}

std::int32_t TLcfMoveCommandList::CodeAt(int index) const {
    if (index < 0 || index >= Count()) return 0;
    TLcfReader in(Data);
    in.Seek(Starts[static_cast<std::size_t>(index)]);
    return ReadBerInt(in);
}

void TLcfMoveCommandList::Append(const TLcfMoveRouteItem& command) {
    // Taken before the bytes are added, when the size is still the new command's offset.
    Starts.push_back(static_cast<std::uint32_t>(Data.size()));
    AppendMoveCommand(Data, command);
}

void TLcfMoveCommandList::Clear() {
    Data.clear();
    Starts.clear();
}

void TLcfMoveCommandList::Parse(std::span<const std::uint8_t> bytes) {
    Data.assign(bytes.begin(), bytes.end());
    Reindex();
}

void TLcfMoveCommandList::Reindex() {
    Starts.clear();
    // Most commands are their code alone, one byte.
    Starts.reserve(Data.size());
    try {
        TLcfReader in(Data);
        while (!in.AtEnd()) {
            // Recorded before decoding moves the reader on. With one-byte numbers, 32 5 3 is code
            // 32 with Param 5, then code 3, so the starts are 0 and 2.
            Starts.push_back(static_cast<std::uint32_t>(in.Position()));
            ReadMoveCommand(in);
        }
    } catch (...) {
        // Drops the bytes as well, so no half-indexed route is left behind.
        Clear();
        throw;
    }
}

const TChunkSchema& TLcfMoveRoute::Schema() const {
    using Self = TLcfMoveRoute;
    static const TChunkSchema schema{
        LCF_INT(11, RouteLength, 0),
        LCF_ROUTE(12, Commands, RouteLength),
        LCF_FLAG(21, RouteRepeat, 1),
        LCF_FLAG(22, RouteSkippable, 0),
    };
    return schema;
}

void TLcfMoveRoute::Reset() {
    TCatalogBaseItem::Reset();
    Commands.Clear();
}

void TLcfMoveRoute::ReadChunks(TLcfReader& in) {
    TCatalogBaseItem::ReadChunks(in);
    // The schema fills the command bytes through RawBytes, which leaves Starts out of step until
    // this call.
    Commands.Reindex();
    RouteLength = static_cast<std::int32_t>(Commands.Bytes().size());
}

void TLcfMoveRoute::WriteChunks(TLcfWriter& out) {
    RouteLength = static_cast<std::int32_t>(Commands.Bytes().size());
    TCatalogBaseItem::WriteChunks(out);
}

bool SameRoute(const TLcfMoveRoute& a, const TLcfMoveRoute& b) {
    if (a.Commands.Count() != b.Commands.Count()) return false;
    for (int i = 0; i < a.Commands.Count(); ++i)
        if (a.Commands.CodeAt(i) != b.Commands.CodeAt(i)) return false;
    return true;
}

} // namespace tavrel
