/*
 * Forwards the interpreter's message calls to the shared message window and keeps no state of its
 * own, so what one command sets is what the next one reads. Besides the window it touches the face
 * flag of the system state and the message pool. Both functions that open a page set the face flag
 * first, one to 1 and the other to 0.
 */
#include "script/ScriptWindow.h"

#include <utility>

#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "ui/LcfMessageWindow.h"

namespace tavrel::ScriptWindow {

bool Shown() {
    return MessageWindow().IsSetUp();
}

int ClosePhase() {
    return MessageWindow().ClosePhase;
}

bool IsOpen() {
    return MessageWindow().IsOpen;
}

void Close() {
    MessageWindow().Close();
}

void OpenPage() {
    System().FaceActive = 1;
    MessageWindow().OpenMessage();
}

void AddLine(std::string_view text) {
    MessageWindow().AddLine(text);
}

int LineCount() {
    return MessageWindow().LineCount();
}

void AddChoice(std::string_view text) {
    MessageWindow().AddChoice(text);
}

void SetCancelValue(int value) {
    MessageWindow().CancelValue = value;
}

void SetChoiceResult(std::function<void(int answer)> store) {
    MessageWindow().ChoiceResult = std::move(store);
}

void SetNumberEntry(int digits, int variableId) {
    MessageWindow().SetNumberEntry(digits, variableId);
}

bool PriceCheck() {
    return MessageWindow().PriceCheck;
}

void SetPriceCheck(int price) {
    TLcfMessageWindow& window = MessageWindow();
    window.PriceCheck = true;
    window.Price = price;
}

// Only the flag is cleared; Price() goes on returning the last price set, so PriceCheck() has to
// be asked first.
void ClearPriceCheck() {
    MessageWindow().PriceCheck = false;
}

int Price() {
    return MessageWindow().Price;
}

bool PoolHasLines() {
    return MessagePool().Count() > 0;
}

bool ShowPooledLines() {
    // No face for the system's own lines.
    System().FaceActive = 0;
    TLcfMessageWindow& window = MessageWindow();
    window.OpenMessage();
    // The window is already opened at this point, even when the pool yields no line.
    return window.TakePooledLines(MessagePool()) > 0;
}

} // namespace tavrel::ScriptWindow
