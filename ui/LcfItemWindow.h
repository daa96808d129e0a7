// The item list of the menu and of battle, with its help line.
#pragma once

#include "ui/LcfHelpWindow.h"
#include "ui/LcfWindow.h"

namespace tavrel {

class TLcfItemWindow : public TLcfWindow {
public:
    // actorId <= 0: the party's inventory (menu); else that actor's battle items.
    void SetupList(int actorId);
    void DrawItem(int x, int y, int index) override;
    void Hide() override;
    void Update() override;
    void Draw(TVendelBoard& board) override;

    int SelectedItem();
    bool IsItemSelected(int itemId) const { return itemId >= 1 && CursorIndex < ListCount; }

    int OwnerActor = 0;
    TLcfHelpWindow HelpWindow;
    int ListCount = 0;

private:
    void UpdateHelp();
};

// Where the battle lists (items, skills) go for the battle layout and window size.
TVendelRect BattleListRect(int battleLayout, bool smallWindows);

} // namespace tavrel
