// Standard MIDI files: the reader, then a few seconds of the sequencer on what it read.
#include "audio/AudioErrors.h"
#include "audio/MidiFile.h"
#include "audio/MidiPlayer.h"
#include "platform/TimerService.h"

#include <cstddef>
#include <cstdint>

namespace {

// Swallows the player's output and just counts it, one for a short message and the byte length for
// a long one.
class TNullMidiOut : public tavrel::IMidiOut {
public:
    void ShortMessage(std::uint32_t) override { ++Count; }
    void LongMessage(std::span<const std::uint8_t> sysex) override { Count += sysex.size(); }
    void Reset() override {}
    std::size_t Count = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    const std::span<const std::uint8_t> file(data, size);
    try {
        // Serves as a filter: input rejected here ends the run, and only EInvalidMidiFile is
        // caught.
        ParseMidiFile(file);
    } catch (const EInvalidMidiFile&) {
        return 0;
    }
    // Declared before the player, so it is destroyed after it.
    THeadlessTimerScope scope;
    TMidiPlayer player(std::make_unique<TNullMidiOut>(), TimerService(), EMidiMessageMode::AfterCallback);
    player.LoadFromMemory(file);
    player.Play();
    // The input's size picks a tempo argument from 0 to 10000, so a given input repeats exactly.
    player.SetTempo(static_cast<int>(size % 10001));
    AdvanceVirtualTime(2000);
    player.Stop();
    return 0;
}
