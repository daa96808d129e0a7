/*
 * Moves, turns and draws the pictures that scripts put over the map. Showing one sets its current
 * and target values alike and loads its file into sheets; moving one sets new targets and a frame
 * count. Update then closes part of the remaining gap on each call and advances the rotation or
 * wave, and Draw reads the current values, clamps them and picks a plain, rotated or waved draw.
 * The sheets are not part of the saved record, so after Read the pictures need LoadAll before they
 * can be drawn.
 */
#include "world/LGD_Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "gfx/PictureFinder.h"
#include "gfx/VendelBoard.h"
#include "platform/Errors.h"
#include "world/LGD_Screen.h"
#include "world/RoundWithin.h"

namespace tavrel {

namespace {

constexpr int MaxTone = 200;
// Zooms beyond this come only from broken data; the drawn size stays sane.
constexpr int MaxMagnification = 2000;
// Positions far off the board draw nothing wherever they are; keep them in a range ints hold.
constexpr int FarAway = 1 << 24;
// A picture larger than this on either axis after its zoom draws nothing (no picture of a game comes
// near; the bound keeps every size the drawing computes far inside the int range).
constexpr std::int64_t MaxDrawnExtent = std::int64_t{1} << 24;
// Rotation speeds and wave strengths beyond this come only from broken data.
constexpr double MaxEffectPower = 1e6;
// The wave's phase only matters modulo 256.
constexpr int WavePhaseWrap = 1 << 20;

// Covers 1/steps of the gap that is left. With steps falling by one per call this gives even
// motion: from 0 to 100 with steps 4, 3, 2, 1 the values are 25, 50, 75, 100. Steps must be at
// least 1.
double Toward(double current, double target, int steps) {
    return current + (target - current) / steps;
}

// Transparency 0 gives 255 and 100 gives 0. NaN is caught before the clamp, which would let it
// through to an undefined conversion to int; it draws as opaque.
int OpacityOf(double transparency) {
    const double percent = std::isnan(transparency) ? 0.0 : std::clamp(transparency, 0.0, 100.0);
    return static_cast<int>(std::nearbyint(255 - percent * 255 / 100));
}

// round(Angle) floor-mod 256 (0..255), for any real: a negative angle is the same turn as its positive
// equivalent.
int AngleOf(double angle) {
    // The fmod of an infinity or NaN is NaN, which has no int value.
    if (!std::isfinite(angle)) return 0;
    const double turn = std::fmod(std::nearbyint(angle), 256.0);
    // fmod keeps the sign of its argument, so -10 stays -10 here and becomes 246.
    return static_cast<int>(turn < 0 ? turn + 256.0 : turn);
}

} // namespace

TLcfgPictureItem::TLcfgPictureItem() {
    Reset();
    TopSheet.SetAutoSize(true);
    BottomSheet.SetAutoSize(true);
    WholeSheet.SetAutoSize(true);
}

// The numbers identify the fields in saved data, so changing one stops older saves from matching.
// The last value of each entry is its default.
const TChunkSchema& TLcfgPictureItem::Schema() const {
    using Self = TLcfgPictureItem;
    static const TChunkSchema schema{
        LCF_STRING(1, PictureName, true),
        LCF_REAL(2, OriginX, 0.0),
        LCF_REAL(3, OriginY, 0.0),
        LCF_REAL(4, CurrentX, 0.0),
        LCF_REAL(5, CurrentY, 0.0),
        LCF_FLAG(6, MovesWithMap, 0),
        LCF_REAL(7, Magnification, 100.0),
        LCF_REAL(8, TopTransparency, 0.0),
        LCF_FLAG(9, TransparentColor, 0),
        LCF_REAL(11, Red, 100.0),
        LCF_REAL(12, Green, 100.0),
        LCF_REAL(13, Blue, 100.0),
        LCF_REAL(14, Saturation, 100.0),
        LCF_INT(15, Effect, 0),
        LCF_REAL(16, EffectPower, 0.0),
        LCF_REAL(18, BottomTransparency, 0.0),
        LCF_REAL(31, TargetX, 0.0),
        LCF_REAL(32, TargetY, 0.0),
        LCF_INT(33, TargetMagnification, 100),
        LCF_INT(34, TargetTopTransparency, 0),
        LCF_INT(35, TargetBottomTransparency, 0),
        LCF_INT(41, TargetRed, 100),
        LCF_INT(42, TargetGreen, 100),
        LCF_INT(43, TargetBlue, 100),
        LCF_INT(44, TargetSaturation, 100),
        LCF_INT(46, TargetEffectPower, 0),
        LCF_INT(51, MoveFrames, 0),
        LCF_REAL(52, Angle, 0.0),
        LCF_INT(53, WavePhase, 0),
    };
    return schema;
}

// Origin, current and target values start out equal and MoveFrames is 0, so the next Update has no
// distance to cover. LoadPicture comes last because it reads PictureName and TransparentColor; if
// it throws, the new values are already in place.
void TLcfgPictureItem::ShowPicture(const std::string& name, double x, double y, bool movesWithMap,
                                   int magnification, int topTransparency, int bottomTransparency,
                                   bool transparentColor, int red, int green, int blue, int saturation,
                                   int effect, int effectSpeed) {
    PictureName = name;
    OriginX = CurrentX = TargetX = x;
    OriginY = CurrentY = TargetY = y;
    MovesWithMap = movesWithMap ? 1 : 0;
    Magnification = TargetMagnification = magnification;
    TopTransparency = TargetTopTransparency = topTransparency;
    BottomTransparency = TargetBottomTransparency = bottomTransparency;
    TransparentColor = transparentColor ? 1 : 0;
    Red = TargetRed = red;
    Green = TargetGreen = green;
    Blue = TargetBlue = blue;
    Saturation = TargetSaturation = saturation;
    Effect = effect;
    EffectPower = TargetEffectPower = effect == PictureNoEffect ? 0 : effectSpeed;
    MoveFrames = 0;
    Angle = 0;
    WavePhase = 0;
    LoadPicture();
}

void TLcfgPictureItem::MovePicture(double x, double y, int magnification, int topTransparency,
                                   int bottomTransparency, int red, int green, int blue, int saturation,
                                   int effect, int effectSpeed, int frames) {
    if (MovesWithMap) {
        // The part of an earlier move not yet travelled is added on top of the new target.
        OriginX = CurrentX;
        OriginY = CurrentY;
        // For example, with 60 reached of a move to 100, a new x of 200 gives a target of 240.
        TargetX = x + TargetX - CurrentX;
        TargetY = y + TargetY - CurrentY;
    } else {
        TargetX = x;
        TargetY = y;
    }
    TargetMagnification = magnification;
    TargetTopTransparency = topTransparency;
    TargetBottomTransparency = bottomTransparency;
    TargetRed = red;
    TargetGreen = green;
    TargetBlue = blue;
    TargetSaturation = saturation;
    // The same effect going on changes its strength gradually, through Update.
    if (effect == Effect && Effect != PictureNoEffect) {
        TargetEffectPower = effectSpeed;
    } else if (Effect == PictureWave && effect == PictureNoEffect) {
        TargetEffectPower = 0; // the wave dies down over the move
    } else if (Effect == PictureRotation && effect == PictureNoEffect) {
        // EffectPower is left alone, since Update needs the old speed to finish the turn.
        Effect = PictureNoEffect; // the rotation finishes its turn (Update)
    } else if (effect != PictureNoEffect) {
        // A different effect starts at full strength at once, not spread over the move. Angle and
        // WavePhase keep their values.
        Effect = effect;
        EffectPower = TargetEffectPower = effectSpeed;
    }
    MoveFrames = std::max(frames, 0);
}

void TLcfgPictureItem::ErasePicture() {
    PictureName.clear();
    TopSheet.Release();
    BottomSheet.Release();
    WholeSheet.Release();
}

void TLcfgPictureItem::LoadPicture() {
    // An erased picture has no name, so LoadAll passes over it here.
    if (PictureName.empty()) return;
    const std::string path = FindPicture(GamePictureFinder(), PictureName, "Picture");
    TopSheet.LoadFile(path, true);
    // Loaded even without the transparent colour, because Draw takes the picture's size, and
    // whether there is one at all, from this sheet.
    BottomSheet.LoadFile(path, true);
    TopSheet.SetTransparent(TransparentColor != 0);
    BottomSheet.SetTransparent(TransparentColor != 0);
    WholeSheet.Release();
    if (!TransparentColor) return;
    // This has to come before the loops below, which clear the lower rows of TopSheet.
    WholeSheet = TopSheet;
    const int width = BottomSheet.Width(), height = BottomSheet.Height();
    // A height of 5 splits at row 2: the top sheet keeps rows 0 and 1, the bottom sheet rows 2 to
    // 4. Cleared pixels hold 0, the value that must stay undrawn for the two sheets to make up one
    // picture.
    for (int y = 0; y < height / 2; ++y)
        std::memset(BottomSheet.Row(y), 0, static_cast<std::size_t>(width));
    for (int y = height / 2; y < height; ++y)
        std::memset(TopSheet.Row(y), 0, static_cast<std::size_t>(width));
}

void TLcfgPictureItem::Update() {
    // The count drops before it is used, so a move of 4 frames runs with steps 4, 3, 2, 1. With no
    // move left, steps is 1 and the values sit on their targets.
    if (MoveFrames > 0) --MoveFrames;
    const int steps = std::max(MoveFrames, 0) + 1;
    CurrentX = Toward(CurrentX, TargetX, steps);
    CurrentY = Toward(CurrentY, TargetY, steps);
    Magnification = Toward(Magnification, TargetMagnification, steps);
    TopTransparency = Toward(TopTransparency, TargetTopTransparency, steps);
    BottomTransparency = Toward(BottomTransparency, TargetBottomTransparency, steps);
    Red = Toward(Red, TargetRed, steps);
    Green = Toward(Green, TargetGreen, steps);
    Blue = Toward(Blue, TargetBlue, steps);
    Saturation = Toward(Saturation, TargetSaturation, steps);
    // Written as a negated comparison so that NaN fails it too; the conversion to int below needs
    // a finite, moderate value.
    if (!(std::abs(EffectPower) <= MaxEffectPower)) EffectPower = 0;
    switch (Effect) {
    case PictureNoEffect: {
        // A picture told to stop turning keeps turning while more than a turn's worth of frames of the
        // move remain, then completes the turn in progress and rests at angle 0.
        const int power = static_cast<int>(std::trunc(EffectPower));
        // Also keeps the division below from dividing by 0, as a speed under 1 truncates to 0.
        if (power <= 0) break;
        const int framesPerTurn = 256 / power;
        // At speed 10 a turn takes 25 frames. Once 25 or fewer frames of the move remain, only an
        // angle above 0 keeps the picture turning.
        if (framesPerTurn < MoveFrames || Angle > 0) {
            // Drops whole turns (the factor is 1/256), as Angle may have grown over many of them:
            // 500 becomes 244.
            Angle -= 256 * std::trunc(Angle * 0.00390625);
            Angle += EffectPower;
            // At speed 10, an angle of 250 would reach 260 and is set to 0 instead, which ends the
            // turning. Earlier in the move 260 stays, and the next frame trims it to 4.
            if (framesPerTurn >= MoveFrames && Angle >= 256) Angle = 0;
        }
        break;
    }
    case PictureRotation:
        EffectPower = Toward(EffectPower, TargetEffectPower, steps);
        Angle += EffectPower;
        break;
    case PictureWave:
        EffectPower = Toward(EffectPower, TargetEffectPower, steps);
        // Wrapping at a multiple of 256 keeps the wave seamless: 1048576 is followed by 8, the
        // same phase as 1048584.
        WavePhase = WavePhase >= WavePhaseWrap ? WavePhase % 256 + 8 : WavePhase + 8;
        break;
    default:
        break;
    }
}

void TLcfgPictureItem::Draw(TVendelBoard& board) {
    if (BottomSheet.Width() == 0) return;
    const TLcfgScreen& screen = Screen();
    const int red = RoundWithin(Red, 0, MaxTone), green = RoundWithin(Green, 0, MaxTone);
    const int blue = RoundWithin(Blue, 0, MaxTone), saturation = RoundWithin(Saturation, 0, MaxTone);
    const int topOpacity = OpacityOf(TopTransparency), bottomOpacity = OpacityOf(BottomTransparency);
    // Each destination pixel shows one source pixel, which lies in one half: one draw of the whole picture,
    // its lower half with the bottom opacity, gives what the two half draws give.
    const bool whole =
        TransparentColor && WholeSheet.Width() > 0 && WholeSheet.Height() == BottomSheet.Height();
    // The second place is filled only when the halves must be drawn separately; otherwise one
    // sheet shows the whole picture.
    TVendelSheet* const sheets[2] = {whole ? &WholeSheet : &TopSheet,
                                     TransparentColor && !whole ? &BottomSheet : nullptr};
    for (TVendelSheet* sheet : sheets)
        if (sheet) screen.ApplyFlashWithTone(*sheet, red, green, blue, saturation);
    sheets[0]->SetOpacity(topOpacity);
    if (sheets[1]) sheets[1]->SetOpacity(bottomOpacity);
    // The lower part begins at the same row where LoadPicture splits the sheets, so both ways of
    // drawing agree.
    const TVendelLowerPart lowerHalf{WholeSheet.Height() / 2, bottomOpacity};
    const TVendelLowerPart* lower = whole && bottomOpacity != topOpacity ? &lowerHalf : nullptr;

    const int cx = RoundWithin(CurrentX, -FarAway, FarAway) + screen.ShakeX;
    const int cy = RoundWithin(CurrentY, -FarAway, FarAway) + screen.ShakeY;
    const int halfWidth = BottomSheet.Width() / 2, halfHeight = BottomSheet.Height() / 2;
    const double zoom =
        (std::isnan(Magnification) ? 0.0 : std::clamp(Magnification, 0.0, 1.0 * MaxMagnification)) / 100;
    // Computed in 64 bits, as zoom can reach 20: a side of 1000000 pixels becomes 20000000, above
    // the bound of 16777216, and nothing is drawn.
    const std::int64_t extent =
        static_cast<std::int64_t>(std::ceil(zoom * std::max(BottomSheet.Width(), BottomSheet.Height())));
    if (extent > MaxDrawnExtent) return;
    const int angle = AngleOf(Angle);
    for (TVendelSheet* sheet : sheets) {
        if (!sheet) continue;
        const TVendelRect bounds = sheet->BoundsRect();
        // A wave ignores the angle. A picture without an effect is still drawn rotated while its
        // angle is not 0, which shows the last turn that Update completes. Any other Effect value
        // draws nothing.
        if (Effect == PictureWave) {
            const int amplitude = RoundWithin(EffectPower * 4, -FarAway, FarAway);
            board.DrawSheetWaved(cx, cy, zoom, WavePhase, 32, amplitude, halfHeight, halfWidth, bounds,
                                 *sheet, lower);
        } else if (Effect == PictureRotation || (Effect == PictureNoEffect && angle != 0)) {
            board.DrawSheetRotated(cx, cy, zoom, angle, halfHeight, halfWidth, bounds, *sheet, lower);
        } else if (Effect == PictureNoEffect) {
            board.DrawSheetZoomed(cx, cy, zoom, halfHeight, halfWidth, bounds, *sheet, lower);
        }
    }
}

void TLcfgPicture::CreateAll() {
    for (int id = 1; id <= PictureCount; ++id)
        FindOrCreate(id);
}

void TLcfgPicture::Read(TLcfReader& in) {
    try {
        TCatalogOf::Read(in);
        CreateAll();
    } catch (...) {
        // A failure partway must not leave a half-read table. Afterwards Item raises its error
        // even for 1 to 50, while the loops below skip the absent pictures.
        Clear();
        throw;
    }
}

TLcfgPictureItem& TLcfgPicture::Item(int n) {
    // The range is tested before the lookup, so a record with a number beyond 50 cannot be reached
    // through here.
    TLcfgPictureItem* item = n >= 1 && n <= PictureCount ? FindById(n) : nullptr;
    if (!item) AssertionFailure("LGD_Picture", 526);
    return *item;
}

void TLcfgPicture::UpdateAll() {
    for (int n = 1; n <= PictureCount; ++n)
        if (TLcfgPictureItem* item = FindById(n)) item->Update();
}

void TLcfgPicture::DrawAll(TVendelBoard& board) {
    for (int n = 1; n <= PictureCount; ++n)
        if (TLcfgPictureItem* item = FindById(n)) item->Draw(board);
}

void TLcfgPicture::EraseAll() {
    for (int n = 1; n <= PictureCount; ++n)
        if (TLcfgPictureItem* item = FindById(n)) item->ErasePicture();
}

// A file that fails to load ends the loop, leaving the later pictures unloaded.
void TLcfgPicture::LoadAll() {
    for (int n = 1; n <= PictureCount; ++n)
        if (TLcfgPictureItem* item = FindById(n)) item->LoadPicture();
}

// Shifting current place and target together leaves the distance between them unchanged, so a move
// under way keeps its pace: 60 heading for 100, shifted by -2, becomes 58 heading for 98.
void TLcfgPicture::ShiftWithMap(bool vertical, double d) {
    for (TLcfgPictureItem& item : *this) {
        if (!item.MovesWithMap) continue;
        for (double* place : vertical ? std::array{&item.CurrentY, &item.TargetY, &item.OriginY}
                                      : std::array{&item.CurrentX, &item.TargetX, &item.OriginX})
            *place += d;
    }
}

// The map going down moves its pictures up, hence the minus. Dividing by 16.0 keeps fractions: n
// of 4 is a quarter pixel, which integer division would lose.
void TLcfgPicture::ScrollDown(int n) {
    ShiftWithMap(true, -(n / 16.0));
}

void TLcfgPicture::ScrollUp(int n) {
    ShiftWithMap(true, n / 16.0);
}

void TLcfgPicture::ScrollRight(int n) {
    ShiftWithMap(false, -(n / 16.0));
}

void TLcfgPicture::ScrollLeft(int n) {
    ShiftWithMap(false, n / 16.0);
}

// Built on the first call, with all 50 pictures made by the constructor.
TLcfgPicture& Pictures() {
    static TLcfgPicture pictures;
    return pictures;
}

} // namespace tavrel
