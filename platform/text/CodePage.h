// The game's code page: which bytes lead a double-byte character, and conversion of one
// character to Unicode. Game texts stay bytes; only drawing looks at what they mean.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

class TCodePage {
public:
    // Fails with ETavrelError when the system has no converter for the name.
    explicit TCodePage(const std::string& name);
    ~TCodePage();
    TCodePage(const TCodePage&) = delete;
    TCodePage& operator=(const TCodePage&) = delete;

    const std::string& Name() const { return Name_; }
    bool IsLeadByte(std::uint8_t byte) const { return LeadBytes_[byte]; }
    bool IsDoubleByte() const { return AnyLeadByte_; }

    // Bytes of the character starting at pos: 2 for a lead byte with a byte after it, else 1
    // (0 at the end). A lead byte's partner is taken whatever its value, so a text is always
    // walked the same way by drawing, measuring and editing.
    std::size_t CharLength(std::string_view text, std::size_t pos) const {
        if (pos >= text.size()) return 0;
        return LeadBytes_[static_cast<std::uint8_t>(text[pos])] && pos + 1 < text.size() ? 2 : 1;
    }

    // The Unicode character of one character's bytes; none when the code page has no such
    // character.
    std::optional<char32_t> ToUnicode(std::string_view character) const;

private:
    struct TConverter;
    std::string Name_;
    std::unique_ptr<TConverter> Converter_;
    std::array<bool, 256> LeadBytes_{};
    bool AnyLeadByte_ = false;
};

} // namespace tavrel
