/*
 * Lists an actor's skills with their SP costs, together with a help line, an actor info line for
 * the menu and an SP box for battle layout 0. SetupList must run first: it places the windows and
 * decides whether the list is the actor's full one or a subset chosen by a battle command.
 * Drawing, selection and help then all resolve an index through SkillAt, so they agree on which
 * list is in use.
 */
#include "ui/LcfSkillWindow.h"

#include "ui/LcfItemWindow.h"
#include "ui/WindowContent.h"
#include "ui/WindowEnvironment.h"

#include <cstdio>
#include <string>

namespace tavrel {

namespace {

// Formats into a 32-byte buffer; anything beyond 31 characters is cut off.
template <typename... TArgs> std::string Format(const char* format, TArgs... args) {
    char text[32];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

void TLcfSkillWindow::SetupList(int actorId, int commandId) {
    IWindowEnvironment& environment = WindowEnvironment();
    IWindowContent& content = WindowContent();
    OwnerActor = actorId;
    // The same window serves menu and battle, so a subset left from an earlier battle command must
    // not filter the new list.
    SubsetList.clear();
    Filtered = false;
    Columns = 2;
    HelpWindow.Setup(0, 0, 320, 32, false);
    // Setup wiped the help line's pixels; a text equal to the last one must be drawn again.
    HelpWindow.Text.clear();

    const bool small = environment.BattleWindowSmall();
    // Draw repeats this layout test and also requires the battle scene before it shows the SP box.
    if (environment.BattleLayout() == 0) {
        const TActorInfoLine info = content.ActorInfo(actorId);
        if (small) {
            SpWindow.Setup(260, 154, 60, 20, false);
            SpWindow.DrawText(8, 2, true, 0, Format("%3d/%3d", info.Sp, info.MaxSp));
        } else {
            SpWindow.Setup(260, 136, 60, 32, false);
            SpWindow.DrawText(8, 8, true, 0, Format("%3d/%3d", info.Sp, info.MaxSp));
        }
    }

    if (environment.CurrentScene() == MenuSceneId) {
        InfoWindow.Setup(0, 32, 320, 32, false);
        DrawInfoLine();
        Setup(0, 64, 320, 176, false);
        ItemCount = content.SkillCount(actorId);
    } else {
        const TVendelRect rect = BattleListRect(environment.BattleLayout(), small);
        Setup(rect.Left, rect.Top, rect.Width(), rect.Height(), false);
        ItemCount = content.SkillCount(actorId);
        // Without a position, as for a command that is not a skill subset, all of the actor's
        // skills are listed.
        if (const auto position = content.SkillSubsetPosition(commandId)) {
            Filtered = true;
            for (int i = 0; i < content.SkillCount(actorId); ++i) {
                const int skill = content.SkillAt(actorId, i);
                const int type = content.SkillType(skill);
                // Subset types start at 4: the first subset command in the database takes type 4,
                // the second type 5.
                if (type > 3 && type == *position + 4) SubsetList.push_back(skill);
            }
            // The count must match the filtered list before Refresh and UpdateHelp, which work
            // from it.
            ItemCount = static_cast<int>(SubsetList.size());
        }
    }
    SetInputEnabled(true);
    Refresh();
    UpdateHelp();
}

// Fields are placed for 6-pixel characters, so a value and its maximum join up: four HP digits
// from 198 end at 222, where the slash begins, and three SP digits from 270 end at 288.
void TLcfSkillWindow::DrawInfoLine() {
    IWindowContent& content = WindowContent();
    const TActorInfoLine info = content.ActorInfo(OwnerActor);
    InfoWindow.DrawText(8, 8, true, 0, info.Name);
    InfoWindow.DrawText(88, 8, true, 1, content.LevelLabel());
    InfoWindow.DrawText(100, 8, true, 0, Format("%2d", info.Level));
    InfoWindow.DrawText(132, 8, true, info.ConditionColor, info.Condition);
    InfoWindow.DrawText(186, 8, true, 1, content.HpLabel());
    InfoWindow.DrawText(198, 8, true, info.HpColor, Format("%4d", info.Hp));
    InfoWindow.DrawText(222, 8, true, 0, Format("/%4d", info.MaxHp));
    InfoWindow.DrawText(258, 8, true, 1, content.SpLabel());
    InfoWindow.DrawText(270, 8, true, info.SpColor, Format("%3d", info.Sp));
    InfoWindow.DrawText(288, 8, true, 0, Format("/%3d", info.MaxSp));
}

// Returns 0 for an index outside the list in use; DrawItem and UpdateHelp take that as no skill.
int TLcfSkillWindow::SkillAt(int index) {
    if (Filtered) return index >= 0 && index < static_cast<int>(SubsetList.size()) ? SubsetList[index] : 0;
    IWindowContent& content = WindowContent();
    return index >= 0 && index < content.SkillCount(OwnerActor) ? content.SkillAt(OwnerActor, index) : 0;
}

// Searches the list as shown, subset included; a skill that is not in it leaves the cursor where
// it was.
void TLcfSkillWindow::SelectSkill(int skillId) {
    for (int i = 0; i < ItemCount; ++i)
        if (SkillAt(i) == skillId) {
            SetCursor(i);
            return;
        }
}

// Halving rounds a fixed cost up but a percentage cost down: 7 points become 4, while 15 percent
// of 90 SP is 13 and becomes 6.
int TLcfSkillWindow::DisplayedCost(int skillId) {
    IWindowContent& content = WindowContent();
    const TSkillCost cost = content.SkillCost(skillId);
    const bool half = content.HalfSpCost(OwnerActor);
    if (!cost.Percentage) return half ? (cost.Value + 1) / 2 : cost.Value;
    const int value = content.ActorInfo(OwnerActor).MaxSp * cost.Value / 100;
    return half ? value / 2 : value;
}

void TLcfSkillWindow::DrawItem(int x, int y, int index) {
    const int skill = SkillAt(index);
    if (skill <= 0) return;
    IWindowContent& content = WindowContent();
    const int color = content.CanUseSkill(OwnerActor, skill) ? 0 : 3;
    DrawText(x, y, false, color, content.SkillName(skill));
    DrawText(x + 120, y, false, color, Format("-%3d", DisplayedCost(skill)));
}

void TLcfSkillWindow::UpdateHelp() {
    const int skill = CursorIndex < ItemCount ? SelectedSkill() : 0;
    HelpWindow.SetText(skill > 0 ? WindowContent().SkillDescription(skill) : std::string());
}

void TLcfSkillWindow::Update() {
    TLcfWindow::Update();
    // The cursor may have moved in the base update, so the help is looked up after it; SetText
    // ignores an unchanged description.
    if (IsReady()) UpdateHelp();
}

void TLcfSkillWindow::Draw(TVendelBoard& board) {
    TLcfWindow::Draw(board);
    HelpWindow.Draw(board);
    InfoWindow.Draw(board);
    IWindowEnvironment& environment = WindowEnvironment();
    if (environment.CurrentScene() == BattleSceneId && environment.BattleLayout() == 0) SpWindow.Draw(board);
}

void TLcfSkillWindow::Hide() {
    // Hiding the help line also clears its text, so the next description is drawn even if it is
    // the same.
    HelpWindow.Hide();
    InfoWindow.Hide();
    SpWindow.Hide();
    TLcfWindow::Hide();
}

} // namespace tavrel
