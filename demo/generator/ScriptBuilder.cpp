/*
 * Turns chained calls into a list of event script lines, each holding a code, an indent, a text
 * and numeric parameters. Most methods put their arguments into a fixed parameter order and hand
 * them to Line, which stamps the current indent and returns the builder for the next call. The
 * block methods write a header, raise the indent while callbacks add commands to this same
 * builder, then close the block. Finish gives out the collected lines with their closing line.
 */
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace {
// End lines of blocks: they do nothing when run, they only close the indent.
constexpr int EmptyLine = 10;
constexpr int BranchEnd = 22011;
constexpr int ChoiceEnd = 20141;
} // namespace

// The parameters come as an initializer list, so their number is fixed where the call is written.
// Shop and Route have a variable number and build their line by hand, and must set the indent
// themselves.
TScriptBuilder& TScriptBuilder::Line(int code, std::initializer_list<std::int32_t> params,
                                     const std::string& text) {
    TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = Indent_;
    line.String = text;
    line.Params.assign(params.begin(), params.end());
    Lines_.push_back(std::move(line));
    return *this;
}

// The first text opens the message and each later one is a continuation line with its own code. An
// empty list writes nothing. The count is not checked, so the caller keeps to the limit of four.
TScriptBuilder& TScriptBuilder::Message(std::initializer_list<std::string> lines) {
    bool first = true;
    for (const auto& text : lines) {
        Line(first ? 10110 : 20110, {}, text);
        first = false;
    }
    return *this;
}

TScriptBuilder& TScriptBuilder::Face(const std::string& faceSet, int index, bool right) {
    return Line(10130, {index, right ? 1 : 0, 0}, faceSet);
}

// The header carries the labels in one string, then each label gets a case line with its
// zero-based index. A missing or empty body still yields a case, holding just its empty line.
TScriptBuilder& TScriptBuilder::Choices(const std::vector<std::string>& labels, int cancelCase,
                                        const std::vector<std::function<void(TScriptBuilder&)>>& bodies) {
    std::string joined;
    // The slash goes between labels: "Yes" and "No" become "Yes/No".
    for (const auto& l : labels)
        joined += (joined.empty() ? "" : "/") + l;
    Line(10140, {cancelCase}, joined);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Line(20140, {static_cast<std::int32_t>(i)}, labels[i]);
        ++Indent_;
        // The body writes at the raised indent, and blocks nested in it go one deeper. It has to
        // leave the indent as it found it, which the block methods do.
        if (i < bodies.size() && bodies[i]) bodies[i](*this);
        // Written before the indent drops, so it belongs to the case; the next case line or the
        // end line is back at the header's level.
        Line(EmptyLine, {});
        --Indent_;
    }
    return Line(ChoiceEnd, {});
}

// The id fills two parameters, and the state is inverted: on is written as 0, off as 1.
TScriptBuilder& TScriptBuilder::Switch(int id, bool on) {
    return Line(10210, {0, id, id, on ? 0 : 1});
}

TScriptBuilder& TScriptBuilder::Variable(int id, int operation, int value) {
    return Line(10220, {0, id, id, operation, 0, value, 0});
}

// The sign becomes a flag and the amount is stored as a magnitude: -50 gives {1, 0, 50} and 50
// gives {0, 0, 50}.
TScriptBuilder& TScriptBuilder::Gold(int amount) {
    return Line(10310, {amount < 0 ? 1 : 0, 0, amount < 0 ? -amount : amount});
}

// Splits the sign as Gold does: -2 of item 7 gives {1, 0, 7, 0, 2}.
TScriptBuilder& TScriptBuilder::Item(int id, int amount) {
    return Line(10320, {amount < 0 ? 1 : 0, 0, id, 0, amount < 0 ? -amount : amount});
}

TScriptBuilder& TScriptBuilder::Transfer(int map, int x, int y, int direction) {
    return Line(10810, {map, x, y, direction});
}

// defeatCase just sets a parameter; no branch lines for the outcome are written here.
TScriptBuilder& TScriptBuilder::Battle(int troop, bool escape, bool defeatCase) {
    return Line(10710, {0, troop, 0, escape ? 1 : 0, defeatCase ? 1 : 0, 0, 0});
}

TScriptBuilder& TScriptBuilder::Shop(int kind, int messages, std::initializer_list<int> items) {
    TLcfEventScriptLine line;
    line.Code = 10720;
    line.Indent = Indent_;
    line.Params = {kind, messages, 0, 0};
    // The item ids follow the four fixed parameters, so items 3 and 5 become the fifth and sixth.
    line.Params.insert(line.Params.end(), items.begin(), items.end());
    Lines_.push_back(std::move(line));
    return *this;
}

TScriptBuilder& TScriptBuilder::Inn(int type, int price) {
    return Line(10730, {type, price});
}

TScriptBuilder& TScriptBuilder::Sound(const std::string& name, int volume) {
    return Line(11550, {volume, 100, 50}, name);
}

TScriptBuilder& TScriptBuilder::Music(const std::string& name) {
    return Line(11510, {0, 100, 100, 50}, name);
}

TScriptBuilder& TScriptBuilder::Wait(int tenths) {
    return Line(11410, {tenths});
}

TScriptBuilder& TScriptBuilder::Recover() {
    return Line(10490, {0, 0});
}

TScriptBuilder& TScriptBuilder::Animation(int animation, int character) {
    return Line(11210, {animation, character, 0});
}

TScriptBuilder& TScriptBuilder::Flash(int r, int g, int b, int strength, int tenths) {
    return Line(11040, {r, g, b, strength, tenths, 0});
}

TScriptBuilder& TScriptBuilder::Weather(int kind, int strength) {
    return Line(11070, {kind, strength});
}

TScriptBuilder& TScriptBuilder::ShowPicture(int number, const std::string& name, int x, int y) {
    return Line(11110, {number, 0, x, y, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0, 0, 0}, name);
}

TScriptBuilder& TScriptBuilder::ErasePicture(int number) {
    return Line(11130, {number});
}

TScriptBuilder& TScriptBuilder::Tint(int red, int green, int blue, int saturation, int tenths) {
    return Line(11030, {red, green, blue, saturation, tenths, 0});
}

// The moves are first encoded to bytes, then each byte is widened to a parameter of its own after
// the four fixed ones. A move that encodes to three bytes therefore takes three parameters.
TScriptBuilder& TScriptBuilder::Route(int character, std::initializer_list<TLcfMoveRouteItem> commands,
                                      bool repeat) {
    std::vector<std::uint8_t> bytes;
    for (const auto& c : commands)
        AppendMoveCommand(bytes, c);
    TLcfEventScriptLine line;
    line.Code = 11330;
    line.Indent = Indent_;
    line.Params = {character, 3, repeat ? 1 : 0, 0};
    for (std::uint8_t b : bytes)
        line.Params.push_back(b);
    Lines_.push_back(std::move(line));
    return *this;
}

TScriptBuilder& TScriptBuilder::WaitForMoves() {
    return Line(11340, {});
}

TScriptBuilder& TScriptBuilder::EraseEvent() {
    return Line(12320, {});
}

TScriptBuilder& TScriptBuilder::Save() {
    return Line(11910, {});
}

TScriptBuilder& TScriptBuilder::CallCommonEvent(int id) {
    return Line(12330, {0, id, 0});
}

TScriptBuilder& TScriptBuilder::NameEntry(int actor) {
    return Line(10740, {actor, 0, 1});
}

TScriptBuilder& TScriptBuilder::IfSwitch(int id, bool on, const std::function<void(TScriptBuilder&)>& then,
                                         const std::function<void(TScriptBuilder&)>& otherwise) {
    // The last parameter says whether an else part follows, so it must agree with the test of
    // otherwise below.
    Line(12010, {0, id, on ? 0 : 1, 0, 0, otherwise ? 1 : 0});
    ++Indent_;
    if (then) then(*this);
    Line(EmptyLine, {});
    --Indent_;
    if (otherwise) {
        // The else line stands at the header's indent, between the two bodies.
        Line(22010, {});
        ++Indent_;
        otherwise(*this);
        Line(EmptyLine, {});
        --Indent_;
    }
    return Line(BranchEnd, {});
}

// Same block layout as IfSwitch; just the first parameters of the header differ, so a change to
// the layout belongs in both.
TScriptBuilder& TScriptBuilder::IfGold(int atLeast, const std::function<void(TScriptBuilder&)>& then,
                                       const std::function<void(TScriptBuilder&)>& otherwise) {
    Line(12010, {3, atLeast, 0, 0, 0, otherwise ? 1 : 0});
    ++Indent_;
    if (then) then(*this);
    Line(EmptyLine, {});
    --Indent_;
    if (otherwise) {
        Line(22010, {});
        ++Indent_;
        otherwise(*this);
        Line(EmptyLine, {});
        --Indent_;
    }
    return Line(BranchEnd, {});
}

// Works on a copy, so the closing line never enters Lines_ and the builder can be extended and
// finished again.
std::vector<TLcfEventScriptLine> TScriptBuilder::Finish() const {
    std::vector<TLcfEventScriptLine> lines = Lines_;
    lines.push_back(TLcfEventScriptLine{});
    return lines;
}

} // namespace tavrel
