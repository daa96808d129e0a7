#include "battle/BattleWindows.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleContext.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "gfx/LcfSystemGraphic.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/Errors.h"
#include "platform/MultiInput.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

namespace {

std::string Format(const char* format, int value) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const std::string& Term(int id) {
    return Database().Vocabulary.Term(id);
}

constexpr int TermHpShort = 129;
constexpr int TermSpShort = 130;
// The lines are redrawn this often, so HP, SP and conditions follow the battle.
constexpr int StatusRedrawFrames = 8;

} // namespace

// ---- status window

void TLcfBattleStatusWindow::SetupStatus(TBattleContext& battle, int layout, bool small) {
    Battle = &battle;
    Layout = layout;
    const int x = layout == 0 ? 104 : 76;
    const int width = layout == 0 ? 216 : 244;
    Setup(x, small ? 172 : 160, width, small ? 68 : 80, false);
    // A whole party always shows: the small window's 15-pixel rows from a top margin of 3 leave room for
    // a fourth line, which a list of (68 - 16) div 15 rows would scroll out of sight.
    VisibleRows = std::max(VisibleRows, MaxPartySize);
    // The gauges go on the text lines, which follow the window's rows.
    TextTop = TopMargin;
    TextStep = RowHeight;
    CustomCursor = true;
    ItemCount = battle.PartySize();
    if (layout == 2) {
        // Without frame or background: the columns stand on the backdrop, only the cursor is drawn.
        BackgroundHidden = 1;
        FrameSheet.FillRect(FrameSheet.BoundsRect(), 0);
        BlankSheet.FillRect(BlankSheet.BoundsRect(), 0);
    }
    Refresh();
}

// Columns of 80 pixels side by side; four members do not fit the window's 244 pixels at that width, so
// they share it.
int TLcfBattleStatusWindow::ColumnWidth2() const {
    const int n = Battle ? std::max(1, Battle->PartySize()) : 1;
    return std::min(MaxColumnWidth, Width / n);
}

TLcfBattleStatusWindow::TColumnPlaces TLcfBattleStatusWindow::ColumnPlaces(int index) const {
    // Laid out from the window's bottom, which the small window shares with the normal one.
    const int w = ColumnWidth2();
    const int left = index * w + (w - ColumnRowWidth) / 2;
    TColumnPlaces at;
    // The cursor ends where the time gauge begins; the SP row keeps clear of the cursor's bottom edge.
    at.TimeY = Height - 12;
    at.SpY = at.TimeY - 15;
    at.HpY = at.SpY - 11;
    at.FaceX = index * w + (w - 48) / 2;
    at.FaceY = at.HpY - 46;
    // The number first: text this close to the window's right edge would be cut. The gauge's caps show
    // 4 pixels on either side of its 25.
    at.NumberX = left;
    at.GaugeX = left + 24 + 8;
    at.TimeX = index * w + (w - 25) / 2;
    return at;
}

TVendelRect TLcfBattleStatusWindow::GetCursorRect(int index) const {
    if (Layout != 2) return TLcfWindow::GetCursorRect(index);
    // Down to the time gauge, which is drawn after the cursor and would cover its bottom border.
    const int w = ColumnWidth2();
    return {index * w + 2, 2, (index + 1) * w - 2, ColumnPlaces(index).TimeY};
}

TVendelRect TLcfBattleStatusWindow::GetItemRect(int index) const {
    return Layout == 2 ? GetCursorRect(index) : TLcfWindow::GetItemRect(index);
}

namespace {

// The share of the gauge's 25 pixels; anything above 0 shows at least one.
int GaugeFill(int value, int maximum) {
    if (maximum <= 0 || value <= 0) return 0;
    const std::int64_t fill = (std::int64_t{25} * std::min(value, maximum) + maximum - 1) / maximum;
    return static_cast<int>(fill);
}

} // namespace

void TLcfBattleStatusWindow::DrawColumns(TVendelBoard& board) {
    if (!Battle || !IsReady()) return;
    TLcfSystemGraphic& graphic = WindowEnvironment().SystemGraphic();
    for (int i = 0; i < Battle->PartySize(); ++i) {
        const TLcfgPlayerItem* actor = Battle->Member(i);
        if (!actor) continue;
        const TColumnPlaces at = ColumnPlaces(i);
        PartyInfo().DrawFace(board, i, X + at.FaceX, Y + at.FaceY);
        graphic.DrawGauge(board, X + at.GaugeX, Y + at.HpY, GaugeHp, GaugeFill(actor->Hp, actor->MaxHp()));
        graphic.DrawGauge(board, X + at.GaugeX, Y + at.SpY, GaugeSp, GaugeFill(actor->Sp, actor->MaxSp()));
        graphic.DrawGauge(board, X + at.TimeX, Y + at.TimeY, GaugeTime,
                          std::clamp(actor->Gauge / 12000, 0, 25));
    }
}

void TLcfBattleStatusWindow::DrawItem(int x, int y, int index) {
    if (!Battle) return;
    const TLcfgPlayerItem* actor = Battle->Member(index);
    if (!actor) return;
    if (Layout == 2) {
        // The numbers beside the column's HP and SP gauges.
        const TColumnPlaces at = ColumnPlaces(index);
        DrawText(at.NumberX, at.HpY, false, actor->HpColour(), Format("%4d", actor->Hp));
        DrawText(at.NumberX, at.SpY, false, actor->SpColour(), Format("%4d", actor->Sp));
        return;
    }
    const int left = x - 8;
    DrawText(left + 8, y, false, 0, actor->GetName());
    DrawText(left + 84, y, false, actor->ConditionColour(), actor->ConditionText());
    if (Layout == 0) {
        DrawText(left + 140, y, false, actor->HpColour(), Format("%4d", actor->Hp));
        return;
    }
    DrawText(left + 140, y, false, 1, Term(TermHpShort));
    DrawText(left + 152, y, false, actor->HpColour(), Format("%4d", actor->Hp));
    DrawText(left + 176, y, false, 0, Format("/%4d", actor->MaxHp()));
    DrawText(left + 206, y, false, 1, Term(TermSpShort));
    DrawText(left + 218, y, false, actor->SpColour(), Format("%3d", actor->Sp));
}

void TLcfBattleStatusWindow::Update() {
    if (IsReady() && Battle && FrameCounter % StatusRedrawFrames == 0) {
        ItemCount = Battle->PartySize();
        Refresh();
        if (Active) DrawCell(CursorIndex, true);
    }
    TLcfWindow::Update();
}

bool TLcfBattleStatusWindow::Selectable(int index) const {
    if (!Battle) return false;
    const TLcfgPlayerItem* actor = Battle->Member(index);
    if (!actor) return false;
    return !FullGaugesOnly || (actor->Gauge >= MaxGauge && actor->CanAct());
}

void TLcfBattleStatusWindow::UpdateCustomCursor() {
    const TButtonSet repeated = Input().Repeated();
    const int step = repeated.Has(TButton::Down) ? 1 : (repeated.Has(TButton::Up) ? -1 : 0);
    if (step == 0 || ItemCount <= 0) return;
    for (int k = 1; k <= ItemCount; ++k) {
        const int candidate = ((CursorIndex + step * k) % ItemCount + ItemCount) % ItemCount;
        if (Selectable(candidate)) {
            CursorIndex = candidate;
            return;
        }
    }
}

void TLcfBattleStatusWindow::DrawGauges(TVendelBoard& board) {
    if (!Battle || !IsReady()) return;
    TLcfSystemGraphic& graphic = WindowEnvironment().SystemGraphic();
    const int gaugeX = Layout == 0 ? 176 : 212;
    for (int i = 0; i < Battle->PartySize() && i < VisibleRows; ++i) {
        const TLcfgPlayerItem* actor = Battle->Member(i);
        if (!actor) continue;
        const int fill = std::clamp(actor->Gauge / 12000, 0, 25);
        graphic.DrawGauge(board, X + gaugeX, Y + TextTop + i * TextStep, fill >= 25 ? 1 : 0, fill);
    }
}

void TLcfBattleStatusWindow::DrawTextLayer(TVendelBoard& board) {
    ContentSheet.SetPalette(FrameSheet.Palette());
    ContentSheet.UpdateColors();
    for (int index = TopRow; index < ItemCount && index < TopRow + VisibleRows; ++index) {
        const TVendelRect cell = GetCursorRect(index);
        board.DrawSheet(X + cell.Left, Y + cell.Top, GetItemRect(index), ContentSheet);
    }
}

void TLcfBattleStatusWindow::Draw(TVendelBoard& board) {
    if (Layout == 2) {
        TLcfWindow::Draw(board);
        DrawColumns(board);
        return;
    }
    if (Layout == 0) {
        TLcfWindow::Draw(board);
        DrawGauges(board);
        return;
    }
    // Layout 1's gauge lies under the SP label and figure. Behind the whole window when windows are
    // translucent, where it shows through the background; over an opaque background it would hide them,
    // so there the lines' text is laid over it once more.
    if (WindowEnvironment().BattleWindowTransparent()) {
        DrawGauges(board);
        TLcfWindow::Draw(board);
        return;
    }
    TLcfWindow::Draw(board);
    if (!IsReady()) return;
    DrawGauges(board);
    DrawTextLayer(board);
}

// ---- command windows

void TLcfCommandWindow2::SetupCommands(int x, int y, int width, int height,
                                       const std::vector<std::string>& labels,
                                       const std::vector<int>& colors) {
    Labels = labels;
    Colors = colors;
    Setup(x, y, width, height, false);
    ItemCount = static_cast<int>(Labels.size());
    Refresh();
}

void TLcfCommandWindow2::DrawItem(int x, int y, int index) {
    if (index < 0 || index >= static_cast<int>(Labels.size())) return;
    const int color = index < static_cast<int>(Colors.size()) ? Colors[static_cast<std::size_t>(index)] : 0;
    DrawText(x, y, false, color, Labels[static_cast<std::size_t>(index)]);
}

// ---- monster target window

void TLcfBattleMonsterWindow::SetupMonsters(TBattleContext& battle, int x, int y, int width, int height) {
    Battle = &battle;
    Setup(x, y, width, height, false);
    StateWindow.Setup(0, 0, 320, 32, false);
    ShownFor_ = -2;
    UpdateList();
}

void TLcfBattleMonsterWindow::UpdateList() {
    if (!Battle || !IsSetUp()) return;
    const int selected = SelectedMonster();
    std::vector<int> targets;
    for (int i = 0; i < Battle->MonsterCount(); ++i)
        if (const TLcfgUnitItem* monster = Battle->MonsterUnit(i); monster && monster->IsAlive())
            targets.push_back(i);
    if (targets == Targets) return;
    Targets = std::move(targets);
    ItemCount = static_cast<int>(Targets.size());
    const auto kept = std::find(Targets.begin(), Targets.end(), selected);
    CursorIndex = kept != Targets.end() ? static_cast<int>(kept - Targets.begin()) : 0;
    if (CursorIndex >= ItemCount) CursorIndex = std::max(0, ItemCount - 1);
    Refresh();
    if (Active) DrawCell(CursorIndex, true);
}

void TLcfBattleMonsterWindow::DrawItem(int x, int y, int index) {
    if (!Battle || index < 0 || index >= static_cast<int>(Targets.size())) return;
    if (const TLcfgUnitItem* monster = Battle->MonsterUnit(Targets[static_cast<std::size_t>(index)]))
        DrawText(x, y, false, 0, monster->GetName());
}

int TLcfBattleMonsterWindow::SelectedMonster() const {
    if (CursorIndex < 0 || CursorIndex >= static_cast<int>(Targets.size())) return -1;
    return Targets[static_cast<std::size_t>(CursorIndex)];
}

void TLcfBattleMonsterWindow::DrawStates() {
    const int selected = Active ? SelectedMonster() : -1;
    if (selected == ShownFor_) return;
    ShownFor_ = selected;
    StateWindow.Refresh();
    if (selected < 0 || !Battle) return;
    TLcfgUnitItem* monster = Battle->MonsterUnit(selected);
    if (!monster) return;
    monster->UpdateShownStates();
    int column = 0;
    for (int state : monster->ShownStates) {
        if (state <= 0) continue;
        const TLcfStatusItem* record = Database().States.FindById(state);
        if (!record) continue;
        StateWindow.DrawText(8 + 54 * column, 8, true, std::clamp(record->StateColor, 0, 19),
                             record->StateName);
        if (++column >= ShownStateCount) break;
    }
}

void TLcfBattleMonsterWindow::Update() {
    UpdateList();
    TLcfWindow::Update();
    StateWindow.Update();
}

void TLcfBattleMonsterWindow::Draw(TVendelBoard& board) {
    TLcfWindow::Draw(board);
    if (Active && IsReady()) {
        DrawStates();
        StateWindow.Draw(board);
    } else {
        ShownFor_ = -2;
    }
}

void TLcfBattleMonsterWindow::Hide() {
    TLcfWindow::Hide();
    StateWindow.Hide();
    Targets.clear();
    ShownFor_ = -2;
}

// ---- battle message window

void TLcfBattleMessageWindow::Clear() {
    for (std::string& line : Lines)
        line.clear();
}

void TLcfBattleMessageWindow::SetLine(int index, const std::string& text) {
    if (index < 0 || index > 3) throw EAssertionFailure("LS_Battle", __LINE__);
    Lines[static_cast<std::size_t>(index)] = text;
}

void TLcfBattleMessageWindow::ShowLine(const std::string& text) {
    Clear();
    SetLine(0, text);
    if (!IsSetUp()) Setup(0, 0, 320, 32, false);
    ItemCount = 0;
    Refresh();
    DrawText(8, 8, true, 0, text);
}

} // namespace tavrel
