// The menu's equipment screen: the help line, the actor's parameters with the preview of a candidate,
// the five slots and the list of candidates for the chosen slot.
#pragma once

#include <array>

#include "ui/LcfHelpWindow.h"
#include "ui/LcfWindow.h"

namespace tavrel {

class TLcfScene;
class TLcfgPlayerItem;
class TLcfEquipWindow;

// Vocabulary entries of the equipment and status screens.
inline constexpr int TermAttackWord = 132;
inline constexpr int TermWeaponWord = 136;
inline constexpr int TermShieldWord = 137;
inline constexpr int TermArmourWord = 138;
inline constexpr int TermHelmetWord = 139;
inline constexpr int TermAccessoryWord = 140;

class TLcfEquipSubWindow1 : public TLcfWindow {
public:
    void Refresh() override;
    // The preview column: the parameters as they are now, coloured against OldValues, only while the
    // candidate list is being chosen from.
    void ShowNewValues();

    TLcfEquipWindow* Owner = nullptr;
    std::array<int, 4> OldValues{};
};

class TLcfEquipSubWindow2 : public TLcfWindow {
public:
    void Refresh() override;

    TLcfEquipWindow* Owner = nullptr;
};

// The slot names and the names of what the actor wears, as the slot window and the status view show them.
void DrawEquipmentLines(TLcfWindow& window, const TLcfgPlayerItem& actor);

class TLcfEquipWindow : public TLcfWindow {
public:
    TLcfEquipWindow();
    void SetupFor(int actor);
    void DrawItem(int x, int y, int index) override;
    void Refresh() override;
    void Hide() override;
    void Update() override;
    void Draw(TVendelBoard& board) override;

    // The actor shown; nullptr when the actor table has none of that id.
    TLcfgPlayerItem* ActorRecord() const;

    int Actor = 0;
    TLcfHelpWindow HelpWindow;
    TLcfEquipSubWindow1 ParamWindow;
    TLcfEquipSubWindow2 SlotWindow;
    int Slot = 0;
    std::array<int, 5> SavedEquipment{};
    int PreviewIndex = -1;
    // The scene whose fades wrap the change to another member; none: no fade.
    TLcfScene* Scene = nullptr;

private:
    void UpdateHelp();
    void RestoreSaved();
    void SwitchMember(int step);
};

// The party member after (step 1) or before (step -1) the actor, cyclically; the actor itself when it is
// alone or not in the party.
int NeighbourMember(int actorId, int step);

} // namespace tavrel
