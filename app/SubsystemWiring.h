// Connects the subsystems to the main form and to each other: the one place that fills Services().
#pragma once

namespace tavrel {

// Fills Services() and the scene factories with the real subsystems. The program calls it before creating
// the form; tests of the frame loop leave it out and install their own members.
void WireServices();

} // namespace tavrel
