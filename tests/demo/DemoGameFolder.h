// The demo game written once per test run into the build folder.
#pragma once

#include <string>

namespace tavrel {

const std::string& GeneratedDemoGame();

} // namespace tavrel
