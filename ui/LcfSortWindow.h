// The menu's change of the party order: members are picked one by one into the new order, then the
// order is confirmed or chosen again.
#pragma once

#include <array>

#include "ui/LcfWindow.h"

namespace tavrel {

inline constexpr const char* ConfirmOrderText = "Potwierdź";
inline constexpr const char* ChooseAgainText = "Cofnij";

class TLcfSortWindow : public TLcfWindow {
public:
    void Start();
    void Hide() override;
    void Update() override;
    void Draw(TVendelBoard& board) override;

    TLcfWindow ChosenWindow;
    TLcfWindow ConfirmWindow;
    bool Done = false;
    int ChosenCount = 0;
    std::array<int, 4> Remaining{};
    std::array<int, 4> Chosen{};
    std::array<int, 4> ChosenFrom{};

private:
    void Restart();
    void RefreshLists();
    void DrawNames();
};

} // namespace tavrel
