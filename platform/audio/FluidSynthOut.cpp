/*
 * Renders MIDI messages through a FluidSynth synthesiser into the mixer. The output object stamps
 * each message with a frame of the mixer's clock and pushes it onto a locked queue in its source.
 * MixInto takes messages off that queue as their frames come up and renders the stretches between
 * them, so a message can take effect in the middle of a block. The source owns the synthesiser and
 * its settings and frees both.
 */
#include "platform/audio/FluidSynthOut.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>

namespace tavrel {

// A chosen path comes back unchecked, whether or not the file exists. Otherwise the first regular
// file wins, system folders before the user's own; an empty result makes MakeFluidSynthOut return
// null.
std::string FindSoundFont(const std::string& chosen) {
    if (!chosen.empty()) return chosen;
    std::vector<std::string> candidates = {"/usr/share/sounds/sf3/default-GM.sf3",
                                           "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                           "/usr/share/sounds/sf2/TimGM6mb.sf2"};
    std::string config;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::string(home) + "/.config";
    if (!config.empty()) {
        candidates.push_back(config + "/tavrel/default.sf2");
        candidates.push_back(config + "/tavrel/default.sf3");
    }
    for (const auto& path : candidates) {
        std::error_code error;
        // The error-code overload makes a path that cannot be examined count as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
}

namespace {

// MIDI songs about as loud as wave and MP3 songs at the same volume: the demo's songs sound at
// about -20 dBFS RMS with the usual soundfonts (as its wave and MP3 song do), and none of them
// peaks above -3 dBFS; at 0.2 they were 10 dB softer than the MP3.
constexpr double SynthGain = 0.63;

// Kind tells which payload counts: Short for a short message, Long for a system-exclusive one,
// neither for a reset.
struct TTimedMessage {
    std::int64_t Frame;
    enum class EKind { Short, Long, Reset } Kind;
    std::uint32_t Short;
    std::vector<std::uint8_t> Long;
};

class TFluidSynthSource : public TMixerSource {
public:
    TFluidSynthSource(fluid_settings_t* settings, fluid_synth_t* synth, bool heard)
        : Settings(settings), Synth(synth), Heard(heard) {}
    ~TFluidSynthSource() override {
        // The synthesiser was built from the settings, so it goes first.
        delete_fluid_synth(Synth);
        delete_fluid_settings(Settings);
    }

    void Push(TTimedMessage message) {
        // An unheard source never empties its queue in MixInto, so a message let in here would
        // stay for good.
        if (!Heard) return;
        std::lock_guard guard(QueueLock);
        // MixInto looks only at the front, so frames must never decrease. A back-dated message is
        // moved up to the latest one queued: 950 pushed after 1000 becomes 1000, and arrival order
        // is kept.
        message.Frame = std::max(message.Frame, LastFrame);
        LastFrame = message.Frame;
        Queue.push_back(std::move(message));
    }

    void MixInto(std::span<float> out, std::int64_t startFrame) override {
        if (!Heard) return;
        const std::int64_t frames = static_cast<std::int64_t>(out.size() / 2);
        std::int64_t done = 0;
        // Each pass renders up to the next message or the block's end. For 512 frames from 1000
        // with a message at 1100, it renders 100 frames, applies the message, then renders 412.
        while (done < frames) {
            std::int64_t chunk = frames - done;
            {
                // Held only while messages are taken, so a sender does not wait for the rendering
                // below.
                std::lock_guard guard(QueueLock);
                while (!Queue.empty() && Queue.front().Frame <= startFrame + done) {
                    Apply(Queue.front());
                    Queue.pop_front();
                }
                // The front message now lies strictly ahead, so the chunk is at least one frame
                // and the loop advances.
                if (!Queue.empty()) chunk = std::min(chunk, Queue.front().Frame - (startFrame + done));
            }
            Left.resize(static_cast<std::size_t>(chunk));
            Right.resize(static_cast<std::size_t>(chunk));
            fluid_synth_write_float(Synth, static_cast<int>(chunk), Left.data(), 0, 1, Right.data(), 0, 1);
            for (std::int64_t i = 0; i < chunk; ++i) {
                // Added, not assigned: the buffer may already hold other sources' sound.
                out[static_cast<std::size_t>(2 * (done + i))] += Left[static_cast<std::size_t>(i)];
                out[static_cast<std::size_t>(2 * (done + i) + 1)] += Right[static_cast<std::size_t>(i)];
            }
            done += chunk;
        }
    }

private:
    void Apply(const TTimedMessage& m) {
        switch (m.Kind) {
        case TTimedMessage::EKind::Reset:
            fluid_synth_system_reset(Synth);
            return;
        case TTimedMessage::EKind::Long:
            // FluidSynth takes the payload without the F0 and F7 framing. For F0 7E 7F 09 01 F7,
            // end is 5 and the length passed is 4. Data not starting with F0 is dropped.
            if (m.Long.size() >= 2 && m.Long.front() == 0xF0) {
                const std::size_t end = m.Long.back() == 0xF7 ? m.Long.size() - 1 : m.Long.size();
                fluid_synth_sysex(Synth, reinterpret_cast<const char*>(m.Long.data() + 1),
                                  static_cast<int>(end - 1), nullptr, nullptr, nullptr, 0);
            }
            return;
        case TTimedMessage::EKind::Short:
            break;
        }
        const int status = static_cast<int>(m.Short & 0xFF);
        const int d1 = static_cast<int>((m.Short >> 8) & 0x7F);
        const int d2 = static_cast<int>((m.Short >> 16) & 0x7F);
        const int channel = status & 0x0F;
        switch (status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(Synth, channel, d1);
            break;
        case 0x90:
            fluid_synth_noteon(Synth, channel, d1, d2);
            break;
        case 0xA0:
            fluid_synth_key_pressure(Synth, channel, d1, d2);
            break;
        case 0xB0:
            fluid_synth_cc(Synth, channel, d1, d2);
            break;
        case 0xC0:
            fluid_synth_program_change(Synth, channel, d1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(Synth, channel, d1);
            break;
        case 0xE0:
            // The low seven bits come first: data bytes 0 and 64 give 8192, the centre of the
            // 14-bit range.
            fluid_synth_pitch_bend(Synth, channel, d1 | (d2 << 7));
            break;
        default:
            break;
        }
    }

    fluid_settings_t* Settings;
    fluid_synth_t* Synth;
    const bool Heard;
    // Guards Queue and LastFrame, which senders and the mixing call share.
    std::mutex QueueLock;
    std::deque<TTimedMessage> Queue;
    std::int64_t LastFrame = 0;
    // Scratch for MixInto, kept as members so their memory is reused between blocks.
    std::vector<float> Left, Right;
};

class TFluidSynthOut : public IMidiOut {
public:
    TFluidSynthOut(TMixer& mixer, std::shared_ptr<TFluidSynthSource> source,
                   std::function<std::int64_t()> frameNow)
        : Mixer(mixer), Source(std::move(source)), FrameNow(std::move(frameNow)) {
        Mixer.Add(Source);
    }
    // Runs before the members are destroyed, so Source is still held while the mixer lets go of
    // it.
    ~TFluidSynthOut() override { Mixer.Remove(Source.get()); }

    void ShortMessage(std::uint32_t message) override {
        Source->Push({FrameNow(), TTimedMessage::EKind::Short, message, {}});
    }
    void LateShortMessage(std::uint32_t message, std::uint32_t microsAgo) override {
        // Widened before multiplying, as the product can exceed 32 bits. At a mix rate of 44100,
        // 10000 microseconds is 441 frames.
        const std::int64_t back = static_cast<std::int64_t>(microsAgo) * MixRate / 1000000;
        Source->Push({FrameNow() - back, TTimedMessage::EKind::Short, message, {}});
    }
    void LongMessage(std::span<const std::uint8_t> sysex) override {
        Source->Push({FrameNow(), TTimedMessage::EKind::Long, 0, {sysex.begin(), sysex.end()}});
    }
    void Reset() override { Source->Push({FrameNow(), TTimedMessage::EKind::Reset, 0, {}}); }

private:
    TMixer& Mixer;
    std::shared_ptr<TFluidSynthSource> Source;
    std::function<std::int64_t()> FrameNow;
};

void QuietLog(int, const char*, void*) {}

// FluidSynth built with OpenMP loads a soundfont's samples on a team of one thread per core;
// the load is not processor-bound, so the team gains no time and its threads spin waiting for
// work. One thread loads as fast for a fraction of the processor time. The runtime is reached
// by name, as it is there only when FluidSynth brought it, and its environment variables are
// read before our code runs. The setting holds for parallel work started from this thread.
void LoadOnOneThread() {
    using TSetNumThreads = void (*)(int);
    if (auto set = reinterpret_cast<TSetNumThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

} // namespace

// Returns null when there is no path or a step fails. An unheard output still loads the soundfont,
// so it fails in the same cases as a heard one.
std::unique_ptr<IMidiOut> MakeFluidSynthOut(TMixer& mixer, const std::string& soundFont,
                                            std::function<std::int64_t()> frameNow, bool heard) {
    if (soundFont.empty()) return nullptr;
    fluid_set_log_function(FLUID_WARN, QuietLog, nullptr);
    fluid_set_log_function(FLUID_INFO, QuietLog, nullptr);
    fluid_set_log_function(FLUID_DBG, QuietLog, nullptr);
    LoadOnOneThread();
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    // Must equal the mixer's rate, since MixInto renders one synthesiser frame for each output
    // frame; otherwise pitch would shift.
    fluid_settings_setnum(settings, "synth.sample-rate", MixRate);
    fluid_settings_setnum(settings, "synth.gain", SynthGain);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth) {
        delete_fluid_settings(settings);
        return nullptr;
    }
    // From here the source owns both handles, so a failed load below frees them through its
    // destructor.
    auto source = std::make_shared<TFluidSynthSource>(settings, synth, heard);
    if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) return nullptr;
    return std::make_unique<TFluidSynthOut>(mixer, std::move(source), std::move(frameNow));
}

} // namespace tavrel
