// Move routes: the move-command record of a page or a script command, in its byte encoding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/CatalogItem.h"

namespace tavrel {

// Command codes that carry data after the code.
enum : std::int32_t {
    MoveSwitchOn = 32,
    MoveSwitchOff = 33,
    MoveChangeGraphic = 34,
    MovePlaySound = 35,
};

// One move command. Name is the graphic name (code 34) or the sound name (code 35).
struct TLcfMoveRouteItem {
    std::int32_t Code = 0;
    std::int32_t Param = 0;
    std::string Name;
    std::int32_t Index = 0;
    std::int32_t Volume = 0;
    std::int32_t Tempo = 0;
    std::int32_t Balance = 0;
    bool operator==(const TLcfMoveRouteItem&) const = default;
};

inline TLcfMoveRouteItem MoveCommand(std::int32_t code, std::int32_t param = 0) {
    TLcfMoveRouteItem c;
    c.Code = code;
    c.Param = param;
    return c;
}

TLcfMoveRouteItem ReadMoveCommand(TLcfReader& in);
void AppendMoveCommand(std::vector<std::uint8_t>& out, const TLcfMoveRouteItem& command);

// The commands of a route, kept encoded with an index of where each starts.
class TLcfMoveCommandList {
public:
    int Count() const { return static_cast<int>(Starts.size()); }
    // A command with code 0 for an index outside the list.
    TLcfMoveRouteItem CommandAt(int index) const;
    std::int32_t CodeAt(int index) const;
    void Append(const TLcfMoveRouteItem& command);
    void Clear();
    // Replaces the commands; raises the stream read error (keeping none) for damaged bytes.
    void Parse(std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t> Bytes() const { return Data; }
    std::vector<std::uint8_t>& RawBytes() { return Data; }
    void Reindex();
    bool operator==(const TLcfMoveCommandList& other) const { return Data == other.Data; }

private:
    std::vector<std::uint8_t> Data;
    std::vector<std::uint32_t> Starts;
};

template <> struct TIsBlockMember<TLcfMoveCommandList> : std::true_type {};
template <> struct TBlockTraits<TLcfMoveCommandList> {
    static constexpr TBlockOps Ops{
        [](void* m) { return static_cast<TLcfMoveCommandList*>(m)->RawBytes().data(); },
        [](const void* m) { return static_cast<const TLcfMoveCommandList*>(m)->Bytes().size(); },
        [](void* m, std::size_t n) { static_cast<TLcfMoveCommandList*>(m)->RawBytes().resize(n); }, 1, false};
};

// RouteLength is refreshed from the commands before writing; on reading the whole command chunk
// is parsed whatever RouteLength says, so a wrong length can neither cut nor overrun the route.
class TLcfMoveRoute : public TCatalogBaseItem {
public:
    std::int32_t RouteLength;
    TLcfMoveCommandList Commands;
    std::uint8_t RouteRepeat;
    std::uint8_t RouteSkippable;

    TLcfMoveRoute() { Reset(); }
    const TChunkSchema& Schema() const override;
    void Reset() override;
    void ReadChunks(TLcfReader& in) override;
    void WriteChunks(TLcfWriter& out) override;
};

// Same number of commands and the same code at every position; parameters are not compared.
bool SameRoute(const TLcfMoveRoute& a, const TLcfMoveRoute& b);

} // namespace tavrel
