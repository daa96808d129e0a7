// Loading and saving a large database and a 500 x 500 map, beside a bare walk of the same bytes
// that only reads each chunk's id and size; and the peak heap of a load against the file size,
// with the number of allocations the load makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "data/LD_Database.h"
#include "data/map/LcfMap.h"
#include "tests/data/RecordFiller.h"

// The counting allocator frees what it allocated itself; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Live bytes, their highest value and the number of allocations. They need no code to initialise
// them, so allocations made before main are counted correctly.
std::atomic<std::size_t> HeapNow{0};
std::atomic<std::size_t> HeapPeak{0};
std::atomic<std::size_t> HeapCalls{0};

} // namespace

// Puts the block's size in front of it, so that delete can subtract the right amount. The prefix
// is 16 bytes, not just the size of the number, to keep the alignment malloc gives. The standard
// array forms come through here too.
void* operator new(std::size_t size) {
    void* p = std::malloc(size + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    HeapCalls.fetch_add(1);
    // fetch_add returns the value before the addition, so size is added again to get the new
    // total.
    std::size_t now = HeapNow.fetch_add(size) + size;
    std::size_t peak = HeapPeak.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak && !HeapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    // Steps back to the address malloc returned; the size stored there must be read before the
    // block is freed.
    void* base = static_cast<char*>(p) - 16;
    HeapNow.fetch_sub(*static_cast<std::size_t*>(base));
    std::free(base);
}
// Ignores the size passed in and relies on the stored one, so both forms subtract the same amount.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace tavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every table of the root gets many records, every script many lines.
const Bytes& DatabaseFile() {
    // Built on the first call and kept, so the benchmarks share one file and its making stays out
    // of their timed loops.
    static const Bytes file = [] {
        TDEZEVEROVED db;
        for (const auto& entry : db.Schema().Entries()) {
            TCatalogVarData d;
            // Fills d with the chunk's kind and a pointer to the member itself, so filling through
            // d changes db.
            db.DescribeChunk(entry.Id, d, false);
            if (d.Kind == TChunkKind::Record) testing::FillNonDefault(*d.RecordMember, 0, 20);
            if (d.Kind != TChunkKind::Table) continue;
            bool scripts = entry.Id == 25;
            int records = scripts ? 1000 : 2000;
            // Emptied first, so that the table holds exactly the ids from 1 to records.
            d.TableMember->Clear();
            for (int id = 1; id <= records; ++id)
                testing::FillNonDefault(d.TableMember->FindOrCreate(id), 1, scripts ? 150 : 20);
        }
        return db.WriteFile();
    }();
    return file;
}

const Bytes& MapFile() {
    static const Bytes file = [] {
        TLcfMap map;
        map.MapWidth = 500;
        map.MapHeight = 500;
        map.LowerLayer.ResizeLayer(500, 500);
        map.UpperLayer.ResizeLayer(500, 500);
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x) {
                // Lower tiles run from 5000 to 5143 and upper ones from 10000 to 10143. At x = 10,
                // y = 5 they are 5075 and 10015.
                map.LowerLayer.SetTileAt(x, y, static_cast<std::uint16_t>(5000 + (x * 7 + y) % 144));
                map.UpperLayer.SetTileAt(x, y, static_cast<std::uint16_t>(10000 + (x + y) % 144));
            }
        for (int id = 1; id <= 300; ++id) {
            auto& event = map.MapEvents.FindOrCreate(id);
            event.EventPages.Clear();
            for (int p = 1; p <= 3; ++p)
                testing::FillNonDefault(event.EventPages.FindOrCreate(p), 2, 60);
            // With ids up to 300 this puts the events side by side in row 0, at x = 1 to 300.
            event.EventX = id % 500;
            event.EventY = id / 500;
        }
        return map.WriteFile();
    }();
    return file;
}

// The bare walk: ids and sizes, descending into nested records and tables, skipping every
// other payload unread.
void WalkRecord(TLcfReader& in, TCatalogBaseItem& shape, bool untilEnd);

// A table is a count followed by that many records, each with its id first. One item serves for
// all of them, since it only tells the kinds of the chunks and receives no data.
void WalkTable(TLcfReader& in, TCatalog& shape) {
    std::uint32_t count = ReadBerSize(in);
    auto item = shape.CreateItem(1);
    for (std::uint32_t i = 0; i < count; ++i) {
        ReadBerInt(in);
        WalkRecord(in, *item, false);
    }
}

// Nested records end with a chunk id of 0. With untilEnd the record ends where the data does, as
// the database root does; the map root is walked with the closing 0 instead.
void WalkRecord(TLcfReader& in, TCatalogBaseItem& shape, bool untilEnd) {
    for (;;) {
        if (untilEnd && in.AtEnd()) return;
        std::int32_t id = ReadBerInt(in);
        if (id == 0 && !untilEnd) return;
        std::uint32_t size = ReadBerSize(in);
        // Made afresh for each chunk, so that no kind or pointer is left from the one before.
        TCatalogVarData d;
        shape.DescribeChunk(id, d, false);
        // Limits reading to this chunk and keeps the outer limit for later. End must be asked
        // after this call, as it then gives the chunk's own end.
        std::size_t outer = in.PushLimit(size);
        std::size_t end = in.End();
        if (d.Kind == TChunkKind::Record) WalkRecord(in, *d.RecordMember, false);
        if (d.Kind == TChunkKind::Table) WalkTable(in, *d.TableMember);
        // Moves to the chunk's end whether its payload was walked, partly read or not touched, so
        // the next id is read from the right place. The outer limit comes back only after that.
        in.Seek(end);
        in.PopLimit(outer);
    }
}

void Throughput(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

// Runs the load once and reports what it adds to the heap. The peak is first lowered to the bytes
// now live, so earlier peaks and the file itself do not count. What the load frees on return still
// shows in the peak.
template <class TLoad> void PeakOfLoad(benchmark::State& state, std::size_t fileSize, TLoad load) {
    std::size_t before = HeapNow.load();
    HeapPeak.store(before);
    std::size_t callsBefore = HeapCalls.load();
    load();
    state.counters["peak_heap_over_file"] =
        static_cast<double>(HeapPeak.load() - before) / static_cast<double>(fileSize);
    state.counters["allocations"] = static_cast<double>(HeapCalls.load() - callsBefore);
}

// Each iteration also builds and destroys the database, so its time includes freeing the records.
void BM_DatabaseLoad(benchmark::State& state) {
    const Bytes& file = DatabaseFile();
    for (auto _ : state) {
        TDEZEVEROVED db;
        db.ReadFile(file);
        benchmark::DoNotOptimize(db.CommonEvents.Count());
    }
    Throughput(state, file.size());
    // A separate load after the timed loop, so that the figures are for one load and not for all
    // the iterations.
    PeakOfLoad(state, file.size(), [&] {
        TDEZEVEROVED db;
        db.ReadFile(file);
    });
}

void BM_DatabaseSave(benchmark::State& state) {
    const Bytes& file = DatabaseFile();
    // Loaded once before the loop; the iterations time writing alone, with the freeing of each
    // result.
    TDEZEVEROVED db;
    db.ReadFile(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.WriteFile());
    Throughput(state, file.size());
}

void BM_DatabaseBareWalk(benchmark::State& state) {
    const Bytes& file = DatabaseFile();
    // Supplies only the layout; nothing from the file is stored in it.
    TDEZEVEROVED shape;
    for (auto _ : state) {
        TLcfReader in(file);
        // The file opens with a string ahead of its chunks, which has to be read past first.
        ReadLcfString(in);
        WalkRecord(in, shape, true);
    }
    Throughput(state, file.size());
}

void BM_MapLoad(benchmark::State& state) {
    const Bytes& file = MapFile();
    for (auto _ : state) {
        TLcfMap map;
        map.ReadFile(file);
        benchmark::DoNotOptimize(map.MapEvents.Count());
    }
    Throughput(state, file.size());
    PeakOfLoad(state, file.size(), [&] {
        TLcfMap map;
        map.ReadFile(file);
    });
}

void BM_MapSave(benchmark::State& state) {
    const Bytes& file = MapFile();
    TLcfMap map;
    map.ReadFile(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.WriteFile());
    Throughput(state, file.size());
}

void BM_MapBareWalk(benchmark::State& state) {
    const Bytes& file = MapFile();
    TLcfMap shape;
    for (auto _ : state) {
        TLcfReader in(file);
        ReadLcfString(in);
        // False here: unlike the database root, the map's chunk list is closed by an id of 0.
        WalkRecord(in, shape, false);
    }
    Throughput(state, file.size());
}

// The first benchmark to run for each file also builds it, before its timing starts.
BENCHMARK(BM_DatabaseBareWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapBareWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapSave)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
