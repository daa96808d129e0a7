// A message-window bench: the window test bench with the message settings, sounds, face,
// variables and actor names the window asks for, all held by the test.
#pragma once

#include "tests/ui/WindowFixture.h"
#include "ui/LcfMessageWindow.h"

#include <map>
#include <string>
#include <vector>

namespace tavrel::test {

class TMessageEnvironment : public TTestEnvironment {
public:
    void PlayDecisionSound() override { Sounds.push_back("decision"); }
    void PlayCancelSound() override { Sounds.push_back("cancel"); }
    void PlayBuzzerSound() override { Sounds.push_back("buzzer"); }
    void PlayCursorSound() override {
        TTestEnvironment::PlayCursorSound();
        Sounds.push_back("cursor");
    }
    int MessagePosition() override { return Position; }
    bool MessageKeepPlayerVisible() override { return KeepPlayerVisible; }
    int PlayerScreenY() override { return PlayerY; }
    TVendelSheet* MessageFace() override { return FaceOn ? &Face : nullptr; }
    bool MessageFaceRight() override { return FaceRight; }
    bool PrintsAtOnce() override { return AtOnce; }
    void SetVariable(int id, int value) override { Written[id] = value; }

    int Position = 2;
    bool KeepPlayerVisible = false;
    int PlayerY = 0;
    bool FaceOn = false;
    bool FaceRight = false;
    TVendelSheet Face;
    bool AtOnce = false;
    std::vector<std::string> Sounds;
    std::map<int, int> Written;
};

class TMessageContent : public TTestContent {
public:
    int Variable(int id) override {
        auto found = Variables.find(id);
        return found == Variables.end() ? 0 : found->second;
    }
    int LeaderId() override { return Party.empty() ? 0 : Party.front(); }
    std::string ActorName(int id) override {
        auto found = Names.find(id);
        if (found == Names.end()) throw std::runtime_error("no actor " + std::to_string(id));
        return found->second;
    }
    std::map<int, int> Variables;
    std::map<int, std::string> Names;
    std::vector<int> Party;
};

class MessageTest : public TWindowBench<TMessageEnvironment, TMessageContent> {
protected:
    // One frame: time passes, input is taken, the window steps.
    void Step() {
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
        Window.Update();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }
    // Steps until the page is typed (at most limit frames); the frames it took.
    int TypeOut(int limit = 2000) {
        int frames = 0;
        while (Window.LineIndex < Window.LineCount() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    void Tap(int vk) {
        KeyState().SetKey(vk, true);
        Step();
        KeyState().SetKey(vk, false);
        Step();
    }
    // A page opened without the animation (it was open before) holding the lines.
    void OpenPage(std::initializer_list<std::string_view> lines) {
        Window.IsOpen = true;
        Window.OpenMessage();
        for (std::string_view line : lines)
            Window.AddLine(line);
    }

    TLcfMessageWindow Window;
};

} // namespace tavrel::test
