/*
 * Turns a text of held buttons per frame into key presses and releases for a game window. Parse
 * reads the text into a list of changes with strictly rising frames; Load does the same for a file
 * on disk. Apply walks that list once, forward only, and compares the change it reaches with the
 * keys it left held, so that only differences go to the window. Its frame numbers must not go
 * back, because changes already passed are not visited again.
 */
#include "platform/InputReplay.h"

#include "platform/ErrorTexts.h"
#include "platform/FileIo.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tavrel {

namespace {

// A key that gives exactly the named button and no other.
std::optional<int> KeyOfName(std::string_view name) {
    if (name == "Alt") return Vk::Menu;
    // The number after the letter picks the key: "F5" gives n = 5 and 112 + 5 - 1 = 116. "F0",
    // "F13" and "F1x" fail the test and are looked up as button names instead.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (error == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12)
            return Vk::F1 + n - 1;
    }
    std::optional<TButton> button = ButtonFromName(name);
    if (!button) return std::nullopt;
    switch (*button) {
    case TButton::Down:
        return Vk::Down;
    case TButton::Left:
        return Vk::Left;
    case TButton::Right:
        return Vk::Right;
    case TButton::Up:
        return Vk::Up;
    case TButton::Decision:
        return 'Z';
    case TButton::Cancel:
        return Vk::Escape;
    case TButton::Shift:
        return Vk::Shift;
    case TButton::Ctrl:
        return Vk::Control;
    case TButton::Plus:
        return Vk::Add;
    case TButton::Minus:
        return Vk::Subtract;
    case TButton::Multiply:
        return Vk::Multiply;
    case TButton::Divide:
        return Vk::Divide;
    case TButton::Point:
        return Vk::Decimal;
    // A known name without a key code: 0 keeps it apart from nullopt, which Parse reports as an
    // unknown button.
    case TButton::MouseLeft:
    case TButton::MouseRight:
        return 0;
    default:
        // Counts on the digits being consecutive in TButton, as their key codes are: Digit3 gives
        // 48 + 3 = 51.
        return Vk::Digit0 + (static_cast<int>(*button) - static_cast<int>(TButton::Digit0));
    }
}

} // namespace

TInputReplay TInputReplay::Parse(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    TInputReplay replay;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::int64_t lineNumber = 0;
    // Lies below every valid frame, so a first line for frame 0 passes the order test.
    std::int64_t lastFrame = -1;
    auto fail = [&](const std::string& what) {
        throw EReplayError(ErrorText::ReplayLine(fileName, lineNumber, what));
    };
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<std::string_view> words;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                ++i;
            if (i > start) words.push_back(line.substr(start, i - start));
        }
        if (words.empty() || words[0].front() == '#') continue;

        TChange change;
        auto [ptr, error] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), change.Frame);
        // The whole word must be the number: "12x" stops short of its end, and a value beyond 64
        // bits sets the error.
        if (error != std::errc() || ptr != words[0].data() + words[0].size() || change.Frame < 0)
            fail("a frame number (0 or more) was expected, not \"" + std::string(words[0]) + "\"");
        if (change.Frame < lastFrame)
            fail("frame " + std::to_string(change.Frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = change.Frame;
        for (std::size_t w = 1; w < words.size(); ++w) {
            std::optional<int> key = KeyOfName(words[w]);
            if (!key) fail("unknown button \"" + std::string(words[w]) + "\"");
            if (words[w] == "MouseLeft") change.MouseLeft = true;
            if (words[w] == "MouseRight") change.MouseRight = true;
            if (*key != 0 && std::find(change.Keys.begin(), change.Keys.end(), *key) == change.Keys.end())
                change.Keys.push_back(*key);
        }
        // A second line for the same frame replaces the first instead of adding to it.
        if (!replay.Changes_.empty() && replay.Changes_.back().Frame == change.Frame)
            replay.Changes_.back() = std::move(change);
        else
            replay.Changes_.push_back(std::move(change));
    }
    return replay;
}

TInputReplay TInputReplay::Load(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path, std::size_t(256) << 20);
    } catch (const ETavrelError& e) {
        throw EReplayError(std::string("Input replay: ") + e.what());
    }
    // Outside the try block, so errors that already name file and line do not get the prefix
    // above.
    return Parse(bytes, path);
}

void TInputReplay::Apply(std::int64_t frame, IGameWindow& window) {
    const TChange* change = nullptr;
    // When frames were skipped, only the latest change due counts; a key pressed and released in
    // between never reaches the window.
    while (Next_ < Changes_.size() && Changes_[Next_].Frame <= frame)
        change = &Changes_[Next_++];
    if (!change) return;
    bool alt = std::find(change->Keys.begin(), change->Keys.end(), Vk::Menu) != change->Keys.end();
    // Releases go out before presses. If Z and Shift are held and the change lists Shift alone, Z
    // is released and Shift gets no event.
    for (int key : Held_)
        if (std::find(change->Keys.begin(), change->Keys.end(), key) == change->Keys.end())
            window.InjectKey(key, false, alt);
    for (int key : change->Keys)
        if (std::find(Held_.begin(), Held_.end(), key) == Held_.end()) window.InjectKey(key, true, alt);
    Held_ = change->Keys;
    KeyState().SetMouseButton(0, change->MouseLeft);
    KeyState().SetMouseButton(1, change->MouseRight);
}

} // namespace tavrel
