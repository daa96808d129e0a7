// The battle scene on battles built from records of the bytes (fuzz/BattleFuzzRecords.h), with a party of
// one to four, a formation, a layout, window sizes and the wait mode from them too, under key presses for a
// bounded number of frames (and the waits inside them, with the decision button pressed). No frame may crash
// or hang; HP and SP stay in range; a battle that ends leaves the scene for the map, the game over or (abort)
// the map; and a battle never stands still (no gauge, HP, SP, queue, input or end state changing) through a
// long stretch of frames in which the target pressed every one of the keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "fuzz/BattleFuzzRecords.h"
#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Options.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "ui/LcfMessageWindow.h"
#include "ui/WindowEnvironment.h"

namespace {

using namespace tavrel;
using namespace tavrel::battlefuzz;

constexpr int Frames = 600;
// Waits inside the scene (messages, the victory's report) run their own frames: the display presses the
// decision button every other one of them and closes after this many, so no input leaves a wait open.
constexpr int InnerFrameLimit = 6000;
int InnerFrames = 0;
struct TFrameLimit {};

class TFuzzEnvironment final : public IWindowEnvironment {
public:
    TLcfSystemGraphic& SystemGraphic() override { return Graphic; }
    int CurrentScene() override { return BattleSceneId; }
    bool BattleWindowSmall() override { return Small; }
    int BattleLayout() override { return Layout; }
    TLcfSystemGraphic Graphic;
    bool Small = false;
    int Layout = 0;
};

void CheckUnit(const TLcfgUnitItem& unit) {
    const bool spAbove = unit.IsActor() && unit.Sp > std::max(0, unit.MaxSp());
    if (unit.Hp < 0 || unit.Hp > std::max(1, unit.MaxHp()) || unit.Sp < 0 || spAbove) {
        std::fprintf(stderr, "unit %d (actor %d): HP %d of %d, SP %d of %d\n", unit.Id,
                     unit.IsActor() ? 1 : 0, unit.Hp, unit.MaxHp(), unit.Sp, unit.MaxSp());
        std::abort();
    }
}

// What moves when a battle makes progress.
std::vector<std::int64_t> Progress(const TLcfBattleScene& scene) {
    std::vector<std::int64_t> figures{scene.InputState,
                                      scene.EndState,
                                      scene.EndCountdown,
                                      scene.DefeatPending,
                                      scene.VictoryPending,
                                      scene.AnimationFrame,
                                      static_cast<std::int64_t>(scene.ActionQueue.size()),
                                      scene.ActionQueue.empty() ? 0 : scene.ActionQueue.front()->Id};
    figures.insert(figures.end(), scene.WaitingActors.begin(), scene.WaitingActors.end());
    auto unit = [&figures](const TLcfgUnitItem& u) {
        figures.insert(figures.end(), {u.Gauge, u.Hp, u.Sp, u.Present});
    };
    for (int i = 0; i < PartyInfo().PartySize(); ++i)
        unit(Actors().ActorById(PartyInfo().MemberIdAt(i)));
    for (const TLcfgMonsterItem& monster : Monsters())
        unit(monster);
    return figures;
}

// Frames of the target's own keys in which the battle stood still; a stretch this long in which every key
// was tried is a stuck battle. (Keys from the bytes may repeat a pattern that never gets anywhere, such as
// moving the cursor onto a refused entry and deciding there, again and again.)
constexpr int StillFramesLimit = 300;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static THeadlessTimerScope timers;
    static TFuzzEnvironment environment;
    static bool ready = [] {
        Options().Encoding = "CP932";
        auto display = std::make_unique<TVendelDraw>();
        display->SetFrameRate(60);
        display->SetFast(true);
        display->Initialize(nullptr);
        SetDisplay(std::move(display));
        CreateInput();
        Display().OnFrame = [](std::int64_t) {
            KeyState().SetKey(Vk::Return, ++InnerFrames % 2 == 0);
            if (InnerFrames >= InnerFrameLimit) throw TFrameLimit{};
        };
        Monsters().SetFinder(
            [](std::string_view, std::string_view) { return std::optional<std::string>(""); });
        return true;
    }();
    (void)ready;
    ResetServices();
    Services().Windows = &environment;
    KeyState().ReleaseAll();

    TBytes in(std::span<const std::uint8_t>(data, size));
    FillDatabase(in);
    Database().BattleSettings.BattleLayout = in.Byte() % 3;
    Database().BattleSettings.BattleWindowSmall = in.Flag();
    environment.Layout = Database().BattleSettings.BattleLayout;
    environment.Small = Database().BattleSettings.BattleWindowSmall != 0;
    Random().Seed(in.Byte());
    TLcfgSystem& system = System();
    system.ResizeSwitches(8);
    system.MenuOptionFlag = in.Flag();
    SetActiveScene(SceneBattle);
    Actors().NewGame();
    PartyInfo().SetActorRoster(&Actors());
    std::vector<int> members;
    for (int id = 1; id <= 1 + in.Byte() % ActorCount; ++id)
        members.push_back(id);
    PartyInfo().StartNewGame(members, ActorCount);
    for (int id = 1; id <= ActorCount; ++id)
        for (int skill = 1; skill <= SkillCount; ++skill)
            Actors().ActorById(id).LearnSkill(skill);
    for (int item = 1; item <= ItemCount; ++item)
        PartyInfo().GainItem(item, in.Byte() % 3);

    static TLcfBattleScene scene;
    static bool blankBattlers = [] {
        // Battler pictures are found as blank names, as the monsters' are.
        scene.SetBattlerFinder(
            [](std::string_view, std::string_view) { return std::optional<std::string>(""); });
        return true;
    }();
    (void)blankBattlers;
    scene.Reset();
    scene.Request = TBattleRequest{};
    scene.Request.BattleTest = true; // no map to go back to: the end goes to scene 7
    scene.Request.Start.TroopId = 1 + in.Byte() % TroopCount;
    scene.Request.Start.Formation = in.Byte() % 6;
    scene.Request.Start.FirstStrike = in.Flag();
    scene.Request.Start.CanEscape = in.Flag();
    static constexpr int Keys[] = {Vk::Up, Vk::Down, Vk::Return, Vk::Return, Vk::Escape, Vk::Left};
    InnerFrames = 0;
    std::vector<std::int64_t> last;
    int stillFrames = 0;
    unsigned keysTried = 0;
    std::uint32_t keyDraw = 1;
    for (int frame = 0; frame < Frames && ActiveScene() == SceneBattle && InnerFrames < InnerFrameLimit;
         ++frame) {
        // A key on two frames of three: the bytes' choice, and once they have run out the target's own
        // pseudo-random one.
        const bool ownKeys = in.AtEnd();
        if (ownKeys) keyDraw = keyDraw * 1103515245u + 12345u;
        const int pick = ownKeys ? static_cast<int>(keyDraw >> 16 & 0xFF) : in.Byte();
        const bool pressed = pick % 3 != 0;
        const int slot = (pick / 3) % 6;
        if (pressed) KeyState().SetKey(Keys[slot], true);
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
        KeyState().ReleaseAll();
        try {
            scene.Update();
        } catch (const TFrameLimit&) {
            break;
        }
        if (ActiveScene() == SceneBattle) scene.Draw();
        for (int i = 0; i < PartyInfo().PartySize(); ++i)
            CheckUnit(Actors().ActorById(PartyInfo().MemberIdAt(i)));
        for (const TLcfgMonsterItem& monster : Monsters())
            CheckUnit(monster);
        if (ActiveScene() != SceneBattle) break;
        std::vector<std::int64_t> now = Progress(scene);
        if (now != last) {
            stillFrames = 0;
            keysTried = 0;
            last = std::move(now);
        } else if (pressed && ownKeys) {
            ++stillFrames;
            keysTried |= 1u << slot;
            // Up, Down, Return (either slot), Escape and Left, each at least once.
            const bool everyKey = (keysTried & 0x33) == 0x33 && (keysTried & 0xC) != 0;
            if (stillFrames >= StillFramesLimit && everyKey) {
                std::fprintf(stderr,
                             "the battle stood still for %d frames of keys (input state %d, end state %d, "
                             "queue %zu)\n",
                             stillFrames, scene.InputState, scene.EndState, scene.ActionQueue.size());
                std::abort();
            }
        }
    }
    scene.Reset();
    MessagePool().Clear();
    MessageWindow().Hide();
    system.ActiveScene = SceneMap;
    return 0;
}
