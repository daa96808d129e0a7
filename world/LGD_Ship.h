// The three vehicles (boat, ship, flying vehicle): where they stand, their graphic, their own passage rules
// by terrain, their animation and the flying vehicle's rise, landing and shadow. One object per kind for
// the whole game (Vehicle(kind)); each saved as one record; reset for a new game.
#pragma once

#include "world/LGD_Character.h"

namespace tavrel {

class TLcfgParty;

class TLcfgShip : public TLcfgCharacter {
public:
    std::int32_t VehicleKind;
    std::int32_t Ascent;
    std::int32_t Descent;
    std::string GraphicOverride;
    std::int32_t GraphicIndexOverride;

    // kind 1 boat, 2 ship, 3 flying vehicle.
    explicit TLcfgShip(int kind);
    const TChunkSchema& Schema() const override;
    // The kind is written whenever it is not the vehicle's own, 0 too: reading resets it to its own.
    void DescribeChunk(std::int32_t id, TCatalogVarData& data, bool reading) override;
    // Start position from the map tree, speed, facing left, graphic from the database.
    void Reset() override;

    bool IsOnScreen() override;
    bool CollidesWith(TLcfgCharacter& other, bool againstPlayerLevel) override;
    bool CanMove(int fromX, int fromY, int toX, int toY) override;
    void AdvanceMove(int amount) override;
    void UpdateAnimation() override;
    void UpdateSelfMovement() override;
    void Draw(TVendelBoard& board) override;

    void FaceLeft();
    void FollowPlayer(TLcfgParty& player);
    void SetVehicleGraphic(const std::string& name, int index);
    void RefreshGraphic();

    bool IsAirship() const { return VehicleKind == 3; }
    // Rising or landing.
    bool InTransit() const { return Ascent > 0 || Descent > 0; }

private:
    const int Kind_;
};

// The process-wide vehicle of kind 1 (boat), 2 (ship) or 3 (flying vehicle); other kinds raise an
// assertion failure.
TLcfgShip& Vehicle(int kind);

} // namespace tavrel
