// The battle's own windows: the party's status lines with their time gauges (also the ally target list),
// the command lists, the monster target list with the selected monster's states, and the one-line battle
// message window.
#pragma once

#include <string>
#include <vector>

#include "ui/LcfWindow.h"

namespace tavrel {

struct TBattleContext;

// One line per party member: name, condition, HP (and SP) and the time gauge; in layouts 1 and 2 also
// the actor cursor (Up and Down jump between members whose gauge is full).
class TLcfBattleStatusWindow : public TLcfWindow {
public:
    void SetupStatus(TBattleContext& battle, int layout, bool small);
    void DrawItem(int x, int y, int index) override;
    void Update() override;
    void Draw(TVendelBoard& board) override;
    void UpdateCustomCursor() override;
    // Layout 2: one column per member instead of a line.
    TVendelRect GetCursorRect(int index) const override;
    TVendelRect GetItemRect(int index) const override;

    TBattleContext* Battle = nullptr;
    int Layout = 0;
    // The cursor may rest only on members whose gauge is full (actor choice); otherwise on anyone.
    bool FullGaugesOnly = false;

    // Layout 2's columns: at most this wide; a row is a number of four digits and a gauge with its caps.
    static constexpr int MaxColumnWidth = 80;
    static constexpr int ColumnRowWidth = 61;
    // Gauge types of the system graphic for HP, SP and the time gauge.
    static constexpr int GaugeHp = 0, GaugeTime = 1, GaugeSp = 2;

    // Where a column's pieces go, in window coordinates (the face may stand above a small window).
    struct TColumnPlaces {
        int FaceX = 0, FaceY = 0;
        int GaugeX = 0, NumberX = 0, TimeX = 0;
        int HpY = 0, SpY = 0, TimeY = 0;
    };
    TColumnPlaces ColumnPlaces(int index) const;
    int ColumnWidth2() const;
    // The lines' text alone, over what the board holds (the window as it is shown, unscrolled).
    void DrawTextLayer(TVendelBoard& board);

private:
    void DrawGauges(TVendelBoard& board);
    void DrawColumns(TVendelBoard& board);
    bool Selectable(int index) const;
};

// A list of labels, each in its own colour (the party command and actor command windows).
class TLcfCommandWindow2 : public TLcfWindow {
public:
    void SetupCommands(int x, int y, int width, int height, const std::vector<std::string>& labels,
                       const std::vector<int>& colors);
    void DrawItem(int x, int y, int index) override;

    std::vector<std::string> Labels;
    std::vector<int> Colors;
};

// Present monsters with HP above 0 by name; the companion line above shows the selection's states.
class TLcfBattleMonsterWindow : public TLcfWindow {
public:
    void SetupMonsters(TBattleContext& battle, int x, int y, int width, int height);
    // Rebuilds the list of targets; the cursor stays on its monster when it is still listed.
    void UpdateList();
    void DrawItem(int x, int y, int index) override;
    void Update() override;
    void Draw(TVendelBoard& board) override;
    void Hide() override;
    // The troop index of the selected monster, -1 when none is listed.
    int SelectedMonster() const;

    TBattleContext* Battle = nullptr;
    std::vector<int> Targets;
    TLcfWindow StateWindow;

private:
    void DrawStates();
    int ShownFor_ = -2;
};

// (0, 0, 320, 32) with up to four lines; the battle shows one at a time.
class TLcfBattleMessageWindow : public TLcfWindow {
public:
    void ShowLine(const std::string& text);
    // A line index outside 0..3 is a programming error.
    void SetLine(int index, const std::string& text);
    void Clear();

    std::vector<std::string> Lines = std::vector<std::string>(4);
};

} // namespace tavrel
