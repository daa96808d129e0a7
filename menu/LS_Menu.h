// The main menu scene: the command list, gold and party panel, and the sub-screens it opens (items,
// skills, their targets, teleport destinations, equipment, game end, status view, party order), with
// what is chosen there carried out.
#pragma once

#include "gfx/LcfScene.h"
#include "ui/LcfEndWindow.h"
#include "ui/LcfEquipWindow.h"
#include "ui/LcfGoldWindow.h"
#include "ui/LcfItemWindow.h"
#include "ui/LcfMenuStatusWindows.h"
#include "ui/LcfSkillWindow.h"
#include "ui/LcfSortWindow.h"
#include "ui/LcfStatusViewWindow.h"
#include "ui/LcfWindow.h"

namespace tavrel {

class TLcfItemItem;
class TLcfSkillItem;
class TLcfgPlayerItem;
class TLcfSound;

// The sub-screens of the menu.
enum TMenuScreen : int {
    ScreenMain = 0,
    ScreenItems = 1,
    ScreenItemTarget = 2,
    ScreenSkills = 3,
    ScreenSkillTarget = 4,
    ScreenTeleport = 5,
    ScreenEquipment = 6,
    ScreenGameEnd = 7,
    ScreenStatus = 8,
    ScreenOrder = 9,
};

// Vocabulary entries of the main screen.
inline constexpr int TermMenuItems = 106;
inline constexpr int TermMenuSkills = 107;
inline constexpr int TermMenuEquipment = 108;
inline constexpr int TermMenuSave = 110;
inline constexpr int TermMenuGameEnd = 112;
inline constexpr int TermMenuStatus = 118;
inline constexpr int TermMenuRow = 119;
inline constexpr int TermMenuOrder = 120;
inline constexpr int TermMenuWaitOn = 121;
inline constexpr int TermMenuWaitOff = 122;
inline constexpr int TermHeldCount = 92;
inline constexpr int TermSpCost = 131;

class TLcfMenuScene : public TLcfScene {
public:
    TLcfMenuScene();
    void Reset() override;
    void Draw() override;
    void Update() override;

    // Leaves the menu for the map: fade out by step, black board, Reset, scene 0.
    void CloseMenu(double step);
    void ReturnToMain();
    void FillBackground();

    int Screen = ScreenMain;
    bool Started = false;
    TLcfWindow CommandWindow;
    TLcfGoldWindow GoldWindow;
    TLcfMenuStatusWindow1 PartyWindow;
    TLcfMenuStatusWindow2 TargetWindow;
    TLcfItemWindow ItemWindow;
    TLcfSkillWindow SkillWindow;
    TLcfTeleportWindow TeleportWindow;
    TLcfEquipWindow EquipWindow;
    TLcfEndWindow EndWindow;
    int SavedItemTopRow = 0, SavedItemCursor = 0;
    int SavedSkillTopRow = 0, SavedSkillCursor = 0;
    int UsedItem = 0;
    int UsedSkill = 0;
    TLcfStatusViewWindow StatusWindow;
    TLcfSortWindow OrderWindow;

    // The command code of a main-screen row: the database's, or 0 past its list.
    static int CommandCodeAt(int row);
    // The SP a use of the skill costs the member, with the half-cost rule; 0 for a missing skill.
    static int SkillCostFor(const TLcfgPlayerItem& member, const TLcfSkillItem& skill);
    // The cost as the target screen's detail line shows it ("%3d", or the percentage with its sign).
    static std::string SkillCostText(const TLcfgPlayerItem& member, const TLcfSkillItem& skill);

protected:
    // Sounds the menu plays besides the window sounds (item use, the skill's own sound).
    virtual void PlaySound(const TLcfSound& sound);

private:
    void Start();
    void SetupCommands();
    void OpenScreen(int screen);
    void SetupScreen(int screen);

    void UpdateMain();
    void UpdateItems();
    void UpdateItemTarget();
    void UpdateSkills();
    void UpdateSkillTarget();
    void UpdateTeleport();
    void UpdateEquipment();
    void UpdateGameEnd();
    void UpdateStatus();
    void UpdateOrder();

    void BackToItems();
    void BackToSkills();
    void ApplyTargetRule(int scope, bool isMedicineScope);
    void ShowItemInfo();
    void ShowSkillInfo();

    // ---- carrying out what was chosen (MenuEffects.cpp)
    void UseItemOnTarget();
    bool MedicineOn(TLcfgPlayerItem& member, const TLcfItemItem& item);
    void RunSpecialSkill();
    void PayForSkill();
    void PaySkillCost();
    void ApplySkill();
    bool SkillOn(TLcfgPlayerItem& user, TLcfgPlayerItem& target, const TLcfSkillItem& skill);
    void LeaveByTarget(int targetIndex);

    TLcfgPlayerItem* PartyCursorMember() const;
    TLcfgPlayerItem* TargetCursorMember() const;
};

// Whether the member may use the item: by class when the database equips by class, else by actor.
bool MemberMayUseItem(const TLcfgPlayerItem& member, const TLcfItemItem& item);

} // namespace tavrel
