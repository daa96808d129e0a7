/*
 * Gives the audio tests a world they control. The timer moves only when a test advances it, the
 * device writes down what players do to its voices instead of making sound, and the builders
 * produce MIDI and wave files byte by byte. The state of a voice is shared between the voice and
 * the device, so a test can still read it after the player has dropped the voice. All numbers in
 * the files go through Put, high byte first for MIDI and low byte first for RIFF.
 */
#include "AudioTestKit.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace tavrel::test {

std::uint32_t TSteppedTimer::StartPeriodic(std::uint32_t delayMs, TTimerCallback callback) {
    const std::uint32_t id = NextId++;
    // First due one full delay from now. delayMs must be at least 1: Advance moves Now before it
    // compares, so a timer due at the present moment would be passed over.
    Timers[id] = {delayMs, Now + delayMs, std::move(callback)};
    return id;
}

void TSteppedTimer::Advance(std::uint32_t ms) {
    // Goes one millisecond at a time, so callbacks run in order of time and each sees the Now it
    // was due at.
    for (std::uint32_t i = 0; i < ms; ++i) {
        ++Now;
        // The due timers are collected first because a callback may start or stop timers, which
        // would disturb a walk over the map.
        std::vector<std::uint32_t> due;
        for (auto& [id, e] : Timers)
            if (e.Next == Now) due.push_back(id);
        for (std::uint32_t id : due) {
            // Looked up again, since an earlier callback of the same millisecond may have stopped
            // this timer.
            auto it = Timers.find(id);
            if (it == Timers.end()) continue;
            it->second.Next += it->second.Delay;
            // Called through a copy, so a callback that stops its own timer doesn't destroy the
            // function it is running in.
            auto callback = it->second.Callback;
            callback();
        }
    }
}

// Finds control changes on any channel, as the mask drops the low four bits of the status, and
// keeps them in the order they were sent.
std::vector<TMidiRecord> TMidiLog::Controls(int controller) const {
    std::vector<TMidiRecord> out;
    for (const auto& r : Records)
        if (!r.Long && (r.Status() & 0xF0) == 0xB0 && r.Data1() == controller) out.push_back(r);
    return out;
}

namespace {

class TRecordingVoice : public ISoundVoice {
public:
    explicit TRecordingVoice(std::shared_ptr<TVoiceState> state) : State(std::move(state)) {}
    // Only the flag changes; the record stays in the device's list, so tests can see that a voice
    // was released.
    ~TRecordingVoice() override { State->Alive = false; }
    void SetAttenuation(int v) override { State->Attenuation = v; }
    void SetPan(int v) override { State->Pan = v; }
    void SetFrequency(int v) override { State->Frequency = v; }
    void Play(bool looping) override {
        State->Playing = true;
        State->Looping = looping;
        ++State->Plays;
    }
    void Stop() override { State->Playing = false; }
    void SetPosition(std::uint32_t v) override { State->Position = v; }
    // The cursor stays where SetPosition put it, because no time passes for a recorded voice. For
    // the same reason IsPlaying holds until Stop is called.
    std::uint32_t PlayCursor() const override { return State->Position; }
    bool IsPlaying() const override { return State->Playing; }
    bool IsLost() const override { return false; }

private:
    std::shared_ptr<TVoiceState> State;
};

} // namespace

std::unique_ptr<ISoundVoice> TRecordingDevice::CreateVoice(std::shared_ptr<const TPcmData> pcm) {
    Voices.push_back(std::make_shared<TVoiceState>());
    // A voice starts at the rate of its data. This must be read before pcm is moved away below.
    // Voices and Data grow together, so one index fits both.
    Voices.back()->Frequency = pcm->Format.SampleRate;
    Data.push_back(std::move(pcm));
    return std::make_unique<TRecordingVoice>(Voices.back());
}

std::unique_ptr<IMidiOut> TRecordingDevice::OpenMidiOut() {
    if (!HasSynth) return nullptr;
    return std::make_unique<TRecordingMidiOut>(Midi, Timer);
}

std::unique_ptr<IMusicStream> TRecordingDevice::OpenMp3(const std::string&) {
    // Opens no stream; a test that needs one overrides this.
    return nullptr;
}

// Splits the value into groups of 7 bits, highest first, with the top bit set on all but the last:
// 480 becomes 83 60. A value of 0 still gives one byte.
std::vector<std::uint8_t> VarLength(std::uint32_t value) {
    std::vector<std::uint8_t> groups = {static_cast<std::uint8_t>(value & 0x7F)};
    while (value >>= 7)
        groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    return groups;
}

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes, bool bigEndian) {
    for (int i = 0; i < bytes; ++i) {
        // For two bytes the shifts are 8, 0 with the high byte first and 0, 8 otherwise. bytes
        // must not exceed 4, or the shift would reach the width of v.
        const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

void Tag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<std::uint8_t> MidiFileBytes(std::uint16_t division, const std::vector<TTrackEvents>& tracks,
                                        std::uint32_t headerLength) {
    std::vector<std::uint8_t> out;
    Tag(out, "MThd");
    Put(out, headerLength, 4, true);
    Put(out, tracks.size() > 1 ? 1 : 0, 2, true);
    Put(out, static_cast<std::uint32_t>(tracks.size()), 2, true);
    Put(out, division, 2, true);
    // The length field is written as given, and the bytes beyond the usual six are zeros. A length
    // of 7 adds one, which makes a header a test can expect to be refused.
    for (std::uint32_t i = 6; i < headerLength; ++i)
        out.push_back(0);
    for (const auto& track : tracks) {
        // Built apart from the file because the track's length has to be written before its
        // events.
        std::vector<std::uint8_t> body;
        for (const auto& [delta, bytes] : track) {
            const auto d = VarLength(delta);
            body.insert(body.end(), d.begin(), d.end());
            body.insert(body.end(), bytes.begin(), bytes.end());
        }
        Tag(out, "MTrk");
        Put(out, static_cast<std::uint32_t>(body.size()), 4, true);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

std::vector<std::uint8_t> WaveFileBytes(const TWaveRecipe& recipe) {
    std::vector<std::uint8_t> body;
    Tag(body, "WAVE");
    // The length says 3 but four bytes follow: RIFF pads odd chunks to an even size without
    // counting the pad. A reader that ignores this loses its place.
    auto oddChunk = [&] {
        Tag(body, "LIST");
        Put(body, 3, 4, false);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    };
    if (recipe.OddChunkBefore) oddChunk();
    Tag(body, "fmt ");
    Put(body, recipe.FmtSize, 4, false);
    std::vector<std::uint8_t> fmt;
    // Two channels of 16 bits give 4. One channel of 4 bits gives 0, so the ADPCM builder below
    // writes its own value over this field.
    const std::uint16_t align = static_cast<std::uint16_t>(recipe.Channels * recipe.Bits / 8);
    Put(fmt, recipe.Tag, 2, false);
    Put(fmt, recipe.Channels, 2, false);
    Put(fmt, recipe.Rate, 4, false);
    Put(fmt, recipe.Rate * align, 4, false);
    Put(fmt, align, 2, false);
    Put(fmt, recipe.Bits, 2, false);
    fmt.insert(fmt.end(), recipe.Extra.begin(), recipe.Extra.end());
    // Cuts the fields or fills them with zeros, so the chunk always has the size announced above,
    // even a size that is too short for the fields.
    fmt.resize(recipe.FmtSize);
    body.insert(body.end(), fmt.begin(), fmt.end());
    if (recipe.FmtSize & 1) body.push_back(0);
    if (recipe.OddChunkBefore) oddChunk();
    Tag(body, "data");
    Put(body, static_cast<std::uint32_t>(recipe.Samples.size()), 4, false);
    body.insert(body.end(), recipe.Samples.begin(), recipe.Samples.end());
    std::vector<std::uint8_t> out;
    Tag(out, "RIFF");
    Put(out, static_cast<std::uint32_t>(body.size()), 4, false);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> SineSamples(int frames, double hz, int rate, double amplitude) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < frames; ++i) {
        // An amplitude of 1 reaches the 16-bit limit of 32767; a larger one would not fit. The
        // samples are mono, two bytes a frame.
        const auto v =
            static_cast<std::int16_t>(std::lround(32767 * amplitude * std::sin(2 * M_PI * hz * i / rate)));
        Put(out, static_cast<std::uint16_t>(v), 2, false);
    }
    return out;
}

std::vector<std::uint8_t> MsAdpcmFileBytes(int channels, int rate, int blocks, int blockAlign) {
    static const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                           {240, 0}, {460, -208}, {392, -232}};
    // Each channel has a 7-byte block header that already holds two samples, and every further
    // sample takes 4 bits. Mono blocks of 256 bytes hold 249 * 8 / 4 + 2 = 500.
    const int samplesPerBlock = (blockAlign - 7 * channels) * 8 / (4 * channels) + 2;
    TWaveRecipe recipe;
    recipe.Tag = 2;
    recipe.Channels = static_cast<std::uint16_t>(channels);
    recipe.Rate = static_cast<std::uint32_t>(rate);
    recipe.Bits = 4;
    recipe.FmtSize = 50;
    // The size of what follows in the format chunk: two counts of 2 bytes and 7 pairs of 4 bytes
    // make 32. With the 16 common bytes and this field itself that is the FmtSize of 50.
    Put(recipe.Extra, 32, 2, false);
    Put(recipe.Extra, static_cast<std::uint32_t>(samplesPerBlock), 2, false);
    Put(recipe.Extra, 7, 2, false);
    for (const auto& c : coefficients) {
        Put(recipe.Extra, static_cast<std::uint16_t>(c[0]), 2, false);
        Put(recipe.Extra, static_cast<std::uint16_t>(c[1]), 2, false);
    }
    for (int b = 0; b < blocks; ++b) {
        std::vector<std::uint8_t> block;
        // The header goes field by field, not channel by channel: each field is written for all
        // channels before the next one starts.
        for (int c = 0; c < channels; ++c)
            block.push_back(0); // predictor
        for (int c = 0; c < channels; ++c)
            Put(block, 16, 2, false); // delta
        for (int c = 0; c < channels; ++c)
            Put(block, 0, 2, false); // sample 1
        for (int c = 0; c < channels; ++c)
            Put(block, 0, 2, false); // sample 2
        // Fills the block with bytes that vary with position and block number but are the same in
        // every run.
        while (static_cast<int>(block.size()) < blockAlign)
            block.push_back(static_cast<std::uint8_t>(0x17 * (block.size() + b)));
        recipe.Samples.insert(recipe.Samples.end(), block.begin(), block.end());
    }
    auto bytes = WaveFileBytes(recipe);
    // The average byte rate of ADPCM is that of its blocks, not of 4-bit samples.
    const std::uint32_t avg = static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(blockAlign) /
                              static_cast<std::uint32_t>(samplesPerBlock);
    // Byte 28 is the byte rate: 12 bytes of file header, 8 of chunk header and 8 into the format
    // fields. Block align follows at 32. These offsets hold only while no other chunk comes before
    // the format. At 22050 Hz with 256-byte blocks of 500 samples the rate is 11289.
    for (int i = 0; i < 4; ++i)
        bytes[28 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(avg >> (8 * i));
    bytes[32] = static_cast<std::uint8_t>(blockAlign & 0xFF);
    bytes[33] = static_cast<std::uint8_t>(blockAlign >> 8);
    return bytes;
}

std::filesystem::path ScratchFolder(const std::string& name) {
    const auto folder = std::filesystem::path(TAVREL_BINARY_DIR) / "test-scratch" / name;
    // Leftovers of an earlier run are removed, so each name must belong to one test at a time; a
    // second call with the same name deletes the first one's files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty result, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace tavrel::test
