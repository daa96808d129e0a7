/*
 * Runs the party menu as one scene with many windows, Screen naming the screen in use. Update
 * starts the scene when needed and passes control to the handler of the current screen, while Draw
 * paints the windows of that same screen. OpenScreen fades out, sets up the next screen and fades
 * in; ReturnToMain, BackToItems and BackToSkills lead the other way. UsedItem, UsedSkill and the
 * saved list positions carry a choice from a list to the target or teleport screen and back.
 */
#include "menu/LS_Menu.h"

#include <algorithm>

#include "data/LD_Database.h"
#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "ui/MenuTexts.h"
#include "ui/SaveFileRequest.h"
#include "ui/WindowEnvironment.h"
#include "world/FieldServices.h"

namespace tavrel {

namespace {

constexpr double ScreenFade = 20;

IWindowEnvironment& Sounds() {
    return WindowEnvironment();
}

// Sets a list's remembered position again, fitted to the list as it is now (items used up, a skill
// forgotten): the top row within the rows there are, the cursor on an entry that exists.
void RestorePosition(TLcfWindow& list, int topRow, int cursor) {
    // Rows are rounded up: 7 entries in 2 columns make (7 + 1) / 2 = 4 rows, so with 3 visible the
    // top row can be at most 1. For an empty list both upper bounds are held at 0, and so are the
    // top row and the cursor.
    const int columns = std::max(1, list.Columns);
    const int rows = (list.ItemCount + columns - 1) / columns;
    list.SetTopRow(std::clamp(topRow, 0, std::max(0, rows - list.VisibleRows)));
    list.SetCursor(std::clamp(cursor, 0, std::max(0, list.ItemCount - 1)));
}

} // namespace

// Both windows keep a pointer back to this scene, so it must stay at the same address as long as
// they use it.
TLcfMenuScene::TLcfMenuScene() {
    EquipWindow.Scene = this;
    StatusWindow.Scene = this;
}

int TLcfMenuScene::CommandCodeAt(int row) {
    return Database().System.MenuCommand(row);
}

int TLcfMenuScene::SkillCostFor(const TLcfgPlayerItem& member, const TLcfSkillItem& skill) {
    return member.SkillSpCost(skill);
}

// A fixed cost is padded to three characters, so 5 gets two spaces before it. A percentage is
// padded to two digits, or three from 100 up, with the sign after it; ShowSkillInfo shifts its
// column by the same test.
std::string TLcfMenuScene::SkillCostText(const TLcfgPlayerItem& member, const TLcfSkillItem& skill) {
    const int cost = SkillCostFor(member, skill);
    if (skill.SkillSpPercent == 0) return MenuFormat("%3d", cost);
    // The sign follows the number as a character of its own.
    return MenuFormat(skill.SkillSpCostPercent > 99 ? "%3d" : "%2d", cost) + "%";
}

void TLcfMenuScene::PlaySound(const TLcfSound& sound) {
    System().PlaySound(sound);
}

// Clearing Started makes the next Update run Start and keeps Draw idle until then. The used ids
// and the saved list positions are not touched here.
void TLcfMenuScene::Reset() {
    TLcfScene::Reset();
    Started = false;
    CommandWindow.Hide();
    GoldWindow.Hide();
    PartyWindow.Hide();
    TargetWindow.Hide();
    ItemWindow.Hide();
    SkillWindow.Hide();
    TeleportWindow.Hide();
    EquipWindow.Hide();
    EndWindow.Hide();
    StatusWindow.Hide();
    OrderWindow.Hide();
}

void TLcfMenuScene::FillBackground() {
    TVendelBoard& board = Display().Board();
    board.FillColor(board.BoundsRect(), WindowEnvironment().SystemGraphic().BackgroundColor());
    Display().Present();
}

// The map becomes the active scene as the last step, so a caller that wants another scene must
// choose it after this returns. Because of Reset, a later visit builds the menu anew.
void TLcfMenuScene::CloseMenu(double step) {
    FadeOut(step);
    Display().Board().Clear();
    Display().Present();
    Reset();
    SetActiveScene(SceneMap);
}

// The party window is set up again so that changes made on another screen show. Apart from it just
// the target window is hidden; other windows are left to the callers. The command window is not
// rebuilt.
void TLcfMenuScene::ReturnToMain() {
    FadeOut(ScreenFade);
    Screen = ScreenMain;
    TargetWindow.Hide();
    PartyWindow.SetupParty();
    FadeIn(ScreenFade);
}

// Reset comes first so that windows from an earlier visit are hidden before the setup. FromMenu,
// raised when the save command leaves the menu, is lowered again here.
void TLcfMenuScene::Start() {
    Reset();
    Display().Board().Clear();
    Display().Present();
    Screen = ScreenMain;
    Started = true;
    SetupCommands();
    GoldWindow.SetupAndRefresh(0, 208, 88, 32, false);
    PartyWindow.SetupParty();
    SaveFileRequest().FromMenu = false;
    FadeIn(ScreenFade);
}

// Sets the window up if it is not yet, and otherwise redraws it in place, as when the option row
// is switched. Cursor and input state are read before the redraw and put back after it, so the
// player stays on the same row.
void TLcfMenuScene::SetupCommands() {
    const int count = Database().System.MenuCommandTotal();
    const bool keepCursor = CommandWindow.IsSetUp();
    const int cursor = CommandWindow.CursorIndex;
    const bool inputEnabled = CommandWindow.InputEnabled;
    // One row per command plus a last row for ending the game, with 8 pixels above and below: five
    // commands give 16 * 5 + 32 = 112, six rows of 16 and 16 of margin.
    if (!keepCursor) CommandWindow.Setup(0, 0, 88, 16 * count + 32, false);
    CommandWindow.Refresh();
    const TLcfgSystem& system = System();
    const int members = PartyInfo().PartySize();
    for (int row = 0; row < count; ++row) {
        const int code = CommandCodeAt(row);
        int term = 0, color = 0;
        switch (code) {
        case MenuItem:
            term = TermMenuItems;
            break;
        case MenuSkill:
            term = TermMenuSkills;
            break;
        case MenuEquipment:
            term = TermMenuEquipment;
            break;
        case MenuSave:
            term = TermMenuSave;
            break;
        case MenuStatus:
            term = TermMenuStatus;
            break;
        case MenuRow:
            term = TermMenuRow;
            break;
        case MenuOrder:
            term = TermMenuOrder;
            break;
        case MenuOption:
            term = system.MenuOptionFlag != 0 ? TermMenuWaitOn : TermMenuWaitOff;
            break;
        default:
            continue; // the row stays, empty
        }
        // Colour 3 marks the rows that UpdateMain answers with the buzzer, so these conditions and
        // the ones there must stay the same.
        if ((code == MenuItem || code == MenuSkill || code == MenuEquipment || code == MenuStatus ||
             code == MenuRow) &&
            members == 0)
            color = 3;
        if (code == MenuSave && system.SaveAllowed == 0) color = 3;
        if (code == MenuOrder && members < 2) color = 3;
        CommandWindow.DrawText(8, 16 * row + 8, true, color, MenuTerm(term));
    }
    // This row has no command code; UpdateMain recognises it by its index, equal to count, before
    // it looks up a code.
    CommandWindow.DrawText(8, 16 * count + 8, true, 0, MenuTerm(TermMenuGameEnd));
    if (keepCursor) {
        CommandWindow.CursorIndex = cursor;
        CommandWindow.SetInputEnabled(inputEnabled);
    } else {
        CommandWindow.SetInputEnabled(true);
    }
}

// The party cursor goes on naming the chosen member while the skill, equipment and status screens
// are open. The callers test the result for null.
TLcfgPlayerItem* TLcfMenuScene::PartyCursorMember() const {
    return MenuMember(PartyWindow.CursorIndex);
}

TLcfgPlayerItem* TLcfMenuScene::TargetCursorMember() const {
    return MenuMember(TargetWindow.CursorIndex);
}

// Screen changes and the windows are set up between the two fades, so the player does not see the
// switch. Both must be done before FadeIn, since Draw picks its windows by Screen.
void TLcfMenuScene::OpenScreen(int screen) {
    FadeOut(ScreenFade);
    FillBackground();
    Screen = screen;
    SetupScreen(screen);
    FadeIn(ScreenFade);
}

// Narrows the target list after SetupTargets. For the whole party, one entry gets a cursor as tall
// as all member rows less 10 pixels. For scope 2, one entry is moved to the row of the member
// chosen in the party window: index 2 gives a margin of two rows plus 8. Other scopes keep the
// list as it was.
void TLcfMenuScene::ApplyTargetRule(int scope, bool wholeParty) {
    const int members = PartyInfo().PartySize();
    if (wholeParty || scope == 4) {
        TargetWindow.CursorHeight = MemberRowHeight * members - 10;
        TargetWindow.ItemCount = 1;
    } else if (scope == 2) {
        TargetWindow.TopMargin = MemberRowHeight * PartyWindow.CursorIndex + 8;
        TargetWindow.ItemCount = 1;
    }
}

void TLcfMenuScene::SetupScreen(int screen) {
    const TLcfgPlayerItem* member = PartyCursorMember();
    const int memberId = member != nullptr ? member->Id : 0;
    switch (screen) {
    case ScreenItems:
        ItemWindow.SetupList(0);
        break;
    case ScreenItemTarget: {
        // Taken before Hide, for BackToItems to return the player to the place where the list was
        // left.
        SavedItemTopRow = ItemWindow.TopRow;
        SavedItemCursor = ItemWindow.CursorIndex;
        ItemWindow.Hide();
        TargetWindow.SetupTargets();
        const TLcfItemItem* item = Database().Items.FindById(UsedItem);
        if (item != nullptr) {
            const bool usesSkill = item->ItemType == ItemSpecial || item->ItemUseSkill != 0;
            const TLcfSkillItem* skill = usesSkill ? Database().Skills.FindById(item->ItemSkill) : nullptr;
            // Medicine is tested first, so its own scope decides even if the item also names a
            // skill. Scope 0 matches no rule in ApplyTargetRule, which leaves the decision to the
            // whole-party flag alone.
            if (item->ItemType == ItemMedicine)
                ApplyTargetRule(0, item->ItemScope == 1);
            else if (skill != nullptr)
                ApplyTargetRule(skill->SkillScope, false);
        }
        ShowItemInfo();
        break;
    }
    case ScreenSkills:
        SkillWindow.SetupList(memberId, 0);
        break;
    case ScreenSkillTarget: {
        SavedSkillTopRow = SkillWindow.TopRow;
        SavedSkillCursor = SkillWindow.CursorIndex;
        SkillWindow.Hide();
        TargetWindow.SetupTargets();
        if (const TLcfSkillItem* skill = Database().Skills.FindById(UsedSkill))
            ApplyTargetRule(skill->SkillScope, false);
        ShowSkillInfo();
        break;
    }
    case ScreenTeleport:
        // This screen can follow either list. The tests keep a list that is not set up from
        // overwriting its saved position.
        if (ItemWindow.IsSetUp()) {
            SavedItemTopRow = ItemWindow.TopRow;
            SavedItemCursor = ItemWindow.CursorIndex;
        }
        if (SkillWindow.IsSetUp()) {
            SavedSkillTopRow = SkillWindow.TopRow;
            SavedSkillCursor = SkillWindow.CursorIndex;
        }
        ItemWindow.Hide();
        SkillWindow.Hide();
        TeleportWindow.SetupList();
        break;
    case ScreenEquipment:
        EquipWindow.SetupFor(memberId);
        break;
    case ScreenGameEnd:
        EndWindow.SetupQuestion();
        break;
    case ScreenStatus:
        StatusWindow.SetupFor(memberId);
        // Widened from 88 to 124 pixels for this screen; UpdateStatus sets it back on leaving.
        GoldWindow.SetupAndRefresh(0, 208, 124, 32, false);
        break;
    case ScreenOrder:
        OrderWindow.Start();
        break;
    default:
        break;
    }
}

void TLcfMenuScene::ShowItemInfo() {
    TargetWindow.Refresh();
    TargetWindow.SubjectWindow.Refresh();
    TargetWindow.DetailWindow.Refresh();
    const TLcfItemItem* item = Database().Items.FindById(UsedItem);
    if (item != nullptr) TargetWindow.SubjectWindow.DrawText(8, 8, true, 0, item->ItemName);
    TargetWindow.DetailWindow.DrawText(8, 8, true, 1, MenuTerm(TermHeldCount));
    TargetWindow.DetailWindow.DrawText(116, 8, true, 0, MenuFormat("%2d", PartyInfo().ItemCount(UsedItem)));
    TargetWindow.SetInputEnabled(true);
}

// The cost shown is that of the member under the party cursor, not of the target.
void TLcfMenuScene::ShowSkillInfo() {
    TargetWindow.Refresh();
    TargetWindow.SubjectWindow.Refresh();
    TargetWindow.DetailWindow.Refresh();
    const TLcfSkillItem* skill = Database().Skills.FindById(UsedSkill);
    const TLcfgPlayerItem* member = PartyCursorMember();
    if (skill != nullptr) TargetWindow.SubjectWindow.DrawText(8, 8, true, 0, skill->SkillName);
    TargetWindow.DetailWindow.DrawText(8, 8, true, 1, MenuTerm(TermSpCost));
    if (skill != nullptr && member != nullptr) {
        // A percentage of 100 or more is four characters long with its sign, one more than a
        // two-digit one, and starts 6 pixels further left to make room.
        const int x = skill->SkillSpPercent != 0 && skill->SkillSpCostPercent > 99 ? 104 : 110;
        TargetWindow.DetailWindow.DrawText(x, 8, true, 0, SkillCostText(*member, *skill));
    }
    TargetWindow.SetInputEnabled(true);
}

// The list is built afresh because items may have been used up, and RestorePosition fits the old
// position to it. Two windows are hidden because the call can come from the target or the teleport
// screen.
void TLcfMenuScene::BackToItems() {
    FadeOut(ScreenFade);
    Screen = ScreenItems;
    TargetWindow.Hide();
    TeleportWindow.Hide();
    ItemWindow.SetupList(0);
    if (ItemWindow.ItemCount > 0) RestorePosition(ItemWindow, SavedItemTopRow, SavedItemCursor);
    FadeIn(ScreenFade);
}

void TLcfMenuScene::BackToSkills() {
    FadeOut(ScreenFade);
    Screen = ScreenSkills;
    TargetWindow.Hide();
    TeleportWindow.Hide();
    FillBackground();
    const TLcfgPlayerItem* member = PartyCursorMember();
    SkillWindow.SetupList(member != nullptr ? member->Id : 0, 0);
    RestorePosition(SkillWindow, SavedSkillTopRow, SavedSkillCursor);
    FadeIn(ScreenFade);
}

void TLcfMenuScene::Update() {
    if (!Started) Start();
    switch (Screen) {
    case ScreenMain:
        UpdateMain();
        break;
    case ScreenItems:
        UpdateItems();
        break;
    case ScreenItemTarget:
        UpdateItemTarget();
        break;
    case ScreenSkills:
        UpdateSkills();
        break;
    case ScreenSkillTarget:
        UpdateSkillTarget();
        break;
    case ScreenTeleport:
        UpdateTeleport();
        break;
    case ScreenEquipment:
        UpdateEquipment();
        break;
    case ScreenGameEnd:
        UpdateGameEnd();
        break;
    case ScreenStatus:
        UpdateStatus();
        break;
    case ScreenOrder:
        UpdateOrder();
        break;
    default:
        break;
    }
}

void TLcfMenuScene::UpdateMain() {
    CommandWindow.Update();
    PartyWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    const int members = PartyInfo().PartySize();
    // While the command window takes input the player is choosing a command; once that is
    // disabled, the party window chooses the member the command applies to.
    if (CommandWindow.InputEnabled) {
        if (pressed.Has(TButton::Decision)) {
            const int count = Database().System.MenuCommandTotal();
            if (CommandWindow.CursorIndex >= count) {
                Sounds().PlayDecisionSound();
                OpenScreen(ScreenGameEnd);
                return;
            }
            const int code = CommandCodeAt(CommandWindow.CursorIndex);
            switch (code) {
            case MenuItem:
                if (members == 0) {
                    Sounds().PlayBuzzerSound();
                } else {
                    Sounds().PlayDecisionSound();
                    OpenScreen(ScreenItems);
                }
                break;
            case MenuSave:
                if (System().SaveAllowed == 0) {
                    Sounds().PlayBuzzerSound();
                } else {
                    Sounds().PlayDecisionSound();
                    // CloseMenu makes the map the active scene, so the save scene must be set
                    // after it or the choice would be lost.
                    CloseMenu(ScreenFade);
                    SaveFileRequest().Saving = true;
                    SaveFileRequest().FromMenu = true;
                    SetActiveScene(SceneSaveFile);
                }
                break;
            case MenuOrder:
                if (members < 2) {
                    Sounds().PlayBuzzerSound();
                } else {
                    Sounds().PlayDecisionSound();
                    OpenScreen(ScreenOrder);
                }
                break;
            case MenuOption:
                Sounds().PlayDecisionSound();
                System().MenuOptionFlag = System().MenuOptionFlag != 0 ? 0 : 1;
                SetupCommands();
                break;
            case MenuSkill:
            case MenuEquipment:
            case MenuStatus:
            case MenuRow:
                if (members == 0) {
                    Sounds().PlayBuzzerSound();
                } else {
                    Sounds().PlayDecisionSound();
                    // The command cursor stays where it is, because the member step reads the
                    // command code from it again.
                    CommandWindow.SetInputEnabled(false);
                    PartyWindow.SetInputEnabled(true);
                    PartyWindow.SetCursor(0);
                }
                break;
            default:
                break; // an empty row does nothing at all
            }
        } else if (pressed.Has(TButton::Cancel)) {
            Sounds().PlayCancelSound();
            CloseMenu(ScreenFade);
        }
        return;
    }

    if (pressed.Has(TButton::Decision)) {
        const int code = CommandCodeAt(CommandWindow.CursorIndex);
        TLcfgPlayerItem* member = PartyCursorMember();
        // The early return leaves the party window in charge, so the player can pick another
        // member.
        if (member == nullptr || (code == MenuSkill && !member->CanAct())) {
            Sounds().PlayBuzzerSound();
            return;
        }
        Sounds().PlayDecisionSound();
        switch (code) {
        case MenuSkill:
            // After the new screen has opened, control still reaches the end of this method, where
            // input goes back to the command list, ready for the return to the main screen.
            OpenScreen(ScreenSkills);
            break;
        case MenuEquipment:
            OpenScreen(ScreenEquipment);
            break;
        case MenuStatus:
            OpenScreen(ScreenStatus);
            break;
        case MenuRow: {
            int front = 0;
            for (int i = 0; i < members; ++i)
                if (const TLcfgPlayerItem* other = MenuMember(i); other != nullptr && other->Row == 0)
                    ++front;
            // The last member in the front row cannot move back.
            const int row = front > 1 ? 1 - member->Row : 0;
            member->Row = member->NextRow = row;
            break;
        }
        default:
            break;
        }
    } else if (pressed.Has(TButton::Cancel)) {
        Sounds().PlayCancelSound();
    } else {
        return;
    }
    CommandWindow.SetInputEnabled(true);
    PartyWindow.SetActive(false);
}

void TLcfMenuScene::UpdateItems() {
    ItemWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        const int itemId = ItemWindow.SelectedItem();
        const TLcfItemItem* item = itemId > 0 ? Database().Items.FindById(itemId) : nullptr;
        const bool usesSkill = item != nullptr && (item->ItemType == ItemSpecial || item->ItemUseSkill != 0);
        const TLcfSkillItem* skill = usesSkill ? Database().Skills.FindById(item->ItemSkill) : nullptr;
        // An item whose skill is missing does nothing and stays in the inventory.
        if (item == nullptr || (usesSkill && skill == nullptr) || !PartyInfo().CanUseItem(*item, skill)) {
            Sounds().PlayBuzzerSound();
            return;
        }
        // A nonzero UsedItem records that the action came from the item list; cancelling the
        // teleport screen leads back there because of it.
        UsedItem = itemId;
        Sounds().PlayDecisionSound();
        if (usesSkill) {
            UsedSkill = item->ItemSkill;
            if (skill->IsNormalSkill())
                OpenScreen(ScreenItemTarget);
            else
                RunSpecialSkill();
        } else if (item->ItemType == ItemMedicine || item->ItemType == ItemSkillBook ||
                   item->ItemType == ItemSeed) {
            OpenScreen(ScreenItemTarget);
        } else if (item->ItemType == ItemSwitchOn) {
            // The switch is set before the event pages are refreshed, so that the refresh sees its
            // new value, and both are done before the map returns.
            PartyInfo().UseItem(*item);
            System().SetSwitch(item->ItemSwitch, true);
            FieldServices().RefreshEventPages();
            CloseMenu(ScreenFade);
        }
    } else if (pressed.Has(TButton::Cancel)) {
        Sounds().PlayCancelSound();
        ItemWindow.Hide();
        ReturnToMain();
    }
}

void TLcfMenuScene::UpdateItemTarget() {
    TargetWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        UseItemOnTarget();
    } else if (pressed.Has(TButton::Cancel)) {
        Sounds().PlayCancelSound();
        BackToItems();
    }
}

void TLcfMenuScene::UpdateSkills() {
    SkillWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        TLcfgPlayerItem* member = PartyCursorMember();
        const int skill = SkillWindow.SelectedSkill();
        if (member != nullptr && skill > 0 && member->CanUseSkill(skill)) {
            // Zero marks the skill as used from the skill list and not through an item. Unlike the
            // item list, this path also hands normal skills to RunSpecialSkill.
            UsedItem = 0;
            UsedSkill = skill;
            Sounds().PlayDecisionSound();
            RunSpecialSkill();
        } else {
            Sounds().PlayBuzzerSound();
        }
    } else if (pressed.Has(TButton::Cancel)) {
        Sounds().PlayCancelSound();
        SkillWindow.Hide();
        ReturnToMain();
    }
}

void TLcfMenuScene::UpdateSkillTarget() {
    TargetWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        ApplySkill();
    } else if (pressed.Has(TButton::Cancel)) {
        Sounds().PlayCancelSound();
        BackToSkills();
    }
}

void TLcfMenuScene::UpdateTeleport() {
    TeleportWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        // The cursor counts from 0, the number passed on from 1.
        LeaveByTarget(TeleportWindow.CursorIndex + 1);
    } else if (pressed.Has(TButton::Cancel)) {
        Sounds().PlayCancelSound();
        TeleportWindow.Hide();
        if (UsedItem != 0)
            BackToItems();
        else
            BackToSkills();
    }
}

void TLcfMenuScene::UpdateEquipment() {
    EquipWindow.Update();
    // This handler reads no buttons itself; the equipment window ends the screen by no longer
    // being ready.
    if (!EquipWindow.IsReady()) ReturnToMain();
}

void TLcfMenuScene::UpdateGameEnd() {
    EndWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    // Row 0 confirms ending the game. The menu is closed before the throw, because the exception
    // leaves Update at once and nothing after it here would run. Any other row acts like Cancel,
    // apart from the sound.
    if (pressed.Has(TButton::Decision) && EndWindow.CursorIndex == 0) {
        Sounds().PlayDecisionSound();
        System().FadeOutMusic(400);
        CloseMenu(4);
        throw EVendelDrawReset();
    }
    if (pressed.Has(TButton::Decision))
        Sounds().PlayDecisionSound();
    else if (pressed.Has(TButton::Cancel))
        Sounds().PlayCancelSound();
    else
        return;
    EndWindow.Hide();
    ReturnToMain();
}

void TLcfMenuScene::UpdateStatus() {
    StatusWindow.Update();
    if (Input().Pressed().Has(TButton::Cancel)) {
        Sounds().PlayCancelSound();
        StatusWindow.Hide();
        GoldWindow.SetupAndRefresh(0, 208, 88, 32, false);
        ReturnToMain();
    }
}

void TLcfMenuScene::UpdateOrder() {
    OrderWindow.Update();
    if (OrderWindow.Done) {
        PartyWindow.Hide();
        OrderWindow.Hide();
        ReturnToMain();
    }
}

void TLcfMenuScene::Draw() {
    // After Reset the windows are hidden while Screen may still name an old screen, so nothing is
    // painted until Start has run.
    if (!Started) return;
    TVendelBoard& board = Display().Board();
    board.FillColor(board.BoundsRect(), WindowEnvironment().SystemGraphic().BackgroundColor());
    switch (Screen) {
    case ScreenMain:
        CommandWindow.Draw(board);
        GoldWindow.Draw(board);
        PartyWindow.Draw(board);
        break;
    case ScreenItems:
        ItemWindow.Draw(board);
        break;
    case ScreenItemTarget:
    case ScreenSkillTarget:
        TargetWindow.Draw(board);
        break;
    case ScreenSkills:
        SkillWindow.Draw(board);
        break;
    case ScreenTeleport:
        TeleportWindow.Draw(board);
        break;
    case ScreenEquipment:
        EquipWindow.Draw(board);
        break;
    case ScreenGameEnd:
        EndWindow.Draw(board);
        break;
    case ScreenStatus:
        StatusWindow.Draw(board);
        GoldWindow.Draw(board);
        break;
    case ScreenOrder:
        OrderWindow.Draw(board);
        break;
    default:
        break;
    }
}

} // namespace tavrel
