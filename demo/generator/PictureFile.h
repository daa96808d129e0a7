// Writing the demo's pictures as files, and the files themselves.
#pragma once

#include "demo/generator/DemoCanvas.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrel {

std::vector<std::uint8_t> EncodeDemoPng(const TDemoCanvas& canvas);
std::vector<std::uint8_t> EncodeDemoXyz(const TDemoCanvas& canvas);

// Creates the folders on the way; a failure raises ETavrelError naming the file.
void WriteDemoFile(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace tavrel
