// The battle scene (scene 2): the battle's start from its parameters, one battle step per frame (effects,
// windows, time gauges, the action queue), the party's and the actors' commands, the end check, victory,
// defeat, escape and abort, and the way back to the map, to the game over or, in a battle test, out.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/BattleWindows.h"
#include "battle/BattlerFlash.h"
#include "gfx/LcfAnimationGraphic.h"
#include "gfx/LcfBattlerGraphic.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfScene.h"
#include "gfx/VendelSheet.h"
#include "ui/LcfItemWindow.h"
#include "ui/LcfSkillWindow.h"
#include "world/LGD_Panorama.h"

namespace tavrel {

class TLcfgPlayerItem;
class TLcfgUnitItem;

// Ends the running battle step: whatever runs when the battle ends (a wait, an action) is abandoned and
// the frame loop goes on with the next scene.
class ELcfBattleEnd {};

// The sort record of the draw order.
struct TOrder {
    int Index = 0;
    int Key = 0;
    bool Actor = false;
};

// The draw order of battlers by foot line, ascending; on equal keys the higher index first.
void SortDrawOrder(std::vector<TOrder>& order);

// Where the battle's parameters come from; the map's battle set-up and the battle test fill it.
struct TBattleRequest {
    TBattleStart Start;
    // Receives the result (TBattleResult) when the battle came from an event.
    std::function<void(int)> StoreResult;
    bool BattleTest = false;
    // The battle began on a dark map, so the map comes back dark.
    bool ScreenWasDark = false;
    bool RandomEncounter = false;
};

class TLcfBattleScene : public TLcfScene, public IBattleShow {
public:
    // 0 party command, 1 running, 2 actor command input, 4 escaping.
    enum TInputState : int {
        InputPartyCommand = 0,
        InputRunning = 1,
        InputActorCommand = 2,
        InputEscaping = 4
    };
    // 0 running, 1 defeat, 2 victory, 3 ended.
    enum TEndState : int { EndRunning = 0, EndDefeat = 1, EndVictory = 2, EndEnded = 3 };

    TLcfBattleScene();
    ~TLcfBattleScene() override;

    void Reset() override;
    void Update() override;
    void Draw() override;

    // ---- what events and timers ask of the battle
    void AbortBattle();
    void ReloadBackdrop();
    void RefreshStatusWindow();

    // ---- the cues of the rules
    void FlashUnit(TLcfgUnitItem& unit, int red, int green, int blue, int strength, int frames) override;
    void FlashScreen(int red, int green, int blue, int strength, int frames) override;
    void BlinkUnit(TLcfgUnitItem& unit, int frames) override;
    void FadeOutUnit(TLcfgUnitItem& unit, int frames) override;
    void TakePose(TLcfgUnitItem& unit, int pose) override;
    void ShowMissText(TLcfgUnitItem& unit) override;

    // The next battle's parameters (filled before the scene becomes active).
    TBattleRequest Request;

    // ---- runtime state (public for tests and the benchmark)
    TBattleContext Battle;
    TBattleStart Start;
    bool Started = false;
    int InputState = InputPartyCommand;
    int EndState = EndRunning;
    int EndCountdown = 0;
    bool DefeatPending = false, VictoryPending = false;
    bool AutoBattle = false;
    bool EventsMayRun = false;
    int Layout = 0;
    std::deque<TLcfgUnitItem*> ActionQueue;
    std::vector<int> WaitingActors;
    // Per party index: the actor's action is queued or running.
    std::vector<bool> ActorActing;
    // Per party index: the actor chooses by itself this battle.
    std::vector<bool> ActorAutomatic;
    int CurrentActor = -1;

    TLcfBattleStatusWindow StatusWindow;
    TLcfCommandWindow2 PartyCommandWindow;
    TLcfCommandWindow2 ActorCommandWindow;
    TLcfSkillWindow SkillWindow;
    TLcfItemWindow ItemWindow;
    TLcfBattleStatusWindow AllyWindow;
    TLcfBattleMonsterWindow MonsterWindow;
    TLcfBattleMessageWindow MessageLine;

    // A terrain's layered backdrop: two panoramas of the "Frame" folder that never follow a map.
    TLcfgPanorama Layer1, Layer2;
    bool Layered = false;

    // The battle animation playing, on which units (empty with Screen set: the whole screen).
    TLcfAnimationGraphic Animation;
    std::vector<TLcfgUnitItem*> AnimationTargets;
    int AnimationFrame = -1; // -1: none playing
    int AnimationTick = 0;

    // Display frames per frame of a battle animation.
    static constexpr int AnimationFrameTicks = 2;

    // The battle start without its transition and messages: parameters, troop, places, windows.
    void PrepareBattle();
    // One battle step without input handling (the benchmark and BattleWait run it).
    void BattleStep();
    // Starts a battle animation on the units; id 0 or one that names no record plays nothing.
    void PlayAnimation(int animationId, std::vector<TLcfgUnitItem*> targets);
    bool AnimationPlaying() const { return AnimationFrame >= 0; }

    // What an actor's battler shows now (tests look at it).
    struct TActorPoseView {
        int Pose = 0;     // the battle's pose number (TBattlerPose, TScenePose)
        int SetPose = -1; // the set's pose shown, -1: the map sprite
        int Frame = 0;    // picture frame 0..2
        int OffsetX = 0;  // the step forward, in pixels
        int X = 0;        // where the battler stands, without the step
        bool Weapon = false;
    };
    TActorPoseView ActorPose(int member) const;
    // Where the battlers' pictures are found (tests and fuzzing give their own).
    void SetBattlerFinder(TPictureFinder finder);
    // Runs the action at the head of the queue when nothing holds it (what the running state does each step).
    void RunQueue();

    // ---- battle event pages (LS_BattleEvents.cpp)
    // Starts the pages whose conditions hold at the point (unit: the battler, nullptr at the command phase)
    // and runs each to its end before the battle goes on.
    void RunTriggerPoint(TLcfgUnitItem* unit, int point);

private:
    // Command input phases inside states 1 and 2.
    enum class TChoice { None, StatusCursor, Commands, Skill, Item, TargetMonster, TargetAlly };

    void StartBattle();
    void LoadBackdrop();
    void PlaceBattlers();
    void SetupWindows();
    void BattleWait(int minFrames, int maxFrames);
    void StepFrame();
    void CheckEnd();

    // ---- actions frame by frame (LS_BattleActions.cpp)
    void RunAction(TLcfgUnitItem& unit);
    void PerformSteps(TLcfgUnitItem& unit);
    void ActorAttack(TLcfgPlayerItem& actor);
    void MonsterAttack(TLcfgUnitItem& unit);
    void UseSkillSteps(TLcfgUnitItem& unit, int skillId, bool fromItem);
    void UseItemSteps(TLcfgUnitItem& unit);
    // Plays the animation on the units and runs battle steps until it ends.
    void PlayAndWait(int animationId, std::vector<TLcfgUnitItem*> targets);
    // Runs battle steps until the actor's pose has run `frames` display frames.
    void WaitPose(int member, int frames);
    void WaitFrames(int frames);
    // The actor walks the way of a step forward (back: home again).
    void StepActor(int member, bool forward);
    int MemberIndex(const TLcfgUnitItem& unit) const;
    int PoseTicks(int member) const;
    // A battler in the middle of its action holds the queue.
    bool BattlerMidAction() const;
    void Victory();
    void Defeat();
    [[noreturn]] void EndBattle(int result);
    void ShowPool();
    void ShowLine(const std::string& text, int minFrames, int maxFrames);

    // ---- commands (LS_BattleInput.cpp)
    void UpdatePartyCommand();
    void UpdateActorInput();
    void CollectWaitingActors();
    void OpenCommands(int member);
    void CloseChoiceWindows();
    void DecideCommand();
    void DecideSkill();
    void DecideItem();
    void DecideTarget(bool monsterSide);
    void ChooseTargetByScope(int scope, bool fromItem);
    void Confirm();
    void CancelChoice();
    // Layouts 1 and 2: the cancel button's way back from the running battle to the party command window.
    void ReturnToPartyCommand();
    void EscapeFromPartyCommand();
    void StartEscape();
    bool EscapeAllowed() const;
    void ChooseAutomatically(TLcfgPlayerItem& actor);
    void QueueActor(int member);

    // ---- drawing (LS_BattleDraw.cpp)
    void DrawBackdrop(TVendelBoard& board);
    void DrawBattlers(TVendelBoard& board);
    void DrawAnimation(TVendelBoard& board);
    void DrawPopups(TVendelBoard& board);
    void DrawWindows(TVendelBoard& board);
    void AdvanceEffects();

    // ---- battle event pages (LS_BattleEvents.cpp)
    // The battle interpreter works on this battle.
    void AttachEvents();
    // The interpreter's step within the battle step, while events may run and no animation plays.
    void UpdateEvents();

    TChoice Choice_ = TChoice::None;
    int ChosenCommand_ = 0;
    int ChosenSkill_ = 0;
    int ChosenItem_ = 0;
    int SkillCursor_ = 0, ItemCursor_ = 0;
    bool InputSuspended_ = false;
    // The command windows of layouts 1 and 2 slide 8 pixels a frame for 9 frames.
    struct TSlide {
        int Frames = 0;
        int Step = 0;
        bool HideAtEnd = false;
    };
    TSlide PartySlide_, ActorSlide_;
    void StartSlide(TLcfWindow& window, TSlide& slide, bool in, int direction);
    void AdvanceSlides();
    int SelectionFlash_ = 0;
    int SelectedMember_ = -1;
    // The backdrop picture, or the two scrolling layers of a terrain.
    TVendelSheet Backdrop_;
    // Party places on the screen, by party index.
    struct TActorLook {
        int X = 0, Y = 0, Facing = 0;
        int Pose = 15;
        TBattlerFlash Flash;
        int PoseClock = 0; // display frames since the pose began
        int PoseLeft = 0;  // frames until a brief pose gives way to the resting one; 0: held
        int CastPose = 3;
        int OffsetX = 0;
        bool MidAction = false;
        bool Victorious = false;
        int Sprite = -1;
        // The battle animation a pose of another kind plays (its id, 0: none).
        int PoseAnimationId = 0;
    };
    std::vector<TActorLook> Actors_;
    TLcfCharSetGraphic Sprites_;
    TLcfBattlerGraphic Battlers_;
    TPictureFinder BattlerFinder_;
    std::vector<std::unique_ptr<TLcfAnimationGraphic>> PoseAnimations_;
    void LoadBattlerPictures(int member);
    // The pose an actor rests in when no action or brief pose shows: dead, victory, escape, defend, standing.
    int RestingPose(int member) const;
    void AdvancePoses();
    void DrawActor(TVendelBoard& board, int member, bool facings);
};

// The battle scene object; nullptr before the scenes are made.
TLcfBattleScene* BattleScene();

struct TGameServices;
// The services the map's interpreter asks of a running battle: whether monsters may act, monster figures.
void WireBattleEvents(TGameServices& services);

} // namespace tavrel
