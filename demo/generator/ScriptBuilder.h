// Writes event script lines with their indents, so map and common events read like the commands they run.
#pragma once

#include "data/map/LcfEventScript.h"
#include "data/map/LcfMoveRoute.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavrel {

class TScriptBuilder {
public:
    // A message of up to four lines; a face shows beside it when given.
    TScriptBuilder& Message(std::initializer_list<std::string> lines);
    TScriptBuilder& Face(const std::string& faceSet, int index, bool right = false);
    TScriptBuilder& NoFace() { return Face("", 0); }
    // Choices; each case's commands come from the matching function.
    TScriptBuilder& Choices(const std::vector<std::string>& labels, int cancelCase,
                            const std::vector<std::function<void(TScriptBuilder&)>>& bodies);
    TScriptBuilder& Switch(int id, bool on);
    TScriptBuilder& Variable(int id, int operation, int value); // operation 0 set, 1 add
    TScriptBuilder& Gold(int amount);                           // negative removes
    TScriptBuilder& Item(int id, int amount);
    TScriptBuilder& Transfer(int map, int x, int y, int direction);
    TScriptBuilder& Battle(int troop, bool escape, bool defeatCase);
    // A battle whose victory, escape and (handled) defeat each run their own commands.
    TScriptBuilder& BattleCases(int troop, const std::function<void(TScriptBuilder&)>& victory,
                                const std::function<void(TScriptBuilder&)>& escape,
                                const std::function<void(TScriptBuilder&)>& defeat);
    TScriptBuilder& Shop(int kind, int messages, std::initializer_list<int> items);
    TScriptBuilder& Inn(int type, int price);
    TScriptBuilder& Sound(const std::string& name, int volume = 100);
    TScriptBuilder& Music(const std::string& name);
    TScriptBuilder& Wait(int tenths);
    TScriptBuilder& Recover();
    TScriptBuilder& Animation(int animation, int character);
    TScriptBuilder& Flash(int r, int g, int b, int strength, int tenths);
    TScriptBuilder& Weather(int kind, int strength);
    // A picture centred on (x, y) of the screen, index 0 transparent.
    TScriptBuilder& ShowPicture(int number, const std::string& name, int x, int y);
    TScriptBuilder& ErasePicture(int number);
    TScriptBuilder& Tint(int red, int green, int blue, int saturation, int tenths);
    // Frequency 8 runs the route's commands with no pause between them.
    TScriptBuilder& Route(int character, std::initializer_list<TLcfMoveRouteItem> commands,
                          bool repeat = false, int frequency = 8);
    TScriptBuilder& WaitForMoves();
    TScriptBuilder& EraseEvent();
    TScriptBuilder& Save();
    TScriptBuilder& CallCommonEvent(int id);
    // The name-entry scene for an actor, starting from its current name.
    TScriptBuilder& NameEntry(int actor);
    // Lines written elsewhere, each at the current indent on top of its own; a closing empty line at
    // depth 0 (what Finish adds) is left out.
    TScriptBuilder& Lines(const std::vector<TLcfEventScriptLine>& lines);
    TScriptBuilder& Line(int code, std::initializer_list<std::int32_t> params, const std::string& text = "");
    // if switch (on) { then } else { otherwise }
    TScriptBuilder& IfSwitch(int id, bool on, const std::function<void(TScriptBuilder&)>& then,
                             const std::function<void(TScriptBuilder&)>& otherwise = {});
    // if variable == value { then } else { otherwise }
    TScriptBuilder& IfVariable(int id, int value, const std::function<void(TScriptBuilder&)>& then,
                               const std::function<void(TScriptBuilder&)>& otherwise = {});
    // A number entry of the given digits into a variable, on the page of the message before it.
    TScriptBuilder& InputNumber(int digits, int variable);
    TScriptBuilder& IfGold(int atLeast, const std::function<void(TScriptBuilder&)>& then,
                           const std::function<void(TScriptBuilder&)>& otherwise = {});

    // The lines, closed by the empty line every script ends with.
    std::vector<TLcfEventScriptLine> Finish() const;

private:
    std::vector<TLcfEventScriptLine> Lines_;
    int Indent_ = 0;
};

} // namespace tavrel
