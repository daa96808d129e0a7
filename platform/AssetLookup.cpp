/*
 * Decides which folder the game runs from and turns names from the game data into paths there, in
 * the runtime package or in the user's own folders. The game folder and the read-only flag are
 * process-wide, and the lookups read them anew at each call, so they must be set before anything
 * is searched or saved. ChooseGameFolder and ComputeProgramReadOnly only return an answer; storing
 * it is left to the caller. The read-only test looks at the current game folder, so SetGameFolder
 * has to come first.
 */
#include "platform/AssetLookup.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/Options.h"
#include "platform/PathResolver.h"
#include "platform/UserSettings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel {

namespace {

std::string& GameFolderStorage() {
    static std::string folder = "./";
    return folder;
}

bool& ProgramReadOnlyStorage() {
    static bool readOnly = false;
    return readOnly;
}

bool HasDatabase(const std::string& folder) {
    return ResolveFile(folder, "Tavrel_RT.ldb").has_value();
}

// Trailing slashes are cut so that callers can append "/.config" and the like; a lone "/" stays.
// Empty when HOME is unset or empty.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    std::string folder = home && *home ? std::string(home) : std::string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// One XDG user folder from the environment or user-dirs.dirs; empty when not named.
std::string XdgUserDir(const std::string& variable) {
    // Only an absolute path counts; a relative value is passed over and the configuration file is
    // tried instead.
    if (const char* value = std::getenv(variable.c_str()); value && *value == '/') return value;
    std::string configHome;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        configHome = config;
    else if (!HomeFolder().empty())
        configHome = HomeFolder() + "/.config";
    else
        return "";
    // user-dirs.dirs has no sections, while the ini reader looks keys up by section, so a header
    // is put in front. An unreadable file counts as an empty one.
    TIniFile dirs = TIniFile::Parse("[dirs]\n" + [&] {
        try {
            std::vector<std::uint8_t> bytes = ReadWholeFile(configHome + "/user-dirs.dirs");
            return std::string(bytes.begin(), bytes.end());
        } catch (const std::exception&) {
            return std::string();
        }
    }());
    std::string value = dirs.ReadString("dirs", variable, "");
    // "$HOME/Documents" loses its first five characters, and "/Documents" is joined to the home
    // folder.
    if (value.rfind("$HOME", 0) == 0) value = HomeFolder() + value.substr(5);
    return !value.empty() && value.front() == '/' ? value : std::string();
}

} // namespace

const std::string& GameFolder() {
    return GameFolderStorage();
}

void SetGameFolder(std::string_view folder) {
    // The stored folder always ends in a separator, and an empty one means the current folder.
    GameFolderStorage() = AddBackslash(folder.empty() ? std::string_view(".") : folder);
}

// The last part of the path: "/games/demo/" gives "demo". A bare "." has no name of its own, so
// the current folder's path is used.
std::string GameFolderName() {
    std::string folder = GameFolder();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder == "." || folder == "./") {
        std::error_code ignored;
        folder = std::filesystem::current_path(ignored).string();
    }
    std::size_t slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

bool ProgramReadOnly() {
    return ProgramReadOnlyStorage();
}
void SetProgramReadOnly(bool readOnly) {
    ProgramReadOnlyStorage() = readOnly;
}

bool ComputeProgramReadOnly(const std::string& programPath) {
    // A failed query counts as read-only.
    struct stat st {};
    if (programPath.empty() || ::stat(programPath.c_str(), &st) != 0) return true;
    // The mode bits are tested as well as access(), because access() grants root writing even
    // where no write bit is set.
    if ((st.st_mode & 0222) == 0 || ::access(programPath.c_str(), W_OK) != 0) return true;
    return ::access(GameFolder().c_str(), W_OK) != 0;
}

// The option wins without a check. Otherwise the current folder is taken only when it holds the
// database and the program's folder does not; with neither, the program's folder is returned and
// GameFolderProblem can report it.
std::string ChooseGameFolder(const std::string& programPath, const std::string& gameOption) {
    if (!gameOption.empty()) return AddBackslash(gameOption);
    std::string parent = std::filesystem::path(programPath).parent_path().string();
    std::string programFolder = AddBackslash(parent.empty() ? std::string(".") : parent);
    if (!HasDatabase(programFolder) && HasDatabase("./")) {
        std::error_code ignored;
        return AddBackslash(std::filesystem::current_path(ignored).string());
    }
    return programFolder;
}

std::optional<std::string> GameFolderProblem(const std::string& folder) {
    if (!DirectoryExists(folder)) return ErrorText::GameFolderMissing(folder);
    if (!HasDatabase(AddBackslash(folder)))
        return ErrorText::GameFolderWithoutDatabase(folder, "Tavrel_RT.ldb");
    return std::nullopt;
}

// The command option comes first, then the stored setting, then an RTP folder inside the game. A
// folder found the last way is stored, so later calls take it from the setting.
std::string GetRuntimePackagePath() {
    if (!Options().RtpDir.empty()) return AddBackslash(Options().RtpDir);
    std::string path = ReadRegistryString("RuntimePackagePath");
    if (path.empty()) {
        if (std::optional<std::string> rtp = ResolvePath(GameFolder(), "RTP"); rtp && DirectoryExists(*rtp)) {
            path = *rtp;
            WriteRegistryString("RuntimePackagePath", path);
        }
    }
    return path.empty() ? path : AddBackslash(path);
}

bool IsFullPackage() {
    std::optional<std::string> ini = ResolveFile(GameFolder(), "Tavrel_RT.ini");
    return ini && TIniFile::Load(*ini).ReadBool("Tavrel_RT", "FullPackageFlag", false);
}

std::string ReadGameTitle(std::string_view programBaseName) {
    std::optional<std::string> ini = ResolveFile(GameFolder(), std::string(programBaseName) + ".ini");
    if (!ini) ini = ResolveFile(GameFolder(), "Tavrel_RT.ini");
    if (!ini) return "Untitled";
    return TIniFile::Load(*ini).ReadString("Tavrel_RT", "GameTitle", "Untitled");
}

// Every extension is tried in the game folder before the package, so a game file with the last
// extension beats a package file with the first. An empty name yields an empty path, not nullopt,
// so callers can tell "no asset named" from "not found".
std::optional<std::string> FindAsset(std::string_view baseName, std::string_view folderName,
                                     std::span<const std::string_view> extensions) {
    if (baseName.empty()) return std::string();
    std::string name = std::string(folderName) + "/" + DecodeGameName(baseName);
    for (std::string_view extension : extensions)
        if (auto path = ResolveFile(GameFolder(), name + "." + std::string(extension))) return path;
    std::string package = GetRuntimePackagePath();
    if (package.empty()) return std::nullopt;
    for (std::string_view extension : extensions)
        if (auto path = ResolveFile(package, name + "." + std::string(extension))) return path;
    return std::nullopt;
}

std::optional<std::string> FindGameFile(std::string_view fileName) {
    return ResolveFile(GameFolder(), DecodeGameName(fileName));
}

std::vector<std::uint8_t> ReadGameFile(std::string_view fileName) {
    std::optional<std::string> path = FindGameFile(fileName);
    if (!path) throw ETavrelError(ErrorText::GameFileNotFound(GameFolder(), fileName));
    return ReadWholeFile(*path);
}

std::string SaveFolder() {
    // A read-only "/games/demo/" saves to "demo/" under the documents folder. Creation errors are
    // ignored, so the returned folder may not exist.
    std::string folder =
        ProgramReadOnly() ? AddBackslash(GetDocumentsFolder() + GameFolderName()) : GameFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// An empty path becomes "/", the root, so callers that mean the current folder must pass "."
// instead.
std::string AddBackslash(std::string_view path) {
    std::string result(path);
    if (result.empty() || (result.back() != '/' && result.back() != '\\')) result += '/';
    return result;
}

std::string GetDocumentsFolder() {
    std::string documents = XdgUserDir("XDG_DOCUMENTS_DIR");
    if (documents.empty() && !HomeFolder().empty()) documents = HomeFolder() + "/Documents";
    std::error_code error;
    if (!documents.empty()) {
        std::filesystem::create_directories(documents, error);
        // Checked after the attempt to create it, so a folder that could not be made falls through
        // to the desktop, and without a home to "/tmp".
        if (DirectoryExists(documents)) return AddBackslash(documents);
    }
    std::string desktop = XdgUserDir("XDG_DESKTOP_DIR");
    if (desktop.empty() && !HomeFolder().empty()) desktop = HomeFolder() + "/Desktop";
    if (desktop.empty()) desktop = "/tmp";
    return AddBackslash(desktop);
}

std::string GetPicturesFolder() {
    std::string pictures = XdgUserDir("XDG_PICTURES_DIR");
    if (pictures.empty())
        pictures = (HomeFolder().empty() ? std::string("/tmp") : HomeFolder()) + "/Pictures";
    std::error_code ignored;
    std::filesystem::create_directories(pictures, ignored);
    return AddBackslash(pictures);
}

// Compares the first four bytes only; a file that is shorter or cannot be opened gives false.
bool IsRiffFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char head[4] = {};
    bool riff = std::fread(head, 1, 4, file) == 4 && head[0] == 'R' && head[1] == 'I' && head[2] == 'F' &&
                head[3] == 'F';
    std::fclose(file);
    return riff;
}

} // namespace tavrel
