#include "platform/MultiInput.h"

#include "platform/Errors.h"
#include "platform/Options.h"

#include <memory>

namespace tavrel {

namespace {

constexpr std::array<std::string_view, ButtonCount> ButtonNames = {
    "Down",   "Left",   "Right",  "Up",     "Decision", "Cancel", "MouseLeft", "MouseRight", "Shift",
    "Ctrl",   "Digit0", "Digit1", "Digit2", "Digit3",   "Digit4", "Digit5",    "Digit6",     "Digit7",
    "Digit8", "Digit9", "Plus",   "Minus",  "Multiply", "Divide", "Point"};

void AddKeys(std::array<std::uint8_t, TMultiInput::SlotsPerButton>& slots, std::initializer_list<int> keys) {
    std::size_t i = 0;
    for (int key : keys)
        slots[i++] = static_cast<std::uint8_t>(key);
}

std::unique_ptr<TMultiInput>& Instance() {
    // Made first, the key state and the timer service are destroyed after the input object
    // made on them, whose destruction still unhooks it from both.
    KeyState();
    TimerService();
    static std::unique_ptr<TMultiInput> input;
    return input;
}

} // namespace

std::string_view ButtonName(TButton button) {
    return ButtonNames[static_cast<int>(button)];
}

std::optional<TButton> ButtonFromName(std::string_view name) {
    for (int i = 0; i < ButtonCount; ++i)
        if (ButtonNames[i] == name) return static_cast<TButton>(i);
    return std::nullopt;
}

TMultiInput::TMultiInput(TKeyState& keys, ITimerService& timers, const TKeyBindings& bindings)
    : Keys_(keys), Timers_(timers) {
    auto slots = [&](TButton b) -> auto& {
        return KeyTable_[static_cast<int>(b)];
    };
    AddKeys(slots(TButton::Down), {Vk::Down, Vk::Numpad0 + 2, 'J'});
    AddKeys(slots(TButton::Left), {Vk::Left, Vk::Numpad0 + 4, 'H'});
    AddKeys(slots(TButton::Right), {Vk::Right, Vk::Numpad0 + 6, 'L'});
    AddKeys(slots(TButton::Up), {Vk::Up, Vk::Numpad0 + 8, 'K'});
    AddKeys(slots(TButton::Decision), {Vk::Space, Vk::Return, 'Z'});
    AddKeys(slots(TButton::Cancel), {Vk::Escape, Vk::Numpad0, Vk::Insert, 'X', 'C', 'V', 'B', 'N'});
    for (int d = 0; d <= 9; ++d)
        AddKeys(KeyTable_[static_cast<int>(TButton::Digit0) + d], {Vk::Numpad0 + d, Vk::Digit0 + d});
    AddKeys(slots(TButton::Plus), {Vk::Add});
    AddKeys(slots(TButton::Minus), {Vk::Subtract});
    AddKeys(slots(TButton::Multiply), {Vk::Multiply});
    AddKeys(slots(TButton::Divide), {Vk::Divide});
    AddKeys(slots(TButton::Point), {Vk::Decimal});
    // Either Shift and either Ctrl key; unlike the other rows these two are read with Alt held.
    AddKeys(slots(TButton::Shift), {Vk::Shift});
    AddKeys(slots(TButton::Ctrl), {Vk::Control});
    for (int b = 0; b < ButtonCount; ++b) {
        if (!bindings.Keys[b]) continue;
        KeyTable_[b].fill(0);
        for (std::size_t i = 0; i < bindings.Keys[b]->size() && i < SlotsPerButton; ++i)
            KeyTable_[b][i] = static_cast<std::uint8_t>((*bindings.Keys[b])[i]);
    }

    PadTable_[0] = PadTable_[2] = TButtonSet::Bit(TButton::Decision);
    PadTable_[1] = TButtonSet::Bit(TButton::Cancel);
    PadTable_[3] = PadTable_[4] = PadTable_[5] = TButtonSet::Bit(TButton::Shift);
    for (int b = 0; b < ButtonCount; ++b) {
        if (!bindings.PadButtons[b]) continue;
        const std::uint32_t bit = std::uint32_t{1} << b;
        for (std::uint32_t& buttons : PadTable_)
            buttons &= ~bit;
        for (int pad : *bindings.PadButtons[b])
            if (pad >= 0 && pad < PadButtonCount) PadTable_[pad] |= bit;
    }

    // The joystick's axes report -32768..32767.
    if (Keys_.JoystickPresent()) {
        constexpr int min = -32768, max = 32767;
        int centre = (max + min) / 2;
        int margin = ((max - min) / 2) * 25 / 100;
        XLow_ = YLow_ = centre - margin;
        XHigh_ = YHigh_ = centre + margin;
        NoJoystick_ = false;
    }

    // A sample of unchanged devices leaves both shared words as they are (the new set equals
    // the old, so nothing is added to the presses), and every change of the devices comes
    // through the key state's setters; so the sampler sleeps after each sample until a change
    // wakes it for the next point of its 10 ms grid, where a ticking sampler would have seen it.
    TimerId_ = Timers_.StartPaced(SamplePeriodMs, [this](std::uint32_t) {
        Sample();
        return UntilWoken;
    });
    if (TimerId_ == 0) throw EOutOfResources("Licznik wskazujący czas nie mógł zostać odnaleziony.");
    HookId_ = Keys_.AddChangeHook([this] { Timers_.Wake(TimerId_); });
}

TMultiInput::~TMultiInput() {
    Keys_.RemoveChangeHook(HookId_);
    Timers_.Stop(TimerId_);
}

void TMultiInput::Sample() {
    // Only the two shared words are touched here; the frame-side sets empty themselves at the
    // next Update, which reads them.
    if (!Keys_.AppActive()) {
        Sampled_.store(0, std::memory_order_relaxed);
        Accumulated_.store(0, std::memory_order_relaxed);
        return;
    }
    std::uint32_t old = Sampled_.load(std::memory_order_relaxed);
    std::uint32_t now = 0;
    if (!NoJoystick_ && Keys_.JoystickPresent()) {
        int x = Keys_.JoystickX(), y = Keys_.JoystickY();
        if (x < XLow_) now |= TButtonSet::Bit(TButton::Left);
        if (x > XHigh_) now |= TButtonSet::Bit(TButton::Right);
        if (y < YLow_) now |= TButtonSet::Bit(TButton::Up);
        if (y > YHigh_) now |= TButtonSet::Bit(TButton::Down);
        for (std::uint32_t buttons = Keys_.JoystickButtons(), pad = 0; buttons != 0; buttons >>= 1, ++pad)
            if (buttons & 1) now |= PadTable_[pad];
    }
    // With Alt held no keyboard button counts but Shift and Ctrl, so Alt+Enter is never Decision.
    const bool alt = Keys_.KeyDown(Vk::Menu);
    for (int b = 0; b < ButtonCount; ++b) {
        if (alt && b != static_cast<int>(TButton::Shift) && b != static_cast<int>(TButton::Ctrl)) continue;
        for (std::uint8_t key : KeyTable_[b])
            if (key != 0 && Keys_.KeyDown(key)) {
                now |= std::uint32_t{1} << b;
                break;
            }
    }
    if (Keys_.MouseButton(0)) now |= TButtonSet::Bit(TButton::MouseLeft);
    if (Keys_.MouseButton(1)) now |= TButtonSet::Bit(TButton::MouseRight);

    Accumulated_.fetch_or(now & ~old, std::memory_order_acq_rel);
    Sampled_.store(now, std::memory_order_release);
}

void TMultiInput::Update() {
    Held_ = TButtonSet(Sampled_.load(std::memory_order_acquire));
    Pressed_ = TButtonSet(Accumulated_.exchange(0, std::memory_order_acq_rel));

    if (!Pressed_.Empty()) {
        RepeatCounter_ = 1;
        for (int b = ButtonCount - 1; b >= 0; --b)
            if (Pressed_.Bits() & (std::uint32_t{1} << b)) {
                RepeatButton_ = b;
                break;
            }
    }
    Repeated_ = TButtonSet();
    if (RepeatCounter_ > 0 && (Held_.Bits() & (std::uint32_t{1} << RepeatButton_))) {
        if (RepeatCounter_ == 1 ||
            (RepeatCounter_ >= 6 * RepeatInterval && RepeatCounter_ % RepeatInterval == 0))
            Repeated_ = TButtonSet(std::uint32_t{1} << RepeatButton_);
        ++RepeatCounter_;
        // Held for years: stay on the same phase of the interval instead of overflowing.
        if (RepeatCounter_ > (1 << 30)) RepeatCounter_ -= 1 << 28;
    }

    int dx = (Held_.Has(TButton::Right) ? 1 : 0) - (Held_.Has(TButton::Left) ? 1 : 0);
    int dy = (Held_.Has(TButton::Down) ? 1 : 0) - (Held_.Has(TButton::Up) ? 1 : 0);
    if (dx != 0 && dy != 0) {
        if (LastAxis_ == 0)
            dy = 0;
        else
            dx = 0;
    } else if (dx != 0) {
        LastAxis_ = 1;
    } else if (dy != 0) {
        LastAxis_ = 0;
    }
    Direction_ = 0;
    if (dy > 0) Direction_ = 2;
    if (dx < 0) Direction_ = 4;
    if (dx > 0) Direction_ = 6;
    if (dy < 0) Direction_ = 8;
}

void TMultiInput::ClearInput() {
    Update();
    Update();
}

TMultiInput& Input() {
    if (!Instance()) CreateInput();
    return *Instance();
}

void CreateInput() {
    Instance().reset();
    Instance() = std::make_unique<TMultiInput>(KeyState(), TimerService(), Options().Bindings);
}

void DestroyInput() {
    Instance().reset();
}

} // namespace tavrel
