// Every value a save can hold survives writing and reading: for each member of each saved record (and
// of the records and tables nested in them), set to its write default, to its reset value and to the
// ends of its range, the file written after reading is the file that was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_Database.h"
#include "data/map/LcfMap.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "platform/GameServices.h"
#include "save/LGD_SaveData.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Party.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LGD_ScriptData.h"
#include "world/LGD_Ship.h"
#include "world/LGD_Teleport.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// From a saved record down to one nested record: the chunk id of a record or table member, and for a
// table the id of the record in it (made when missing).
struct TStep {
    std::int32_t ChunkId;
    std::int32_t RecordId; // -1: a record member
};

struct TRoot {
    const char* Name;
    std::function<TCatalogBaseItem&()> Record;
};

TCatalogBaseItem& Resolve(const TRoot& root, const std::vector<TStep>& path) {
    TCatalogBaseItem* item = &root.Record();
    for (const TStep& step : path) {
        TCatalogVarData d;
        item->DescribeChunk(step.ChunkId, d, false);
        item = step.RecordId < 0 ? d.RecordMember : &d.TableMember->FindOrCreate(step.RecordId);
    }
    return *item;
}

struct TCase {
    const TRoot* Root;
    std::vector<TStep> Path;
    std::int32_t ChunkId;
    std::string Name;
};

// The scalar members of the record and of what it nests, leaving out element counts of blocks: reading
// bounds a count by its block, and the writer never writes one that disagrees.
void Collect(const TRoot& root, TCatalogBaseItem& item, std::vector<TStep> path, const std::string& name,
             int depth, std::vector<TCase>& cases) {
    std::vector<const std::int32_t*> counts;
    for (const auto& entry : item.Schema().Entries()) {
        TCatalogVarData d;
        item.DescribeChunk(entry.Id, d, false);
        if (d.Kind == TChunkKind::SizedBlock && d.CountMember) counts.push_back(d.CountMember);
    }
    for (const auto& entry : item.Schema().Entries()) {
        TCatalogVarData d;
        item.DescribeChunk(entry.Id, d, false);
        const std::string member = name + "." + entry.Name;
        switch (d.Kind) {
        case TChunkKind::Int:
            if (std::find(counts.begin(), counts.end(), d.IntMember) != counts.end()) break;
            [[fallthrough]];
        case TChunkKind::Flag:
        case TChunkKind::Real:
        case TChunkKind::String:
            cases.push_back({&root, path, entry.Id, member});
            break;
        case TChunkKind::Record:
        case TChunkKind::Table: {
            if (depth >= 3) break;
            std::vector<TStep> inner = path;
            inner.push_back({entry.Id, d.Kind == TChunkKind::Table ? 1 : -1});
            Collect(root, Resolve(root, inner), inner, member, depth + 1, cases);
            break;
        }
        default:
            break;
        }
    }
}

class SaveRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("tavrel-roundtrip-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        SetGameFolder(Folder.string() + "/");
        SetProgramReadOnly(false);
        Database().Reset();
        Database().Actors.Resize(3);
        Database().CommonEvents.Resize(2);
        Database().System.SaveCount = 7;
        Services().SaveClock = [] { return 46000.5; };
        // No map loaded: a map another test entered would lend the save its own file's save count.
        GameMap().MapFile().SetId(0);
        // Map 1 with one event of one page that always shows, so saved event states are kept as saved.
        TLcfMap map;
        map.MapSaveCount = 5;
        map.MapEvents.FindOrCreate(1).EventPages.FindOrCreate(1);
        WriteFileAtomically((Folder / "Map0001.lmu").string(), map.WriteFile());
        SaveData().ResetAll();
    }
    void TearDown() override {
        Services().SaveClock = nullptr;
        SaveData().ResetAll();
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    fs::path Folder;
};

std::string Show(const TCatalogVarData& d) {
    std::ostringstream s;
    switch (d.Kind) {
    case TChunkKind::Int:
        s << *d.IntMember;
        break;
    case TChunkKind::Flag:
        s << int(*d.FlagMember);
        break;
    case TChunkKind::Real:
        s << *d.RealMember;
        break;
    case TChunkKind::String:
        s << '"' << *d.StringMember << '"';
        break;
    default:
        break;
    }
    return s.str();
}

// A member's write default and the value a reset record holds.
struct TResetValues {
    TCatalogVarData Described;
    std::int32_t Int = 0;
    std::uint8_t Flag = 0;
    double Real = 0.0;
    std::string String;

    explicit TResetValues(const TCatalogVarData& d) : Described(d) {
        if (d.Kind == TChunkKind::Int) Int = *d.IntMember;
        if (d.Kind == TChunkKind::Flag) Flag = *d.FlagMember;
        if (d.Kind == TChunkKind::Real) Real = *d.RealMember;
        if (d.Kind == TChunkKind::String) String = *d.StringMember;
    }
};

// Sets the member to the probe with the given index (the write default, the reset value, the ends of
// the range); false when there is no such probe.
bool SetProbe(TCatalogVarData& d, const TResetValues& reset, int index) {
    switch (d.Kind) {
    case TChunkKind::Int: {
        const std::int32_t values[] = {reset.Described.IntDefault, reset.Int, 0, 1, -1, 3, INT_MAX, INT_MIN};
        if (index >= static_cast<int>(std::size(values))) return false;
        *d.IntMember = values[index];
        return true;
    }
    case TChunkKind::Flag: {
        const std::uint8_t values[] = {reset.Described.FlagDefault, reset.Flag, 0, 1, 2, 255};
        if (index >= static_cast<int>(std::size(values))) return false;
        *d.FlagMember = values[index];
        return true;
    }
    case TChunkKind::Real: {
        const double values[] = {reset.Described.RealDefault, reset.Real, 0.0, 1.5, 100.0, -1e300};
        if (index >= static_cast<int>(std::size(values))) return false;
        *d.RealMember = values[index];
        return true;
    }
    case TChunkKind::String: {
        const std::string values[] = {"", reset.String, "\x01", "x"};
        if (index >= static_cast<int>(std::size(values))) return false;
        *d.StringMember = values[index];
        return true;
    }
    default:
        return false;
    }
}

TEST_F(SaveRoundTripTest, EveryValueOfEverySavedRecordWritesTheSameFileAfterReading) {
    const std::vector<TRoot> roots = {
        {"System", []() -> TCatalogBaseItem& { return System(); }},
        {"Screen", []() -> TCatalogBaseItem& { return Screen(); }},
        {"Picture", []() -> TCatalogBaseItem& { return Pictures().FindOrCreate(7); }},
        {"Player", []() -> TCatalogBaseItem& { return PlayerCharacter(); }},
        {"Boat", []() -> TCatalogBaseItem& { return Vehicle(1); }},
        {"Ship", []() -> TCatalogBaseItem& { return Vehicle(2); }},
        {"Airship", []() -> TCatalogBaseItem& { return Vehicle(3); }},
        {"Actor", []() -> TCatalogBaseItem& { return Actors().FindOrCreate(2); }},
        {"Party", []() -> TCatalogBaseItem& { return PartyInfo(); }},
        {"Teleport", []() -> TCatalogBaseItem& { return TeleportTable().FindOrCreate(0); }},
        {"Map", []() -> TCatalogBaseItem& { return GameMap(); }},
        {"Panorama", []() -> TCatalogBaseItem& { return Panorama(); }},
        {"Foreground", []() -> TCatalogBaseItem& { return ForegroundScript(); }},
        {"CommonEvent", []() -> TCatalogBaseItem& { return CommonEventStates().FindOrCreate(2); }},
    };
    std::vector<TCase> cases;
    for (const TRoot& root : roots) {
        SaveData().ResetAll();
        Collect(root, root.Record(), {}, root.Name, 0, cases);
    }
    ASSERT_GT(cases.size(), 300u);

    std::vector<std::string> changed, unstable;
    int accepted = 0;
    for (const TCase& c : cases) {
        std::vector<std::string> tried;
        for (int probe = 0;; ++probe) {
            SaveData().ResetAll();
            // The events of the map and the interpreters are kept only on a map whose file is as saved.
            PlayerCharacter().MapId = 1;
            TCatalogBaseItem& item = Resolve(*c.Root, c.Path);
            TCatalogVarData member;
            item.DescribeChunk(c.ChunkId, member, false);
            if (!SetProbe(member, TResetValues(member), probe)) break;
            // What reading derives anew rather than keeps: the graphics of the player (its leader's) and of
            // the vehicles (the override's, else the database's).
            PlayerCharacter().RefreshGraphic();
            for (int kind = 1; kind <= 3; ++kind)
                Vehicle(kind).RefreshGraphic();
            const std::string what = c.Name + " = " + Show(member);
            if (std::find(tried.begin(), tried.end(), what) != tried.end()) continue;
            tried.push_back(what);
            const std::vector<std::uint8_t> written = SaveData().WriteSave();
            try {
                SaveData().ReadSave(written);
            } catch (const EDamagedSave&) {
                continue; // a value the player refuses (a picture it cannot find, say)
            }
            ++accepted;
            const std::vector<std::uint8_t> again = SaveData().WriteSave();
            if (again != written) changed.push_back(what);
            SaveData().ReadSave(again);
            if (SaveData().WriteSave() != again) unstable.push_back(what);
        }
    }
    EXPECT_GT(accepted, 1000);
    const auto join = [](const std::vector<std::string>& list) {
        std::string text;
        for (const auto& line : list)
            text += line + "\n";
        return text;
    };
    EXPECT_TRUE(changed.empty()) << "changed on the second write:\n" << join(changed);
    EXPECT_TRUE(unstable.empty()) << "changed on the third write:\n" << join(unstable);
}

} // namespace
} // namespace tavrel
