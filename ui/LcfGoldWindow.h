// The window that shows the party's gold and the currency unit.
#pragma once

#include "ui/LcfWindow.h"

namespace tavrel {

class TLcfGoldWindow : public TLcfWindow {
public:
    // The amount shows only once the window is open.
    void Refresh() override;
    void Update() override;
};

} // namespace tavrel
