// The operations the screen, picture and panorama commands call, with parameters taken from the bytes, and
// the frames that update and draw them: durations, strengths, colours, zooms, angles, speeds, picture
// numbers and positions of any value must neither crash nor hang; a bad picture number is the assertion
// failure.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "gfx/VendelBoard.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"

namespace tavrel {
namespace {

// Hands out the input as parameters. Reading past the end yields zeros, so an operation cut off by
// the end of the input still gets all its arguments.
class TBytes {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit TBytes(std::span<const std::uint8_t> bytes) : Bytes_(bytes) {}
    bool Empty() const { return At_ >= Bytes_.size(); }
    std::uint8_t Byte() { return At_ < Bytes_.size() ? Bytes_[At_++] : 0; }
    // Four bytes, lowest first: 1, 2, 0, 0 gives 513. The value is put together unsigned because
    // the fourth byte reaches the sign bit.
    std::int32_t Int() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(value);
    }
    // Mostly small values, sometimes anything.
    std::int32_t Param() {
        // A kind below 200 gives -64 to 191 from one more byte; from 200 on, four raw bytes give
        // any int at all.
        const std::uint8_t kind = Byte();
        if (kind < 200) return static_cast<std::int32_t>(Byte()) - 64;
        return Int();
    }
    double Real() {
        // A kind below 240 gives a whole number from Param. Otherwise eight raw bytes become the
        // bit pattern of a double, so fractions, infinities and NaN can come up too.
        const std::uint8_t kind = Byte();
        if (kind < 240) return Param();
        // The cast to 32 bits unsigned keeps a negative low half from spreading its sign over the
        // high half.
        std::uint64_t bits = static_cast<std::uint32_t>(Int());
        bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(Int())) << 32;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    std::span<const std::uint8_t> Bytes_;
    std::size_t At_ = 0;
};

// Fills both sheets of a picture with generated pixels, so drawing has something to work on
// without an image file.
void GiveSheets(TLcfgPictureItem& picture, int width, int height) {
    for (TVendelSheet* sheet : {&picture.TopSheet, &picture.BottomSheet}) {
        sheet->SetSize(width, height);
        std::uint8_t* pixels = sheet->Pixels();
        // The indexes repeat from 0 to 6; of these, only entry 3 gets a colour here.
        for (int i = 0; i < width * height; ++i)
            pixels[i] = static_cast<std::uint8_t>(i % 7);
        sheet->SetPaletteEntry(3, 200, 100, 50);
        sheet->UpdateColors();
        // The flag is read from the picture at this moment, so the caller shows the picture first.
        sheet->SetTransparent(picture.TransparentColor != 0);
    }
}

} // namespace
} // namespace tavrel

// Reads one operation byte at a time and applies it to the shared screen, pictures and panorama.
// State builds up across operations, so a frame may meet any mixture of what came before.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    TBytes in({data, size});
    // A fixed seed makes the same input give the same run, without which a failure could not be
    // repeated.
    SeedRandom(1);
    TLcfgScreen& screen = Screen();
    // These objects outlive a single input, so each run clears them before its first operation.
    screen.Reset();
    Pictures().Clear();
    Pictures().CreateAll();
    TLcfgPanorama& panorama = Panorama();
    panorama.Reset();
    static TVendelBoard board;
    int frames = 0;
    // Every pass takes at least its operation byte, so the loop ends with the input even when no
    // frame is run.
    while (!in.Empty() && frames < 400) {
        const std::uint8_t op = in.Byte();
        // The try sits inside the loop, so a refused picture number ends one operation and the
        // next byte starts another.
        try {
            // Remainders 0 to 11 pick an operation and 12 to 15 run a frame, so a quarter of the
            // byte values are frames.
            switch (op % 16) {
            case 0:
                screen.SetTint(in.Param(), in.Param(), in.Param(), in.Param(), in.Param());
                break;
            case 1:
                screen.SetFlash(in.Param(), in.Param(), in.Param(), in.Param(), in.Param(), in.Param());
                break;
            case 2:
                screen.SetShake(in.Param(), in.Param(), in.Param(), in.Param());
                break;
            case 3:
                screen.SetWeather(in.Param(), in.Param());
                break;
            case 4: {
                // A saved record may hold anything: write members directly.
                screen.ToneFrames = in.Param();
                screen.FlashFrames = in.Param();
                screen.FlashLevel = in.Real();
                screen.CurrentRed = in.Real();
                screen.ShakeX = in.Param();
                screen.ShakeFrames = in.Param();
                screen.ShakePower = in.Param();
                screen.WeatherKind = in.Param();
                screen.WeatherStrength = in.Param();
                screen.WeatherScrollX = in.Param();
                break;
            }
            case 5: {
                // Most numbers drawn here are out of range. The bytes 0 and 65 give picture 1, and
                // 0 and 114 give 50. When the number is refused, the bytes meant for the arguments
                // are read as further operations.
                TLcfgPictureItem& picture = Pictures().Item(in.Param());
                picture.ShowPicture("", in.Real(), in.Real(), in.Byte() & 1, in.Param(), in.Param(),
                                    in.Param(), in.Byte() & 1, in.Param(), in.Param(), in.Param(), in.Param(),
                                    in.Param(), in.Param());
                // Each side is 1 to 80 pixels; adding one keeps an empty sheet out.
                GiveSheets(picture, 1 + in.Byte() % 80, 1 + in.Byte() % 80);
                break;
            }
            case 6:
                Pictures()
                    .Item(in.Param())
                    .MovePicture(in.Real(), in.Real(), in.Param(), in.Param(), in.Param(), in.Param(),
                                 in.Param(), in.Param(), in.Param(), in.Param(), in.Param(), in.Param());
                break;
            case 7:
                Pictures().Item(in.Param()).ErasePicture();
                break;
            case 8: {
                // The number is kept within 1 to PictureCount, so these direct writes reach a
                // picture each time. They put in values that ShowPicture and MovePicture might not
                // produce themselves.
                TLcfgPictureItem& picture = Pictures().Item(1 + in.Byte() % PictureCount);
                picture.Magnification = in.Real();
                picture.Angle = in.Real();
                picture.EffectPower = in.Real();
                picture.Effect = in.Param();
                picture.MoveFrames = in.Param();
                // Takes a full int instead of Param, so the whole range comes up as often as small
                // values.
                picture.WavePhase = in.Int();
                picture.TopTransparency = in.Real();
                picture.CurrentX = in.Real();
                break;
            }
            case 9: {
                // One amount goes to all six scrolls, so a huge or negative step hits pictures,
                // screen and panorama in the same operation.
                const int n = in.Param();
                Pictures().ScrollRight(n);
                Pictures().ScrollDown(n);
                screen.ScrollLeft(n);
                screen.ScrollUp(n);
                panorama.ScrollRight(n);
                panorama.ScrollUp(n);
                break;
            }
            case 10: {
                panorama.Setup("", true, in.Byte() & 1, in.Byte() & 1, in.Byte() & 1, in.Byte() & 1,
                               in.Byte() & 1, in.Byte() & 1, in.Byte() & 1, in.Byte() & 1, in.Param(),
                               in.Param(), in.Param(), in.Param());
                panorama.LoadPicture();
                // Set after the load, as any int, so the following frames start from offsets far
                // outside the picture.
                panorama.SetOffsetX(in.Int());
                panorama.SetOffsetY(in.Int());
                break;
            }
            case 11:
                // Called outside a frame with a free choice of numbers, which the panorama's
                // regular drawing need not produce.
                panorama.DrawPiece(board, in.Param(), in.Param(), in.Param(), in.Param());
                break;
            default: {
                // Only this branch counts towards the limit of 400; the other operations are
                // bounded by the input length.
                ++frames;
                // Updates run before drawing, so values written directly by earlier operations
                // pass through the update code first.
                screen.Update();
                Pictures().UpdateAll();
                panorama.Update();
                panorama.AlignToMap();
                screen.DrawWeather(board);
                Pictures().DrawAll(board);
                break;
            }
            }
        } catch (const EAssertionFailure&) {
            // A picture number outside 1..50.
        }
    }
    return 0;
}
