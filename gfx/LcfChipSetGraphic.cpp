#include "gfx/LcfChipSetGraphic.h"

#include "platform/Errors.h"

namespace tavrel {

namespace {

constexpr const char* Unit = "GR_ChipSet";

constexpr int BlockX[12] = {0, 48, 0, 48, 96, 144, 96, 144, 96, 144, 96, 144};
constexpr int BlockY[12] = {128, 128, 192, 192, 0, 0, 64, 64, 128, 128, 192, 192};

int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

int TLcfChipSetGraphic::AutotileBlockX(int block) {
    return BlockX[block];
}
int TLcfChipSetGraphic::AutotileBlockY(int block) {
    return BlockY[block];
}

TLcfChipSetGraphic::TLcfChipSetGraphic(TPictureFinder finder) : Finder_(std::move(finder)) {
    Sheet_.SetSize(SheetWidth, SheetHeight);
    Analyse();
}

void TLcfChipSetGraphic::SetChipSet(const std::optional<TChipSetLook>& look) {
    Look_ = look;
    LoadChipSet(look ? look->Graphic : std::string());
}

void TLcfChipSetGraphic::LoadChipSet(const std::string& baseName) {
    if (baseName == LoadedName_) return;
    LoadedName_ = baseName;
    Sheet_.Clear();
    // A failure leaves the name remembered with a cleared sheet, so the next attempt with it does nothing.
    const std::string path = FindPicture(Finder_, baseName, "ChipSet");
    Sheet_.LoadFile(path, true);
    Analyse();
}

void TLcfChipSetGraphic::LoadChipSetBitmap(const std::string& baseName, const TVendelBitmap& bitmap) {
    LoadedName_ = baseName;
    Sheet_.Clear();
    Sheet_.LoadFromBitmap(bitmap);
    Analyse();
}

void TLcfChipSetGraphic::Analyse() {
    const bool waterSolid = Sheet_.IsSolid({0, 0, 96, 64}) && Sheet_.IsSolid({0, 64, 48, 128});
    for (int kind = 0; kind < 3; ++kind)
        Records_[static_cast<std::size_t>(kind)] = {0, 0, false, waterSolid, -1};
    for (int a = 0; a < 3; ++a) {
        const int x = 48 + 16 * a;
        Records_[static_cast<std::size_t>(3 + a)] = {x, 64, false, Sheet_.IsSolid({x, 64, x + 16, 128}), -1};
    }
    for (int b = 0; b < 12; ++b) {
        TTileRecord& r = Records_[static_cast<std::size_t>(6 + b)];
        r = {BlockX[b], BlockY[b], false, Sheet_.IsSolid(TVendelRect::FromSize(BlockX[b], BlockY[b], 48, 64)),
             -1};
        const TVendelRect edge = TVendelRect::FromSize(BlockX[b] + 16, BlockY[b], 16, 16);
        for (int j = 0; j < 12; ++j) {
            if (Sheet_.SameContent(TVendelRect::FromSize(BlockX[j], BlockY[j], 16, 16), edge)) {
                r.Linked = j;
                break;
            }
        }
    }
    for (int k = 0; k < 144; ++k) {
        const TVendelRect lower = TVendelRect::FromSize(LowerTileX(k), LowerTileY(k), 16, 16);
        Records_[static_cast<std::size_t>(18 + k)] = {lower.Left, lower.Top, Sheet_.IsBlank(lower),
                                                      Sheet_.IsSolid(lower), -1};
        const TVendelRect upper = TVendelRect::FromSize(UpperTileX(k), UpperTileY(k), 16, 16);
        Upper_[static_cast<std::size_t>(k)] = {upper.Left, upper.Top, Sheet_.IsBlank(upper),
                                               Sheet_.IsSolid(upper), -1};
    }
}

int TLcfChipSetGraphic::RecordOf(int tileId) {
    if (tileId < 3000) return tileId / 1000;
    if (tileId < 4000) return (tileId - 3000) / 50 + 3;
    if (tileId < 5000) return (tileId - 4000) / 50 + 6;
    return tileId - 4982;
}

bool TLcfChipSetGraphic::IsSolidTile(int tileId) const {
    if (tileId < 0 || tileId >= 100000) return false;
    const int record = RecordOf(tileId);
    if (record < 0 || record >= RecordCount) AssertionFailure(Unit, 473);
    return Records_[static_cast<std::size_t>(record)].Solid;
}

bool TLcfChipSetGraphic::IsSolidLayerTile(int tileId) const {
    if (tileId < 0 || tileId >= 100000) return false;
    const int record = RecordOf(tileId);
    return record >= 0 && record < RecordCount && Records_[static_cast<std::size_t>(record)].Solid;
}

int TLcfChipSetGraphic::LinkedBlock(int record) const {
    return record >= 0 && record < 18 ? Records_[static_cast<std::size_t>(record)].Linked : -1;
}

bool TLcfChipSetGraphic::IsBlankUpperTile(int index) const {
    return index >= 0 && index < UpperCount && Upper_[static_cast<std::size_t>(index)].Blank;
}

bool TLcfChipSetGraphic::IsBlankRecord(int record) const {
    return record >= 0 && record < RecordCount && Records_[static_cast<std::size_t>(record)].Blank;
}

void TLcfChipSetGraphic::DrawTile(TVendelBoard& board, int x, int counter, int tileId, int size, int y) {
    Draw(board, x, counter, tileId, size, y, false);
}

void TLcfChipSetGraphic::DrawLayerTile(TVendelBoard& board, int x, int counter, int tileId, int size, int y) {
    Draw(board, x, counter, tileId, size, y, true);
}

void TLcfChipSetGraphic::Draw(TVendelBoard& board, int x, int counter, int tileId, int size, int y,
                              bool fromData) {
    if (tileId < 0) {
        if (fromData) return;
        AssertionFailure(Unit, 488);
    }
    if (!Look_) AssertionFailure(Unit, 489);
    if (tileId < 3000) {
        const int step = FloorDiv(counter, Look_->AnimationSpeed != 0 ? 12 : 24);
        static constexpr int Bounce[4] = {0, 1, 2, 1};
        const int frame = Look_->AnimationType != 0 ? ((step % 3) + 3) % 3 : Bounce[((step % 4) + 4) % 4];
        const int edges = (tileId % 1000) / 50;
        DrawQuarters(board, x, y, size, 0, 0, WaterQuarters(tileId / 1000, edges & 15, tileId % 50, frame));
    } else if (tileId < 4000) {
        const int a = (tileId - 3000) / 50;
        if (a > 2) return; // no animated tile beyond the third
        const int frame = ((FloorDiv(counter, 6) % 4) + 4) % 4;
        DrawSquare(board, x, y, size, 48 + 16 * a, 64 + 16 * frame);
    } else if (tileId < 5000) {
        const int b = (tileId - 4000) / 50;
        if (b > 11) return; // no autotile block beyond the twelfth
        DrawQuarters(board, x, y, size, BlockX[b], BlockY[b], AutotileQuarters(tileId % 50));
    } else if (tileId < 10000) {
        const int record = tileId - 4982;
        if (record >= RecordCount) {
            if (fromData) return;
            AssertionFailure(Unit, 583);
        }
        const TTileRecord& r = Records_[static_cast<std::size_t>(record)];
        if (r.Blank && Sheet_.Transparent()) return;
        DrawSquare(board, x, y, size, r.X, r.Y);
    } else if (tileId < 20000) {
        const TTileRecord& r = Upper_[static_cast<std::size_t>(std::min(tileId - 10000, UpperCount - 1))];
        if (r.Blank && Sheet_.Transparent()) return;
        DrawSquare(board, x, y, size, r.X, r.Y);
    }
}

void TLcfChipSetGraphic::DrawSquare(TVendelBoard& board, int x, int y, int size, int sourceX, int sourceY) {
    board.StretchSheet(TVendelRect::FromSize(x, y, size, size), Sheet_,
                       TVendelRect::FromSize(sourceX, sourceY, 16, 16));
}

void TLcfChipSetGraphic::DrawQuarters(TVendelBoard& board, int x, int y, int size, int originX, int originY,
                                      const TQuarters& q) {
    const TQuarter first = q[0];
    if (q[1] == TQuarter{first.Column + 1, first.Row} && q[2] == TQuarter{first.Column, first.Row + 1} &&
        q[3] == TQuarter{first.Column + 1, first.Row + 1}) {
        DrawSquare(board, x, y, size, originX + 8 * first.Column, originY + 8 * first.Row);
        return;
    }
    const int half = size / 2;
    for (int i = 0; i < 4; ++i) {
        const TQuarter quarter = q[static_cast<std::size_t>(i)];
        board.StretchSheet(
            TVendelRect::FromSize(x + (i % 2) * half, y + (i / 2) * half, half, half), Sheet_,
            TVendelRect::FromSize(originX + 8 * quarter.Column, originY + 8 * quarter.Row, 8, 8));
    }
}

} // namespace tavrel
