// The user's settings file: the stand-in for the registry key and the home of user options.
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// The registry key whose values the settings file keeps, as its section name.
inline constexpr std::string_view RegistryKey = "Software\\Kestrine\\Tavrel";
// The section holding command-line options the user wants every run ("window=1", "scale=2").
inline constexpr std::string_view OptionsSection = "Options";

// $XDG_CONFIG_HOME/tavrel/settings.ini ($HOME/.config when XDG_CONFIG_HOME is unset).
std::string UserSettingsPath();

// Read anew on every call; a missing value reads as the empty string. Reading creates the
// file with an empty key when it is missing, as opening the registry key creates it.
std::string ReadRegistryString(std::string_view valueName);
// Failing to write is not fatal: the value is then simply not remembered.
void WriteRegistryString(std::string_view valueName, std::string_view value);

} // namespace tavrel
