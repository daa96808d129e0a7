// The save/load scene: the help line and the list of the 15 slots with each slot's leader and
// faces, scrolling three at a time; saving into a slot or loading one.
#pragma once

#include <array>
#include <memory>

#include "gfx/LcfScene.h"
#include "gfx/VendelSheet.h"
#include "save/LGD_SaveData.h"
#include "ui/LcfHelpWindow.h"
#include "ui/LcfWindow.h"

namespace tavrel {

// Vocabulary entries the scene shows.
inline constexpr int TermSavePrompt = 146;
inline constexpr int TermLoadPrompt = 147;
inline constexpr int TermSaveFile = 148;
inline constexpr int TermLevelShort = 128;
inline constexpr int TermHpShort = 129;

// Shown in the help line when a slot's file cannot be read whole.
inline constexpr const char* DamagedSaveText = "Ten zapis jest uszkodzony i nie można go wczytać.";
// Shown in a slot whose file is damaged.
inline constexpr const char* DamagedSlotText = "(zapis uszkodzony)";

class TLcfSaveFileWindow : public TLcfWindow {
public:
    // Reads the slot's header and draws its texts; faces are kept for the board.
    void SetupSlot(int slot, bool saving);
    void DrawSlot(TVendelBoard& board, int y, bool selected);

    int Slot = 0;
    TLcfgSaveHeader Header;
    bool HoldsSave = false;
    // The header reads but the rest of the file does not: listed, and refused when chosen.
    bool Damaged = false;
    std::array<TVendelSheet, 4> Faces;
};

class TLcfSaveFileScene : public TLcfScene {
public:
    void Reset() override;
    void Draw() override;
    void Update() override;

    int Cursor = 1;
    int Top = 1;
    int ScrollOffset = 0;
    bool Saving = false;
    bool FromMenu = false;
    bool IsSetUp = false;
    int FrameCount = 0;
    // The slot with the latest save time (the first of equal times), 1 when all are empty.
    static int LatestSlot(const std::array<double, SaveSlotCount>& times);

private:
    void Prepare();
    void Close();
    void Save();
    void Load();
    void Leave(int scene);
    void ShowDamaged();
    TLcfHelpWindow Help_;
    std::array<TLcfSaveFileWindow, SaveSlotCount> Slots_;
};

} // namespace tavrel
