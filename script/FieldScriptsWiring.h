// The interpreter as the map asks for it (world/FieldScripts.h), installed in the services object.
#pragma once

namespace tavrel {

class IFieldScripts;

IFieldScripts& FieldScriptPort();
// Services().Scripts = &FieldScriptPort().
void WireFieldScripts();

} // namespace tavrel
