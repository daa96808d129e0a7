// The menu's status view of one member: name, class, title, condition and level beside the face, with
// HP, SP and experience, the four parameters and the equipment in companion windows.
#pragma once

#include "ui/LcfWindow.h"

namespace tavrel {

class TLcfScene;
class TLcfgPlayerItem;
class TLcfStatusViewWindow;

inline constexpr int TermLevelLong = 123;
inline constexpr int TermHpLong = 124;
inline constexpr int TermSpLong = 125;
inline constexpr int TermExpLong = 127;

// The status view's own labels.
inline constexpr const char* BackRowText = "Wstecz";
inline constexpr const char* NameLabel = "Imię";
inline constexpr const char* ClassLabel = "Klasa";
inline constexpr const char* TitleLabel = "Tytuł";
inline constexpr const char* ConditionLabel = "Kondycja";

class TLcfStatusViewHpWindow : public TLcfWindow {
public:
    TLcfStatusViewWindow* Owner = nullptr;
};
class TLcfStatusViewAbirityWindow : public TLcfWindow {
public:
    TLcfStatusViewWindow* Owner = nullptr;
};
class TLcfStatusViewEquipWindow : public TLcfWindow {
public:
    TLcfStatusViewWindow* Owner = nullptr;
};

class TLcfStatusViewWindow : public TLcfWindow {
public:
    TLcfStatusViewWindow();
    void SetupFor(int actor);
    void Hide() override;
    // Left and Right change to the previous or next member when the party has two or more.
    void Update() override;
    void Draw(TVendelBoard& board) override;

    TLcfgPlayerItem* ActorRecord() const;

    int Actor = 0;
    TLcfStatusViewHpWindow HpWindow;
    TLcfStatusViewAbirityWindow AbilityWindow;
    TLcfStatusViewEquipWindow EquipmentWindow;
    // The scene whose fades wrap the change to another member; none: no fade.
    TLcfScene* Scene = nullptr;

private:
    void Fill();
};

} // namespace tavrel
