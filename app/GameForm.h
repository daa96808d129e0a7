// The main form: start-up, the frame loop with scene switching, reset and shutdown.
#pragma once

#include "app/SceneTable.h"
#include "gfx/VendelDraw.h"
#include "platform/GameServices.h"

#include <memory>
#include <string>

namespace tavrel {

class TFormLcfGameMain {
public:
    TFormLcfGameMain();
    ~TFormLcfGameMain();
    TFormLcfGameMain(const TFormLcfGameMain&) = delete;
    TFormLcfGameMain& operator=(const TFormLcfGameMain&) = delete;

    // Creates the display (owned by the form, installed as Display()) on the given window (a
    // headless one when none), evaluates the words and reads the title.
    void FormCreate(const std::string& programPath, std::unique_ptr<IGameWindow> window);
    void FormShow();
    bool FormCloseQuery();
    void FormDestroy();

    // The frame loop; never returns during play except in battle-test mode.
    void VendelDrawMain();
    void ResetGame();
    void SetupBattleTest();

    // Runs the idle callback until the program is to end; EVendelDrawAbort ends it quietly.
    void Run();

    TSceneTable& Scenes() { return Scenes_; }
    const std::string& Caption() const { return Caption_; }

private:
    TSceneTable Scenes_;
    std::string Caption_;
    bool Destroyed_ = false;
};

// "BattleTest" words 4 to 7 as integers; raises the troop lookup failure when one is not.
TBattleTestSetup ParseBattleTestWords(const std::array<std::string, 7>& words);

} // namespace tavrel
