/*
 * Keeps an ini file in memory as a list of sections, each with a list of entries in the order they
 * were first seen. Parse fills the lists, Find searches them from the front, and the typed readers
 * build on Find and return the caller's fallback when there is no usable value. WriteString
 * changes only the memory; Save turns the lists back into text and replaces the file. Comments,
 * blank lines and ignored lines are not stored, so they are gone from a file that is loaded and
 * saved.
 */
#include "platform/IniFile.h"

#include "platform/FileIo.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace tavrel {

namespace {

// Folds only the letters A to Z, independent of the locale; other bytes, such as those of accented
// letters, must match exactly.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Carriage returns count as blanks here, which is how lines ending in CR LF lose their CR.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

TIniFile TIniFile::Parse(std::span<const std::uint8_t> bytes) {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TIniFile TIniFile::Parse(std::string_view text) {
    TIniFile ini;
    // Skips a UTF-8 byte order mark, which would otherwise hide the "[" of a header on the first
    // line.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    TSection* current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a newline; then the whole rest is removed, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            // A header without "]" is skipped and the section before it stays current, so the keys
            // that follow go there.
            if (close == std::string_view::npos) continue;
            std::string_view name = Trim(line.substr(1, close - 1));
            // A section that appears again is continued, not replaced: its new keys join the
            // earlier ones.
            current = ini.FindSection(name);
            if (!current) {
                ini.Sections_.push_back({std::string(name), {}});
                // Adding a section may move the others in memory, so the pointer is taken again
                // from the list after each addition.
                current = &ini.Sections_.back();
            }
            continue;
        }
        // The first "=" splits the line: "a=b=c" gives the key "a" and the value "b=c". Keys
        // before the first section header are dropped.
        std::size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        // Removes one pair of matching quotes after trimming, so blanks inside the quotes survive.
        // The length check keeps a value that is a single quote character from counting as its own
        // pair.
        if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                                  (value.front() == '\'' && value.back() == '\'')))
            value = value.substr(1, value.size() - 2);
        if (key.empty()) continue;
        bool found = false;
        for (const TEntry& entry : current->Entries)
            if (SameText(entry.Key, key)) found = true;
        // The first of duplicate keys wins, as the platform's lookup finds it first.
        if (!found) current->Entries.push_back({std::string(key), std::string(value)});
    }
    return ini;
}

TIniFile TIniFile::Load(const std::string& path) {
    if (!FileExists(path)) return {};
    try {
        // The limit is 16 MiB. Any standard exception from reading or parsing ends as an empty
        // object, so callers cannot tell a failed read from a missing file.
        return Parse(ReadWholeFile(path, std::size_t(16) << 20));
    } catch (const std::exception&) {
        return {};
    }
}

TIniFile::TSection* TIniFile::FindSection(std::string_view section) {
    for (TSection& s : Sections_)
        if (SameText(s.Name, section)) return &s;
    return nullptr;
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view section) const {
    for (const TSection& s : Sections_)
        if (SameText(s.Name, section)) return &s;
    return nullptr;
}

std::optional<std::string> TIniFile::Find(std::string_view section, std::string_view key) const {
    const TSection* s = FindSection(section);
    if (!s) return std::nullopt;
    for (const TEntry& entry : s->Entries)
        if (SameText(entry.Key, key)) return entry.Value;
    return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
    std::optional<std::string> value = Find(section, key);
    return value ? *value : std::string(fallback);
}

std::int64_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int64_t fallback) const {
    std::optional<std::string> value = Find(section, key);
    if (!value || value->empty()) return fallback;
    const char* begin = value->c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    // Base 0 lets the prefix choose: "0x1F" is 31, and a leading zero means octal, so "010" is 8.
    long long number = std::strtoll(begin, &end, 0);
    // The number must fill the whole value: "12abc" gives the fallback, as does a number out of
    // range.
    if (errno != 0 || end == begin || *end != '\0') return fallback;
    return number;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // The fallback travels as 1 or 0, so words such as "yes" or "true" are not numbers and give
    // the fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    TSection* s = FindSection(section);
    if (!s) {
        Sections_.push_back({std::string(section), {}});
        s = &Sections_.back();
    }
    for (TEntry& entry : s->Entries)
        if (SameText(entry.Key, key)) {
            // Only the value changes; the key keeps the spelling and place it already had.
            entry.Value = value;
            return;
        }
    s->Entries.push_back({std::string(key), std::string(value)});
}

std::string TIniFile::Serialize() const {
    std::string text;
    for (const TSection& s : Sections_) {
        text += "[" + s.Name + "]\n";
        for (const TEntry& entry : s.Entries)
            text += entry.Key + "=" + entry.Value + "\n";
    }
    return text;
}

void TIniFile::Save(const std::string& path) const {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // An error here is not reported directly; if the folder is still missing, the write below
    // raises.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    std::string text = Serialize();
    WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace tavrel
