/*
 * Converts the planned demo world into the bytes of the map tree file and of one file per map.
 * WriteDemoMapFiles calls MapTreeFile once for the whole world and MapFile for each plan, which in
 * turn uses FillPage for the pages of its events. The plans are only read, and nothing is written
 * to disk here; the caller gets names and bytes. Plans keep their lists from 0 while the file
 * records are numbered from 1, so list order decides the ids that scripts refer to.
 */
#include "demo/generator/DemoMapFiles.h"

#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"

#include <algorithm>

namespace tavrel {

namespace {

// Expects a freshly created page, since the route commands are appended to what the page already
// has. Several plan values are narrowed to one byte, so they must lie within 0 to 255.
void FillPage(TLcfEventPageItem& page, const TDemoPagePlan& plan) {
    // Switch number 0 means no switch condition, which works because the demo's switches count
    // from 1. The opened chest in the guest rooms carries switch 14, so its page gets the flag and
    // that number.
    if (plan.ConditionSwitch) {
        page.PageCondition.ConditionFlags = ConditionOnSwitchA;
        page.PageCondition.ConditionSwitchA = plan.ConditionSwitch;
    }
    if (plan.ConditionVariable) {
        // The flag is added with |= so that a page with both a switch and a variable keeps both
        // conditions.
        page.PageCondition.ConditionFlags |= ConditionOnVariable;
        page.PageCondition.ConditionVariable = plan.ConditionVariable;
        page.PageCondition.ConditionValue = plan.ConditionValue;
        page.PageCondition.ConditionCompare = static_cast<std::uint8_t>(plan.ConditionCompare);
    }
    page.PageGraphic = plan.Graphic;
    page.PageGraphicIndex = plan.GraphicIndex;
    page.PageDirection = static_cast<std::uint8_t>(plan.Direction);
    page.PagePattern = plan.Pattern;
    page.PageMoveType = static_cast<std::uint8_t>(plan.MoveType);
    page.PageMoveFrequency = plan.MoveFrequency;
    page.PageMoveSpeed = plan.MoveSpeed;
    page.PageTrigger = static_cast<std::uint8_t>(plan.Trigger);
    page.PageLayer = static_cast<std::uint8_t>(plan.Layer);
    page.PageAnimationType = static_cast<std::uint8_t>(plan.AnimationType);
    for (const auto& command : plan.Route)
        page.PageMoveRoute.Commands.Append(command);
    // Emptied first so that the script consists of the plan's lines and nothing else.
    page.Script.Clear();
    for (const auto& line : plan.Script)
        page.Script.AppendLine(line);
}

std::vector<std::uint8_t> MapFile(const TDemoMapPlan& plan) {
    TLcfMap map;
    map.Id = plan.Id;
    map.MapChipSet = plan.ChipSet;
    map.MapWidth = plan.Width;
    map.MapHeight = plan.Height;
    map.LowerLayer.ResizeLayer(plan.Width, plan.Height);
    map.UpperLayer.ResizeLayer(plan.Width, plan.Height);
    // The tile lists replace the layers' contents whole, so the plan must bring Width times Height
    // tiles for each layer.
    map.LowerLayer.Tiles = plan.Lower;
    map.UpperLayer.Tiles = plan.Upper;
    if (!plan.Panorama.empty()) {
        map.PanoramaEnabled = 1;
        map.PanoramaGraphic = plan.Panorama;
        map.PanoramaLoopH = 1;
        map.PanoramaLoopV = 1;
        // Scrolling by itself is set up for the horizontal direction alone, though the picture
        // loops both ways.
        if (plan.PanoramaScroll) {
            map.PanoramaAutoH = 1;
            map.PanoramaSpeedH = 1;
        }
    }
    // The generator settings are optional; without them the map's generator fields keep their
    // defaults.
    if (const auto& g = plan.Generator) {
        map.GenerateMap = 1;
        map.GeneratorMode = g->Mode;
        map.GeneratorWidePaths = g->WidePaths;
        map.GeneratorRoomWidth = g->RoomWidth;
        map.GeneratorRoomHeight = g->RoomHeight;
        map.GeneratorClearBorder = g->ClearBorder;
        map.GeneratorTallWalls = g->TallWalls;
        map.GeneratorFloorVariant1 = g->FloorVariant1;
        map.GeneratorFloorVariant2 = g->FloorVariant2;
        map.GeneratorObject2 = g->Object2;
        map.GeneratorObject3 = g->Object3;
        // std::copy does not check the target, so the plan may not hold more generator tiles than
        // the map has room for.
        std::copy(g->Tiles.begin(), g->Tiles.end(), map.GeneratorTiles.begin());
    }
    map.MapEvents.Resize(static_cast<int>(plan.Events.size()));
    for (std::size_t i = 0; i < plan.Events.size(); ++i) {
        const TDemoEventPlan& ev = plan.Events[i];
        // The event at index i gets id i + 1. The chronicle's scene moves events 2, 4 and 6, which
        // are the smith, the master and the tailor at indexes 1, 3 and 5; inserting an event
        // before them would move the wrong people.
        auto& item = map.MapEvents.GetById(static_cast<int>(i) + 1);
        item.EventName = ev.Name;
        item.EventX = ev.X;
        item.EventY = ev.Y;
        item.EventPages.Resize(static_cast<int>(ev.Pages.size()));
        // Pages keep the plan's order, with index 0 becoming page 1.
        for (std::size_t p = 0; p < ev.Pages.size(); ++p)
            FillPage(item.EventPages.GetById(static_cast<int>(p) + 1), ev.Pages[p]);
    }
    return map.WriteFile();
}

std::vector<std::uint8_t> MapTreeFile(const TDemoWorld& world) {
    TXRUDTRQGTL tree;
    auto& root = tree.FindOrCreate(0);
    root.MapName = "Tavrel";
    root.EntryKind = EntryRoot;
    tree.DisplayOrder = {0};
    for (const auto& plan : world.Maps) {
        auto& entry = tree.FindOrCreate(plan.Id);
        entry.MapName = plan.Name;
        entry.ParentMap = plan.Parent;
        // Depth depends on the parent number alone: parent 0 gives 1, another parent gives 2, as
        // for the guest rooms under the inn.
        entry.TreeDepth = plan.Parent == 0 ? 1 : 2;
        entry.EntryKind = EntryMap;
        if (!plan.Music.empty()) {
            entry.MusicKind = 2;
            entry.MapMusic.MusicName = plan.Music;
        }
        // A named backdrop wins. Without one, a map directly under the root gets kind 1, and a map
        // with another parent keeps the entry's default.
        if (!plan.Backdrop.empty()) {
            entry.BackdropKind = 2;
            entry.MapBackdrop = plan.Backdrop;
        } else if (plan.Parent == 0) {
            entry.BackdropKind = 1;
        }
        if (plan.Parent == 0) {
            entry.TeleportPermission = 1;
            entry.EscapePermission = 1;
            entry.SavePermission = 1;
        }
        entry.EncounterSteps = plan.EncounterSteps;
        entry.Encounters.Resize(static_cast<int>(plan.Troops.size()));
        // Encounter records count from 1 too, so the first troop goes into record 1.
        for (std::size_t i = 0; i < plan.Troops.size(); ++i)
            entry.Encounters.GetById(static_cast<int>(i) + 1).EncounterTroop = plan.Troops[i];
    }
    // The editor lists children after their parents.
    for (const auto& plan : world.Maps)
        if (plan.Parent == 0) {
            // With maps 1 and 2 under the root and 3 under 1, the order becomes 0, 1, 3, 2.
            tree.DisplayOrder.push_back(plan.Id);
            for (const auto& child : world.Maps)
                if (child.Parent == plan.Id) tree.DisplayOrder.push_back(child.Id);
        }
    // The entry selected in the tree is the map where the party starts.
    tree.SelectedEntry = world.Party.Map;
    auto& start = tree.StartPosition;
    start.PartyStartMap = world.Party.Map;
    start.PartyStartX = world.Party.X;
    start.PartyStartY = world.Party.Y;
    start.Vehicle1StartMap = world.Boat.Map;
    start.Vehicle1StartX = world.Boat.X;
    start.Vehicle1StartY = world.Boat.Y;
    start.Vehicle2StartMap = world.Ship.Map;
    start.Vehicle2StartX = world.Ship.X;
    start.Vehicle2StartY = world.Ship.Y;
    start.Vehicle3StartMap = world.Airship.Map;
    start.Vehicle3StartX = world.Airship.X;
    start.Vehicle3StartY = world.Airship.Y;
    return tree.WriteFile();
}

} // namespace

// File names come from the map ids, so two plans must not share an Id.
std::vector<TDemoDataFile> WriteDemoMapFiles(const TDemoWorld& world) {
    std::vector<TDemoDataFile> files;
    files.push_back({MapTreeFileName, MapTreeFile(world)});
    for (const auto& plan : world.Maps)
        files.push_back({TLcfMap::MapFileName(plan.Id), MapFile(plan)});
    return files;
}

} // namespace tavrel
