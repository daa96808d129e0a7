// A save file as plain records, for tools that show and rebuild its chunks: the same chunk
// lists as the game's runtime records, without loading pictures or reaching the audio.
#pragma once

#include "data/CatalogItem.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "save/LGD_SaveHeader.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Party.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LGD_ScriptData.h"
#include "world/LGD_Ship.h"
#include "world/LGD_Teleport.h"

namespace tavrel {

// The system state's chunks alone: no system graphic, face or window sounds.
class TLcfgSystemChunks : public TLcfgSystem {
public:
    TLcfgSystemChunks();
    void Reset() override { TCatalogBaseItem::Reset(); }
    void ReadChunks(TLcfReader& in) override { TCatalogBaseItem::ReadChunks(in); }
};

// Top-level chunks 100 to 114.
class TSaveFileImage : public TCatalogBaseItem {
public:
    TLcfgSaveHeader Header;
    TLcfgSystemChunks SystemState;
    TLcfgScreen ScreenState;
    TLcfgPicture PictureStates;
    TLcfgParty PlayerState;
    TLcfgShip Vehicle1State{1};
    TLcfgShip Vehicle2State{2};
    TLcfgShip Vehicle3State{3};
    TLcfgPlayer ActorStates;
    TLcfgPartyInfo PartyState;
    TLcfgTeleport TeleportStates;
    TLcfgMap MapState;
    TLcfgPanorama PanoramaState;
    TLcfgScriptState ForegroundState;
    TLcfgCommonEvent CommonEventStates;

    TSaveFileImage() = default;
    const TChunkSchema& Schema() const override;
};

} // namespace tavrel
