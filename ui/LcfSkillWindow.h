// The skill list of the menu and of battle, with its help line, the actor's info line and
// the SP panel of battle layout 0.
#pragma once

#include "ui/LcfHelpWindow.h"
#include "ui/LcfWindow.h"

#include <vector>

namespace tavrel {

class TLcfSkillWindow : public TLcfWindow {
public:
    // commandId: the battle command that opened the list (0 in the menu); a skill-subset
    // command shows only the actor's skills of its type.
    void SetupList(int actorId, int commandId);
    void DrawItem(int x, int y, int index) override;
    void Hide() override;
    void Update() override;
    void Draw(TVendelBoard& board) override;

    int SkillAt(int index);
    int SelectedSkill() { return SkillAt(CursorIndex); }
    void SelectSkill(int skillId);
    // The SP cost as the list shows it.
    int DisplayedCost(int skillId);

    int OwnerActor = 0;
    TLcfHelpWindow HelpWindow;
    TLcfWindow InfoWindow;
    std::vector<int> SubsetList;
    bool Filtered = false;
    TLcfWindow SpWindow;

private:
    void UpdateHelp();
    void DrawInfoLine();
};

} // namespace tavrel
