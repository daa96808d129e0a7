/*
 * Reads the player's key and pad choices out of the settings text and checks the shape of
 * controller mapping strings. ReadKeyBindings goes through the text line by line, remembers which
 * section it is in, and turns each NAME = VALUE line into a list of codes through the small text
 * helpers at the top. What it cannot use goes into the caller's problem list and reading
 * continues, so one bad line does not cost the player the others. A button without a usable line
 * stays unset in the result.
 */
#include "platform/KeyBindings.h"

#include <algorithm>
#include <cctype>

namespace tavrel {

namespace {

// The names of the replay format, in the buttons' order; the mouse buttons take no keys.
constexpr std::array<std::string_view, BoundButtons> ButtonNames = {
    "Down",   "Left",   "Right",  "Up",     "Decision", "Cancel", "MouseLeft", "MouseRight", "Shift",
    "Ctrl",   "Digit0", "Digit1", "Digit2", "Digit3",   "Digit4", "Digit5",    "Digit6",     "Digit7",
    "Digit8", "Digit9", "Plus",   "Minus",  "Multiply", "Divide", "Point"};
// Positions of the two mouse names in ButtonNames; they have to move with the table.
constexpr int MouseLeftIndex = 6, MouseRightIndex = 7;

// The casts to unsigned char are needed because tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Dropping '\r' as well lets files with Windows line ends read the same, since lines are cut at
// '\n' only.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

int ButtonIndexOfName(std::string_view name) {
    for (int i = 0; i < BoundButtons; ++i)
        if (SameText(ButtonNames[i], name)) return i;
    return -1;
}

// Empty items vanish, so "Z, ,X" gives two names and an empty value gives none. The items are
// views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitList(std::string_view value) {
    std::vector<std::string_view> items;
    for (;;) {
        const std::size_t comma = value.find(',');
        std::string_view item = Trim(value.substr(0, comma));
        if (!item.empty()) items.push_back(item);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return items;
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool LooksLikeControllerMapping(std::string_view mapping) {
    mapping = Trim(mapping);
    const std::size_t first = mapping.find(',');
    // The comma test comes first: only when a comma stands at position 32 are there 32 characters
    // to look at. A text without a comma gives npos and fails here too.
    if (first != 32 || !std::all_of(mapping.begin(), mapping.begin() + 32, IsHex)) return false;
    const std::size_t second = mapping.find(',', first + 1);
    if (second == std::string_view::npos || second == first + 1) return false;
    // At least one binding, each "name:value".
    bool any = false;
    for (std::string_view binding : SplitList(mapping.substr(second + 1))) {
        const std::size_t colon = binding.find(':');
        // Refuses ":b0", "a" and "a:", which lack a name, a colon or a value. A comma at the end
        // of the mapping does no harm, as SplitList drops the empty item.
        if (colon == 0 || colon == std::string_view::npos || colon + 1 == binding.size()) return false;
        any = true;
    }
    return any;
}

TKeyBindings ReadKeyBindings(std::string_view text, std::string_view fileName,
                             std::vector<std::string>& problems) {
    TKeyBindings bindings;
    enum class TSection { Other, Keys, Controller } section = TSection::Other;
    std::string sectionName;
    int lineNumber = 0;
    auto report = [&](const std::string& what) {
        problems.push_back(std::string(fileName) + ", line " + std::to_string(lineNumber) + " [" +
                           sectionName + "]: " + what);
    };
    // Skips a UTF-8 byte order mark, which would otherwise hide a section header on the first
    // line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without its closing bracket is passed over, and the section before it stays
            // in force.
            if (close == std::string_view::npos) continue;
            const std::string_view name = Trim(line.substr(1, close - 1));
            sectionName = std::string(name);
            section = SameText(name, "Keys")         ? TSection::Keys
                      : SameText(name, "Controller") ? TSection::Controller
                                                     : TSection::Other;
            continue;
        }
        if (section == TSection::Other) continue;
        // Only the first '=' separates, so a value may contain more of them.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            report("\"" + std::string(line) + "\" is not NAME = VALUE");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));

        if (section == TSection::Controller && SameText(key, "Mapping")) {
            // Mapping lines add up, whereas a repeated MappingFile line replaces the one before.
            if (LooksLikeControllerMapping(value))
                bindings.ControllerMappings.emplace_back(value);
            else
                report("\"" + std::string(value) +
                       "\" is not a game-controller mapping (GUID,name,binding:value,...)");
            continue;
        }
        if (section == TSection::Controller && SameText(key, "MappingFile")) {
            bindings.ControllerMappingFile = std::string(value);
            continue;
        }
        // FastForward is a name of the [Keys] section only; under [Controller] it is reported as
        // an unknown button.
        const bool fastForward = section == TSection::Keys && SameText(key, "FastForward");
        const int button = fastForward ? -1 : ButtonIndexOfName(key);
        // Past this test, button is a valid index into the arrays unless fastForward is set, and
        // then it is not used as one.
        if (!fastForward && (button < 0 || button == MouseLeftIndex || button == MouseRightIndex)) {
            report(button < 0 ? "unknown button \"" + std::string(key) + "\""
                              : "the mouse button \"" + std::string(key) + "\" takes no keys");
            continue;
        }
        std::vector<int> codes;
        for (std::string_view name : SplitList(value)) {
            const int code = section == TSection::Keys ? VirtualKeyOfKeyName(name) : PadButtonOfName(name);
            // The two lookups mark failure differently: 0 is no key, but 0 is a valid pad button,
            // so only negative pad codes are refused.
            if (section == TSection::Keys ? code <= 0 : code < 0) {
                report(std::string(section == TSection::Keys ? "unknown key name"
                                                             : "unknown controller button") +
                       " \"" + std::string(name) + "\" for " + std::string(key));
                continue;
            }
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        }
        // Counted after repeats were dropped: nine names with one repeated still fit. Fast-forward
        // keys have no such limit.
        if (section == TSection::Keys && !fastForward && codes.size() > 8) {
            report(std::string(key) + " takes 8 keys at most; the first 8 count");
            codes.resize(8);
        }
        // Reached by an empty value as well as by a list of unknown names. An earlier line for the
        // same button keeps its effect; a usable later line replaces the whole list.
        if (codes.empty()) {
            report(std::string(key) + " keeps the " + (section == TSection::Keys ? "keys" : "buttons") +
                   " it had");
            continue;
        }
        if (fastForward)
            bindings.FastForwardKeys = codes;
        else if (section == TSection::Keys)
            bindings.Keys[button] = codes;
        else
            bindings.PadButtons[button] = codes;
    }
    return bindings;
}

} // namespace tavrel
