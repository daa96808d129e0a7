/*
 * Maps the save summary's fields to chunk ids and gives access to the four faces by party
 * position. Each face is stored as its own name and index fields, so the accessors switch on the
 * position: 0 to 3 select Face1 to Face4, and any other value ends in AssertionFailure.
 */
#include "save/LGD_SaveHeader.h"

#include "platform/Errors.h"

namespace tavrel {

const TChunkSchema& TLcfgSaveHeader::Schema() const {
    using Self = TLcfgSaveHeader;
    // The ids identify fields in saved files, so they must stay fixed. A face at position p uses
    // 21 + 2p for its name and 22 + 2p for its index: position 2 gives 25 and 26.
    static const TChunkSchema schema{
        LCF_REAL(1, SaveTime, 0.0),      LCF_STRING(11, LeaderName, true), LCF_INT(12, LeaderLevel, 0),
        LCF_INT(13, LeaderHp, 0),        LCF_STRING(21, Face1Name, true),  LCF_INT(22, Face1Index, 0),
        LCF_STRING(23, Face2Name, true), LCF_INT(24, Face2Index, 0),       LCF_STRING(25, Face3Name, true),
        LCF_INT(26, Face3Index, 0),      LCF_STRING(27, Face4Name, true),  LCF_INT(28, Face4Index, 0),
    };
    return schema;
}

const std::string& TLcfgSaveHeader::FaceName(int position) const {
    switch (position) {
    case 0:
        return Face1Name;
    case 1:
        return Face2Name;
    case 2:
        return Face3Name;
    case 3:
        return Face4Name;
    }
    // There is no reference to return here, so control must not come back from this call.
    AssertionFailure("LGD_SaveData", __LINE__);
}

int TLcfgSaveHeader::FaceIndex(int position) const {
    switch (position) {
    case 0:
        return Face1Index;
    case 1:
        return Face2Index;
    case 2:
        return Face3Index;
    case 3:
        return Face4Index;
    }
    AssertionFailure("LGD_SaveData", __LINE__);
}

// Name and index change together, and the other positions keep their faces; a smaller party
// therefore needs the header reset first.
void TLcfgSaveHeader::SetFace(int position, const std::string& name, int index) {
    switch (position) {
    case 0:
        Face1Name = name, Face1Index = index;
        return;
    case 1:
        Face2Name = name, Face2Index = index;
        return;
    case 2:
        Face3Name = name, Face3Index = index;
        return;
    case 3:
        Face4Name = name, Face4Index = index;
        return;
    }
    AssertionFailure("LGD_SaveData", __LINE__);
}

} // namespace tavrel
