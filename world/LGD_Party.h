// The player character: the party on the map, walking under input, starting events by touch and by the
// action key, counting encounter steps, carrying the camera, opening the menu and riding the vehicles.
// One object for the whole game (PlayerCharacter()); saved as one record; reset for a new game.
#pragma once

#include "world/LGD_Character.h"

namespace tavrel {

class TLcfgShip;

// Vehicle kinds, as VehicleKind holds them.
enum TVehicleKind : int { VehicleNone = 0, VehicleBoat = 1, VehicleShip = 2, VehicleAirship = 3 };

// Camera offsets of the player's tile from the screen's top-left corner (9 and 7 tiles), in 1/16 pixel.
constexpr int DefaultPanX = 2304;
constexpr int DefaultPanY = 1792;

// Camera pan speed of the pan commands' speed 1 to 6; outside values are taken as the nearest end.
int PanSpeedOf(int speed);

// Chance of a battle on a step with the encounter counter (after the step's weight was added), the map's
// steps between encounters (not 0) and the terrain's encounter rate: 1 means certain.
double EncounterChance(std::int64_t counter, int steps, int rate);

class TLcfgParty : public TLcfgCharacter {
public:
    std::uint8_t Boarding;
    std::uint8_t Aboard;
    std::int32_t VehicleKind;
    std::uint8_t Leaving;
    std::int32_t SpeedOnFoot;
    std::uint8_t MenuRequested;
    std::uint8_t CameraFollows;
    std::int32_t PanX;
    std::int32_t PanY;
    std::int32_t PanTargetX;
    std::int32_t PanTargetY;
    std::int32_t PanSpeed;
    std::int32_t EncounterCounter;
    std::uint8_t EncounterPending;
    std::int32_t MapSaveCount;
    std::int32_t DatabaseSaveCount;

    TLcfgParty();
    const TChunkSchema& Schema() const override;
    void Reset() override;

    bool CollidesWith(TLcfgCharacter& other, bool againstPlayerLevel) override;
    bool CanMove(int fromX, int fromY, int toX, int toY) override;
    void MoveStep(int direction) override;
    void AdvanceMove(int amount) override;
    void UpdateSelfMovement() override;
    void SetGraphic(const std::string& name, int index) override;
    void SetPosition(int map, int x, int y) override;
    void Update() override;
    void Draw(TVendelBoard& board) override;

    void RefreshGraphic();
    void ResetPattern();
    bool TriggerHere(int trigger, bool byKey);
    bool TriggerAhead(int trigger, bool byKey);
    bool BoardOrLeave();
    void LeaveVehicleNow();
    bool UpdateFlight();
    bool CanLand();
    void StepEncounter();
    void StartEncounter();
    void SetPan(int direction, int tiles, int speed);
    void ResetPan(int speed);
    int PanFramesLeft() const;
    void SetPanX(int value);
    void SetPanY(int value);

    bool InVehicle() const { return Aboard != 0; }
    bool InFlyingVehicle() const { return Aboard != 0 && VehicleKind == VehicleAirship; }
    // The vehicle ridden now, or being boarded; nullptr on foot.
    TLcfgShip* RiddenVehicle() const;
    // Test play with the pass-through key held.
    static bool PassThroughHeld();

private:
    void ApplyTerrainEffects();
    void ScrollWithStep(int amount, bool wasJumping);
    void UpdatePan();
};

// The process-wide player character.
TLcfgParty& PlayerCharacter();

} // namespace tavrel
