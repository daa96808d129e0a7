/*
 * Lists the save slots and either writes the game into the chosen one or loads it back, as the
 * request says. The first Update runs Prepare, which reads every slot, checks its file and picks
 * the starting cursor. Update then slides the list or takes input, and Draw places the slots from
 * the same Cursor, Top and ScrollOffset. Leaving goes through Close, whose Reset makes the next
 * Update prepare everything again.
 */
#include "scenes/LS_SaveFile.h"

#include <algorithm>
#include <cstdio>

#include "data/LD_Database.h"
#include "gfx/VendelDraw.h"
#include "party/FaceCell.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/RunLog.h"
#include "ui/SaveFileRequest.h"
#include "world/FieldServices.h"

namespace tavrel {

namespace {

constexpr int SlotHeight = 64;
constexpr int ListTop = 40;
// The highest slot that may stand in the first of the three rows: with 15 slots it is 13, which
// shows 13 to 15.
constexpr int LastTop = SaveSlotCount - 2;

const std::string& Term(int id) {
    return Database().Vocabulary.Term(id);
}

std::string Format(const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void WaitFrames(int count) {
    for (int i = 0; i < count; ++i)
        Display().WaitFrame();
}

} // namespace

void TLcfSaveFileWindow::SetupSlot(int slot, bool saving) {
    Slot = slot;
    HoldsSave = SaveData().ReadSaveHeader(slot) && SaveData().Header.HoldsSave();
    // SaveData().Header is shared and is read anew for the next slot, so this window keeps its own
    // copy.
    Header.Assign(SaveData().Header);
    Damaged = false;
    if (HoldsSave) {
        try {
            // The header alone does not show whether the rest is whole, so the complete file is
            // read and checked here.
            SaveData().CheckSave(TLcfgSaveData::ReadSaveFile(slot));
        } catch (const EDamagedSave&) {
            Damaged = true;
        }
    }
    Setup(0, 0, 320, SlotHeight, false);
    const std::string label = Term(TermSaveFile) + "\x01" + Format("%2d", slot);
    // While saving, every slot gets colour 0, as an empty or damaged one can be chosen too; while
    // loading, those two get colour 3.
    DrawText(8, 8, true, (HoldsSave && !Damaged) || saving ? 0 : 3, label);
    CursorWidth = System().SystemGraphic().TextWidth(label);
    // Fresh sheets replace the faces of an earlier setup before the early returns below.
    for (auto& face : Faces)
        face = MakeFaceSheet();
    if (!HoldsSave) return;
    if (Damaged) {
        DrawOwnText(8, 24, true, 3, DamagedSlotText);
        return;
    }
    DrawText(8, 24, true, 0, Header.LeaderName);
    DrawText(8, 40, true, 1, Term(TermLevelShort));
    DrawText(20, 40, true, 0, Format("%2d", Header.LeaderLevel));
    DrawText(50, 40, true, 1, Term(TermHpShort));
    DrawText(62, 40, true, 0, Format("%3d", Header.LeaderHp));
    for (int i = 0; i < 4; ++i)
        LoadFaceCell(Faces[static_cast<std::size_t>(i)], Header.FaceName(i), Header.FaceIndex(i), false);
}

void TLcfSaveFileWindow::DrawSlot(TVendelBoard& board, int y, bool selected) {
    Y = y;
    SetActive(selected);
    Draw(board);
    if (!HoldsSave || Damaged) return;
    for (int i = 0; i < 4; ++i) {
        TVendelSheet& face = Faces[static_cast<std::size_t>(i)];
        board.DrawSheet(X + 96 + 56 * i, y + 8, face.BoundsRect(), face);
    }
}

int TLcfSaveFileScene::LatestSlot(const std::array<double, SaveSlotCount>& times) {
    int best = 1;
    // Slot numbers start at 1 and the array at 0. Times of 0, 5 and 5 give slot 2, because an
    // equal time does not replace the best so far.
    for (int slot = 2; slot <= SaveSlotCount; ++slot)
        if (times[static_cast<std::size_t>(slot - 1)] > times[static_cast<std::size_t>(best - 1)])
            best = slot;
    return best;
}

void TLcfSaveFileScene::Reset() {
    TLcfScene::Reset();
    IsSetUp = false;
    ScrollOffset = 0;
    Help_.Hide();
    for (auto& slot : Slots_)
        slot.Hide();
}

void TLcfSaveFileScene::Prepare() {
    IsSetUp = true;
    Saving = SaveFileRequest().Saving;
    FromMenu = SaveFileRequest().FromMenu;
    Help_.Setup(0, 0, 320, 32, false);
    Help_.SetText(Term(Saving ? TermSavePrompt : TermLoadPrompt));
    std::array<double, SaveSlotCount> times{};
    for (int slot = 1; slot <= SaveSlotCount; ++slot) {
        TLcfSaveFileWindow& window = Slots_[static_cast<std::size_t>(slot - 1)];
        window.SetupSlot(slot, Saving);
        // Empty and damaged slots count as time 0, so any slot with a positive time is preferred
        // as the starting one for loading.
        times[static_cast<std::size_t>(slot - 1)] =
            window.HoldsSave && !window.Damaged ? window.Header.SaveTime : 0.0;
    }
    Cursor = Saving ? std::clamp<int>(System().LastSaveSlot, 1, SaveSlotCount) : LatestSlot(times);
    // Puts the cursor in the third row where it can: cursor 7 gives top 5, cursor 1 gives -1 and
    // is raised to 1, and cursor 15 gives 13.
    Top = std::clamp(Cursor - 2, 1, LastTop);
    ScrollOffset = 0;
    FrameCount = 0;
    FadeIn(5);
}

void TLcfSaveFileScene::Close() {
    // The fade runs before Reset hides the windows and clears IsSetUp, after which Draw paints
    // only the background.
    FadeOut(5);
    Reset();
}

void TLcfSaveFileScene::Leave(int scene) {
    Close();
    SetActiveScene(scene);
}

void TLcfSaveFileScene::ShowDamaged() {
    Help_.SetText("");
    Help_.Refresh();
    // This text stays until the scene is prepared again, since moving the cursor does not put the
    // prompt back.
    Help_.DrawOwnText(8, 8, true, 0, DamagedSaveText);
}

void TLcfSaveFileScene::Save() {
    TLcfgSystem& system = System();
    std::string reason;
    if (!SaveData().SaveIntoSlot(Cursor, &reason)) {
        // The old file is still there, and so are the counts that describe it.
        system.PlaySound(system.BuzzerSound());
        LogRunEvent("save failed: " + reason);
        return;
    }
    system.PlaySound(system.DecisionSound());
    Leave(FromMenu ? SceneMenu : SceneMap);
}

void TLcfSaveFileScene::Load() {
    TLcfgSystem& system = System();
    const TLcfSaveFileWindow& window = Slots_[static_cast<std::size_t>(Cursor - 1)];
    if (!window.HoldsSave) {
        system.PlaySound(system.BuzzerSound());
        return;
    }
    // Read and checked whole before anything changes, so a damaged file leaves the list up.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SaveData().ReadSaveFile(Cursor);
        SaveData().CheckSave(bytes);
    } catch (const ETavrelError& failure) {
        system.PlaySound(system.BuzzerSound());
        LogRunEvent(std::string("load refused: ") + failure.what());
        ShowDamaged();
        return;
    }
    system.PlaySound(system.DecisionSound());
    system.FadeOutMusic(800);
    // The file's bytes are already held in a local variable, so closing the list loses nothing
    // that ReadSave needs.
    Close();
    // These frames give the music's fade-out time to run before StopMusic cuts it off.
    WaitFrames(48);
    system.StopMusic();
    WaitFrames(16);
    SaveData().ReadSave(bytes);
    SetActiveScene(SceneMap);
    // Taken after ReadSave, so it is the music of the loaded game; clearing the fade-in changes
    // only this copy, which is then played.
    TLcfMusic music = System().CurrentMusic;
    music.MusicFadeIn = 0;
    System().PlayMusic(music, true);
    FieldServices().RefreshEventPages();
    // Close left the screen faded out, so either the map scene fades in or, without one, the
    // brightness is set back directly.
    if (TLcfScene* field = SceneObject(SceneMap))
        field->FadeIn(10);
    else
        Display().Board().SetBrightness(100);
}

void TLcfSaveFileScene::Update() {
    if (!IsSetUp) Prepare();
    ++FrameCount;
    for (auto& slot : Slots_)
        slot.Update();
    if (ScrollOffset != 0) {
        // Moves 8 pixels an update towards 0, so a step of 64 takes eight updates, during which no
        // input is read. The offset has to be a multiple of 8 to land exactly on 0.
        ScrollOffset += ScrollOffset < 0 ? 8 : -8;
        return;
    }
    TLcfgSystem& system = System();
    const TMultiInput& input = Input();
    if (input.Repeated().Has(TButton::Down) && Cursor < SaveSlotCount) {
        system.PlaySound(system.CursorSound());
        ++Cursor;
        if (Cursor > Top + 2) {
            ++Top;
            // Cancels the jump of Top for the first frame. When Top goes from 1 to 2, slot 2 is
            // still drawn at 40 + 0 + 64 = 104, its old place, and then slides up to 40.
            ScrollOffset = -SlotHeight;
        }
    } else if (input.Repeated().Has(TButton::Up) && Cursor > 1) {
        system.PlaySound(system.CursorSound());
        --Cursor;
        if (Cursor < Top) {
            --Top;
            ScrollOffset = SlotHeight;
        }
    } else if (input.Pressed().Has(TButton::Decision)) {
        if (Saving)
            Save();
        else
            Load();
    } else if (input.Pressed().Has(TButton::Cancel)) {
        system.PlaySound(system.CancelSound());
        Leave(Saving ? (FromMenu ? SceneMenu : SceneMap) : SceneTitle);
    }
}

void TLcfSaveFileScene::Draw() {
    TVendelBoard& board = Display().Board();
    TLcfSystemGraphic& graphic = System().SystemGraphic();
    const std::uint32_t background = graphic.BackgroundColor();
    board.FillColor(board.BoundsRect(), background);
    if (!IsSetUp) return;
    // One slot more on each side of the three rows is considered, because during a slide a fourth
    // slot is partly in view.
    for (int slot = std::max(1, Top - 1); slot <= std::min(SaveSlotCount, Top + 3); ++slot) {
        const int y = ListTop + SlotHeight * (slot - Top) - ScrollOffset;
        if (y <= -SlotHeight || y >= 240) continue;
        Slots_[static_cast<std::size_t>(slot - 1)].DrawSlot(board, y, slot == Cursor);
    }
    // Slots that slide past the list's edges reach into these strips and under the help line, so
    // both are painted after the slots.
    board.FillColor(TVendelRect::FromSize(0, 32, 320, 8), background);
    board.FillColor(TVendelRect::FromSize(0, 232, 320, 8), background);
    Help_.Draw(board);
    // The arrows blink, shown for 20 counts and hidden for 20, and each appears only if the list
    // goes on in that direction.
    const bool shown = (FrameCount / 20) % 2 == 0;
    if (shown && Top > 1) graphic.DrawUpArrow(board, 152, 32);
    if (shown && Top < LastTop) graphic.DrawDownArrow(board, 152, 232);
}

} // namespace tavrel
