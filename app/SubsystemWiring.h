// Connects the subsystems to the main form's hooks and the scene slots, as each one exists.
#pragma once

namespace tavrel {

// Fills GameHooks() and the scene factories with the real subsystems. The program calls it
// before creating the form; tests of the frame loop leave it out and install their own.
void WireSubsystems();

} // namespace tavrel
