/*
 * Joins the fifteen top-level records of a save into one schema, so a tool can handle the whole
 * file as a single record.
 */
#include "save/SaveFileImage.h"

#include "party/SystemMedia.h"

namespace tavrel {

// The base class takes its media when constructed; the silent one keeps this copy away from the
// game's audio.
TLcfgSystemChunks::TLcfgSystemChunks() : TLcfgSystem(SilentMedia()) {}

const TChunkSchema& TSaveFileImage::Schema() const {
    using Self = TSaveFileImage;
    static const TChunkSchema schema{
        LCF_RECORD(100, Header),        LCF_RECORD(101, SystemState),     LCF_RECORD(102, ScreenState),
        LCF_TABLE(103, PictureStates),  LCF_RECORD(104, PlayerState),     LCF_RECORD(105, Vehicle1State),
        LCF_RECORD(106, Vehicle2State), LCF_RECORD(107, Vehicle3State),   LCF_TABLE(108, ActorStates),
        LCF_RECORD(109, PartyState),    LCF_TABLE(110, TeleportStates),   LCF_RECORD(111, MapState),
        LCF_RECORD(112, PanoramaState), LCF_RECORD(113, ForegroundState), LCF_TABLE(114, CommonEventStates),
    };
    return schema;
}

} // namespace tavrel
