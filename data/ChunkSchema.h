// Declarative chunk lists: how a record says which member holds each chunk, of which kind, with
// which default.
//
// How to describe a record (the whole of a record's serialisation code):
//
//   class TLcfMusic : public TCatalogBaseItem {
//   public:
//       std::string MusicName;
//       std::int32_t MusicFadeIn;
//       TLcfMusic() { Reset(); }                 // every record resets itself when built
//       const TChunkSchema& Schema() const override;
//   };
//
//   const TChunkSchema& TLcfMusic::Schema() const {
//       using Self = TLcfMusic;                  // the LCF_ macros refer to Self
//       static const TChunkSchema schema{
//           LCF_STRING(1, MusicName, false, "(OFF)"),   // id, member, omit when empty, default
//           LCF_INT(2, MusicFadeIn, 0),                 // id, member, default
//       };
//       return schema;
//   }
//
// Entries (member types in brackets):
//   LCF_INT(id, m, def)                int chunk [std::int32_t]
//   LCF_FLAG(id, m, def)               flag chunk [std::uint8_t]
//   LCF_REAL(id, m, def)               real chunk [double]
//   LCF_STRING(id, m, omit[, def])     string chunk [std::string]; omit: left out when empty
//   LCF_FIXED(id, m[, fill])           fixed block [std::uint8_t, std::array<E, N>, or a std::vector<E>
//                                      whose current length is the declared size]
//   LCF_SIZED(id, m, count[, fill])    sized block [std::vector<E>]; count is the member holding the
//                                      element count chunk (writing emits min(count, size) elements)
//   LCF_SIZED_FREE(id, m[, fill])      sized block with no count chunk
//   LCF_SCRIPT(id, m, count)           sized block of event-script bytes (shown as lines by the tool)
//   LCF_ROUTE(id, m, count)            sized block of move-route bytes (shown as commands by the tool)
//   LCF_RECORD(id, m)                  nested record [any TCatalogBaseItem subclass]
//   LCF_TABLE(id, m[, fill])           nested table [any TCatalog subclass]; fill, a function taking
//                                      the table (lcf::Records<N> for N default records), makes the
//                                      records the table holds after a reset
//   LCF_INT_AT(id, m, index, def)      int chunk held in element index of a std::array member
//   LCF_STRING_AT(id, m, index, omit)  string chunk held in element index of a std::array member
//   The ..._NAMED forms of LCF_INT_AT and LCF_STRING_AT take the name the tool shows.
//   lcf::Custom(id, name, kind, describeFn)  any member reached by code (a member of a member)
//   lcf::Custom(...).WithRead(readFn)  the same, with a read step of its own (a layer sized by
//                                      chunks read before)
//   LCF_INT(...).Always() (any scalar entry)  written whatever its value; the default is the reset value
// E is an 8-, 16- or 32-bit integer. A block fill is LcfFill(value) (every element) or
// LcfFill(value, {first, second, ...}) (leading elements given, the rest value); a vector member
// resets to just the listed leading elements.
//
// What the generic code does with the list:
//   - Reset (TCatalogBaseItem::Reset) sets every member to its default: ints, flags, reals and
//     strings to the given default, blocks to their fill, nested records are Reset, nested tables
//     cleared and then given their fill's records. A record whose reset values differ from its
//     write defaults overrides Reset, calls the base first and then sets what differs.
//   - The reader reads each chunk into the member its id names and skips ids it does not list.
//     Reading resets the record first, but a table's fill records (and a script's closing line)
//     are made only after the chunks are read, for the members no chunk replaced.
//   - The writer writes the listed ids in ascending order, leaving out ints, flags and reals equal
//     to their default and omit-when-empty strings that are empty, unless the entry is always
//     written or the record's DescribeChunk asks to keep the value (KeepDefault): a record whose
//     reset value of a member is not its write default must keep a default value that reading
//     would replace.
//   - The LCF tool prints each chunk under its member's name.
// Two ids may name the same member (both are written; on reading the later id wins).
// A record needing work before or after the generic step overrides ReadChunks or WriteChunks
// and calls the base; one needing a size known only while reading (a layer of the read width)
// gives that entry a read step (WithRead). The reader goes by the chunk list, never through
// DescribeChunk, which serves the writer and the tool.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "data/CatalogVarData.h"
#include "data/LcfStream.h"

namespace tavrel {

struct TBlockFill {
    std::int64_t Value = 0;
    std::vector<std::int64_t> Leading;
};

inline TBlockFill LcfFill(std::int64_t value, std::initializer_list<std::int64_t> leading = {}) {
    return TBlockFill{value, leading};
}

struct TChunkEntry;
using TChunkDescribeFn = void (*)(const TChunkEntry& entry, TCatalogBaseItem& self, TCatalogVarData& data);
using TChunkResetFn = void (*)(const TChunkEntry& entry, TCatalogBaseItem& self);
// Reads the payload of the entry's chunk (size bytes, the reader's limit ends there) into self.
// fresh is true for a nested record still holding the reset state its owner's reset gave it.
using TChunkReadFn = void (*)(const TChunkEntry& entry, TCatalogBaseItem& self, TLcfReader& in,
                              std::uint32_t size, bool fresh);

struct TChunkEntry {
    std::int32_t Id = 0;
    std::string Name;
    TChunkKind Kind = TChunkKind::None;
    TChunkDescribeFn Describe = nullptr;
    // Sets the member to its default directly; when null, the reset goes through Describe.
    TChunkResetFn ResetMember = nullptr;
    // Reads the member directly; when null, the reader goes through Describe.
    TChunkReadFn ReadMember = nullptr;
    // For a member whose reset state costs allocations (a table that starts with records): makes
    // that state from the one ResetMember leaves. Reading defers it until the chunks are read,
    // and then skips it when a chunk has replaced the member.
    TChunkResetFn FillDefault = nullptr;
    std::int32_t IntDefault = 0;
    std::uint8_t FlagDefault = 0;
    double RealDefault = 0.0;
    bool OmitWhenEmpty = false;
    std::string StringDefault;
    TBlockFill Fill;
    TBlockCodec Codec = TBlockCodec::Numbers;
    std::size_t Index = 0;
    // Number of the entry among the list's nested records, tables and entries with fills (-1
    // for the others); the reader marks by it which of them a chunk has replaced.
    std::int8_t ReadSlot = -1;

    // Written whatever its value (the default is then only the reset value).
    bool AlwaysWritten = false;

    TChunkEntry WithRead(TChunkReadFn read) && {
        ReadMember = read;
        return std::move(*this);
    }
    TChunkEntry Always() && {
        AlwaysWritten = true;
        return std::move(*this);
    }
};

// The chunk list of one record class, sorted by id, with a direct index by id.
class TChunkSchema {
public:
    TChunkSchema(std::initializer_list<TChunkEntry> entries)
        : TChunkSchema(std::vector<TChunkEntry>(entries)) {}
    // For lists built by code (many numbered entries of one array member).
    explicit TChunkSchema(std::vector<TChunkEntry> entries);
    const std::vector<TChunkEntry>& Entries() const { return List; }
    const TChunkEntry* Find(std::int32_t id) const {
        if (id <= 0 || static_cast<std::size_t>(id) >= ById.size()) return nullptr;
        std::int16_t at = ById[static_cast<std::size_t>(id)];
        return at < 0 ? nullptr : &List[static_cast<std::size_t>(at)];
    }
    const TChunkEntry* FindByName(std::string_view name) const;
    // Whether a table of the list has fill records.
    bool HasFills() const { return Fills; }

    // Entries with a read slot a list may hold (a mask of that many bits tracks them).
    static constexpr int MaxReadSlots = 64;

private:
    std::vector<TChunkEntry> List;
    std::vector<std::int16_t> ById;
    bool Fills = false;
};

// Applies the entry's default to the member it names in self.
void ResetChunkMember(const TChunkEntry& entry, TCatalogBaseItem& self);

namespace lcf {

inline TChunkEntry MakeEntry(std::int32_t id, const char* name, TChunkKind kind) {
    TChunkEntry e;
    e.Id = id;
    e.Name = name;
    e.Kind = kind;
    return e;
}

template <auto M> struct TMemberOf;
template <class C, class T, T C::*P> struct TMemberOf<P> {
    using Class = C;
    using Type = T;
    static T& Ref(TCatalogBaseItem& self) { return static_cast<C&>(self).*P; }
};

template <class T> struct TIsStdArray : std::false_type {};
template <class E, std::size_t N> struct TIsStdArray<std::array<E, N>> : std::true_type {};
template <class T> struct TIsStdVector : std::false_type {};
template <class E> struct TIsStdVector<std::vector<E>> : std::true_type {};

// Block defaults for the member types that have them; false for the others.
template <class T> bool ResetBlockValue(T& m, const TBlockFill& f) {
    if constexpr (std::is_integral_v<T>) {
        m = static_cast<T>(f.Leading.empty() ? f.Value : f.Leading[0]);
        return true;
    } else if constexpr (TIsStdArray<T>::value) {
        using E = typename T::value_type;
        m.fill(static_cast<E>(f.Value));
        for (std::size_t i = 0; i < f.Leading.size() && i < m.size(); ++i)
            m[i] = static_cast<E>(f.Leading[i]);
        return true;
    } else if constexpr (TIsStdVector<T>::value) {
        using E = typename T::value_type;
        m.resize(f.Leading.size());
        for (std::size_t i = 0; i < f.Leading.size(); ++i)
            m[i] = static_cast<E>(f.Leading[i]);
        return true;
    } else {
        return false;
    }
}

template <auto M> TChunkEntry Int(std::int32_t id, const char* name, std::int32_t def) {
    static_assert(std::is_same_v<typename TMemberOf<M>::Type, std::int32_t>,
                  "int chunks are held in std::int32_t");
    TChunkEntry e = MakeEntry(id, name, TChunkKind::Int);
    e.IntDefault = def;
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeInt(TMemberOf<M>::Ref(self), en.IntDefault);
    };
    e.ResetMember = [](const TChunkEntry& en, TCatalogBaseItem& self) {
        TMemberOf<M>::Ref(self) = en.IntDefault;
    };
    e.ReadMember = [](const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t, bool) {
        TMemberOf<M>::Ref(self) = ReadBerInt(in);
    };
    return e;
}

template <auto M> TChunkEntry IntAt(std::int32_t id, const char* name, std::size_t index, std::int32_t def) {
    TChunkEntry e = MakeEntry(id, name, TChunkKind::Int);
    e.IntDefault = def;
    e.Index = index;
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        std::int32_t& member = TMemberOf<M>::Ref(self).at(en.Index);
        d.DescribeInt(member, en.IntDefault);
    };
    e.ResetMember = [](const TChunkEntry& en, TCatalogBaseItem& self) {
        TMemberOf<M>::Ref(self).at(en.Index) = en.IntDefault;
    };
    e.ReadMember = [](const TChunkEntry& en, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t, bool) {
        std::int32_t& member = TMemberOf<M>::Ref(self).at(en.Index);
        member = ReadBerInt(in);
    };
    return e;
}

template <auto M> TChunkEntry Flag(std::int32_t id, const char* name, std::uint8_t def) {
    static_assert(std::is_same_v<typename TMemberOf<M>::Type, std::uint8_t>,
                  "flag chunks are held in std::uint8_t");
    TChunkEntry e = MakeEntry(id, name, TChunkKind::Flag);
    e.FlagDefault = def;
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeFlag(TMemberOf<M>::Ref(self), en.FlagDefault);
    };
    e.ResetMember = [](const TChunkEntry& en, TCatalogBaseItem& self) {
        TMemberOf<M>::Ref(self) = en.FlagDefault;
    };
    e.ReadMember = [](const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t size, bool) {
        if (size == 1) TMemberOf<M>::Ref(self) = in.ReadByte();
    };
    return e;
}

template <auto M> TChunkEntry Real(std::int32_t id, const char* name, double def) {
    static_assert(std::is_same_v<typename TMemberOf<M>::Type, double>, "real chunks are held in double");
    TChunkEntry e = MakeEntry(id, name, TChunkKind::Real);
    e.RealDefault = def;
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeReal(TMemberOf<M>::Ref(self), en.RealDefault);
    };
    e.ResetMember = [](const TChunkEntry& en, TCatalogBaseItem& self) {
        TMemberOf<M>::Ref(self) = en.RealDefault;
    };
    e.ReadMember = [](const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t size, bool) {
        if (size == 8) std::memcpy(&TMemberOf<M>::Ref(self), in.ReadSpan(8).data(), 8);
    };
    return e;
}

template <auto M>
TChunkEntry String(std::int32_t id, const char* name, bool omitWhenEmpty, const char* def = "") {
    static_assert(std::is_same_v<typename TMemberOf<M>::Type, std::string>,
                  "string chunks are held in std::string");
    TChunkEntry e = MakeEntry(id, name, TChunkKind::String);
    e.OmitWhenEmpty = omitWhenEmpty;
    e.StringDefault = def;
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeString(TMemberOf<M>::Ref(self), en.OmitWhenEmpty);
    };
    e.ResetMember = [](const TChunkEntry& en, TCatalogBaseItem& self) {
        TMemberOf<M>::Ref(self) = en.StringDefault;
    };
    e.ReadMember = [](const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t size, bool) {
        auto bytes = in.ReadSpan(size);
        TMemberOf<M>::Ref(self).assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    return e;
}

template <auto M>
TChunkEntry StringAt(std::int32_t id, const char* name, std::size_t index, bool omitWhenEmpty) {
    TChunkEntry e = MakeEntry(id, name, TChunkKind::String);
    e.OmitWhenEmpty = omitWhenEmpty;
    e.Index = index;
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        std::string& member = TMemberOf<M>::Ref(self).at(en.Index);
        d.DescribeString(member, en.OmitWhenEmpty);
    };
    e.ResetMember = [](const TChunkEntry& en, TCatalogBaseItem& self) {
        TMemberOf<M>::Ref(self).at(en.Index).clear();
    };
    e.ReadMember = [](const TChunkEntry& en, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t size,
                      bool) {
        std::string& member = TMemberOf<M>::Ref(self).at(en.Index);
        auto bytes = in.ReadSpan(size);
        member.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    return e;
}

template <auto M> TChunkEntry Fixed(std::int32_t id, const char* name, TBlockFill fill = {}) {
    TChunkEntry e = MakeEntry(id, name, TChunkKind::FixedBlock);
    e.Fill = std::move(fill);
    e.Describe = [](const TChunkEntry&, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeBlock(TChunkKind::FixedBlock, TMemberOf<M>::Ref(self));
    };
    if constexpr (TIsStdArray<typename TMemberOf<M>::Type>::value ||
                  std::is_integral_v<typename TMemberOf<M>::Type>)
        e.ResetMember = [](const TChunkEntry& en, TCatalogBaseItem& self) {
            ResetBlockValue(TMemberOf<M>::Ref(self), en.Fill);
        };
    e.ReadMember = [](const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t size, bool) {
        auto& member = TMemberOf<M>::Ref(self);
        const TBlockOps& ops = TBlockTraits<std::remove_reference_t<decltype(member)>>::Ops;
        // A fixed block of another length than the member's is skipped.
        if (size == ops.Bytes(&member) && size > 0)
            std::memcpy(ops.Data(&member), in.ReadSpan(size).data(), size);
    };
    return e;
}

template <auto M, auto Count>
TChunkEntry Sized(std::int32_t id, const char* name, TBlockFill fill = {},
                  TBlockCodec codec = TBlockCodec::Numbers) {
    TChunkEntry e = MakeEntry(id, name, TChunkKind::SizedBlock);
    e.Fill = std::move(fill);
    e.Codec = codec;
    e.Describe = [](const TChunkEntry& en, TCatalogBaseItem& self, TCatalogVarData& d) {
        std::int32_t* count = nullptr;
        if constexpr (!std::is_same_v<decltype(Count), std::nullptr_t>) count = &TMemberOf<Count>::Ref(self);
        d.DescribeBlock(TChunkKind::SizedBlock, TMemberOf<M>::Ref(self), count);
        d.Codec = en.Codec;
    };
    using TBlock = typename TMemberOf<M>::Type;
    if constexpr (TIsStdVector<TBlock>::value) {
        e.ResetMember = [](const TChunkEntry& en, TCatalogBaseItem& self) {
            ResetBlockValue(TMemberOf<M>::Ref(self), en.Fill);
        };
    } else if constexpr (requires(TBlock & b) {
                             TBlockTraits<TBlock>::Empty(b);
                             TBlockTraits<TBlock>::Reset(b);
                         }) {
        // A block type whose reset state allocates (a script's closing line) names it apart.
        e.ResetMember = [](const TChunkEntry&, TCatalogBaseItem& self) {
            TBlockTraits<TBlock>::Empty(TMemberOf<M>::Ref(self));
        };
        e.FillDefault = [](const TChunkEntry&, TCatalogBaseItem& self) {
            TBlockTraits<TBlock>::Reset(TMemberOf<M>::Ref(self));
        };
    }
    e.ReadMember = [](const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t size, bool) {
        auto& member = TMemberOf<M>::Ref(self);
        using T = std::remove_reference_t<decltype(member)>;
        const TBlockOps& ops = TBlockTraits<T>::Ops;
        // A trailing part of an element has nowhere to go and is dropped.
        std::size_t bytes = size / ops.ElementWidth * ops.ElementWidth;
        auto payload = in.ReadSpan(bytes);
        if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
            member.assign(payload.begin(), payload.end());
        } else if constexpr (requires { member.RawBytes().assign(payload.begin(), payload.end()); }) {
            member.RawBytes().assign(payload.begin(), payload.end());
        } else {
            ops.ResizeElements(&member, bytes / ops.ElementWidth);
            if (bytes > 0) std::memcpy(ops.Data(&member), payload.data(), bytes);
        }
    };
    return e;
}

// An entry whose member is found by code (a member of a member, say); describe binds it.
inline TChunkEntry Custom(std::int32_t id, const char* name, TChunkKind kind, TChunkDescribeFn describe,
                          TBlockFill fill = {}) {
    TChunkEntry e = MakeEntry(id, name, kind);
    e.Describe = describe;
    e.Fill = std::move(fill);
    return e;
}

template <auto M> TChunkEntry Record(std::int32_t id, const char* name) {
    static_assert(std::is_base_of_v<TCatalogBaseItem, typename TMemberOf<M>::Type>,
                  "a nested record is a TCatalogBaseItem");
    TChunkEntry e = MakeEntry(id, name, TChunkKind::Record);
    e.Describe = [](const TChunkEntry&, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeBlock(TChunkKind::Record, static_cast<TCatalogBaseItem&>(TMemberOf<M>::Ref(self)));
    };
    e.ResetMember = [](const TChunkEntry&, TCatalogBaseItem& self) { TMemberOf<M>::Ref(self).Reset(); };
    e.ReadMember = [](const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t, bool fresh) {
        auto& member = TMemberOf<M>::Ref(self);
        // Until its chunk is first read, a nested record holds what its owner's reset gave it,
        // which is its own reset state; a repeated chunk is read over a fresh reset.
        if (fresh) member.SkipResetOnNextRead();
        member.ReadChunks(in);
    };
    return e;
}

// A table's fill of count default records.
template <int Count, class TTable = TCatalog> void Records(TTable& table) {
    table.Resize(Count);
}

template <auto M, auto Fill = nullptr> TChunkEntry Table(std::int32_t id, const char* name) {
    static_assert(std::is_base_of_v<TCatalog, typename TMemberOf<M>::Type>, "a nested table is a TCatalog");
    TChunkEntry e = MakeEntry(id, name, TChunkKind::Table);
    e.Describe = [](const TChunkEntry&, TCatalogBaseItem& self, TCatalogVarData& d) {
        d.DescribeBlock(TChunkKind::Table, static_cast<TCatalog&>(TMemberOf<M>::Ref(self)));
    };
    e.ResetMember = [](const TChunkEntry&, TCatalogBaseItem& self) { TMemberOf<M>::Ref(self).Clear(); };
    e.ReadMember = [](const TChunkEntry&, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t, bool) {
        TMemberOf<M>::Ref(self).Read(in);
    };
    if constexpr (!std::is_same_v<decltype(Fill), std::nullptr_t>)
        e.FillDefault = [](const TChunkEntry&, TCatalogBaseItem& self) { Fill(TMemberOf<M>::Ref(self)); };
    return e;
}

} // namespace lcf
} // namespace tavrel

#define LCF_INT(id, member, def) ::tavrel::lcf::Int<&Self::member>(id, #member, def)
#define LCF_FLAG(id, member, def) ::tavrel::lcf::Flag<&Self::member>(id, #member, def)
#define LCF_REAL(id, member, def) ::tavrel::lcf::Real<&Self::member>(id, #member, def)
#define LCF_STRING(id, member, ...) ::tavrel::lcf::String<&Self::member>(id, #member, __VA_ARGS__)
#define LCF_FIXED(id, member, ...) ::tavrel::lcf::Fixed<&Self::member>(id, #member __VA_OPT__(, ) __VA_ARGS__)
#define LCF_SIZED(id, member, count, ...)                                                                    \
    ::tavrel::lcf::Sized<&Self::member, &Self::count>(id, #member __VA_OPT__(, ) __VA_ARGS__)
#define LCF_SIZED_FREE(id, member, ...)                                                                      \
    ::tavrel::lcf::Sized<&Self::member, nullptr>(id, #member __VA_OPT__(, ) __VA_ARGS__)
#define LCF_SCRIPT(id, member, count)                                                                        \
    ::tavrel::lcf::Sized<&Self::member, &Self::count>(id, #member, ::tavrel::LcfFill(0, {0, 0, 0, 0}),       \
                                                      ::tavrel::TBlockCodec::EventScript)
#define LCF_ROUTE(id, member, count)                                                                         \
    ::tavrel::lcf::Sized<&Self::member, &Self::count>(id, #member, {}, ::tavrel::TBlockCodec::MoveRoute)
#define LCF_RECORD(id, member) ::tavrel::lcf::Record<&Self::member>(id, #member)
#define LCF_TABLE(id, member, ...) ::tavrel::lcf::Table<&Self::member __VA_OPT__(, ) __VA_ARGS__>(id, #member)
#define LCF_INT_AT(id, member, index, def) ::tavrel::lcf::IntAt<&Self::member>(id, #member, index, def)
#define LCF_INT_AT_NAMED(id, name, member, index, def)                                                       \
    ::tavrel::lcf::IntAt<&Self::member>(id, name, index, def)
#define LCF_STRING_AT(id, member, index, omit)                                                               \
    ::tavrel::lcf::StringAt<&Self::member>(id, #member, index, omit)
#define LCF_STRING_AT_NAMED(id, name, member, index, omit)                                                   \
    ::tavrel::lcf::StringAt<&Self::member>(id, name, index, omit)
