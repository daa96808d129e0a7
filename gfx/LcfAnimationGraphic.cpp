/*
 * Holds one battle animation record, turns it into a pair of cell sheets and per-frame effect
 * tables, and draws its cells. SetAnimation must come first: it stores the record that the picture
 * loading, the tables, the drawing and the sounds all read. The three public draw methods differ
 * only in the flash they hand to DrawCells, which passes each visible cell to DrawAnimationCell.
 * The record is kept as a bare pointer, so it has to stay alive until another is set or
 * ClearAnimation is called.
 */
#include "gfx/LcfAnimationGraphic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gfx/VendelBoard.h"

namespace tavrel {

namespace {

// Frames past the last that the tables still cover: a timing near the end flashes on after it.
constexpr int TableMargin = 10;
constexpr int MaxFlash = 31;

// Only the channels are clamped here; the strength must arrive already faded and limited to
// MaxFlash.
TAnimationFlash TimingFlash(const TLcfAnimationTimingItem& timing, int strength) {
    return {std::clamp(timing.TimingFlashRed, 0, MaxFlash), std::clamp(timing.TimingFlashGreen, 0, MaxFlash),
            std::clamp(timing.TimingFlashBlue, 0, MaxFlash), strength};
}

// A frame outside the table, negative ones included, gives a zero value, so the getters can be
// asked before any animation is set, when the tables are empty.
template <class T> T EntryAt(const std::vector<T>& table, int frame) {
    return frame >= 0 && frame < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(frame)]
                                                                : T{};
}

} // namespace

TLcfAnimationGraphic::TLcfAnimationGraphic(TPictureFinder finder) : Finder_(std::move(finder)) {
    for (TVendelSheet* sheet : {&CellSheet_, &MirroredCellSheet_}) {
        sheet->SetAutoSize(true);
        sheet->SetTransparent(true);
    }
}

int TLcfAnimationGraphic::FrameCount() const {
    return Animation_ ? Animation_->AnimationFrames.Count() : 0;
}

int TLcfAnimationGraphic::CellSize() const {
    return Animation_ && Animation_->AnimationLargeCells ? LargeCell : SmallCell;
}

void TLcfAnimationGraphic::SetAnimation(const TLcfAnimationItem* animation, bool mirrored, bool skipTimings) {
    // The record is stored first because LoadPicture reads its cell size flag and
    // BuildTimingTables its frames and timings.
    Animation_ = animation;
    Mirrored_ = mirrored;
    LoadPicture(animation ? animation->AnimationGraphic : std::string());
    BuildTimingTables(skipTimings);
}

void TLcfAnimationGraphic::LoadPicture(const std::string& name) {
    if (PictureKnown_ && name == PictureName_) return;
    PictureName_ = name;
    PictureKnown_ = true;
    // Both sheets are released before the early return, so an animation without a picture does not
    // keep the cells of the one before.
    CellSheet_.Release();
    MirroredCellSheet_.Release();
    if (!Animation_ || name.empty()) return;
    const std::string path =
        FindPicture(Finder_, name, Animation_->AnimationLargeCells ? "Battle2" : "Battle");
    // Counted before the reading, so a file that fails to load counts too.
    ++PictureLoads_;
    try {
        CellSheet_.LoadFile(path, true);
        // The second load gives the mirrored sheet the same size as the first; BuildMirroredSheet
        // then overwrites its pixels.
        MirroredCellSheet_.LoadFile(path, true);
    } catch (...) {
        // A later try with the same name must read the file again, not take the half-loaded sheets.
        PictureKnown_ = false;
        throw;
    }
    BuildMirroredSheet();
}

void TLcfAnimationGraphic::BuildMirroredSheet() {
    // Columns of cells change places, then every row turns round: each cell ends mirrored where it was.
    const int width = CellSheet_.Width(), height = CellSheet_.Height(), cell = CellSize();
    // With 96-pixel cells on a 480-pixel sheet, column 0 takes the pixels from x = 384. Mirror
    // then moves them back to 384-479, reversed, so a pattern number picks the same cell on either
    // sheet.
    for (int i = 0; i < CellColumns; ++i) {
        const int from = (CellColumns - 1 - i) * cell, to = i * cell;
        // On a picture narrower than five cells the copy is cut to what exists in both places: at
        // width 400, column 0 copies 16 bytes from x = 384, and at width 300 it is skipped.
        const int count = std::min({cell, width - from, width - to});
        if (count <= 0) continue;
        for (int y = 0; y < height; ++y)
            std::memcpy(MirroredCellSheet_.Row(y) + to, CellSheet_.Row(y) + from,
                        static_cast<std::size_t>(count));
    }
    MirroredCellSheet_.Mirror();
}

void TLcfAnimationGraphic::ClearAnimation() {
    // The record goes too: it lives in a database that may be read again.
    Animation_ = nullptr;
    // Forgetting the name as well makes the next SetAnimation read the file again, even for the
    // same picture.
    PictureName_.clear();
    PictureKnown_ = false;
    Mirrored_ = false;
    CellSheet_.Release();
    MirroredCellSheet_.Release();
}

void TLcfAnimationGraphic::BuildTimingTables(bool skip) {
    // A record of 12 frames gets 22 entries, 0 to 21. Assigning them afresh also wipes the
    // previous animation's effects, which is all that happens with skip or without a record.
    const std::size_t size = static_cast<std::size_t>(FrameCount() + TableMargin);
    TargetFlash_.assign(size, TAnimationFlash{});
    ScreenFlash_.assign(size, TAnimationFlash{});
    Shake_.assign(size, 0);
    if (skip || !Animation_) return;
    for (const TLcfAnimationTimingItem& timing : Animation_->AnimationTimings) {
        // Timings count frames from 1, the tables from 0. The 64-bit type keeps the subtraction
        // and the loop bound from overflowing on extreme data.
        const std::int64_t first = static_cast<std::int64_t>(timing.TimingFrame) - 1;
        const int strength = std::clamp(timing.TimingFlashStrength, 0, MaxFlash);
        // Each timing lasts six frames and fades: strength 31 gives 31, 31, 25, 20, 15, 10, the
        // first held down by the limit, and strength 12 gives 14, 12, 10, 8, 6, 4. Where timings
        // overlap, the later one in the list replaces the earlier.
        for (std::int64_t j = first; j < first + 6; ++j) {
            if (j < 0 || j >= static_cast<std::int64_t>(size)) continue;
            const int k = static_cast<int>(j - first);
            const auto at = static_cast<std::size_t>(j);
            const TAnimationFlash flash = TimingFlash(timing, std::min(MaxFlash, strength * (7 - k) / 6));
            if (timing.TimingFlashScope == FlashTarget) TargetFlash_[at] = flash;
            if (timing.TimingFlashScope == FlashScreen) ScreenFlash_[at] = flash;
            // Shake is written whatever the flash scope and does not fade, so a later timing with
            // zero shake ends an earlier one's.
            Shake_[at] = timing.TimingShake;
        }
    }
}

TAnimationFlash TLcfAnimationGraphic::TargetFlashAt(int frame) const {
    return EntryAt(TargetFlash_, frame);
}

TAnimationFlash TLcfAnimationGraphic::ScreenFlashAt(int frame) const {
    return EntryAt(ScreenFlash_, frame);
}

int TLcfAnimationGraphic::ShakeAt(int frame) const {
    return EntryAt(Shake_, frame);
}

// The last timing is the last in stored order, not the one with the highest frame: timings at 3,
// 18 and 9 give 9.
int TLcfAnimationGraphic::TimingLength() const {
    if (!Animation_ || Animation_->AnimationTimings.Count() == 0) return 0;
    const TLcfAnimationTiming& timings = Animation_->AnimationTimings;
    // A frame below 1 from damaged data lasts no time rather than a negative one.
    return std::clamp(timings.ItemAt(timings.Count() - 1)->TimingFrame, 0, 20);
}

// Reads the record and not the tables, so sounds play even when the timings were skipped. Several
// timings on one frame each play, in stored order.
void TLcfAnimationGraphic::PlayFrameSounds(int frame) {
    if (!Animation_ || !SoundPlayer) return;
    for (const TLcfAnimationTimingItem& timing : Animation_->AnimationTimings)
        if (static_cast<std::int64_t>(timing.TimingFrame) == static_cast<std::int64_t>(frame) + 1 &&
            timing.TimingSound.SoundName != MusicOff)
            SoundPlayer(timing.TimingSound);
}

void TLcfAnimationGraphic::DrawFrame(TVendelBoard& board, int x, int y, int frame) {
    DrawCells(board, x, y, frame, nullptr);
}

void TLcfAnimationGraphic::DrawFrameOnScreen(TVendelBoard& board, int x, int y, int frame,
                                             const TAnimationFlash& screenFlash) {
    DrawCells(board, x, y, frame, nullptr, &screenFlash);
}

void TLcfAnimationGraphic::DrawFrameWithFlash(TVendelBoard& board, int x, int y, int frame, int red,
                                              int green, int blue, double strength) {
    // The negated test also sends NaN to 0, and limiting before the cast keeps huge values from
    // overflowing int.
    const int rounded =
        !(strength >= 0) ? 0 : (strength > 32 ? 32 : static_cast<int>(std::nearbyint(strength)));
    const TAnimationFlash flash{red, green, blue, rounded};
    DrawCells(board, x, y, frame, &flash);
}

void TLcfAnimationGraphic::DrawCells(TVendelBoard& board, int x, int y, int frame,
                                     const TAnimationFlash* targetFlash, const TAnimationFlash* screenFlash) {
    // Stricter than the tables: the margin frames past the last still have flashes but no cells.
    if (!Animation_ || frame < 0 || frame >= FrameCount()) return;
    for (const TLcfAnimationCellItem& cell : Animation_->AnimationFrames.ItemAt(frame)->FrameCells)
        if (cell.CellVisible) DrawAnimationCell(board, x, y, frame, cell, targetFlash, screenFlash);
}

void TLcfAnimationGraphic::DrawAnimationCell(TVendelBoard& board, int x, int y, int frame,
                                             const TLcfAnimationCellItem& cell,
                                             const TAnimationFlash* targetFlash,
                                             const TAnimationFlash* screenFlash) {
    // The picture holds 25 cells; a pattern beyond them has nothing to show.
    if (cell.CellPattern < 0 || cell.CellPattern >= CellColumns * CellColumns) return;
    TVendelSheet& sheet = Mirrored_ ? MirroredCellSheet_ : CellSheet_;
    const int size = CellSize();
    // Mirroring negates the horizontal offset: with x = 160 and CellX = 30 the cell goes to 130.
    // Widening comes first so that neither the negation nor the sum can overflow.
    const std::int64_t cx =
        static_cast<std::int64_t>(x) + (Mirrored_ ? -std::int64_t{cell.CellX} : cell.CellX);
    const std::int64_t cy = static_cast<std::int64_t>(y) + cell.CellY;
    // Pattern 13 with 96-pixel cells is column 3, row 2, so its source starts at (288, 192).
    const TVendelRect source = TVendelRect::FromSize(cell.CellPattern % CellColumns * size,
                                                     cell.CellPattern / CellColumns * size, size, size);
    TAnimationFlash flash = ScreenFlashAt(frame);
    // The frame's own flash wins; the caller's is used only when that one has no strength.
    if (flash.Strength <= 0 && screenFlash) flash = *screenFlash;
    if (frame < static_cast<int>(ScreenFlash_.size()) || screenFlash) {
        // Set even at strength 0, because all cells share the sheet and an earlier frame's flash
        // must not linger.
        sheet.ScreenColor().SetColor(100, 100, 100, 100, flash.Red, flash.Green, flash.Blue, flash.Strength);
    } else {
        sheet.ScreenColor().ResetColor();
    }
    sheet.OwnColor().SetTone(cell.CellRed, cell.CellGreen, cell.CellBlue, cell.CellSaturation);
    if (targetFlash)
        sheet.OwnColor().SetFlash(targetFlash->Red, targetFlash->Green, targetFlash->Blue,
                                  targetFlash->Strength);
    // Each setter rebuilds the colour table only when its values changed, so cells of one look cost nothing.
    sheet.SetOpacity(static_cast<int>((100 - std::clamp(cell.CellTransparency, 0, 100)) * 255 / 100));
    // Percent becomes a factor held between 0 and 10: 150 gives 1.5, and a negative zoom gives 0.
    const double zoom = std::clamp(cell.CellZoom, 0, MaxCellZoom) / 100.0;
    const double half = size / 2.0;
    board.DrawSheetZoomed(static_cast<double>(cx), static_cast<double>(cy), zoom, half, half, source, sheet);
}

} // namespace tavrel
