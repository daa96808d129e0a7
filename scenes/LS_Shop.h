// The shop: the question to buy, sell or leave, the list of goods with their prices, the party's items to
// sell, the number of pieces, and beside the goods how each member would fare with an equipment piece.
#pragma once

#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfScene.h"
#include "ui/LcfGoldWindow.h"
#include "ui/LcfHelpWindow.h"
#include "ui/LcfShopWindows.h"
#include "ui/LcfWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace tavrel {

enum TShopMode : int {
    ShopMain = 0,
    ShopBuyList = 1,
    ShopBuyQuantity = 2,
    ShopBought = 3,
    ShopSellList = 4,
    ShopSellQuantity = 5,
    ShopSold = 6,
};

// The comparison marker of a member for an equipment piece: the marker row of the System picture.
enum TFitMarker : int { FitBetter = 0, FitSame = 1, FitWorse = 2, FitWorn = 3, FitNone = -1 };

class TLcfgPlayerItem;

class TLcfShopScene : public TLcfScene {
public:
    void Reset() override;
    void Update() override;
    void Draw() override;

    // The marker a member shows for the item (FitNone when it does not fit or is no equipment); the
    // member's equipment is as before afterwards.
    static int FitMarker(TLcfgPlayerItem& member, int itemId);
    // Whether the member may wear the item at all, as the shop shows it.
    static bool Fits(const TLcfgPlayerItem& member, int itemId);

    bool Started = false;
    int ShopMode = ShopMain;
    int ShopKind = 0;
    int MessageSet = 0;
    int PauseFrames = 0;
    int SoldItem = 0;
    int TextX = 8;
    int TextMax = 50;
    // Where the visit's result goes: the opening command's frame and depth, found again when written.
    std::function<void(int)> StoreResult;

    TLcfWindow EmptyWindow;
    TLcfWindow ShopMessageWindow;
    TLcfHelpWindow HelpWindow;
    TLcfShopBuyItemWindow BuyWindow;
    TLcfShopSellItemWindow SellWindow;
    TLcfShopItemNumberWindow NumberWindow;
    TLcfWindow PartyView;
    TLcfWindow HeldView;
    TLcfGoldWindow GoldWindow;

private:
    void Start();
    void LeaveScene();
    void ShowMain(bool first);
    void ShowHeld(int itemId);
    void ShowBuyList();
    void ShowSellList();
    void ShowMessage(int entry);
    void SetResult(int value);
    std::string Message(int entry) const;
    void DrawPartyFit(int itemId);

    void UpdateMain();
    // Updates a list, the held counts following its cursor; returns the item under the cursor.
    template <class TList> int UpdateList(TList& list);
    // Cancel on a list: out of the shop, or back to its first choice where it offers buying and selling.
    void LeaveList();
    // The quantity entry for an item, from 1 up to maxQuantity (at least 1).
    void OpenQuantity(bool selling, int item, int maxQuantity);
    void UpdateBuyList();
    void UpdateSellList();
    // The quantity entry of either list: the trade on decision, back to its list on cancel.
    void UpdateQuantity();

    TLcfCharSetGraphic Sprites_;
};

} // namespace tavrel
