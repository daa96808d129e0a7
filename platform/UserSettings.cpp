/*
 * Keeps string values in one ini file in the user's configuration directory. Nothing is cached:
 * each read or write works out the path and loads the file again, and a write saves back
 * everything it loaded with one value changed.
 */
#include "platform/UserSettings.h"

#include "platform/FileIo.h"
#include "platform/IniFile.h"

#include <cstdlib>

namespace tavrel {

std::string UserSettingsPath() {
    std::string base;
    // A relative XDG_CONFIG_HOME is passed over, so "conf" with HOME=/home/u gives
    // /home/u/.config.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = "/tmp";
    }
    return base + "/tavrel/settings.ini";
}

std::string ReadRegistryString(std::string_view valueName) {
    std::string path = UserSettingsPath();
    if (!FileExists(path)) {
        TIniFile fresh;
        fresh.WriteString(RegistryKey, "RuntimePackagePath", "");
        // A failed save is swallowed so that reading still answers with the empty string.
        try {
            fresh.Save(path);
        } catch (const std::exception&) {
        }
        return "";
    }
    return TIniFile::Load(path).ReadString(RegistryKey, valueName, "");
}

void WriteRegistryString(std::string_view valueName, std::string_view value) {
    std::string path = UserSettingsPath();
    TIniFile ini = TIniFile::Load(path);
    ini.WriteString(RegistryKey, valueName, value);
    try {
        ini.Save(path);
    } catch (const std::exception&) {
    }
}

} // namespace tavrel
