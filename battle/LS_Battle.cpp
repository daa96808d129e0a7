/*
 * Runs a battle whose turns come from filling gauges, from the set-up of both sides to the return
 * to the map or the game over scene. The first Update prepares and introduces the battle; each
 * later one advances a step and then handles the input state, which may run the action at the
 * front of the queue. Waits and message displays loop over the same step inside these calls, so
 * effects, events and messages keep moving while a method waits. Because of that nesting, state
 * flags are set or cleared before a wait starts. Every ending goes through EndBattle, which resets
 * the scene, picks the next one and throws ELcfBattleEnd to unwind whatever was running; Update
 * catches it.
 */
#include "battle/LS_Battle.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleAction.h"
#include "battle/BattleFlow.h"
#include "battle/BattleGauge.h"
#include "battle/BattlePlacement.h"
#include "battle/BattleScripter.h"
#include "battle/BattlerPoses.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "gfx/PictureFinder.h"
#include "gfx/VendelDraw.h"
#include "party/DebugReturn.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "platform/RunLog.h"
#include "platform/StartupFlags.h"
#include "script/LGD_Scripter.h"
#include "ui/LcfMessageWindow.h"
#include "world/FieldServices.h"
#include "world/LGD_Screen.h"
#include "world/LGD_ScriptData.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

const std::string& Term(int id) {
    return Database().Vocabulary.Term(id);
}

constexpr int TermFirstStrike = 2;
constexpr int TermVictory = 5;
constexpr int TermDefeat = 6;
constexpr int TermExp = 7;
constexpr int TermGoldStart = 8;
constexpr int TermGoldEnd = 9;
constexpr int TermItemFound = 10;
constexpr int TermBattleStart = 38;
constexpr int TermCurrency = 95;
constexpr int TermFight = 101, TermAuto = 102, TermEscape = 103;

// Steps between the last blow and the victory or defeat.
constexpr int EndDelaySteps = 60;

} // namespace

// Smaller keys come first, and among equal keys the larger index comes first. Entries given as
// key/index 5/0, 3/1, 5/2 end up as 3/1, 5/2, 5/0.
void SortDrawOrder(std::vector<TOrder>& order) {
    std::stable_sort(order.begin(), order.end(), [](const TOrder& a, const TOrder& b) {
        if (a.Key != b.Key) return a.Key < b.Key;
        return a.Index > b.Index;
    });
}

// The cast gives nullptr when the object held for the battle scene is of another type, so callers
// have to check.
TLcfBattleScene* BattleScene() {
    return dynamic_cast<TLcfBattleScene*>(SceneObject(SceneBattle));
}

TLcfBattleScene::TLcfBattleScene() : BattlerFinder_(GamePictureFinder()) {
    Sprites_.CharTransparent = true;
    Animation.SoundPlayer = [](const TLcfSound& sound) { System().PlaySound(sound); };
}

TLcfBattleScene::~TLcfBattleScene() = default;

// Brings the scene back to the state before a battle. Request and Start are left alone here;
// EndBattle empties Request itself before calling this.
void TLcfBattleScene::Reset() {
    TLcfScene::Reset();
    CloseChoiceWindows();
    StatusWindow.Hide();
    PartyCommandWindow.Hide();
    MessageLine.Hide();
    // With this flag down the next Update goes through StartBattle again.
    Started = false;
    InputState = InputPartyCommand;
    EndState = EndRunning;
    EndCountdown = 0;
    DefeatPending = VictoryPending = false;
    AutoBattle = false;
    EventsMayRun = false;
    ActionQueue.clear();
    WaitingActors.clear();
    ActorActing.clear();
    ActorAutomatic.clear();
    CurrentActor = -1;
    AnimationTargets.clear();
    AnimationFrame = -1;
    Animation.ClearAnimation();
    Choice_ = TChoice::None;
    InputSuspended_ = false;
    PartySlide_ = ActorSlide_ = TSlide{};
    Actors_.clear();
    PoseAnimations_.clear();
    Battlers_.Clear();
    Backdrop_.Release();
    Layer1.Reset();
    Layer2.Reset();
    Layer1.PanoramaSheet.Release();
    Layer2.PanoramaSheet.Release();
    Layered = false;
    Screen().SetFlash(0, 0, 0, 0, 0, FlashOnce);
    Battle = TBattleContext{};
    BattleScripter().Reset();
}

// ---- start

void TLcfBattleScene::LoadBackdrop() {
    Backdrop_.Release();
    Backdrop_.SetAutoSize(true);
    Layered = false;
    for (TLcfgPanorama* layer : {&Layer1, &Layer2}) {
        layer->Reset();
        layer->PanoramaSheet.Release();
    }
    // Terrain id 0 or below, or an id without a record, leaves no terrain; the backdrop then
    // depends on the start data's name alone.
    const TLcfGroundItem* terrain =
        Start.TerrainId > 0 ? Database().Terrains.FindById(Start.TerrainId) : nullptr;
    if (terrain && terrain->BackgroundKind == 1) {
        Layered = true;
        // The layers scroll by themselves along the axes they loop; the screen is their whole map, which
        // they never follow. The second is laid over the first.
        Layer1.Setup(terrain->Layer1Graphic, true, terrain->Layer1ScrollH, terrain->Layer1ScrollV,
                     terrain->Layer1ScrollH, terrain->Layer1ScrollV, false, false, false, false,
                     terrain->Layer1SpeedH, terrain->Layer1SpeedV, 20, 15);
        Layer1.LoadFrame(terrain->Layer1Graphic);
        Layer2.Setup(terrain->Layer2Graphic, terrain->Layer2Enabled != 0, terrain->Layer2ScrollH,
                     terrain->Layer2ScrollV, terrain->Layer2ScrollH, terrain->Layer2ScrollV, false, false,
                     true, false, terrain->Layer2SpeedH, terrain->Layer2SpeedV, 20, 15);
        if (Layer2.Used) Layer2.LoadFrame(terrain->Layer2Graphic);
        return;
    }
    // A backdrop named by the start data wins over the terrain's own. If both are empty nothing is
    // loaded and the released sheet stays as it is.
    const std::string& name =
        terrain && Start.BackdropName.empty() ? terrain->TerrainBackdrop : Start.BackdropName;
    if (!name.empty()) Backdrop_.LoadFile(FindPicture(GamePictureFinder(), name, "Backdrop"), false);
}

void TLcfBattleScene::ReloadBackdrop() {
    LoadBackdrop();
}

// The order matters: the troop is set up first because it may change the formation, the party is
// placed with the changed one, the actors then face by the monsters' x, and the monsters face last
// because they need the actors' x.
void TLcfBattleScene::PlaceBattlers() {
    TLcfgMonster& monsters = Monsters();
    const TPlacementGround ground = PlacementGroundFor(Start.TerrainId, Start.BackdropLayout);
    // A copy, since SetupTroop writes the adjusted formation back through the reference.
    // Start.Formation keeps what was asked for, Battle.Formation what is really fought.
    int formation = Start.Formation;
    monsters.SetupTroop(Start.TroopId, formation, Start.FirstStrike, ground);
    Battle.Formation = formation;
    const bool automatic = Database().BattleSettings.AutoPlacement != 0;
    const std::vector<TBattlerPlace> places =
        PlaceParty(Battle, formation, Battle.FirstStrike, automatic, ground);
    const int n = Battle.PartySize();
    Actors_.assign(static_cast<std::size_t>(n), TActorLook{});
    std::vector<int> monsterX;
    // Monsters that are not present have no say in which way the actors look.
    for (int i = 0; i < monsters.Count(); ++i)
        if (monsters.MonsterAt(i).Present) monsterX.push_back(monsters.MonsterAt(i).X);
    std::vector<int> actorX;
    for (int i = 0; i < n; ++i) {
        TActorLook& look = Actors_[static_cast<std::size_t>(i)];
        look.X = places[static_cast<std::size_t>(i)].X;
        look.Y = places[static_cast<std::size_t>(i)].Y;
        look.Facing = ActorFacing(formation, i, look.X, monsterX);
        actorX.push_back(look.X);
        if (TLcfgPlayerItem* actor = Battle.Member(i)) {
            // -1 stands for an actor without a character sprite, so the sheet must not be looked
            // up for it.
            look.Sprite = actor->CharSpriteName().empty() ? -1 : Sprites_.GetCharSet(actor->CharSpriteName());
            if (look.Sprite >= 0) Sprites_.SheetAt(look.Sprite).SetTransparent(true);
            actor->TurnsTaken = 0;
            look.Pose = actor->IsIncapacitated() ? PoseDeadBattler : PoseStanding;
        }
        LoadBattlerPictures(i);
    }
    monsters.UpdateFacings(formation, actorX);
    monsters.ClearTurnCounters();
}

void TLcfBattleScene::SetupWindows() {
    const bool small = Database().BattleSettings.BattleWindowSmall != 0;
    // Both sizes end at the same bottom edge: 172 + 68 = 240 and 160 + 80 = 240.
    const int y = small ? 172 : 160, h = small ? 68 : 80;
    StatusWindow.SetupStatus(Battle, Layout, small);
    StatusWindow.FullGaugesOnly = true;
    // Layout 0 has no party command window; PrepareBattle matches this by starting that layout in
    // InputRunning.
    if (Layout != 0) {
        const std::vector<std::string> labels{Term(TermFight), Term(TermAuto), Term(TermEscape)};
        // Reads the turn count and the formation, so the turns must have been reset and the
        // battlers placed before the windows are set up.
        const bool escapes = PartyCommandEscapes(Start.CanEscape, PartyInfo().TurnCount(), Battle.FirstStrike,
                                                 Battle.Formation);
        PartyCommandWindow.SetupCommands(0, y, 76, h, labels, {0, 0, escapes ? 0 : 3});
        PartyCommandWindow.ItemCount = 3;
        PartyCommandWindow.SetActive(true);
        PartyCommandWindow.SetInputEnabled(true);
    }
}

void TLcfBattleScene::PrepareBattle() {
    Started = true;
    // A request that names no troop is filled from the battle the field scene holds. A battle
    // test, or a request with its own troop, is used as it stands.
    if (!Request.BattleTest && Request.Start.TroopId == 0)
        if (TLcfFieldScene* field = FieldScene()) {
            const TFieldBattle& from = field->Battle;
            Request.Start.TroopId = from.TroopId;
            Request.Start.BackdropName = from.Backdrop;
            Request.Start.BackdropLayout = from.BackdropLayout;
            Request.Start.Formation = from.Formation;
            Request.Start.TerrainId = from.TerrainId;
            Request.Start.CanEscape = from.CanEscape;
            Request.Start.DefeatHandled = from.DefeatHandled;
            Request.Start.FirstStrike = from.FirstStrike;
            Request.Start.FromEvent = from.FromEvent;
            Request.StoreResult = from.StoreResult;
            Request.ScreenWasDark = from.ScreenWasDark;
            // A field battle not started by an event counts as a random encounter, which EndBattle
            // needs for the transfer after a defeat.
            Request.RandomEncounter = !from.FromEvent;
        }
    Start = Request.Start;
    LogRunEvent("battle troop " + std::to_string(Start.TroopId));

    Battle = TBattleContext{};
    Battle.Monsters = &Monsters();
    Battle.Show = this;
    Battle.MonstersMayAct = true;
    Layout = std::clamp(Database().BattleSettings.BattleLayout, 0, 2);
    LoadBackdrop();
    // A back attack or a pincer rules out the first strike. This has to be settled before
    // PlaceBattlers, which hands the flag to both the troop's and the party's placement.
    if (Start.Formation == FormationBackAttack || Start.Formation == FormationPincer)
        Start.FirstStrike = false;
    Battle.FirstStrike = Start.FirstStrike;
    PlaceBattlers();
    // Checked a second time because SetupTroop may have changed the formation: a battle asked for
    // as another one can have become a back attack or a pincer only now.
    if (Battle.Formation == FormationBackAttack || Battle.Formation == FormationPincer)
        Battle.FirstStrike = false;
    PartyInfo().ResetTurns();
    Screen().SetFlash(0, 0, 0, 0, 0, FlashOnce);
    ActorActing.assign(static_cast<std::size_t>(Battle.PartySize()), false);
    ActorAutomatic.assign(static_cast<std::size_t>(Battle.PartySize()), false);
    Battle.EscapeChance = InitialEscapeChance(Battle);
    SetupWindows();
    InputState = Layout == 0 ? InputRunning : InputPartyCommand;
    // Only layout 0 takes over each actor's own automatic setting here; in the other layouts all
    // start as not automatic.
    if (Layout == 0)
        for (int i = 0; i < Battle.PartySize(); ++i)
            if (TLcfgPlayerItem* actor = Battle.Member(i))
                ActorAutomatic[static_cast<std::size_t>(i)] = actor->AutoBattle;
}

void TLcfBattleScene::StartBattle() {
    PrepareBattle();
    ShowScreen(System().BattleStartShowTransition());
    if (!Term(TermBattleStart).empty()) ShowLine(Term(TermBattleStart), 10, 80);
    // The first strike line is shown for the first strike and surround formations, and for the
    // normal one only when the flag is set. A back attack or a pincer gets a wait of the same
    // length without text.
    const int f = Battle.Formation;
    if (f == FormationFirstStrike || f == FormationSurround || (f == FormationNormal && Battle.FirstStrike))
        ShowLine(Term(TermFirstStrike), 30, 70);
    else if (f == FormationBackAttack || f == FormationPincer)
        BattleWait(30, 70);
    // Raised only after the opening lines, since their waits already run battle steps and with
    // them UpdateEvents.
    EventsMayRun = true;
    RunTriggerPoint(nullptr, TriggerCommandPhase);
}

// ---- steps and waits

void TLcfBattleScene::StepFrame() {
    Input().Update();
    BattleStep();
    DrawAndWait();
}

// The buttons are looked at after the step and only from frame minFrames on. With 10 and 30 the
// wait takes at least 11 steps and at most 30. With equal values, as in 30 and 30, the last frame
// is 29, so it cannot be cut short.
void TLcfBattleScene::BattleWait(int minFrames, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        StepFrame();
        if (frame >= minFrames &&
            (Input().Pressed().Has(TButton::Decision) || Input().Held().Has(TButton::Shift)))
            break;
    }
    // A Cancel still held from the wait must not act on the windows; BattleStep lifts the
    // suspension once the button is up.
    InputSuspended_ = Input().Held().Has(TButton::Cancel);
}

void TLcfBattleScene::ShowLine(const std::string& text, int minFrames, int maxFrames) {
    MessageLine.ShowLine(text);
    BattleWait(minFrames, maxFrames);
    MessageLine.Hide();
}

// A window sliding in must have its resting place in X when this is called. With direction -1 it
// is moved 72 to the left and comes back in 9 steps of 8; sliding out it goes 72 to the left from
// where it is and is then hidden, with X left there.
void TLcfBattleScene::StartSlide(TLcfWindow& window, TSlide& slide, bool in, int direction) {
    constexpr int Frames = 9, Step = 8;
    slide.Frames = Frames;
    // direction: -1 towards the left edge, +1 towards the right one; a window sliding in starts its way
    // off where it slides out to.
    slide.Step = in ? -direction * Step : direction * Step;
    slide.HideAtEnd = !in;
    if (in) window.X += direction * Step * Frames;
}

void TLcfBattleScene::AdvanceSlides() {
    auto advance = [](TLcfWindow& window, TSlide& slide) {
        // No frames left means no slide is under way, so the window's place and visibility are not
        // touched.
        if (slide.Frames <= 0) return;
        window.X += slide.Step;
        if (--slide.Frames == 0 && slide.HideAtEnd) window.Hide();
    };
    advance(PartyCommandWindow, PartySlide_);
    advance(ActorCommandWindow, ActorSlide_);
}

// The common step of Update and of all waits. Countdowns are served before CheckEnd, so one set in
// this step begins to run in the next.
void TLcfBattleScene::BattleStep() {
    AdvanceEffects();
    AdvanceSlides();
    // The flag goes down before Defeat is called, because Defeat waits through this same method
    // and would otherwise be entered again. The same holds for Victory below.
    if (DefeatPending && --EndCountdown <= 0) {
        DefeatPending = false;
        Defeat();
    }
    if (VictoryPending && --EndCountdown <= 0) {
        VictoryPending = false;
        Victory();
    }
    // Victory and Defeat change EndState first of all, so the steps they run while showing their
    // messages do not look for an end again.
    if (EndState == EndRunning) CheckEnd();
    if (InputSuspended_ && !Input().Held().Has(TButton::Cancel)) InputSuspended_ = false;
    TLcfMessageWindow& message = MessageWindow();
    // While a message is on show the windows get no update, so its button presses do not move
    // their cursors as well.
    const bool messageShown = message.IsSetUp() && !message.IsFree();
    if (!messageShown && !InputSuspended_) {
        MonsterWindow.Update();
        ActorCommandWindow.Update();
        StatusWindow.Update();
        PartyCommandWindow.Update();
        SkillWindow.Update();
        ItemWindow.Update();
        AllyWindow.Update();
    }
    MessageLine.Update();
    message.Update();
    UpdateEvents();

    const bool choiceOpen = Choice_ == TChoice::Commands || Choice_ == TChoice::Skill ||
                            Choice_ == TChoice::Item || Choice_ == TChoice::TargetMonster ||
                            Choice_ == TChoice::TargetAlly;
    // Gauges stand still outside the running state and during animations. GaugesMove decides the
    // rest from the input state, the menu option and whether a command, skill, item or target
    // choice is open.
    if (EndState == EndRunning && !AnimationPlaying() &&
        GaugesMove(InputState, System().MenuOptionFlag != 0, choiceOpen)) {
        // The party can change size during the battle; new members start as not acting.
        ActorActing.resize(static_cast<std::size_t>(Battle.PartySize()), false);
        const TGaugeTick tick = AdvanceGauges(Battle, ActorActing);
        // A member enters the waiting list only once, and the list holds at most four.
        for (int member : tick.FilledActors)
            if (std::find(WaitingActors.begin(), WaitingActors.end(), member) == WaitingActors.end() &&
                WaitingActors.size() < 4)
                WaitingActors.push_back(member);
        // A negative value means no monster is due. The party's turn and the monster's own are
        // counted before ChooseAction, so the choice is made with this turn included.
        if (tick.ActingMonster >= 0) {
            TLcfgMonsterItem& monster = Monsters().MonsterAt(tick.ActingMonster);
            PartyInfo().CountTurn();
            ++monster.TurnsTaken;
            monster.ChooseAction();
            ActionQueue.push_back(&monster);
            BattleScripter().ClearPagesDone();
        }
    }

    // The party's timers count in battle only while one of them is flagged to (then both count); one so
    // flagged that reaches 0 seconds stops itself, which ends the battle.
    TLcfgPartyInfo& party = PartyInfo();
    bool runOut = false;
    if (party.Timer(0).InBattle || party.Timer(1).InBattle) {
        // Noted before UpdateTimers, because a timer that reaches 0 stops itself and would no
        // longer show as active afterwards. A timer that was already stopped at 0 does not end the
        // battle.
        const bool endsBattle[2] = {party.Timer(0).Active && party.Timer(0).InBattle,
                                    party.Timer(1).Active && party.Timer(1).InBattle};
        party.UpdateTimers();
        for (int t = 0; t < 2; ++t)
            if (endsBattle[t] && party.TimerSeconds(t) == 0) runOut = true;
    }
    if (runOut && EndState == EndRunning) EndBattle(ResultAborted);
    // F9 in test play opens the debug scene, which comes back to this battle where it stood.
    if (StartupFlags().TestPlayMode && KeyState().KeyDown(Vk::F9) && EndState == EndRunning) {
        DebugReturnScene() = SceneBattle;
        SetActiveScene(SceneDebug);
    }
}

// The whole battle is run from inside this try block. When ELcfBattleEnd arrives here the scene
// has already been reset and the next one chosen, so there is nothing left to do.
void TLcfBattleScene::Update() {
    try {
        // The first call plays the whole opening with its waits and returns only when it is over.
        if (!Started) {
            StartBattle();
            return;
        }
        BattleStep();
        switch (InputState) {
        case InputPartyCommand:
            UpdatePartyCommand();
            break;
        case InputRunning:
        case InputActorCommand:
            UpdateActorInput();
            // UpdateActorInput may have changed the state, for example to an escape, so it is
            // asked again before an action is allowed to run.
            if (InputState == InputRunning || InputState == InputActorCommand) RunQueue();
            break;
        case InputEscaping:
            for (int i = 0; i < Battle.PartySize(); ++i)
                if (TLcfgPlayerItem* actor = Battle.Member(i)) actor->Action.Reset();
            System().PlaySound(System().EscapeSound());
            BattleWait(10, 30);
            // This leaves by the exception, so control does not go on into the default branch.
            EndBattle(ResultEscape);
        default:
            break;
        }
    } catch (const ELcfBattleEnd&) {
    }
}

// ---- the end

void TLcfBattleScene::CheckEnd() {
    if (DefeatPending || VictoryPending || EndState != EndRunning) return;
    bool anyPresent = false, allDown = true;
    for (int i = 0; i < Battle.PartySize(); ++i)
        if (const TLcfgPlayerItem* actor = Battle.Member(i); actor && actor->Present) {
            anyPresent = true;
            if (!actor->IsIncapacitated()) allDown = false;
        }
    // EndBattle throws, so allDown, which is still true for an empty party, is not mistaken for a
    // defeat.
    if (!anyPresent) EndBattle(ResultEscape);
    if (allDown) {
        DefeatPending = true;
        EndCountdown = EndDelaySteps;
        return;
    }
    if (Monsters().AliveCount() == 0) {
        VictoryPending = true;
        EndCountdown = EndDelaySteps;
    }
}

// Throws like every ending, so statements after the call are not reached.
void TLcfBattleScene::AbortBattle() {
    EndBattle(ResultAborted);
}

// Fits the per-member lists to the present party size: surviving entries keep their values by
// position, new ones start empty, and the pictures are loaded again for every position.
void TLcfBattleScene::RefreshStatusWindow() {
    const int n = Battle.PartySize();
    ActorActing.resize(static_cast<std::size_t>(n), false);
    ActorAutomatic.resize(static_cast<std::size_t>(n), false);
    Actors_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        LoadBattlerPictures(i);
    StatusWindow.SetupStatus(Battle, Layout, Database().BattleSettings.BattleWindowSmall != 0);
}

// Returns only when the pool is empty and the window has finished. The window advances because
// StepFrame updates it through BattleStep.
void TLcfBattleScene::ShowPool() {
    TLcfMessagePool& pool = MessagePool();
    TLcfMessageWindow& window = MessageWindow();
    while (pool.Count() > 0 || !window.IsFree()) {
        if (window.IsFree() && pool.Count() > 0) {
            System().FaceActive = 0;
            window.OpenMessage();
            // When nothing was taken there is no page to wait for, so the loop looks again without
            // spending a frame.
            if (window.TakePooledLines(pool) == 0) continue;
        }
        StepFrame();
    }
}

// The reward lines are shown before anything is handed out, because gaining experience puts its
// level-up reports into the same pool; the second ShowPool shows those.
void TLcfBattleScene::Victory() {
    EndState = EndVictory;
    for (int i = 0; i < Battle.PartySize() && i < static_cast<int>(Actors_.size()); ++i)
        if (TLcfgPlayerItem* actor = Battle.Member(i); actor && !actor->IsIncapacitated()) {
            Actors_[static_cast<std::size_t>(i)].Victorious = true;
            TakePose(*actor, PoseVictory);
        }
    System().PlayMusic(System().VictoryMusic(), false);
    BattleWait(30, 30);
    // Summed once, so the lines shown and the amounts handed out are the same.
    const TBattleRewards rewards = SumRewards(Monsters());
    const int e = rewards.Exp, g = rewards.Gold;
    const std::vector<int>& drops = rewards.Items;
    TLcfMessagePool& pool = MessagePool();
    pool.Push(Term(TermVictory) + "\\|");
    if (e > 0) pool.Push(std::to_string(e) + "\x01" + Term(TermExp) + "\\.");
    if (g > 0)
        pool.Push(Term(TermGoldStart) + "\x01" + std::to_string(g) + Term(TermCurrency) + Term(TermGoldEnd) +
                  "\\.");
    for (int item : drops)
        pool.Push(Database().Items.FindById(item)->ItemName + Term(TermItemFound) + "\\.");
    ShowPool();
    // The experience is not divided: each member with HP above 0 gets the full sum. With 120
    // points and three standing members, each gains 120.
    for (int i = 0; i < Battle.PartySize(); ++i)
        if (TLcfgPlayerItem* actor = Battle.Member(i); actor && actor->Hp > 0) actor->GainExp(e, true);
    PartyInfo().GainGold(g);
    for (int item : drops)
        PartyInfo().GainItem(item, 1);
    // The run log tells how many lines of level-up reports the experience left to show.
    LogRunEvent("battle level-up lines " + std::to_string(MessagePool().Count()));
    ShowPool();
    EndBattle(ResultVictory);
}

void TLcfBattleScene::Defeat() {
    EndState = EndDefeat;
    System().PlayMusic(System().GameOverMusic(), false);
    BattleWait(60, 60);
    MessagePool().Push(Term(TermDefeat));
    ShowPool();
    EndBattle(ResultDefeat);
}

// Never returns: every path ends in the throw. Callers must not count on anything after it, and
// the members have been reset by then.
void TLcfBattleScene::EndBattle(int result) {
    LogRunEvent("battle end " + std::to_string(result));
    if (Start.FromEvent && Request.StoreResult) Request.StoreResult(result);
    for (int i = 0; i < Battle.PartySize(); ++i)
        if (TLcfgPlayerItem* actor = Battle.Member(i)) actor->ClearAfterBattle();
    MessageWindow().Hide();
    EraseScreen(System().BattleEndEraseTransition());
    EndState = EndEnded;
    // Copies are needed because Request is emptied just below; what follows works on them alone.
    const TBattleRequest request = Request;
    const TBattleStart start = Start;
    Request = TBattleRequest{};
    const TLcfBattle& settings = Database().BattleSettings;
    // A battle test ends at the game over scene whatever the result, and leaves the party's battle
    // counts and the map untouched.
    if (request.BattleTest) {
        for (int i = 0; i < 30; ++i)
            Display().WaitFrame();
        Reset();
        SetActiveScene(SceneGameOver);
        throw ELcfBattleEnd{};
    }
    // A defeat is final for a battle outside an event when the setting does not allow going on,
    // and for an event's battle when the event does not handle the defeat. Otherwise the game
    // returns to the map.
    const bool defeatEnds =
        result == ResultDefeat && ((!start.FromEvent && settings.ContinueAfterDefeat == 0) ||
                                   (start.FromEvent && !start.DefeatHandled));
    Reset();
    if (defeatEnds) {
        SetActiveScene(SceneGameOver);
        throw ELcfBattleEnd{};
    }
    TLcfgPartyInfo& party = PartyInfo();
    // Every battle that returns to the map is counted. An aborted one raises only this total, none
    // of the three below.
    party.CountBattle();
    if (result == ResultVictory) party.CountVictory();
    if (result == ResultEscape) party.CountEscape();
    if (result == ResultDefeat) party.CountDefeat();
    FieldServices().RefreshEventPages();
    SetActiveScene(SceneMap);
    for (int i = 0; i < party.PartySize(); ++i)
        Actors().ActorById(party.MemberIdAt(i)).RemoveBattleOnlyGearStates();
    TLcfFieldScene* field = FieldScene();
    // The transfer after a defeat is for random encounters alone; an event's battle that handles
    // its defeat stays where it was.
    if (result == ResultDefeat && request.RandomEncounter && settings.DefeatTeleport && field) {
        field->RequestTransfer(settings.DefeatMap, settings.DefeatX, settings.DefeatY,
                               settings.DefeatDirection);
        // A random encounter starts only while no event runs, so the foreground interpreter is free for it.
        TLcfgScripter foreground(ForegroundScript());
        if (const TLcfCommonEventItem* common = Database().CommonEvents.FindById(settings.DefeatCommonEvent);
            common && !foreground.IsRunning())
            foreground.Setup(0, common->Script);
    }
    System().PlayMusic(System().MusicBeforeBattle, false);
    // If the screen was dark before the battle it is left so, and no transition brings the map
    // back.
    if (!request.ScreenWasDark && field) field->ShowScreen(System().BattleEndShowTransition());
    throw ELcfBattleEnd{};
}

// ---- the queue

void TLcfBattleScene::RunQueue() {
    if (ActionQueue.empty() || DefeatPending || VictoryPending || EndState != EndRunning) return;
    // The next action waits while an animation plays or a battler is in the middle of its action.
    if (AnimationPlaying() || BattlerMidAction()) return;
    TLcfgUnitItem* unit = ActionQueue.front();
    RunTriggerPoint(unit, TriggerBeforeAction);
    // The events before the action may have emptied or reordered the queue, begun an escape or
    // brought about an end, so all of this is tested again before the unit acts.
    if (ActionQueue.empty() || ActionQueue.front() != unit || InputState == InputEscaping || DefeatPending ||
        VictoryPending)
        return;
    // Read before the action runs: an action may reset what it was.
    const bool eventsAfter = EventsRunAfterAction(*unit);
    RunAction(*unit);
    EventsMayRun = true;
    if (eventsAfter) RunTriggerPoint(unit, TriggerAfterAction);
    // Defending is kept after the turn, while every other action is cleared.
    if (unit->Action.Kind != ActBasic || unit->Action.SubKind != BasicDefend) unit->Action.Reset();
    if (!unit->IsActor()) static_cast<TLcfgMonsterItem*>(unit)->Acting = 0;
    for (int i = 0; i < Battle.PartySize(); ++i)
        if (Battle.Member(i) == unit && i < static_cast<int>(ActorActing.size()))
            ActorActing[static_cast<std::size_t>(i)] = false;
    // The action or its events may have changed the queue, so the front is removed only if it is
    // still this unit.
    if (!ActionQueue.empty() && ActionQueue.front() == unit) ActionQueue.pop_front();
    if (InputState == InputEscaping) return;
    // Looks for an end right away, so that a killing blow starts the delay before another action
    // can run.
    CheckEnd();
}

// An id of 0 or below, an unknown one, or an animation without frames leaves the current targets
// and frame as they are. The sounds of frame 0 are played here, as the animation starts on it.
void TLcfBattleScene::PlayAnimation(int animationId, std::vector<TLcfgUnitItem*> targets) {
    const TLcfAnimationItem* record = animationId > 0 ? Database().Animations.FindById(animationId) : nullptr;
    if (!record) return;
    Animation.SetAnimation(record, false, false);
    if (Animation.FrameCount() <= 0) return;
    AnimationTargets = std::move(targets);
    AnimationFrame = 0;
    AnimationTick = 0;
    Animation.PlayFrameSounds(0);
}

// ---- cues of the rules

void TLcfBattleScene::FlashUnit(TLcfgUnitItem& unit, int red, int green, int blue, int strength, int frames) {
    if (!unit.IsActor()) {
        static_cast<TLcfgMonsterItem&>(unit).Flash.Start(red, green, blue, strength, frames);
        return;
    }
    for (int i = 0; i < Battle.PartySize() && i < static_cast<int>(Actors_.size()); ++i)
        if (Battle.Member(i) == &unit)
            Actors_[static_cast<std::size_t>(i)].Flash.Start(red, green, blue, strength, frames);
}

void TLcfBattleScene::FlashScreen(int red, int green, int blue, int strength, int frames) {
    Screen().SetFlash(red, green, blue, strength, frames, FlashOnce);
}

// Blinking and fading out apply to monsters only; for an actor the call does nothing. Negative
// lengths become 0.
void TLcfBattleScene::BlinkUnit(TLcfgUnitItem& unit, int frames) {
    if (!unit.IsActor()) static_cast<TLcfgMonsterItem&>(unit).BlinkTimer = std::max(0, frames);
}

void TLcfBattleScene::FadeOutUnit(TLcfgUnitItem& unit, int frames) {
    if (!unit.IsActor()) static_cast<TLcfgMonsterItem&>(unit).FadeTimer = std::max(0, frames);
}

void TLcfBattleScene::ShowMissText(TLcfgUnitItem& unit) {
    unit.PopupTimer = PopupTimerText;
}

} // namespace tavrel
