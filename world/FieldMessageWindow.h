// The message window as the field scene and the characters see it. The window is built above the world;
// the wiring installs it in the services object, and without it the field shows no message.
#pragma once

namespace tavrel {

class TVendelBoard;

class IFieldMessageWindow {
public:
    virtual ~IFieldMessageWindow() = default;
    // Set up: opening, open or closing.
    virtual bool Shown() { return false; }
    // 0 when not closing, else the closing step 1..7.
    virtual int ClosePhase() { return 0; }
    // Shown with its top edge at the top of the screen.
    virtual bool AtTop() { return false; }
    // Once closing has begun, the next page opens with the animation again.
    virtual void ForgetOpen() {}
    virtual void Update() {}
    virtual void Draw(TVendelBoard& board) { (void)board; }
    virtual void Close() {}
};

// The installed window, or one that is never shown.
IFieldMessageWindow& FieldMessageWindow();

} // namespace tavrel
