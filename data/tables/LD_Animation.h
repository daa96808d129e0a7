// Battle animations of the database (top-level table 19): frames of cells, and timings of sounds,
// flashes and shakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LcfMusic.h"
#include "data/LookupMessages.h"

namespace tavrel {

class TLcfAnimationCellItem : public TCatalogItem {
public:
    std::uint8_t CellVisible;
    std::int32_t CellPattern; // column = pattern mod 5, row = pattern div 5
    std::int32_t CellX;       // offset from the anchor, mirrored with the animation
    std::int32_t CellY;
    std::int32_t CellZoom; // percent
    std::int32_t CellRed;
    std::int32_t CellGreen;
    std::int32_t CellBlue;
    std::int32_t CellSaturation;
    std::int32_t CellTransparency; // percent; alpha (100 - value) * 255 / 100

    TLcfAnimationCellItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfAnimationCell : public TCatalogOf<TLcfAnimationCellItem> {};

// One frame of an animation.
class TLcfAnimationPatternItem : public TCatalogItem {
public:
    TLcfAnimationCell FrameCells;

    TLcfAnimationPatternItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfAnimationPattern : public TCatalogOf<TLcfAnimationPatternItem> {};

enum TFlashScope : std::uint8_t { FlashNone = 0, FlashTarget = 1, FlashScreen = 2 };

// Frames a timing's flash and shake last, starting at its frame.
inline constexpr int TimingSpan = 6;

class TLcfAnimationTimingItem : public TCatalogItem {
public:
    std::int32_t TimingFrame; // 1-based frame
    TLcfSound TimingSound;
    std::uint8_t TimingFlashScope; // TFlashScope
    std::int32_t TimingFlashRed;   // 0 to 31
    std::int32_t TimingFlashGreen;
    std::int32_t TimingFlashBlue;
    std::int32_t TimingFlashStrength; // 0 to 31
    std::int32_t TimingShake;         // for the six frames from TimingFrame

    TLcfAnimationTimingItem() { Reset(); }
    const TChunkSchema& Schema() const override;

    // Whether a (1-based) frame is one of the six the timing's flash and shake act on.
    bool CoversFrame(int frame) const { return frame >= TimingFrame && frame - TimingFrame < TimingSpan; }
    // The flash fades over its six frames: min(31, strength * (7 - k) / 6) in the k-th.
    std::optional<int> FlashStrengthOnFrame(int frame) const;
};

class TLcfAnimationTiming : public TCatalogOf<TLcfAnimationTimingItem> {};

inline constexpr int DefaultAnimationFrames = 20;

class TLcfAnimationItem : public TCatalogItem {
public:
    std::string AnimationName;
    std::string AnimationGraphic;
    std::uint8_t AnimationLargeCells; // 128 x 128 cells instead of 96 x 96
    TLcfAnimationTiming AnimationTimings;
    std::uint8_t AnimationScope;    // where the animation is shown
    std::uint8_t AnimationPosition; // vertical anchor on the target
    TLcfAnimationPattern AnimationFrames;

    TLcfAnimationItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    void Reset() override;
    // A record read by its table is written back as the bytes it was read from.
    void WriteChunks(TLcfWriter& out) override;

    bool Parsed() const { return IsParsed; }

private:
    friend class TLcfAnimation;
    bool IsParsed = false;
    std::vector<std::uint8_t> KeptBytes;
};

// Reading does not start from an empty table: a record parsed by an earlier read of the same
// table keeps what it holds and skips its bytes; records the read does not name are dropped.
// Rebuilding the table (a database reset) discards the parsed records.
class TLcfAnimation : public TCatalogOf<TLcfAnimationItem> {
public:
    TLcfAnimation() : TCatalogOf(LookupMessage::BattleAnimation) {}
    void Read(TLcfReader& in) override;
};

} // namespace tavrel
