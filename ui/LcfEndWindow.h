// The menu's game-end question: the question line and the two answers (to the title, or back).
#pragma once

#include "ui/LcfWindow.h"

namespace tavrel {

inline constexpr int TermEndQuestion = 151;
inline constexpr int TermEndYes = 152;
inline constexpr int TermEndNo = 153;

class TLcfEndWindow : public TLcfWindow {
public:
    // Both windows centred on the screen, sized to their texts; the answers take input.
    void SetupQuestion();
    void Hide() override;
    void Update() override;
    void Draw(TVendelBoard& board) override;

    TLcfWindow QuestionWindow;
};

} // namespace tavrel
