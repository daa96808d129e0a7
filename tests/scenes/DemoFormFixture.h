// Tests of scenes in the program's frame loop on a copy of the demo game: the form, keys tapped by frame,
// and a sound output that writes down what was started and what the MIDI volume controllers got.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/GameForm.h"
#include "app/SubsystemWiring.h"
#include "audio/Sonmere.h"
#include "platform/AssetLookup.h"
#include "platform/KeyState.h"
#include "platform/Options.h"
#include "platform/StartupFlags.h"
#include "platform/TimerService.h"
#include "platform/audio/AudioPlatformError.h"
#include "scenes/LS_Title.h"

namespace tavrel::test {

namespace fs = std::filesystem;

// ---- a sound output that writes down when voices start and what the MIDI volume controllers get

struct TAudioLog {
    std::vector<std::uint32_t> VoiceStarts; // virtual ms of every voice's Play
    struct TVolume {
        std::uint32_t Ms;
        int Channel;
        int Value;
    };
    std::vector<TVolume> Volumes; // controller 7 messages
};

class TSilentVoice : public ISoundVoice {
public:
    explicit TSilentVoice(TAudioLog& log) : Log_(log) {}
    void SetAttenuation(int) override {}
    void SetPan(int) override {}
    void SetFrequency(int) override {}
    void Play(bool) override {
        Playing_ = true;
        Log_.VoiceStarts.push_back(TimerService().NowMs());
    }
    void Stop() override { Playing_ = false; }
    void SetPosition(std::uint32_t) override {}
    std::uint32_t PlayCursor() const override { return 0; }
    // Never ends by itself, so a test sees afterwards which sounds were started.
    bool IsPlaying() const override { return Playing_; }
    bool IsLost() const override { return false; }

private:
    TAudioLog& Log_;
    bool Playing_ = false;
};

class TVolumeMidiOut : public IMidiOut {
public:
    explicit TVolumeMidiOut(TAudioLog& log) : Log_(log) {}
    void ShortMessage(std::uint32_t message) override {
        if ((message & 0xF0) == 0xB0 && ((message >> 8) & 0xFF) == 7)
            Log_.Volumes.push_back({TimerService().NowMs(), static_cast<int>(message & 0x0F),
                                    static_cast<int>((message >> 16) & 0xFF)});
    }
    void LongMessage(std::span<const std::uint8_t>) override {}
    void Reset() override {}

private:
    TAudioLog& Log_;
};

class TRecordingAudio : public IAudioDevice {
public:
    std::unique_ptr<ISoundVoice> CreateVoice(std::shared_ptr<const TPcmData>) override {
        return std::make_unique<TSilentVoice>(Log);
    }
    std::unique_ptr<IMidiOut> OpenMidiOut() override { return std::make_unique<TVolumeMidiOut>(Log); }
    std::unique_ptr<IMusicStream> OpenMp3(const std::string&) override {
        throw EAudioPlatformError("no MP3 in the title tests");
    }
    TAudioLog Log;
};

// The sound buffer holding the named system sound has been started.
inline bool SoundStarted(const std::string& fileName) {
    TWavePlayer* wave = Audio() ? Audio()->Wave() : nullptr;
    if (!wave) return false;
    for (int i = 0; i < wave->SoundCount(); ++i) {
        const std::string name = wave->Sound(i).FileName();
        if (name.size() >= fileName.size() &&
            name.compare(name.size() - fileName.size(), fileName.size(), fileName) == 0)
            return wave->Sound(i).IsPlaying();
    }
    return false;
}

// ---- the program's form on a copy of the demo game

class TDemoFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
        if (!fs::exists(game / "Tavrel_RT.ldb")) GTEST_SKIP() << "build the demo game first";
        Folder = fs::temp_directory_path() / ("tavrel-demo-form-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::copy(game, Folder, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(Folder))
            if (entry.path().extension() == ".lsd") fs::remove(entry.path());
        SetGameFolder(Folder.string() + "/");
        Options() = TOptions();
        Options().Seed = 3;
        KeyState().ReleaseAll();
        ResetServices();
        ClearSceneFactories();
        WireServices();
        Services().OpenAudio = [this] {
            CreateAudio(Sound, TimerService(), EMidiMessageMode::AfterCallback);
            InitMidi();
            InitWave();
        };
        // The front outlives the run, so a test can look at its sound buffers afterwards.
        Services().CloseAudio = nullptr;
        Services().StopAllAudio = [] { StopAllAudio(); };
    }
    void TearDown() override {
        Form->FormDestroy();
        DestroyAudio();
        ClearSceneFactories();
        ResetServices();
        SetDisplay(nullptr);
        KeyState().ReleaseAll();
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    // The form makes the start-up flags afresh from the words; the test then chooses whether the logo is
    // still to be shown in this run.
    // The program path names no file, which would count as read-only and send saves to the documents
    // folder; the copy of the game is where they belong.
    void Start(bool logo) {
        Form->FormCreate("/nonexistent/tavrel", nullptr);
        SetProgramReadOnly(false);
        StartupFlags().LogoPending = logo;
        Display().SetFast(true);
        Form->FormShow();
    }
    // A second run of the program in the same test.
    void StartAgain(bool logo) {
        Form->FormDestroy();
        SetDisplay(nullptr);
        Form = std::make_unique<TFormLcfGameMain>();
        Start(logo);
    }
    TLcfTitleScene& Title() { return static_cast<TLcfTitleScene&>(Form->Scenes().Scene(SceneTitle)); }
    bool TitleReady() { return ActiveScene() == SceneTitle && Title().CommandWindow.IsReady(); }
    int Brightness() { return Display().Board().Brightness(); }

    // Runs the frame loop with the step called every frame, until the program closes, the step asks
    // to stop (returns false) or the frame limit; Tap holds a key for 3 frames.
    void Run(const std::function<bool(std::int64_t)>& step, std::int64_t limit = 2000) {
        Display().OnFrame = [&](std::int64_t frame) {
            Frame = frame;
            for (auto& [key, until] : Held)
                if (until == frame) KeyState().SetKey(key, false);
            if (!step(frame) || frame > limit) Display().PostClose();
        };
        Form->Run();
        Display().OnFrame = nullptr;
        KeyState().ReleaseAll();
    }
    void Tap(int key) {
        KeyState().SetKey(key, true);
        Held.push_back({key, Frame + 3});
        LastTapMs = TimerService().NowMs();
    }
    // Taps the keys one by one, 12 frames apart (a slot list scrolls for 8), from 2 frames after the ready
    // test first holds; then runs
    // on for the frames after the last tap (or until the program closes). The observer is called first in
    // every frame. The frame of the last tap, -1 when it never came to it.
    std::int64_t TapWhen(const std::function<bool()>& ready, std::vector<int> keys, int framesAfter,
                         const std::function<void(std::int64_t)>& observe = {}) {
        std::int64_t next = -1, last = -1;
        std::size_t index = 0;
        Run([&](std::int64_t frame) {
            if (observe) observe(frame);
            if (next < 0 && ready()) next = frame + 2;
            if (next >= 0 && index < keys.size() && frame == next) {
                Tap(keys[index++]);
                last = frame;
                next = frame + 12;
            }
            return last < 0 || index < keys.size() || frame < last + framesAfter;
        });
        return last;
    }
    std::int64_t TapOnTitle(std::vector<int> keys, int framesAfter,
                            const std::function<void(std::int64_t)>& observe = {}) {
        return TapWhen([this] { return TitleReady(); }, std::move(keys), framesAfter, observe);
    }

    THeadlessTimerScope Scope;
    fs::path Folder;
    std::unique_ptr<TFormLcfGameMain> Form = std::make_unique<TFormLcfGameMain>();
    TRecordingAudio Sound;
    std::int64_t Frame = 0;
    std::uint32_t LastTapMs = 0; // virtual time of the last tap
    std::vector<std::pair<int, std::int64_t>> Held;
};

} // namespace tavrel::test
