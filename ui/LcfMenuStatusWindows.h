// The menu's party lists: the status panel of the main screen, the target list for an item or skill with
// its subject and detail lines, and the list of teleport destinations.
#pragma once

#include "ui/LcfWindow.h"

namespace tavrel {

// Vocabulary entries of the party lists.
inline constexpr int TermLevelWord = 128;
inline constexpr int TermHpWord = 129;
inline constexpr int TermSpWord = 130;

// Rows of the party lists are 58 pixels apart.
inline constexpr int MemberRowHeight = 58;

class TLcfMenuStatusWindow1 : public TLcfWindow {
public:
    // Hides the panel, sets it up at (88, 0) and draws every member's lines; not input-enabled.
    void SetupParty();
    // The frame, then each member's face (front row at x + 4, back row at x + 12).
    void Draw(TVendelBoard& board) override;
};

class TLcfMenuStatusWindow2 : public TLcfWindow {
public:
    // The subject, detail and member list at their places, one row per member.
    void SetupTargets();
    void Refresh() override;
    void Hide() override;
    void Draw(TVendelBoard& board) override;

    TLcfWindow SubjectWindow;
    TLcfWindow DetailWindow;
};

class TLcfTeleportWindow : public TLcfWindow {
public:
    // Two columns at (0, 160); every teleport record but the escape target (record 0).
    void SetupList();
    void DrawItem(int x, int y, int index) override;
};

} // namespace tavrel
