/*
 * Runs three shop windows: a list of goods to buy, a list of the party's items to sell, and a
 * quantity entry with a running total. Both lists set ItemCount and pull the cursor back into
 * range before the base refresh. Buy rows come from Offered, sell rows straight from the party.
 * The quantity entry works on NumberItem, and each change of Quantity redraws it.
 */
#include "ui/LcfShopWindows.h"

#include <algorithm>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "platform/MultiInput.h"
#include "ui/MenuTexts.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

namespace {

constexpr int CurrencyTerm = 95;

const TLcfItemItem* ItemOf(int id) {
    return id > 0 ? Database().Items.FindById(id) : nullptr;
}

} // namespace

void TLcfShopBuyItemWindow::Refresh() {
    SetInputEnabled(true);
    ItemCount = std::max<int>(1, static_cast<int>(Offered.size()));
    // The offer may be shorter than before: with 5 goods a cursor at 7 moves to 4.
    if (CursorIndex >= ItemCount) CursorIndex = ItemCount - 1;
    TLcfWindow::Refresh();
}

void TLcfShopBuyItemWindow::DrawItem(int x, int y, int index) {
    // The row kept for an empty offer has no entry and stays blank.
    if (index < 0 || index >= static_cast<int>(Offered.size())) return;
    const int id = Offered[static_cast<std::size_t>(index)];
    const TLcfItemItem* item = ItemOf(id);
    if (item == nullptr) return;
    const TLcfgPartyInfo& party = PartyInfo();
    // Exact gold is enough, and 99 held is too many. Only the colour changes: SelectedItem still
    // returns such an item.
    const bool unusable = party.Gold() < item->ItemPrice || party.ItemCount(id) > ShopHeldLimit - 1;
    const int color = unusable ? 3 : 0;
    DrawText(x, y, false, color, item->ItemName);
    DrawText(x + 132, y, false, color, MenuFormat("%6d", item->ItemPrice));
}

int TLcfShopBuyItemWindow::SelectedItem() const {
    if (CursorIndex < 0 || CursorIndex >= static_cast<int>(Offered.size())) return 0;
    return Offered[static_cast<std::size_t>(CursorIndex)];
}

void TLcfShopSellItemWindow::Refresh() {
    SetInputEnabled(true);
    ItemCount = PartyInfo().ItemKindCount();
    // ItemCount may be 0 here, unlike in the buy list; the test keeps the cursor from becoming -1.
    if (ItemCount > 0 && CursorIndex >= ItemCount) CursorIndex = ItemCount - 1;
    TLcfWindow::Refresh();
}

void TLcfShopSellItemWindow::DrawItem(int x, int y, int index) {
    const TLcfgPartyInfo& party = PartyInfo();
    if (index < 0 || index >= party.ItemKindCount()) return;
    const TLcfItemItem* item = ItemOf(party.ItemIdAt(index));
    if (item == nullptr) return;
    const int color = item->ItemPrice <= 0 ? 3 : 0;
    DrawText(x, y, false, color, item->ItemName);
    DrawText(x + 120, y, false, color, MenuFormat(": %2d", party.ItemCountAt(index)));
}

int TLcfShopSellItemWindow::SelectedItem() const {
    const TLcfgPartyInfo& party = PartyInfo();
    if (party.ItemKindCount() == 0 || CursorIndex < 0 || CursorIndex >= party.ItemKindCount()) return 0;
    return party.ItemIdAt(CursorIndex);
}

int TLcfShopItemNumberWindow::Total() const {
    const TLcfItemItem* item = ItemOf(NumberItem);
    if (item == nullptr) return 0;
    // Halving comes before multiplying: three pieces priced 15 sell for 7 * 3 = 21, not 22.
    return (Selling ? item->ItemPrice / 2 : item->ItemPrice) * Quantity;
}

void TLcfShopItemNumberWindow::Refresh() {
    TLcfWindow::Refresh();
    if (NumberItem <= 0) return;
    // The single cursor cell starts where the quantity is drawn below.
    LeftMargin = 158;
    TopMargin = 40;
    CursorWidth = 12;
    ItemCount = 1;
    SetInputEnabled(true);
    if (const TLcfItemItem* item = ItemOf(NumberItem)) DrawText(8, 40, true, 0, item->ItemName);
    DrawText(140, 40, true, 0, "x ");
    DrawText(158, 40, true, 0, MenuFormat("%2d", Quantity));
    const std::string& currency = MenuTerm(CurrencyTerm);
    // Six pixels a byte: a two-byte currency puts the amount at 116 and itself at 164, so it still
    // ends at 176.
    const int shift = 6 * static_cast<int>(currency.size());
    DrawText(128 - shift, 72, true, 0, MenuFormat("%8d", Total()));
    DrawText(176 - shift, 72, true, 1, currency);
}

void TLcfShopItemNumberWindow::Update() {
    TLcfWindow::Update();
    if (NumberItem <= 0 || !IsReady() || !InputEnabled) return;
    const TButtonSet repeated = Input().Repeated();
    int n = Quantity;
    if (repeated.Has(TButton::Right)) n += 1;
    if (repeated.Has(TButton::Left)) n -= 1;
    if (repeated.Has(TButton::Up)) n += 10;
    if (repeated.Has(TButton::Down)) n -= 10;
    // The outer max keeps at least 1 even if MaxQuantity is 0; from 5 with a maximum of 7, Up
    // gives 7.
    n = std::max(1, std::min(n, MaxQuantity));
    if (n == Quantity) return;
    WindowEnvironment().PlayCursorSound();
    Quantity = n;
    Refresh();
}

} // namespace tavrel
