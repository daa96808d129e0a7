// The shop's lists and quantity entry: the goods on offer with their prices, the party's items with their
// counts, and the number to buy or sell with its total.
#pragma once

#include "ui/LcfWindow.h"

#include <vector>

namespace tavrel {

// The party holds at most this many of an item; a shop refuses to sell the 100th.
inline constexpr int ShopHeldLimit = 99;

class TLcfShopBuyItemWindow : public TLcfWindow {
public:
    // Redraws the goods and enables input; at least one row, so an empty offer still has a cursor.
    void Refresh() override;
    void DrawItem(int x, int y, int index) override;
    // The item under the cursor, 0 for none.
    int SelectedItem() const;

    std::vector<int> Offered;
};

class TLcfShopSellItemWindow : public TLcfWindow {
public:
    void Refresh() override;
    void DrawItem(int x, int y, int index) override;
    int SelectedItem() const;
};

class TLcfShopItemNumberWindow : public TLcfWindow {
public:
    void Refresh() override;
    void Update() override;
    // The price of all pieces: the whole price when buying, half (rounded down) each when selling.
    int Total() const;

    int NumberItem = 0;
    int Quantity = 1;
    int MaxQuantity = 1;
    bool Selling = false;
};

} // namespace tavrel
