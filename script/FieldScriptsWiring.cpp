/*
 * Connects the map to the interpreters through one static adapter: foreground calls go to the
 * shared interpreter, parallel calls to a temporary one built on the caller's state.
 */
#include "script/FieldScriptsWiring.h"

#include "platform/GameServices.h"
#include "script/LGD_Scripter.h"
#include "world/FieldScripts.h"

namespace tavrel {

namespace {

class TFieldScripts final : public IFieldScripts {
public:
    void UpdateForeground() override { Foreground().UpdateForeground(); }
    void UpdateParallel(TLcfgScriptState& state, int eventId, const TLcfEventScriptList& script) override {
        TLcfgRegularScripter scripter(state);
        // Progress lives in the state, so a running script continues; Setup here each time would
        // restart it.
        if (!scripter.IsRunning()) scripter.Setup(eventId, script);
        scripter.UpdateParallel();
    }
    bool ForegroundRunning() override { return Foreground().IsRunning(); }
};

} // namespace

IFieldScripts& FieldScriptPort() {
    static TFieldScripts scripts;
    return scripts;
}

void WireFieldScripts() {
    Services().Scripts = &FieldScriptPort();
}

} // namespace tavrel
