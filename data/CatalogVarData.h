// The field descriptor that a record hands to the generic chunk reader and writer.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace tavrel {

class TCatalogBaseItem;
class TCatalog;

// Tag of the constructor a record class whose reset state costs allocations (tables that start
// with records, a script's closing line) may add, TFoo(TLcfToRead) { ResetToRead(); }: a table
// builds the records it reads with it, so that defaults the file replaces are never made. A
// member that allocates when built takes the tag too and is built empty.
struct TLcfToRead {};

enum class TChunkKind : std::uint8_t { None, Int, Flag, Real, String, FixedBlock, SizedBlock, Record, Table };

// How the LCF tool shows a block of bytes; the reader and writer ignore it.
enum class TBlockCodec : std::uint8_t { Numbers, EventScript, MoveRoute };

static_assert(std::endian::native == std::endian::little, "blocks are stored in memory as in the file");

// Type-erased access to a block member: a byte scalar, a std::array or a std::vector of 8-, 16-
// or 32-bit numbers. Elements keep their file layout (little-endian) in memory.
struct TBlockOps {
    std::uint8_t* (*Data)(void* member);
    std::size_t (*Bytes)(const void* member);
    // Null for members of fixed length.
    void (*ResizeElements)(void* member, std::size_t elements);
    std::uint8_t ElementWidth;
    bool Signed;
};

template <class M> struct TBlockTraits;

template <class M> struct TIsBlockMember : std::is_integral<M> {};
template <class E, std::size_t N> struct TIsBlockMember<std::array<E, N>> : std::true_type {};
template <class E> struct TIsBlockMember<std::vector<E>> : std::true_type {};
template <class M>
concept LcfBlockType = TIsBlockMember<M>::value;

template <class E>
requires std::is_integral_v<E>
struct TBlockTraits<E> {
    static constexpr TBlockOps Ops{[](void* m) { return reinterpret_cast<std::uint8_t*>(m); },
                                   [](const void*) { return sizeof(E); }, nullptr, sizeof(E),
                                   std::is_signed_v<E>};
};

template <class E, std::size_t N> struct TBlockTraits<std::array<E, N>> {
    static constexpr TBlockOps Ops{
        [](void* m) { return reinterpret_cast<std::uint8_t*>(static_cast<std::array<E, N>*>(m)->data()); },
        [](const void*) { return sizeof(E) * N; }, nullptr, sizeof(E), std::is_signed_v<E>};
};

template <class E> struct TBlockTraits<std::vector<E>> {
    static constexpr TBlockOps Ops{
        [](void* m) { return reinterpret_cast<std::uint8_t*>(static_cast<std::vector<E>*>(m)->data()); },
        [](const void* m) { return static_cast<const std::vector<E>*>(m)->size() * sizeof(E); },
        [](void* m, std::size_t elements) { static_cast<std::vector<E>*>(m)->resize(elements); }, sizeof(E),
        std::is_signed_v<E>};
};

// Filled by DescribeChunk for one chunk id. Kind None means the record does not describe the id:
// the reader skips the chunk and the writer leaves it out.
struct TCatalogVarData {
    // Small and packed: one is built for every chunk read or written, so its size is what its
    // construction costs.
    const char* Name = "";
    // The member, as the pointer type of the kind.
    union {
        std::int32_t* IntMember = nullptr;
        std::uint8_t* FlagMember;
        double* RealMember;
        std::string* StringMember;
        void* BlockMember;
        TCatalogBaseItem* RecordMember;
        TCatalog* TableMember;
    };
    const TBlockOps* Block = nullptr;
    // For a sized block: the record's element count chunk, which bounds what is written.
    std::int32_t* CountMember = nullptr;

    // Declared byte size: 1 for a flag, 8 for a real, the block length for a fixed block.
    std::size_t Size = 0;
    double RealDefault = 0.0;
    std::int32_t IntDefault = 0;
    TChunkKind Kind = TChunkKind::None;
    std::uint8_t FlagDefault = 0;
    bool OmitWhenEmpty = false;
    TBlockCodec Codec = TBlockCodec::Numbers;
    // Written even when it equals its default or is an empty omit-when-empty string: a chunk that is
    // always written, or a member whose value reading would not restore from the reset state.
    bool KeepDefault = false;

    void Clear() { *this = TCatalogVarData{}; }

    void DescribeInt(std::int32_t& member, std::int32_t defaultValue) {
        Kind = TChunkKind::Int;
        IntMember = &member;
        IntDefault = defaultValue;
        Size = 0;
    }
    void DescribeFlag(std::uint8_t& member, std::uint8_t defaultValue) {
        Kind = TChunkKind::Flag;
        FlagMember = &member;
        FlagDefault = defaultValue;
        Size = 1;
    }
    void DescribeReal(double& member, double defaultValue) {
        Kind = TChunkKind::Real;
        RealMember = &member;
        RealDefault = defaultValue;
        Size = 8;
    }
    void DescribeString(std::string& member, bool omitWhenEmpty) {
        Kind = TChunkKind::String;
        StringMember = &member;
        OmitWhenEmpty = omitWhenEmpty;
        Size = 0;
    }
    // Fixed blocks (declared size is the member's current length) and sized blocks.
    template <LcfBlockType M>
    void DescribeBlock(TChunkKind kind, M& member, std::int32_t* countMember = nullptr) {
        Kind = kind;
        BlockMember = &member;
        Block = &TBlockTraits<M>::Ops;
        Codec = TBlockCodec::Numbers;
        Size = Block->Bytes(&member);
        CountMember = countMember;
        IntDefault = 2147483647;
    }
    void DescribeBlock(TChunkKind kind, TCatalogBaseItem& member);
    void DescribeBlock(TChunkKind kind, TCatalog& member);
};

} // namespace tavrel
