// The user's settings file: the remembered runtime-package path and the options the user wants every run.
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// The section that holds the remembered values (RuntimePackagePath).
inline constexpr std::string_view RegistryKey = "Software\\Kestrine\\Tavrel";
// The section holding command-line options the user wants every run ("window=1", "scale=2").
inline constexpr std::string_view OptionsSection = "Options";

// $XDG_CONFIG_HOME/tavrel/settings.ini ($HOME/.config when XDG_CONFIG_HOME is unset).
std::string UserSettingsPath();

// Read anew on every call; a missing value reads as the empty string. Reading creates the file with an
// empty RuntimePackagePath when it is missing, so the user finds the line to fill in.
std::string ReadRegistryString(std::string_view valueName);
// Failing to write is not fatal: the value is then simply not remembered.
void WriteRegistryString(std::string_view valueName, std::string_view value);

} // namespace tavrel
