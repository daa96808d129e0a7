// What the player and the characters need from the parts of the field that are built beside or above
// them: the event list, the foreground interpreter, the message window, the screen, the battle start and
// the party's actors. Every operation has a harmless default, so a part not yet built answers "nothing".
#pragma once

#include <string>

namespace tavrel {

// The battle set-up of a random encounter from the map.
struct TEncounterBattle {
    int TroopId = 0;
    std::string Backdrop;
    int TerrainId = 0;
    bool FirstStrike = false;
};

// The look of the first party member on the map.
struct TLeaderLook {
    bool Present = false;
    std::string GraphicName;
    int GraphicIndex = 0;
    bool Transparent = false;
};

class IFieldServices {
public:
    virtual ~IFieldServices() = default;

    // ---- map events (trigger: 0 action key, 1 player touch, 2 event touch)
    // Starts every active event with a page on (x, y) whose trigger is the given one; sameLevel picks
    // events on the player's level (layer 1), otherwise those on the other levels. True when any started.
    virtual bool StartEventsAt(int x, int y, int trigger, bool byKey, bool sameLevel) {
        (void)x, (void)y, (void)trigger, (void)byKey, (void)sameLevel;
        return false;
    }
    // An active event with a page stands on (x, y) (only on layer 1 when sameLevelOnly).
    virtual bool PageEventAt(int x, int y, bool sameLevelOnly) {
        (void)x, (void)y, (void)sameLevelOnly;
        return false;
    }
    // A common event is ready to start by itself or a map event waits to start.
    virtual bool EventsWaiting() { return false; }
    // Every map event chooses its page again.
    virtual void RefreshEventPages() {}

    // ---- foreground interpreter and message window
    virtual bool InterpreterRunning() { return false; }
    virtual bool MessageShown() { return false; }

    // ---- screen: shake offset in pixels, tone of the screen, a flash of the whole screen (by default the
    // map's screen, Screen())
    virtual int ShakeX();
    virtual int ShakeY();
    // Tone percentages (100 unchanged).
    virtual void ScreenTone(int& red, int& green, int& blue, int& saturation);
    virtual void FlashScreen(int red, int green, int blue, int strength, int frames);

    // ---- battle from the map: sets the battle up and starts it through the map scene.
    virtual void StartEncounterBattle(const TEncounterBattle& battle) { (void)battle; }
    // The troop's terrain set lets it appear on the terrain.
    virtual bool TroopMayAppear(int troopId, int terrainId) {
        (void)troopId, (void)terrainId;
        return true;
    }

    // ---- the party's actors
    virtual TLeaderLook LeaderLook();
    virtual int MemberCount();
    // Terrain damage of one step for every member: a positive amount is lost (never below 1 HP, not by a
    // member whose equipment prevents it), a negative one gained. True when a member took the damage.
    virtual bool TerrainDamage(int amount) {
        (void)amount;
        return false;
    }
    // The per-step state effects of every member.
    virtual void StepEffects() {}
};

// The services in use (Services().Field): the defaults until the wiring or a test installs its own.
IFieldServices& FieldServices();

} // namespace tavrel
