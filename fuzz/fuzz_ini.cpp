// Ini files from any bytes: every lookup answers, never a crash.
#include "platform/IniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrel::TIniFile ini = tavrel::TIniFile::Parse(std::span(data, size));
    (void)ini.ReadBool("Tavrel_RT", "FullPackageFlag", false);
    (void)ini.ReadString("Tavrel_RT", "GameTitle", "Untitled");
    (void)ini.ReadInteger("Options", "scale", 0);
    tavrel::TIniFile again = tavrel::TIniFile::Parse(ini.Serialize());
    (void)again.ReadString("Tavrel_RT", "GameTitle", "Untitled");
    return 0;
}
