// Tables of numbered records: ordered by id, owned, read and written in the table encoding, and
// looked up with each table's own message when a record is missing.
//
// A table class names its record class and its lookup message (data/LookupMessages.h):
//
//   class TLcfSwitch : public TCatalogOf<TLcfSwitchItem> {
//   public:
//       TLcfSwitch() : TCatalogOf(LookupMessage::Switch) {}
//   };
//
// The record class derives from TCatalogItem and describes its chunks as ChunkSchema.h shows.
// Every record class resets itself in its default constructor (TFoo() { Reset(); }), so a table
// resets a record it creates only once; a class whose reset depends on its id declares
// `static constexpr bool ResetReadsId = true;` and is reset again once its id is set.
// A table whose reset state holds records (one default page, 32 poses) names a fill in the owning
// record's chunk list (LCF_TABLE(5, Pages, lcf::Records<1>)); the owning class then also has a
// TFoo(TLcfToRead) constructor (CatalogItem.h), so a table reading such records makes none of
// the default records that the file replaces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/CatalogItem.h"

namespace tavrel {

// A lookup of a record that the table does not hold.
class EMissingRecord : public ETavrelError {
public:
    explicit EMissingRecord(std::string_view message) : ETavrelError(std::string(message)) {}
};

class TCatalog {
public:
    // missingMessage is what GetById and GetAt raise (empty for tables without lookups).
    explicit TCatalog(std::string_view missingMessage = {}) : Message(missingMessage) {}
    virtual ~TCatalog() = default;
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;

    // The virtual constructor of the item class: a record with that id, at its defaults.
    virtual std::unique_ptr<TCatalogItem> CreateItem(std::int32_t id) const = 0;
    // A record with that id about to be read (reading resets it with its id in place).
    virtual std::unique_ptr<TCatalogItem> CreateItemToRead(std::int32_t id) const { return CreateItem(id); }

    void Clear() { Items.clear(); }
    int Count() const { return static_cast<int>(Items.size()); }
    bool Empty() const { return Items.empty(); }
    TCatalogItem* ItemAt(int index) const {
        return index >= 0 && index < Count() ? Items[static_cast<std::size_t>(index)].get() : nullptr;
    }
    TCatalogItem* FindById(std::int32_t id) const;
    TCatalogItem& FindOrCreate(std::int32_t id);
    // FindOrCreate for a record whose chunks are read next.
    TCatalogItem& FindOrCreateToRead(std::int32_t id);
    TCatalogItem& AddNext();
    void DeleteAndRenumber(std::int32_t id);
    void Resize(int count);

    TCatalogItem& GetById(std::int32_t id) const;
    TCatalogItem& GetAt(int index) const;
    std::string_view MissingMessage() const { return Message; }

    // Replaces every record; on any failure the table is left empty and the error passes on.
    virtual void Read(TLcfReader& in);
    virtual void Write(TLcfWriter& out);
    virtual void Assign(const TCatalog& source);

protected:
    std::vector<std::unique_ptr<TCatalogItem>> Items;

private:
    std::string_view Message;
};

// A table whose records are all of class TItem.
template <class TItem> class TCatalogOf : public TCatalog {
public:
    using ItemType = TItem;
    using TCatalog::TCatalog;
    static constexpr bool ResetReadsId = requires { requires TItem::ResetReadsId; };

    std::unique_ptr<TCatalogItem> CreateItem(std::int32_t id) const override {
        auto item = std::make_unique<TItem>();
        item->SetId(id);
        if constexpr (ResetReadsId) item->Reset();
        return item;
    }
    std::unique_ptr<TCatalogItem> CreateItemToRead(std::int32_t id) const override {
        if constexpr (!ResetReadsId && std::is_constructible_v<TItem, TLcfToRead>) {
            auto item = std::make_unique<TItem>(TLcfToRead{});
            item->SetId(id);
            return item;
        } else {
            auto item = std::make_unique<TItem>();
            item->SetId(id);
            // The read's reset, which sees the id, is the one a record reset by its id needs.
            if constexpr (!ResetReadsId) item->SkipResetOnNextRead();
            return item;
        }
    }

    TItem* ItemAt(int index) const { return static_cast<TItem*>(TCatalog::ItemAt(index)); }
    TItem* FindById(std::int32_t id) const { return static_cast<TItem*>(TCatalog::FindById(id)); }
    TItem& FindOrCreate(std::int32_t id) { return static_cast<TItem&>(TCatalog::FindOrCreate(id)); }
    TItem& AddNext() { return static_cast<TItem&>(TCatalog::AddNext()); }
    TItem& GetById(std::int32_t id) const { return static_cast<TItem&>(TCatalog::GetById(id)); }
    TItem& GetAt(int index) const { return static_cast<TItem&>(TCatalog::GetAt(index)); }

    // Range over the records in id order.
    class TIterator {
    public:
        using Inner = std::vector<std::unique_ptr<TCatalogItem>>::const_iterator;
        explicit TIterator(Inner at) : At(at) {}
        TItem& operator*() const { return static_cast<TItem&>(**At); }
        TItem* operator->() const { return static_cast<TItem*>(At->get()); }
        TIterator& operator++() {
            ++At;
            return *this;
        }
        bool operator==(const TIterator& other) const { return At == other.At; }

    private:
        Inner At;
    };
    TIterator begin() const { return TIterator(Items.begin()); }
    TIterator end() const { return TIterator(Items.end()); }
};

} // namespace tavrel
