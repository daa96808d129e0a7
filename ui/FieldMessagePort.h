// The message window handed to the field scene through the services object.
#pragma once

#include "world/FieldMessageWindow.h"

namespace tavrel {

class TLcfMessageWindow;

class TFieldMessagePort final : public IFieldMessageWindow {
public:
    explicit TFieldMessagePort(TLcfMessageWindow& window) : Window_(window) {}
    bool Shown() override;
    int ClosePhase() override;
    bool AtTop() override;
    void ForgetOpen() override;
    void Update() override;
    void Draw(TVendelBoard& board) override;
    void Close() override;

private:
    TLcfMessageWindow& Window_;
};

// The port over the process-wide message window.
IFieldMessageWindow& FieldMessagePort();

} // namespace tavrel
