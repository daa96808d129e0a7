/*
 * Forwards the field scene's calls to one message window, keeping only a reference to it, and
 * skips Update while that window is not set up.
 */
#include "ui/FieldMessagePort.h"

#include "ui/LcfMessageWindow.h"

namespace tavrel {

bool TFieldMessagePort::Shown() {
    return Window_.IsSetUp();
}

int TFieldMessagePort::ClosePhase() {
    return Window_.ClosePhase;
}

bool TFieldMessagePort::AtTop() {
    return Window_.IsSetUp() && Window_.Y == 0;
}

void TFieldMessagePort::ForgetOpen() {
    // Clears the open flag only once closing has begun; with ClosePhase at 0 the call changes
    // nothing.
    if (Window_.ClosePhase > 0) Window_.IsOpen = false;
}

void TFieldMessagePort::Update() {
    if (Window_.IsSetUp()) Window_.Update();
}

void TFieldMessagePort::Draw(TVendelBoard& board) {
    Window_.Draw(board);
}

void TFieldMessagePort::Close() {
    Window_.Close();
}

IFieldMessageWindow& FieldMessagePort() {
    static TFieldMessagePort port(MessageWindow());
    return port;
}

} // namespace tavrel
