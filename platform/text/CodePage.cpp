#include "platform/text/CodePage.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"

#include <array>
#include <bit>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace tavrel {

namespace {

// The code pages games are written in, offered when another name is not known.
constexpr std::array<std::string_view, 13> GameCodePages = {"CP932",  "CP936",  "CP949",  "CP950",  "CP874",
                                                            "CP1250", "CP1251", "CP1252", "CP1253", "CP1254",
                                                            "CP1255", "CP1256", "CP1257"};

std::vector<std::string_view> WorkingCodePages(const char* unicode) {
    std::vector<std::string_view> working;
    for (std::string_view name : GameCodePages) {
        iconv_t handle = iconv_open(unicode, std::string(name).c_str());
        if (handle == reinterpret_cast<iconv_t>(-1)) continue;
        iconv_close(handle);
        working.push_back(name);
    }
    return working;
}

} // namespace

struct TCodePage::TConverter {
    iconv_t Handle = reinterpret_cast<iconv_t>(-1);
    ~TConverter() {
        if (Handle != reinterpret_cast<iconv_t>(-1)) iconv_close(Handle);
    }

    // Converts exactly the given bytes; the result is the number of code points written, or
    // -errno.
    int Convert(std::string_view bytes, char32_t* out, std::size_t outCapacity) const {
        iconv(Handle, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t outLeft = outCapacity * sizeof(char32_t);
        if (iconv(Handle, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return -errno;
        // A converter holding back a shift state would leave input unread.
        if (inLeft != 0) return -EINVAL;
        return static_cast<int>((outCapacity * sizeof(char32_t) - outLeft) / sizeof(char32_t));
    }
};

TCodePage::TCodePage(const std::string& name) : Name_(name), Converter_(std::make_unique<TConverter>()) {
    // Host byte order, so the output needs no swapping.
    const char* unicode = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
    Converter_->Handle = iconv_open(unicode, name.c_str());
    if (Converter_->Handle == reinterpret_cast<iconv_t>(-1))
        throw ETavrelError(ErrorText::UnknownEncoding(name, WorkingCodePages(unicode)));
    // A byte that the converter calls an incomplete sequence on its own leads a double-byte
    // character. Asking the converter keeps one rule for every code page it knows.
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        char32_t out[4];
        LeadBytes_[b] = Converter_->Convert(std::string_view(&byte, 1), out, 4) == -EINVAL;
        AnyLeadByte_ = AnyLeadByte_ || LeadBytes_[b];
    }
}

TCodePage::~TCodePage() = default;

std::optional<char32_t> TCodePage::ToUnicode(std::string_view character) const {
    if (character.empty()) return std::nullopt;
    char32_t out[4];
    if (Converter_->Convert(character, out, 4) != 1) return std::nullopt;
    return out[0];
}

} // namespace tavrel
