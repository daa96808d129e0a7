// The message window and the message pool as the interpreter uses them: the one place the commands reach
// the window through, so the waits and gates read the same state the message commands write.
#pragma once

#include <functional>
#include <string_view>

namespace tavrel::ScriptWindow {

// Set up: opening, open or closing.
bool Shown();
// 0 while not closing, 1..7 while closing.
int ClosePhase();
// The window was opened and not hidden since (the next page takes it without the opening animation).
bool IsOpen();
void Close();

// ---- a page
// Sets the face flag of the system state and prepares a page.
void OpenPage();
void AddLine(std::string_view text);
int LineCount();
void AddChoice(std::string_view text);
void SetCancelValue(int value);
// Where a decided choice is stored; the function finds its frame and depth again by number.
void SetChoiceResult(std::function<void(int answer)> store);
// Starts a number entry into the variable once the page is typed.
void SetNumberEntry(int digits, int variableId);

// ---- the inn's question: the first choice costs the price
bool PriceCheck();
// The first choice costs the price (0: the stay is already decided).
void SetPriceCheck(int price);
void ClearPriceCheck();
int Price();

// ---- lines the system queued
bool PoolHasLines();
// Opens a page without a face and moves pooled lines into it; false when no line came (the window closes).
bool ShowPooledLines();

} // namespace tavrel::ScriptWindow
