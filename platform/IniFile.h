// Ini files: sections and keys ignore letter case, since games write them in any case.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class TIniFile {
public:
    TIniFile() = default;
    // Any bytes are accepted: lines that are neither "[section]" nor "key=value" are ignored.
    static TIniFile Parse(std::span<const std::uint8_t> bytes);
    static TIniFile Parse(std::string_view text);
    // A missing or unreadable file reads as an empty one.
    static TIniFile Load(const std::string& path);

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Integer values ("1", "-3", "0x1F"); anything else gives the fallback.
    std::int64_t ReadInteger(std::string_view section, std::string_view key, std::int64_t fallback) const;
    // An integer other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // The file's text, sections and keys in their first-seen spelling.
    std::string Serialize() const;
    // Written atomically (see FileIo.h); the folder is created when missing.
    void Save(const std::string& path) const;

private:
    struct TEntry {
        std::string Key;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };
    TSection* FindSection(std::string_view section);
    const TSection* FindSection(std::string_view section) const;

    std::vector<TSection> Sections_;
};

} // namespace tavrel
