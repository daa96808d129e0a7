/*
 * Renders the mixer in step with a timer instead of a sound card, and appends the samples to a
 * WAVE file when a path is given. The periodic timer and the sync callbacks handed to the voices
 * meet in RenderUntilNow, which renders the difference between the frames due since construction
 * and the frames already mixed. A change to a voice thus lands at the frame of its own moment,
 * however coarse the period. Voices and streams made here call back into this device, so they must
 * not outlive it.
 */
#include "platform/audio/HeadlessAudioDevice.h"

#include "platform/ErrorTexts.h"
#include "platform/audio/AudioPlatformError.h"
#include "platform/audio/FluidSynthOut.h"
#include "platform/audio/Mp3Stream.h"
#include "platform/audio/PcmVoice.h"
#include "platform/audio/SoundStream.h"

#include <array>

namespace tavrel {

namespace {

constexpr std::uint32_t RenderPeriodMs = 10;

// Writes the lowest byte first, as WAVE fields need on any host: 44100 (0xAC44) in four bytes
// becomes 44 AC 00 00.
void PutLe(std::array<char, 44>& header, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        header[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

THeadlessAudioDevice::THeadlessAudioDevice(ITimerService& timer, const std::string& recordPath,
                                           const std::string& soundFont)
    : Timer(timer), SoundFont(soundFont), StartMs(timer.NowMs()) {
    if (!recordPath.empty()) {
        Record.open(recordPath, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
        if (!Record) throw EAudioPlatformError(ErrorText::CannotRecordAudio(recordPath));
        // Puts the 44 header bytes in place first, so that samples appended at the end of the file
        // start right behind them.
        PatchHeader();
    }
    TimerId = Timer.StartPeriodic(RenderPeriodMs, [this] { RenderUntilNow(); });
}

THeadlessAudioDevice::~THeadlessAudioDevice() {
    if (TimerId != 0) Timer.Stop(TimerId);
}

std::int64_t THeadlessAudioDevice::FrameNow() {
    const std::uint32_t elapsed = Timer.NowMs() - StartMs;
    // Widened before multiplying, since 32 bits would overflow after about 97 seconds. Counting
    // from the start keeps rounding from adding up: 15 ms gives 661 frames, 30 ms gives 1323.
    return static_cast<std::int64_t>(elapsed) * MixRate / 1000;
}

void THeadlessAudioDevice::RenderUntilNow() {
    // A voice touched from inside the mix (an MP3 end notice) must not render again.
    if (Rendering) return;
    Rendering = true;
    const std::int64_t target = FrameNow();
    const bool due = Mix.FramesRendered() < target;
    while (Mix.FramesRendered() < target) {
        // At most a tenth of a second per block, which bounds the buffers after a long pause:
        // 11025 frames due are rendered as 4410, 4410 and 2205.
        const std::int64_t frames = std::min<std::int64_t>(target - Mix.FramesRendered(), 4410);
        Block.resize(static_cast<std::size_t>(frames * 2));
        Mix.Render(Block);
        if (Record.is_open()) {
            std::vector<char> bytes(Block.size() * 2);
            for (std::size_t i = 0; i < Block.size(); ++i) {
                const auto v = static_cast<std::uint16_t>(Block[i]);
                bytes[2 * i] = static_cast<char>(v & 0xFF);
                bytes[2 * i + 1] = static_cast<char>(v >> 8);
            }
            // PatchHeader leaves the write position just behind the header, so without this seek
            // new samples would overwrite the oldest ones.
            Record.seekp(0, std::ios::end);
            Record.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            RecordedBytes += bytes.size();
        }
    }
    if (due && Record.is_open()) PatchHeader();
    Rendering = false;
}

// The header is kept true after every block, so the file is whole however the run ends.
void THeadlessAudioDevice::PatchHeader() {
    std::array<char, 44> h{};
    // Capped so that the RIFF size below, 36 more than the data, still fits in 32 bits.
    const auto data = static_cast<std::uint32_t>(std::min<std::uint64_t>(RecordedBytes, 0xFFFFFFFFu - 36));
    std::copy_n("RIFF", 4, h.begin());
    PutLe(h, 4, 36 + data, 4);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    PutLe(h, 16, 16, 4);
    PutLe(h, 20, 1, 2);
    PutLe(h, 22, 2, 2);
    PutLe(h, 24, MixRate, 4);
    PutLe(h, 28, MixRate * 4, 4);
    PutLe(h, 32, 4, 2);
    PutLe(h, 34, 16, 2);
    std::copy_n("data", 4, h.begin() + 36);
    PutLe(h, 40, data, 4);
    Record.seekp(0);
    Record.write(h.data(), h.size());
    Record.flush();
}

std::unique_ptr<ISoundVoice> THeadlessAudioDevice::CreateVoice(std::shared_ptr<const TPcmData> pcm) {
    RenderUntilNow();
    return MakePcmVoice(Mix, std::move(pcm), [this] { RenderUntilNow(); });
}

std::unique_ptr<IMidiOut> THeadlessAudioDevice::OpenMidiOut() {
    return MakeFluidSynthOut(
        Mix, FindSoundFont(SoundFont),
        [this] {
            // Catching up first leaves the mixer at the present frame, so the message falls at the
            // start of what is rendered next.
            RenderUntilNow();
            return FrameNow();
        },
        Record.is_open());
}

std::unique_ptr<IMusicStream> THeadlessAudioDevice::OpenMp3(const std::string& path) {
    RenderUntilNow();
    return MakeMp3Stream(Mix, path, [this] { RenderUntilNow(); });
}

std::unique_ptr<ISoundStream> THeadlessAudioDevice::OpenSoundStream() {
    RenderUntilNow();
    return MakeSoundStream(Mix, [this] { RenderUntilNow(); });
}

} // namespace tavrel
