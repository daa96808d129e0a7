/*
 * Plays the screen effects that carry one scene's picture into the next: brightness fades, a flash
 * and the numbered transitions. ShowScreen and EraseScreen fill FromBoard_ and ToBoard_ with the
 * old and new pictures, then RunTransition paces the steps, and CrossFadeStep or
 * ApplyTransitionStep mixes the two into the display board. The boards must therefore be filled
 * before RunTransition is called directly. The step arithmetic is written for a 320 by 240 board
 * and steps 0 to 40. Frames are dropped under lag only where a later step makes up for them.
 */
#include "gfx/LcfScene.h"

#include "gfx/VendelDraw.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrel {

namespace {

// Copies a w by h rectangle of src at (sx, sy) to (dx, dy) of dst, clipped to both boards.
void Blit(TVendelBoard& dst, const TVendelBoard& src, int sx, int sy, int w, int h, int dx, int dy) {
    // A negative start trims the size and moves the other board's start by the same amount, so the
    // remaining pixels keep their places. With dx = -6 and w = 320, 314 columns are copied from
    // source column 6 to column 0.
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    if (dx < 0) {
        w += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    // The right and bottom limits use the starts already moved above. A rectangle wholly outside
    // either board ends with a size of zero or less and copies nothing, which the transitions rely
    // on for strips past the edge.
    w = std::min({w, src.Width() - sx, dst.Width() - dx});
    h = std::min({h, src.Height() - sy, dst.Height() - dy});
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y)
        std::copy_n(src.Pixels() + (sy + y) * src.Width() + sx, w,
                    dst.Pixels() + (dy + y) * dst.Width() + dx);
}

// The same rectangle of src copied into dst in place.
void CopyRect(TVendelBoard& dst, const TVendelBoard& src, int x, int y, int w, int h) {
    Blit(dst, src, x, y, w, h, x, y);
}

// Stretches a w by h window of src over the whole board by nearest pixel. Multiplying before
// dividing keeps the fraction: with w = 8 on a 320-wide board, columns 0 to 39 read source column
// 0 and column 40 reads column 1.
void Zoom(TVendelBoard& board, const TVendelBoard& src, int left, int top, int w, int h) {
    // The first zoom-in step (and the last zoom-out step) has an empty source: nothing to draw.
    if (w <= 0 || h <= 0) return;
    const int bw = board.Width(), bh = board.Height();
    for (int y = 0; y < bh; ++y) {
        int sy = std::clamp(top + y * h / bh, 0, src.Height() - 1);
        for (int x = 0; x < bw; ++x) {
            int sx = std::clamp(left + x * w / bw, 0, src.Width() - 1);
            board.Pixels()[y * bw + x] = src.Pixels()[sy * src.Width() + sx];
        }
    }
}

int Div(int a, int b) {
    return b == 0 ? 0 : a / b;
}

} // namespace

TLcfScene* SceneObject(int id) {
    return Services().SceneObject ? Services().SceneObject(id) : nullptr;
}

// The 4800 entries number the 4 by 4 blocks of a 320 by 240 board, 80 to a row. Changes are made
// by swaps alone, so each block stays in the list exactly once and no hole is left on screen.
// random(n) must return 0 to n - 1.
std::vector<int> MakeBlockOrder(int kind, const std::function<int(int)>& random) {
    std::vector<int> order(4800);
    for (int k = 0; k < 4800; ++k)
        order[k] = kind == 3 ? 4799 - k : k;
    if (kind == 1) {
        for (int k = 0; k < 4800; ++k)
            std::swap(order[k], order[random(4800)]);
    } else {
        // Each entry trades with one from 800 places before to 799 after, about ten block rows
        // either way, so the order stays roughly top to bottom, or bottom to top for kind 3.
        // Starting at 800 and stopping before 4000 keeps the partner inside the list: 3999 reaches
        // at most 4798.
        for (int k = 800; k < 4000; ++k)
            std::swap(order[k], order[k - 800 + random(1600)]);
    }
    return order;
}

// All three boards must have the same size, as one index runs over them, and step must lie in 0 to
// 40 or the unsigned weight wraps. Step 0 gives weights 256 and 1, which returns the old picture
// exactly; step 40 gives 0 and 257, which returns the new one. At step 20 an old red of 31 over a
// new 0 becomes 128 * 31 >> 8 = 15.
void CrossFadeStep(TVendelBoard& board, const TVendelBoard& from, const TVendelBoard& to, int step) {
    int e = 64 * step / 10; // trunc(6.4 * step), exactly
    std::uint32_t w = static_cast<std::uint32_t>(256 - e), v = 257 - w;
    std::size_t n = static_cast<std::size_t>(board.Width()) * board.Height();
    const std::uint16_t* a = from.Pixels();
    const std::uint16_t* b = to.Pixels();
    std::uint16_t* out = board.Pixels();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t r = (w * (a[i] >> 11) + v * (b[i] >> 11)) >> 8;
        std::uint32_t g = (w * ((a[i] >> 5) & 63) + v * ((b[i] >> 5) & 63)) >> 8;
        std::uint32_t bl = (w * (a[i] & 31) + v * (b[i] & 31)) >> 8;
        out[i] = static_cast<std::uint16_t>((std::min(r, 31u) << 11) | (std::min(g, 63u) << 5) |
                                            std::min(bl, 31u));
    }
}

// Kinds 1 to 8 add pieces of the new picture to what the board already holds, so their steps must
// run in order on the same board. The later kinds build their frame from the two source boards
// alone.
void ApplyTransitionStep(TVendelBoard& board, const TVendelBoard& from, const TVendelBoard& to,
                         const TTransitionStep& t) {
    const int i = t.Step;
    const bool in = t.Direction == TTransitionDirection::In;
    const int W = board.Width(), H = board.Height();
    switch (t.Kind) {
    case 1:
    case 2:
    case 3:
        // Steps 0 to 39 copy 120 blocks each, which uses up all 4800; step 40 has nothing left.
        // Without a full order the board is left as it is.
        if (i < 40 && t.BlockOrder && t.BlockOrder->size() == 4800)
            for (int k = i * 120; k < i * 120 + 120; ++k) {
                // The block number splits into column and row: block 85 is column 5 of row 1, at
                // pixel (20, 4).
                int n = (*t.BlockOrder)[k];
                CopyRect(board, to, (n % 80) * 4, (n / 80) * 4, 4, 4);
            }
        break;
    // Within each band of 8 rows one row is uncovered, moving on every five steps: upwards from
    // row 7 for "in", downwards from row 0 for "out". By step 39 all eight are done.
    case 4:
        // 60 bands of 8 rows: half of them lie below the board and are clipped away.
        for (int b = 0; b < 60; ++b)
            CopyRect(board, to, 0, in ? b * 8 - i / 5 + 7 : b * 8 + i / 5, W, 1);
        break;
    case 5:
        // The strips from the top take rows 6i to 6i + 2 and those from the bottom fill the gaps
        // between them. At step 0 the lower strip covers rows 237 to 239, the gap left by the
        // upper strip of step 39 at 234 to 236.
        CopyRect(board, to, 0, 6 * i, W, 3);
        CopyRect(board, to, 0, 237 - 6 * i, W, 3);
        break;
    case 6:
        CopyRect(board, to, 8 * i, 0, 4, H);
        CopyRect(board, to, 316 - 8 * i, 0, 4, H);
        break;
    case 7:
        CopyRect(board, to, 0, 3 * i, W, 3);
        CopyRect(board, to, 0, 240 - 3 * i, W, 3);
        CopyRect(board, to, 4 * i, 0, 4, H);
        CopyRect(board, to, 320 - 4 * i, 0, 4, H);
        break;
    case 8:
        // A centred rectangle grows by 8 columns and 6 rows a step, from nothing at step 0 to the
        // full 320 by 240 at step 40.
        CopyRect(board, to, 160 - 4 * i, 120 - 3 * i, 8 * i, 6 * i);
        break;
    case 9:
        // Both pictures move together, 6 rows a step, so the new one stays joined to the old one's
        // edge and lands exactly at step 40. Kinds 10 to 12 do the same in the other directions.
        Blit(board, from, 0, 0, W, H, 0, -6 * i);
        Blit(board, to, 0, 0, W, H, 0, 240 - 6 * i);
        break;
    case 10:
        Blit(board, to, 0, 0, W, H, 0, 6 * i - 240);
        Blit(board, from, 0, 0, W, H, 0, 6 * i);
        break;
    case 11:
        Blit(board, from, 0, 0, W, H, -8 * i, 0);
        Blit(board, to, 0, 0, W, H, 320 - 8 * i, 0);
        break;
    case 12:
        Blit(board, to, 0, 0, W, H, 8 * i - 320, 0);
        Blit(board, from, 0, 0, W, H, 8 * i, 0);
        break;
    case 13:
        if (in) {
            // For "in" the new halves slide over an old picture that stays put; for "out" the old
            // halves part and uncover the new one in a gap of 6i rows. Kind 14 does this with
            // columns.
            Blit(board, to, 0, 0, W, 120, 0, 3 * i - 120);
            Blit(board, to, 0, 120, W, 120, 0, 240 - 3 * i);
            CopyRect(board, from, 0, 3 * i, W, 240 - 6 * i);
        } else {
            Blit(board, from, 0, 0, W, 120, 0, -3 * i);
            Blit(board, from, 0, 120, W, 120, 0, 120 + 3 * i);
            CopyRect(board, to, 0, 120 - 3 * i, W, 6 * i);
        }
        break;
    case 14:
        if (in) {
            Blit(board, to, 0, 0, 160, H, 4 * i - 160, 0);
            Blit(board, to, 160, 0, 160, H, 320 - 4 * i, 0);
            CopyRect(board, from, 4 * i, 0, 320 - 8 * i, H);
        } else {
            Blit(board, from, 0, 0, 160, H, -4 * i, 0);
            Blit(board, from, 160, 0, 160, H, 160 + 4 * i, 0);
            CopyRect(board, to, 160 - 4 * i, 0, 8 * i, H);
        }
        break;
    case 15:
        if (in) {
            // The still picture is laid down first because the four moving quarters leave a
            // cross-shaped gap between them, and they must end up on top of it.
            CopyRect(board, from, 0, 0, W, H);
            Blit(board, to, 0, 0, 160, 120, 4 * i - 160, 3 * i - 120);
            Blit(board, to, 160, 0, 160, 120, 320 - 4 * i, 3 * i - 120);
            Blit(board, to, 0, 120, 160, 120, 4 * i - 160, 240 - 3 * i);
            Blit(board, to, 160, 120, 160, 120, 320 - 4 * i, 240 - 3 * i);
        } else {
            CopyRect(board, to, 0, 0, W, H);
            Blit(board, from, 0, 0, 160, 120, -4 * i, -3 * i);
            Blit(board, from, 160, 0, 160, 120, 160 + 4 * i, -3 * i);
            Blit(board, from, 0, 120, 160, 120, -4 * i, 120 + 3 * i);
            Blit(board, from, 160, 120, 160, 120, 160 + 4 * i, 120 + 3 * i);
        }
        break;
    case 16: {
        const int px = t.ZoomFocus.X, py = t.ZoomFocus.Y;
        if (in) {
            int w = 8 * i, h = 6 * i;
            // The window's centre is a weighted mean that moves from the focus at step 0 to the
            // board's centre at step 40. With px = 40 and i = 20 it is (1600 + 3200) / 60 = 80.
            // The clamp below keeps the window inside the picture when the focus is near an edge.
            int cx = Div(2 * (40 - i) * px + 160 * i, 80 - i), cy = Div(2 * (40 - i) * py + 120 * i, 80 - i);
            int left = std::clamp(cx - 4 * i, 0, 320 - w), top = std::clamp(cy - 3 * i, 0, 240 - h);
            Zoom(board, to, left, top, w, h);
        } else {
            int w = 320 - 8 * i, h = 240 - 6 * i;
            int cx = Div(2 * i * px + 160 * (40 - i), 40 + i), cy = Div(2 * i * py + 120 * (40 - i), 40 + i);
            int left = std::clamp(cx - (160 - 4 * i), 0, 8 * i),
                top = std::clamp(cy - (120 - 3 * i), 0, 6 * i);
            Zoom(board, from, left, top, w, h);
        }
        break;
    }
    case 17: {
        const TVendelBoard& src = in ? to : from;
        // The block size shrinks from 41 to 1 for "in" and grows from 1 to 41 for "out", so it
        // never divides by zero in steps 0 to 40.
        int s = in ? 41 - i : i + 1;
        int r = t.MosaicPhase, h = s / 2;
        for (int y = 0; y < H; ++y) {
            // Every row of a block reads the same source row. With s = 5, phase 0 and h = 2, rows
            // 3 to 7 all read row 5 * 1 - 2 = 3.
            int sy = std::clamp(s * ((r + h + y) / s) - h, 0, 239);
            for (int x = 0; x < W; ++x) {
                int sx = std::clamp(s * ((r + h + x) / s) - h, 0, 319);
                board.Pixels()[y * W + x] = src.Pixels()[sy * src.Width() + sx];
            }
        }
        break;
    }
    case 18: {
        const TVendelBoard& src = in ? to : from;
        int s = in ? 41 - i : i + 1;
        for (int y = 0; y < H; ++y) {
            // One wave spans 32 rows, as 8 * 32 = 256 is a full turn, and s both moves its phase
            // and sets its reach of 2 * s pixels. Columns shifted in from outside the picture are
            // painted 0, which is black.
            double angle = ((16 * s + 8 * y) % 256) * std::numbers::pi / 128;
            int c = static_cast<int>(std::trunc(std::sin(angle) * 2 * s));
            std::uint16_t* row = board.Pixels() + y * W;
            for (int x = 0; x < W; ++x) {
                int sx = x + c;
                row[x] = sx >= 0 && sx < src.Width() ? src.Pixels()[y * src.Width() + sx] : 0;
            }
        }
        break;
    }
    default:
        break;
    }
}

TLcfScene::TLcfScene() = default;
TLcfScene::~TLcfScene() = default;

void TLcfScene::Reset() {
    FromBoard_.Clear();
    ToBoard_.Clear();
}

// The wait runs even when drawing is skipped, so a fade keeps its number of frames under lag and
// only loses pictures in between.
void TLcfScene::DrawAndWait() {
    TVendelDraw& display = Display();
    if (display.Lag() < display.MaxLag() / 2) {
        Draw();
        display.Present();
    }
    display.WaitFrame();
}

void TLcfScene::FadeIn(double step) {
    TVendelBoard& board = Display().Board();
    // A step that never reaches the target would never end; it jumps there at once instead.
    if (!(step > 0)) board.SetBrightness(std::max(board.Brightness(), 100));
    // The running value is kept as a double because the board's brightness is whole: from 0 with
    // step 2.5 the board gets 2, 5, 7, 10, and a step below 1 still makes progress.
    double a = board.Brightness();
    while (board.Brightness() < 100) {
        a += step;
        board.SetBrightness(std::min(static_cast<int>(std::trunc(a)), 100));
        DrawAndWait();
    }
    // The last frame of the loop may have been skipped for lag, so the final picture is drawn and
    // presented once more without asking.
    Draw();
    Display().Present();
    Input().ClearInput();
}

void TLcfScene::FadeOut(double step) {
    TVendelBoard& board = Display().Board();
    // A step of zero or less would never reach 0, so the brightness drops there at once and the
    // loop is passed over.
    if (!(step > 0)) board.SetBrightness(0);
    double a = board.Brightness();
    while (board.Brightness() > 0) {
        a -= step;
        board.SetBrightness(std::max(static_cast<int>(std::trunc(a)), 0));
        DrawAndWait();
    }
    Draw();
    Display().Present();
    Input().ClearInput();
}

void TLcfScene::FlashScreen() {
    TVendelBoard& board = Display().Board();
    for (int twice = 0; twice < 2; ++twice)
        for (int i = 0; i <= 9; ++i) {
            // Each of the two flashes falls from 200 to 110 in ten frames; the normal 100 is set
            // only after the second.
            board.SetBrightness(200 - 10 * i);
            DrawAndWait();
        }
    board.SetBrightness(100);
    Draw();
    Display().Present();
    Input().ClearInput();
}

void TLcfScene::ShowScreen(int kind) {
    TVendelBoard& board = Display().Board();
    // Kind 0 leaves the brightness alone because RunTransition reads it to choose between a
    // fade-in and a cross-fade.
    if (kind != 0) board.SetBrightness(100);
    // Draw only paints the display board, so the old picture is saved first, the new one is drawn
    // and copied away, and the old one is put back for the transition to start from.
    FromBoard_.CopyFrom(board);
    Draw();
    ToBoard_.CopyFrom(board);
    board.CopyFrom(FromBoard_);
    RunTransition(TTransitionDirection::In, kind);
    Input().ClearInput();
}

void TLcfScene::EraseScreen(int kind) {
    TVendelBoard& board = Display().Board();
    Draw();
    FromBoard_.CopyFrom(board);
    ToBoard_.Clear();
    RunTransition(TTransitionDirection::Out, kind);
    // The board stays dark afterwards, so a following ShowScreen(0) finds a brightness below 100
    // and fades in. The new drawing is not presented here.
    board.SetBrightness(0);
    Draw();
    Input().ClearInput();
}

void TLcfScene::RunTransition(TTransitionDirection direction, int kind) {
    TVendelDraw& display = Display();
    TVendelBoard& board = display.Board();
    if (kind == 0) {
        if (direction == TTransitionDirection::Out) {
            FadeOut(3);
        } else if (board.Brightness() < 100) {
            FadeIn(3);
        } else {
            for (int i = 0; i <= 40; ++i) {
                if (display.Lag() < display.MaxLag() / 2) {
                    CrossFadeStep(board, FromBoard_, ToBoard_, i);
                    display.Present();
                }
                display.WaitFrame();
            }
        }
        Input().ClearInput();
        return;
    }
    if (kind == 19) {
        board.CopyFrom(ToBoard_);
        display.Present();
        Input().ClearInput();
        return;
    }
    TTransitionStep step;
    step.Direction = direction;
    step.Kind = kind;
    // The step keeps only a pointer to this list, so it has to live until the loop below has
    // ended.
    std::vector<int> order;
    if (kind >= 1 && kind <= 3) {
        order = MakeBlockOrder(kind, [](int n) { return Random().R(n); });
        step.BlockOrder = &order;
    }
    if (kind == 16) {
        step.ZoomFocus = {160, 120};
        if (Services().MapZoomFocus)
            if (std::optional<TScreenPoint> player = Services().MapZoomFocus())
                step.ZoomFocus = {player->X, player->Y - 8};
    }
    for (int i = 0; i <= 40; ++i) {
        bool shown = display.Lag() < display.MaxLag() / 2;
        step.Step = i;
        // A skipped step of kind 1 would leave 120 old blocks on screen for good, so these kinds
        // are applied even when the frame is not shown. The others can miss a step, since the next
        // one repaints the picture.
        bool cumulative = kind >= 1 && kind <= 8;
        if (kind >= 1 && kind <= 18 && (cumulative || shown)) {
            // The range must equal the block size ApplyTransitionStep works out for the same step,
            // so that the phase stays below one block.
            if (kind == 17)
                step.MosaicPhase = Random().R(direction == TTransitionDirection::In ? 41 - i : i + 1);
            ApplyTransitionStep(board, FromBoard_, ToBoard_, step);
        }
        if (shown) display.Present();
        display.WaitFrame();
    }
    Input().ClearInput();
}

} // namespace tavrel
