// The tavrel program: the command line, the runtime-package check, and the main form's life.
#include "app/CommandLine.h"
#include "app/GameForm.h"
#include "app/RunHarness.h"
#include "app/SubsystemWiring.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "platform/GameWindow.h"
#include "platform/RunLog.h"
#include "platform/TimerService.h"
#include "platform/text/CodePage.h"
#include "save/LGD_SaveData.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <vector>

using namespace tavrel;

namespace {

// The link in /proc names the running binary even when the program was found through PATH and
// argv[0] is just a name. If the link cannot be read, argv[0] is resolved against the current
// folder; the overload taking an error code reports a failure there without throwing.
std::string ProgramPath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.string();
    return std::filesystem::absolute(argv0 ? argv0 : "tavrel", error).string();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    TCommandLine commandLine;
    try {
        commandLine = ParseCommandLine(args, OptionsFromUserSettings());
    } catch (const ECommandLineError& e) {
        std::cerr << "tavrel: " << e.what() << "\n";
        return 2;
    }
    if (commandLine.Help) {
        std::cout << UsageText();
        return 0;
    }
    if (commandLine.Version) {
        std::cout << VersionText();
        return 0;
    }
    Options() = commandLine.Options;
    const bool headless = Options().Headless;
    // A replay names buttons and gives each its built-in key, so headless runs keep the
    // built-in table whatever the user's settings say.
    if (headless)
        Options().Bindings = {};
    else
        for (const std::string& problem : Options().SettingsProblems)
            std::cerr << "tavrel: " << problem << "\n";
    // The video driver is overwritten, while the last argument 0 keeps an audio driver already set
    // in the environment. The timer has to be chosen before WireServices, which asks whether it is
    // virtual.
    if (headless) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        UseHeadlessTimerService();
    } else {
        UseRealTimerService();
    }

    // A wrong --game folder or --encoding is a fault of the command line, said before anything starts.
    if (!Options().GameDir.empty())
        if (std::optional<std::string> problem = GameFolderProblem(Options().GameDir)) {
            std::cerr << "tavrel: " << *problem << "\n";
            return 2;
        }
    // The object is built only to see whether its constructor raises; it is gone at the end of the
    // block.
    try {
        TCodePage check(Options().Encoding);
    } catch (const ETavrelError& e) {
        std::cerr << "tavrel: " << e.what() << "\n";
        return 2;
    }

    std::string programPath = ProgramPath(argc > 0 ? argv[0] : nullptr);
    SetGameFolder(ChooseGameFolder(programPath, Options().GameDir));

    // A missing runtime package stops the start only when the game is not a full package.
    if (!IsFullPackage() && GetRuntimePackagePath().empty()) {
        ShowStandaloneMessage("Tavrel PL", "RTP dla Tavrel PL nie jest poprawnie zainstalowane.", false,
                              headless);
        return 1;
    }

    WireServices();
    int status = 0;
    {
        // The inner block ends the form's life before the log is closed and the display removed,
        // so FormDestroy and the destructor still find both.
        TFormLcfGameMain form;
        try {
            form.FormCreate(programPath, headless ? CreateHeadlessWindow() : CreateSdlWindow("Tavrel"));
            Display().SetFast(Options().Fast);
            // Needs the display that FormCreate installs, and comes before FormShow so that a
            // replay that cannot be read fails before audio and data are loaded.
            const TRunHarness harness = InstallRunHarness(Display(), Options());
            InstallScreenshotKey(Display());
            form.FormShow();
            form.Run();
            // Written before FormDestroy, whose FreeGameData hook may release the state being
            // saved.
            if (!Options().DumpSave.empty()) WriteFileAtomically(Options().DumpSave, SaveData().WriteSave());
            for (const std::string& line : harness.Unreached()) {
                std::cerr << "tavrel: " << line << "\n";
                status = 1;
            }
        } catch (const std::exception& failure) {
            // A failure in FormCreate can come before the display is installed, so a standalone
            // message takes its place.
            if (HasDisplay())
                Display().ShowFailure(failure);
            else
                ShowStandaloneMessage("Tavrel",
                                      dynamic_cast<const std::bad_alloc*>(&failure)
                                          ? "Niewystarczalność pamięć."
                                          : failure.what(),
                                      true, headless);
            status = 1;
        }
        // Runs after success and failure alike; the destructor's second call then returns at once.
        form.FormDestroy();
    }
    CloseRunLog();
    SetDisplay(nullptr);
    return status;
}
