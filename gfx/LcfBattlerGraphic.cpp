/*
 * Caches battler pictures by folder and name and draws single frames from them. GetPicture returns
 * an index into the cache, loading a plain and a mirrored sheet on first use, and the other
 * methods take that index. An index stays good until Clear, since entries are only added at the
 * end.
 */
#include "gfx/LcfBattlerGraphic.h"

#include <algorithm>

namespace tavrel {

namespace {

// Folds only the letters A to Z; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

TLcfBattlerGraphic::TLcfBattlerGraphic(TPictureFinder finder) : Finder_(std::move(finder)) {}

int TLcfBattlerGraphic::FindPicture(std::string_view folder, const std::string& baseName) const {
    if (baseName.empty()) return -1;
    for (std::size_t i = 0; i < Entries_.size(); ++i)
        if (SameName(Entries_[i].Folder, folder) && SameName(Entries_[i].Name, baseName))
            return static_cast<int>(i);
    return -1;
}

int TLcfBattlerGraphic::GetPicture(std::string_view folder, const std::string& baseName) {
    if (baseName.empty()) return -1;
    if (const int found = FindPicture(folder, baseName); found >= 0) return found;
    TEntry entry{std::string(folder), baseName, std::make_unique<TVendelSheet>(),
                 std::make_unique<TVendelSheet>()};
    // The qualifier is needed because the member FindPicture hides the free function.
    const std::string path = tavrel::FindPicture(Finder_, baseName, folder);
    for (TVendelSheet* sheet : {entry.Sheet.get(), entry.Mirrored.get()}) {
        sheet->SetAutoSize(true);
        sheet->LoadFile(path, true);
        sheet->SetTransparent(true);
    }
    entry.Mirrored->Mirror();
    // The entry joins the cache only once both sheets are ready, so a failed load leaves nothing
    // behind and the next call tries again.
    Entries_.push_back(std::move(entry));
    return static_cast<int>(Entries_.size()) - 1;
}

// The sheets are held by pointer, so the result survives growth of the cache but not Clear.
TVendelSheet* TLcfBattlerGraphic::SheetAt(int picture, bool mirrored) {
    if (picture < 0 || picture >= Count()) return nullptr;
    TEntry& entry = Entries_[static_cast<std::size_t>(picture)];
    return mirrored ? entry.Mirrored.get() : entry.Sheet.get();
}

void TLcfBattlerGraphic::Clear() {
    Entries_.clear();
}

// A sheet 384 pixels high has rows 0 to 7; a partial row or frame at the edge does not count.
bool TLcfBattlerGraphic::HasFrame(int picture, int row, int frame) const {
    if (picture < 0 || picture >= Count() || row < 0 || frame < 0 || frame >= FramesPerRow) return false;
    const TVendelSheet& sheet = *Entries_[static_cast<std::size_t>(picture)].Sheet;
    // Rows from data may be any number; the product stays in range for a picture that could hold it.
    return row < sheet.Height() / FrameSize && (frame + 1) * FrameSize <= sheet.Width();
}

void TLcfBattlerGraphic::DrawFrame(TVendelBoard& board, int picture, int row, int frame, int x, int bottomY,
                                   bool mirrored, int opacity) {
    if (!HasFrame(picture, row, frame)) return;
    TEntry& entry = Entries_[static_cast<std::size_t>(picture)];
    TVendelSheet& sheet = mirrored ? *entry.Mirrored : *entry.Sheet;
    // The mirrored copy holds the row's frames in reverse order.
    const int left = mirrored ? sheet.Width() - (frame + 1) * FrameSize : frame * FrameSize;
    // Set on every draw, as the sheet is shared by all users of the picture.
    sheet.SetOpacity(opacity);
    // Turns the bottom middle into a top-left corner: (100, 200) becomes (76, 152).
    board.DrawSheet(x - FrameSize / 2, bottomY - FrameSize,
                    TVendelRect::FromSize(left, row * FrameSize, FrameSize, FrameSize), sheet);
}

} // namespace tavrel
