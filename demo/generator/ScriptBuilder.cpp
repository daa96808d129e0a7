/*
 * Builds an event script as a flat list of command lines, with nesting expressed only by each
 * line's indent. Methods append at the current Indent_ and return the builder, so calls can be
 * chained in the order the commands should stand. Branching methods write an opening line, run the
 * given callbacks on this same builder one indent deeper, close each body with an empty line and
 * finish with an end line at the outer indent. Finish hands out the list with a closing blank
 * line.
 */
#include "demo/generator/ScriptBuilder.h"

#include "data/map/CommandCodes.h"

namespace tavrel {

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

// Inserts a finished script into this one. The blank last line that Finish adds is dropped, since
// it would otherwise stand in the middle of the new script; blank lines elsewhere are kept.
// Indents are shifted, not replaced: a line at 1 inserted while Indent_ is 2 ends up at 3.
TScriptBuilder& TScriptBuilder::Lines(const std::vector<TLcfEventScriptLine>& lines) {
    for (const TLcfEventScriptLine& line : lines) {
        if (&line == &lines.back() && line.Code == 0 && line.Indent == 0) break;
        TLcfEventScriptLine copy = line;
        copy.Indent += Indent_;
        Lines_.push_back(std::move(copy));
    }
    return *this;
}

// The first text opens the message and the others continue it; an empty list adds nothing.
TScriptBuilder& TScriptBuilder::Message(std::initializer_list<std::string> lines) {
    bool first = true;
    for (const auto& text : lines) {
        Line(first ? Cmd::ShowMessage : Cmd::MessageContinuation, {}, text);
        first = false;
    }
    return *this;
}

TScriptBuilder& TScriptBuilder::Face(const std::string& faceSet, int index, bool right) {
    return Line(Cmd::MessageFace, {index, right ? 1 : 0, 0}, faceSet);
}

// The labels are stored twice: joined with slashes in the opening line and singly in each case
// line. Each label gets a case, even when bodies is shorter or holds an empty function; its body
// is then just the empty line.
TScriptBuilder& TScriptBuilder::Choices(const std::vector<std::string>& labels, int cancelCase,
                                        const std::vector<std::function<void(TScriptBuilder&)>>& bodies) {
    std::string joined;
    for (const auto& l : labels)
        joined += (joined.empty() ? "" : "/") + l;
    Line(Cmd::ShowChoices, {cancelCase}, joined);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Line(Cmd::ChoiceCase, {static_cast<std::int32_t>(i)}, labels[i]);
        ++Indent_;
        if (i < bodies.size() && bodies[i]) bodies[i](*this);
        Line(Cmd::EmptyLine, {});
        --Indent_;
    }
    return Line(Cmd::ChoicesEnd, {});
}

// The value is inverted: on is written as 0 and off as 1, as in IfSwitch.
TScriptBuilder& TScriptBuilder::Switch(int id, bool on) {
    return Line(Cmd::ChangeSwitches, {0, id, id, on ? 0 : 1});
}

TScriptBuilder& TScriptBuilder::Variable(int id, int operation, int value) {
    return Line(Cmd::ChangeVariables, {0, id, id, operation, 0, value, 0});
}

// The sign moves into the first parameter and the amount is written positive: Gold(-50) gives 1,
// 0, 50. Item does the same.
TScriptBuilder& TScriptBuilder::Gold(int amount) {
    return Line(Cmd::ChangeGold, {amount < 0 ? 1 : 0, 0, amount < 0 ? -amount : amount});
}

TScriptBuilder& TScriptBuilder::Item(int id, int amount) {
    return Line(Cmd::ChangeItems, {amount < 0 ? 1 : 0, 0, id, 0, amount < 0 ? -amount : amount});
}

TScriptBuilder& TScriptBuilder::Transfer(int map, int x, int y, int direction) {
    return Line(Cmd::TransferPlayer, {map, x, y, direction});
}

TScriptBuilder& TScriptBuilder::Battle(int troop, bool escape, bool defeatCase) {
    return Line(Cmd::StartBattle, {0, troop, 0, escape ? 1 : 0, defeatCase ? 1 : 0, 0, 0});
}

// Uses the same command as Battle, but with a fixed 2 and 1 in the fourth and fifth parameters,
// and follows it with the case lines that Battle leaves out. All three cases are written, in this
// order, even when a handler is empty.
TScriptBuilder& TScriptBuilder::BattleCases(int troop, const std::function<void(TScriptBuilder&)>& victory,
                                            const std::function<void(TScriptBuilder&)>& escape,
                                            const std::function<void(TScriptBuilder&)>& defeat) {
    Line(Cmd::StartBattle, {0, troop, 0, 2, 1, 0, 0});
    const std::pair<int, const std::function<void(TScriptBuilder&)>*> cases[] = {
        {Cmd::BattleVictoryCase, &victory}, {Cmd::BattleEscapeCase, &escape}, {Cmd::BattleDefeatCase, &defeat}};
    for (const auto& [code, body] : cases) {
        Line(code, {});
        ++Indent_;
        if (*body) (*body)(*this);
        Line(Cmd::EmptyLine, {});
        --Indent_;
    }
    return Line(Cmd::BattleCasesEnd, {});
}

// Filled in by hand because Line takes a fixed parameter list, while the item ids vary in number.
// They follow the four leading values, so items 3 and 5 become the fifth and sixth parameters.
TScriptBuilder& TScriptBuilder::Shop(int kind, int messages, std::initializer_list<int> items) {
    TLcfEventScriptLine line;
    line.Code = Cmd::OpenShop;
    line.Indent = Indent_;
    line.Params = {kind, messages, 0, 0};
    line.Params.insert(line.Params.end(), items.begin(), items.end());
    Lines_.push_back(std::move(line));
    return *this;
}

TScriptBuilder& TScriptBuilder::Inn(int type, int price) {
    return Line(Cmd::Inn, {type, price});
}

TScriptBuilder& TScriptBuilder::Sound(const std::string& name, int volume) {
    return Line(Cmd::PlaySound, {volume, 100, 50}, name);
}

TScriptBuilder& TScriptBuilder::Music(const std::string& name) {
    return Line(Cmd::PlayMusic, {0, 100, 100, 50}, name);
}

TScriptBuilder& TScriptBuilder::Wait(int tenths) {
    return Line(Cmd::Wait, {tenths});
}

TScriptBuilder& TScriptBuilder::Recover() {
    return Line(Cmd::FullRecovery, {0, 0});
}

TScriptBuilder& TScriptBuilder::Animation(int animation, int character) {
    return Line(Cmd::ShowMapAnimation, {animation, character, 0});
}

TScriptBuilder& TScriptBuilder::Flash(int r, int g, int b, int strength, int tenths) {
    return Line(Cmd::FlashScreen, {r, g, b, strength, tenths, 0});
}

TScriptBuilder& TScriptBuilder::Weather(int kind, int strength) {
    return Line(Cmd::Weather, {kind, strength});
}

TScriptBuilder& TScriptBuilder::ShowPicture(int number, const std::string& name, int x, int y) {
    return Line(Cmd::ShowPicture, {number, 0, x, y, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0, 0, 0}, name);
}

TScriptBuilder& TScriptBuilder::ErasePicture(int number) {
    return Line(Cmd::ErasePicture, {number});
}

TScriptBuilder& TScriptBuilder::Tint(int red, int green, int blue, int saturation, int tenths) {
    return Line(Cmd::TintScreen, {red, green, blue, saturation, tenths, 0});
}

// The moves are first encoded into one run of bytes, then each byte becomes a parameter of its own
// after the four leading values. The order of commands is the order of the route.
TScriptBuilder& TScriptBuilder::Route(int character, std::initializer_list<TLcfMoveRouteItem> commands,
                                      bool repeat, int frequency) {
    std::vector<std::uint8_t> bytes;
    for (const auto& c : commands)
        AppendMoveCommand(bytes, c);
    TLcfEventScriptLine line;
    line.Code = Cmd::SetMoveRoute;
    line.Indent = Indent_;
    line.Params = {character, frequency, repeat ? 1 : 0, 0};
    for (std::uint8_t b : bytes)
        line.Params.push_back(b);
    Lines_.push_back(std::move(line));
    return *this;
}

TScriptBuilder& TScriptBuilder::WaitForMoves() {
    return Line(Cmd::WaitForAllMoves, {});
}

TScriptBuilder& TScriptBuilder::EraseEvent() {
    return Line(Cmd::EraseEvent, {});
}

TScriptBuilder& TScriptBuilder::Save() {
    return Line(Cmd::OpenSaveScene, {});
}

TScriptBuilder& TScriptBuilder::CallCommonEvent(int id) {
    return Line(Cmd::CallEvent, {0, id, 0});
}

TScriptBuilder& TScriptBuilder::NameEntry(int actor) {
    return Line(Cmd::NameEntry, {actor, 0, 1});
}

// The last parameter says whether an Else part follows, so it must agree with the test that writes
// one below. The empty line is added before the indent drops, because it belongs to the body; at
// indent 0 the branch and end lines stand at 0 and the body at 1.
TScriptBuilder& TScriptBuilder::IfSwitch(int id, bool on, const std::function<void(TScriptBuilder&)>& then,
                                         const std::function<void(TScriptBuilder&)>& otherwise) {
    Line(Cmd::ConditionalBranch, {0, id, on ? 0 : 1, 0, 0, otherwise ? 1 : 0});
    ++Indent_;
    if (then) then(*this);
    Line(Cmd::EmptyLine, {});
    --Indent_;
    if (otherwise) {
        Line(Cmd::Else, {});
        ++Indent_;
        otherwise(*this);
        Line(Cmd::EmptyLine, {});
        --Indent_;
    }
    return Line(Cmd::BranchEnd, {});
}

// Same layout as IfSwitch. The first parameter selects the kind of condition: 0 for a switch, 1
// for a variable and 3 for gold in IfGold.
TScriptBuilder& TScriptBuilder::IfVariable(int id, int value,
                                           const std::function<void(TScriptBuilder&)>& then,
                                           const std::function<void(TScriptBuilder&)>& otherwise) {
    Line(Cmd::ConditionalBranch, {1, id, 0, value, 0, otherwise ? 1 : 0});
    ++Indent_;
    if (then) then(*this);
    Line(Cmd::EmptyLine, {});
    --Indent_;
    if (otherwise) {
        Line(Cmd::Else, {});
        ++Indent_;
        otherwise(*this);
        Line(Cmd::EmptyLine, {});
        --Indent_;
    }
    return Line(Cmd::BranchEnd, {});
}

TScriptBuilder& TScriptBuilder::InputNumber(int digits, int variable) {
    return Line(Cmd::InputNumber, {digits, variable});
}

TScriptBuilder& TScriptBuilder::IfGold(int atLeast, const std::function<void(TScriptBuilder&)>& then,
                                       const std::function<void(TScriptBuilder&)>& otherwise) {
    Line(Cmd::ConditionalBranch, {3, atLeast, 0, 0, 0, otherwise ? 1 : 0});
    ++Indent_;
    if (then) then(*this);
    Line(Cmd::EmptyLine, {});
    --Indent_;
    if (otherwise) {
        Line(Cmd::Else, {});
        ++Indent_;
        otherwise(*this);
        Line(Cmd::EmptyLine, {});
        --Indent_;
    }
    return Line(Cmd::BranchEnd, {});
}

// Works on a copy, so the builder can be extended and finished again without collecting a second
// closing line.
std::vector<TLcfEventScriptLine> TScriptBuilder::Finish() const {
    std::vector<TLcfEventScriptLine> lines = Lines_;
    lines.push_back(TLcfEventScriptLine{});
    return lines;
}

} // namespace tavrel
