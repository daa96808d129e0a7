// One battle animation on screen: its cell picture and mirrored copy, the per-frame tables of target
// flash, screen flash and shake built from its timings, the drawing of a frame's cells and the sounds of a
// frame. Who shows it where, and for how long a frame, is up to its user.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/LcfMusic.h"
#include "data/tables/LD_Animation.h"
#include "gfx/PictureFinder.h"
#include "gfx/VendelSheet.h"

namespace tavrel {

class TVendelBoard;

// A flash in colour control units: channels 0-31, strength 0-31 (0: none).
struct TAnimationFlash {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int Strength = 0;
    bool operator==(const TAnimationFlash&) const = default;
};

class TLcfAnimationGraphic {
public:
    // Cells of the picture: 5 by 5 squares.
    static constexpr int CellColumns = 5;
    static constexpr int SmallCell = 96;
    static constexpr int LargeCell = 128;
    // Zoom percentages beyond this come only from damaged data; sizes stay sane.
    static constexpr int MaxCellZoom = 1000;

    explicit TLcfAnimationGraphic(TPictureFinder finder = GamePictureFinder());

    // How a frame's sounds are played (the game's sound path); empty: silent.
    std::function<void(const TLcfSound&)> SoundPlayer;

    // Stores the record (or none), loads its picture and builds the timing tables (all zero with skip).
    void SetAnimation(const TLcfAnimationItem* animation, bool mirrored, bool skipTimings);
    // Nothing when the name is the one loaded; else the picture ("Battle2" for large cells, else
    // "Battle"), failures raised, and its mirrored copy.
    void LoadPicture(const std::string& name);
    void ClearAnimation();

    // Every visible cell of the frame (0-based), with the frame's screen flash.
    void DrawFrame(TVendelBoard& board, int x, int y, int frame);
    // The same on a screen that flashes by itself (the battle's): the cells take the screen's flash on the
    // frames without a screen flash of their own.
    void DrawFrameOnScreen(TVendelBoard& board, int x, int y, int frame, const TAnimationFlash& screenFlash);
    // The same with a target flash added to every cell.
    void DrawFrameWithFlash(TVendelBoard& board, int x, int y, int frame, int red, int green, int blue,
                            double strength);
    // The sounds of the timings on the frame (0-based).
    void PlayFrameSounds(int frame);

    TAnimationFlash TargetFlashAt(int frame) const;
    TAnimationFlash ScreenFlashAt(int frame) const;
    int ShakeAt(int frame) const;
    // 0 without timings, else min(20, the last timing's frame).
    int TimingLength() const;

    const TLcfAnimationItem* Animation() const { return Animation_; }
    bool Mirrored() const { return Mirrored_; }
    // Frames of the record (0 without one).
    int FrameCount() const;
    int CellSize() const;
    const std::string& PictureName() const { return PictureName_; }
    TVendelSheet& CellSheet() { return CellSheet_; }
    TVendelSheet& MirroredCellSheet() { return MirroredCellSheet_; }
    // How often a picture file was read (tests: the same name twice reads once).
    int PictureLoads() const { return PictureLoads_; }

private:
    void BuildTimingTables(bool skip);
    void BuildMirroredSheet();
    void DrawCells(TVendelBoard& board, int x, int y, int frame, const TAnimationFlash* targetFlash,
                   const TAnimationFlash* screenFlash = nullptr);
    void DrawAnimationCell(TVendelBoard& board, int x, int y, int frame, const TLcfAnimationCellItem& cell,
                           const TAnimationFlash* targetFlash, const TAnimationFlash* screenFlash);

    TPictureFinder Finder_;
    const TLcfAnimationItem* Animation_ = nullptr;
    bool Mirrored_ = false;
    TVendelSheet CellSheet_;
    TVendelSheet MirroredCellSheet_;
    std::string PictureName_;
    bool PictureKnown_ = false;
    int PictureLoads_ = 0;
    std::vector<TAnimationFlash> TargetFlash_;
    std::vector<TAnimationFlash> ScreenFlash_;
    std::vector<int> Shake_;
};

} // namespace tavrel
