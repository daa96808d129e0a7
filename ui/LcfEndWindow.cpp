/*
 * Shows the game-end question as two windows, the inherited one for the answers and QuestionWindow
 * for the text, and passes Hide, Update and Draw to both so that they stay together.
 */
#include "ui/LcfEndWindow.h"

#include <algorithm>

#include "ui/MenuTexts.h"

namespace tavrel {

void TLcfEndWindow::SetupQuestion() {
    const std::string& question = MenuTerm(TermEndQuestion);
    const std::string& yes = MenuTerm(TermEndYes);
    const std::string& no = MenuTerm(TermEndNo);
    // Six pixels for each byte and 16 for the borders: ten bytes give a width of 76 and a left
    // edge at 122.
    const int questionWidth = 6 * static_cast<int>(question.size()) + 16;
    QuestionWindow.Setup(160 - questionWidth / 2, 72, questionWidth, 32, false);
    QuestionWindow.DrawText(8, 8, true, 0, question);
    const int width = 6 * static_cast<int>(std::max(yes.size(), no.size())) + 16;
    Setup(160 - width / 2, 120, width, 48, false);
    DrawText(8, 8, true, 0, yes);
    DrawText(8, 24, true, 0, no);
    SetInputEnabled(true);
}

void TLcfEndWindow::Hide() {
    QuestionWindow.Hide();
    TLcfWindow::Hide();
}

void TLcfEndWindow::Update() {
    TLcfWindow::Update();
    QuestionWindow.Update();
}

void TLcfEndWindow::Draw(TVendelBoard& board) {
    QuestionWindow.Draw(board);
    TLcfWindow::Draw(board);
}

} // namespace tavrel
