// Message lines from data through the message window: the variable, name and small-space codes, then
// the typing with every code, choices and the number entry, under key presses, drawn every frame.
// Bounded: the page must be typed and closed within the frames a page of its length can take.
#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelBoard.h"
#include "platform/Errors.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Options.h"
#include "platform/TimerService.h"
#include "ui/LcfMessageWindow.h"
#include "ui/MessageText.h"
#include "ui/WindowContent.h"
#include "ui/WindowEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavrel;

class TFuzzEnvironment final : public IWindowEnvironment {
public:
    TLcfSystemGraphic& SystemGraphic() override { return Graphic; }
    int CurrentScene() override { return Scene; }
    int MessagePosition() override { return Position; }
    bool MessageKeepPlayerVisible() override { return true; }
    int PlayerScreenY() override { return PlayerY; }
    TVendelSheet* MessageFace() override { return FaceOn ? &Face : nullptr; }
    bool MessageFaceRight() override { return FaceRight; }
    bool PrintsAtOnce() override { return AtOnce; }
    int MessageTransparency() override { return Transparency; }

    TLcfSystemGraphic Graphic;
    TVendelSheet Face{48, 48};
    int Scene = 0, Position = 2, PlayerY = 0, Transparency = 0;
    bool FaceOn = false, FaceRight = false, AtOnce = false;
};

class TFuzzContent final : public IWindowContent {
public:
    int Gold() override { return GoldAmount; }
    // Any int, for any id a text may name (worked out in unsigned arithmetic, which wraps).
    int Variable(int id) override {
        return static_cast<int>(static_cast<std::uint32_t>(id) * 7919u - 5000000u);
    }
    int LeaderId() override { return Leader; }
    // Names may hold codes of their own; they are not expanded again.
    std::string ActorName(int id) override {
        if (id < 1 || id > 5) throw ETavrelError("no actor");
        static const char* const names[] = {"Aren", "\\N[1]\\V[2]", "\\C[3]Mila", "$A$$", "\x82\xA0\\"};
        return names[id - 1];
    }
    int GoldAmount = 0;
    int Leader = 0;
};

struct TReader {
    std::string_view Bytes;
    std::size_t Pos = 0;
    std::uint8_t Next() { return Pos < Bytes.size() ? static_cast<std::uint8_t>(Bytes[Pos++]) : 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static THeadlessTimerScope timers;
    static TFuzzEnvironment environment;
    static TFuzzContent content;
    static TLcfMessageWindow window;
    static TVendelBoard board;
    static bool ready = [] {
        CreateInput();
        return true;
    }();
    (void)ready;
    if (size < 4) return 0;

    TReader in{{reinterpret_cast<const char*>(data), size}};
    static const char* const Encodings[] = {"CP932", "CP1252", "CP936", "CP949"};
    const std::uint8_t setup = in.Next(), keys = in.Next(), numbers = in.Next();
    Options().Encoding = Encodings[setup % 4];
    environment.Scene = (setup >> 2) % 3;
    environment.Position = (setup >> 4) % 4 - 1; // -1 too: options from a save may be anything
    environment.FaceOn = (setup & 0x40) != 0;
    environment.FaceRight = (setup & 0x80) != 0;
    environment.AtOnce = (keys & 0x80) != 0;
    environment.Transparency = (keys >> 5) & 1;
    environment.PlayerY = static_cast<std::int8_t>(numbers) * 2;
    content.Leader = numbers % 3;
    content.GoldAmount = numbers * 4;
    Services().Windows = &environment;
    Services().WindowContent = &content;

    // Lines after the three set-up bytes, one per newline; a line starting with '?' is a choice.
    std::vector<std::string_view> lines;
    const std::string_view text = in.Bytes.substr(in.Pos);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    window.Hide();
    window.IsOpen = (keys & 1) != 0;
    window.OpenMessage();
    std::size_t budget = 0;
    for (std::string_view line : lines) {
        try {
            if (!line.empty() && line[0] == '?')
                window.AddChoice(line.substr(1));
            else
                window.AddLine(line);
        } catch (const ETavrelError&) {
            // A name code for an actor that does not exist reports the actor table's message.
        }
        budget += line.size();
    }
    if (window.LineCount() > TLcfMessageWindow::MaxLines) std::abort();
    for (const std::string& line : window.Lines)
        budget += line.size();
    if (window.ItemCount > 0) {
        window.CancelValue = (keys >> 1) % 6;
        window.ChoiceResult = [](int answer) {
            if (answer < 0 || answer > 4) std::abort();
        };
        window.PriceCheck = (keys & 0x10) != 0;
        window.Price = 100;
    } else if ((keys & 0x08) != 0) {
        window.SetNumberEntry(static_cast<std::int8_t>(numbers), 1);
    }

    // Every byte can cost at most a pause of 60 frames, a step and a full-width wait at speed 20.
    const std::size_t frameLimit = 200 + budget * 90;
    static const int Presses[] = {Vk::Return, Vk::Escape, Vk::Down, Vk::Up, Vk::Right, Vk::Left};
    for (std::size_t frame = 0; frame < frameLimit && window.IsSetUp(); ++frame) {
        KeyState().ReleaseAll();
        // Decisions come late enough that a page with a key wait can still be read through.
        if (frame % 7 == 0) KeyState().SetKey(Presses[(frame / 7 + keys) % 6], true);
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
        window.Update();
        window.Draw(board);
        if (!window.IsSetUp()) break;
        if (window.LineIndex > window.LineCount() || window.CharPos < 0 || window.PenX < 0) std::abort();
        if (window.NumberDigits < 0 || window.NumberDigits > TLcfMessageWindow::MaxNumberDigits) std::abort();
    }
    KeyState().ReleaseAll();
    Services().Windows = nullptr;
    Services().WindowContent = nullptr;
    return 0;
}
