#include "ui/WindowEnvironment.h"

#include "gfx/LcfSystemGraphic.h"

namespace tavrel {

namespace {

class TStandaloneWindowEnvironment : public IWindowEnvironment {
public:
    TLcfSystemGraphic& SystemGraphic() override { return Graphic_; }

private:
    TLcfSystemGraphic Graphic_;
};

IWindowEnvironment*& Installed() {
    static IWindowEnvironment* installed = nullptr;
    return installed;
}

} // namespace

IWindowEnvironment& WindowEnvironment() {
    if (Installed()) return *Installed();
    static TStandaloneWindowEnvironment standalone;
    return standalone;
}

void SetWindowEnvironment(IWindowEnvironment* environment) {
    Installed() = environment;
}

} // namespace tavrel
