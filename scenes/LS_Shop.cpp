/*
 * Runs a shop visit: a main menu, lists for buying and selling, a quantity window and a short
 * pause with thanks after each trade. Start takes over the request on the first Update, and
 * ShopMode then decides which window gets input and what Draw shows. The Show methods switch the
 * mode and redraw the texts that belong to it, while trades change the party's gold and items in
 * UpdateQuantity. StoreResult hands the outcome back, and LeaveScene drops it before returning to
 * the map.
 */
#include "scenes/LS_Shop.h"

#include <algorithm>

#include "data/LD_Database.h"
#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/text/GlyphRenderer.h"
#include "ui/MenuTexts.h"
#include "ui/SceneRequests.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

namespace {

constexpr double ShopFade = 20;
constexpr int PauseAfterTrade = 30;
constexpr int TermHeld = 92;
constexpr int TermEquipped = 93;

// Message entries of a shop message set, counted from 1.
enum : int {
    MsgGreeting = 1,
    MsgGreetingAgain,
    MsgBuy,
    MsgSell,
    MsgLeave,
    MsgWhichToBuy,
    MsgHowManyToBuy,
    MsgBoughtThanks,
    MsgWhichToSell,
    MsgHowManyToSell,
    MsgSoldThanks,
};

IWindowEnvironment& Env() {
    return WindowEnvironment();
}

// Gives null for ids of 0 or less and for ids the database does not hold, so callers test a single
// case.
const TLcfItemItem* ItemOf(int id) {
    return id > 0 ? Database().Items.FindById(id) : nullptr;
}

// A missing item and a free one both give 0, so a caller that must tell them apart has to ask
// ItemOf as well.
int PriceOf(int id) {
    const TLcfItemItem* item = ItemOf(id);
    return item != nullptr ? item->ItemPrice : 0;
}

// The first bytes of the text up to the limit, on whole characters of the code page, so a two-byte
// character at the edge goes as a whole.
std::string CutToBytes(const std::string& text, int limit) {
    const TCodePage& codePage = GlyphRenderer().CodePage();
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = codePage.CharLength(text, end);
        // With a limit of 38 and 37 bytes taken, a two-byte character would end at 39, so the text
        // stops at 37. A negative limit counts as 0 and gives an empty text.
        if (end + length > static_cast<std::size_t>(std::max(0, limit))) break;
        end += length;
    }
    return text.substr(0, end);
}

// The single figure by which FitMarker compares equipment: a gain in one value can be balanced by
// a loss in another.
int ParameterSum(const TLcfgPlayerItem& member) {
    return member.EffectiveAttack() + member.EffectiveDefence() + member.EffectiveSpirit() +
           member.EffectiveAgility();
}

} // namespace

void TLcfShopScene::Reset() {
    TLcfScene::Reset();
    Started = false;
    StoreResult = nullptr;
    EmptyWindow.Hide();
    ShopMessageWindow.Hide();
    HelpWindow.Hide();
    BuyWindow.Hide();
    SellWindow.Hide();
    NumberWindow.Hide();
    PartyView.Hide();
    HeldView.Hide();
    GoldWindow.Hide();
}

std::string TLcfShopScene::Message(int entry) const {
    const TLcfVocabularyShop texts = Database().Vocabulary.ShopMessages(MessageSet);
    // Entries count from 1 and the texts from 0; entry 0 would wrap to a huge index and so give an
    // empty text.
    const auto index = static_cast<std::size_t>(entry - 1);
    return index < texts.size() ? texts[index] : std::string();
}

void TLcfShopScene::ShowMessage(int entry) {
    ShopMessageWindow.Refresh();
    ShopMessageWindow.DrawText(TextX, 8, true, 0, CutToBytes(Message(entry), TextMax));
}

void TLcfShopScene::SetResult(int value) {
    // Start stores 1 and each finished trade stores 0, so the last value tells whether anything
    // was traded. A request without a callback is allowed.
    if (StoreResult) StoreResult(value);
}

void TLcfShopScene::Start() {
    // The request is taken over, so nothing of this visit stays behind for the next one.
    TShopRequest& request = ShopRequest();
    ShopKind = request.Kind;
    MessageSet = request.MessageSet;
    BuyWindow.Offered = request.Items;
    StoreResult = std::move(request.StoreResult);
    // A move does not promise to leave its source empty, so the request's callback is cleared
    // explicitly.
    request.StoreResult = nullptr;

    Display().Board().Clear();
    EmptyWindow.Setup(0, 32, 320, 128, false);
    ShopMessageWindow.Setup(0, 160, 320, 80, false);
    HelpWindow.Setup(0, 0, 320, 32, false);
    HelpWindow.Text.clear();
    BuyWindow.Setup(0, 32, 184, 128, false);
    SellWindow.Columns = 2;
    SellWindow.Setup(0, 32, 320, 128, false);
    NumberWindow.Setup(0, 32, 184, 128, false);
    PartyView.Setup(184, 32, 136, 48, false);
    HeldView.Setup(184, 80, 136, 48, false);
    GoldWindow.SetupAndRefresh(184, 128, 136, 32, false);
    const bool face = Env().MessageFace() != nullptr;
    // Only a face on the left pushes the text to the right, but a face on either side shortens the
    // line to 38 bytes.
    TextX = face && !Env().MessageFaceRight() ? 80 : 8;
    TextMax = face ? 38 : 50;
    PauseFrames = 0;
    SoldItem = 0;
    NumberWindow.NumberItem = 0;
    Started = true;
    // Kind 1 opens straight into buying and kind 2 into selling; other kinds begin with the main
    // menu.
    switch (ShopKind) {
    case 1:
        ShowBuyList();
        break;
    case 2:
        ShowSellList();
        break;
    default:
        ShowMain(true);
        break;
    }
    SetResult(1);
    // The members' character sets are fetched while the screen has not yet faded in; DrawPartyFit
    // asks for the same names later.
    for (int i = 0; i < PartyInfo().PartySize(); ++i)
        if (const TLcfgPlayerItem* member = MenuMember(i)) {
            const std::string name = member->CharSpriteName();
            if (!name.empty()) Sprites_.GetCharSet(name);
        }
    FadeIn(ShopFade);
}

void TLcfShopScene::LeaveScene() {
    FadeOut(ShopFade);
    Display().Board().Clear();
    Display().Present();
    StoreResult = nullptr;
    Reset();
    SetActiveScene(SceneMap);
}

void TLcfShopScene::ShowMain(bool first) {
    ShopMode = ShopMain;
    HelpWindow.SetText("");
    ShopMessageWindow.Refresh();
    const auto line = [&](int y, const std::string& text) {
        ShopMessageWindow.DrawText(TextX, y, true, 0, CutToBytes(text, TextMax));
    };
    line(8, Message(first ? MsgGreeting : MsgGreetingAgain));
    line(24, "  " + Message(MsgBuy));
    line(40, "  " + Message(MsgSell));
    line(56, "  " + Message(MsgLeave));
    const bool face = Env().MessageFace() != nullptr;
    ShopMessageWindow.LeftMargin = TextX + 6;
    ShopMessageWindow.CursorWidth = face ? 220 : 292;
    // Moves the cursor area one line down, past the greeting, so that index 0 falls on the buy
    // line. The order of the three choices must match the switch in UpdateMain.
    ShopMessageWindow.TopMargin = ShopMessageWindow.CursorHeight + 8;
    ShopMessageWindow.ItemCount = 3;
    ShopMessageWindow.SetInputEnabled(true);
}

// An id of 0 or less, as with nothing selected, clears the description and shows both counts as 0.
void TLcfShopScene::ShowHeld(int itemId) {
    const TLcfItemItem* item = ItemOf(itemId);
    HelpWindow.SetText(item != nullptr ? item->ItemDescription : std::string());
    HeldView.Refresh();
    HeldView.DrawText(8, 8, true, 1, MenuTerm(TermHeld));
    HeldView.DrawText(8, 24, true, 1, MenuTerm(TermEquipped));
    const int held = itemId > 0 ? PartyInfo().ItemCount(itemId) : 0;
    const int worn = itemId > 0 ? PartyInfo().EquippedCount(itemId) : 0;
    HeldView.DrawText(116, 8, true, 0, MenuFormat("%2d", held));
    HeldView.DrawText(116, 24, true, 0, MenuFormat("%2d", worn));
}

void TLcfShopScene::ShowBuyList() {
    ShopMode = ShopBuyList;
    ShowMessage(MsgWhichToBuy);
    // The list is rebuilt before its selected item is read, so after a trade the held counts
    // belong to what the list shows now.
    BuyWindow.Refresh();
    ShowHeld(BuyWindow.SelectedItem());
}

void TLcfShopScene::ShowSellList() {
    ShopMode = ShopSellList;
    ShowMessage(MsgWhichToSell);
    SellWindow.Refresh();
    ShowHeld(SellWindow.SelectedItem());
}

void TLcfShopScene::Update() {
    if (!Started) Start();
    switch (ShopMode) {
    case ShopMain:
        UpdateMain();
        break;
    case ShopBuyList:
        UpdateBuyList();
        break;
    case ShopSellList:
        UpdateSellList();
        break;
    case ShopBuyQuantity:
    case ShopSellQuantity:
        UpdateQuantity();
        break;
    case ShopBought:
    case ShopSold:
        // No input is read during the pause. PauseFrames starts at 30, so the 30th update after
        // the trade goes back to the list it came from.
        if (--PauseFrames <= 0) {
            if (ShopMode == ShopBought)
                ShowBuyList();
            else
                ShowSellList();
        }
        break;
    default:
        break;
    }
}

void TLcfShopScene::UpdateMain() {
    ShopMessageWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        Env().PlayDecisionSound();
        switch (ShopMessageWindow.CursorIndex) {
        case 0:
            ShowBuyList();
            break;
        case 1:
            ShowSellList();
            break;
        default:
            LeaveScene();
            break;
        }
    } else if (pressed.Has(TButton::Cancel)) {
        Env().PlayCancelSound();
        LeaveScene();
    }
}

template <class TList> int TLcfShopScene::UpdateList(TList& list) {
    const int before = list.SelectedItem();
    list.Update();
    const int item = list.SelectedItem();
    // The description and counts are redrawn only when the item changes; moving between two rows
    // with the same id needs no redraw.
    if (item != before) ShowHeld(item);
    return item;
}

void TLcfShopScene::LeaveList() {
    Env().PlayCancelSound();
    // Shops of kind 1 or 2 opened without the main menu, so cancelling their list ends the visit;
    // kind 0 returns to the menu with the second greeting.
    if (ShopKind != 0)
        LeaveScene();
    else
        ShowMain(false);
}

void TLcfShopScene::OpenQuantity(bool selling, int item, int maxQuantity) {
    Env().PlayDecisionSound();
    ShopMode = selling ? ShopSellQuantity : ShopBuyQuantity;
    ShowMessage(selling ? MsgHowManyToSell : MsgHowManyToBuy);
    NumberWindow.Selling = selling;
    NumberWindow.NumberItem = item;
    NumberWindow.Quantity = 1;
    // The maximum is raised to at least 1, so the starting quantity of 1 is within range whatever
    // the caller passes.
    NumberWindow.MaxQuantity = std::max(1, maxQuantity);
    NumberWindow.Refresh();
}

void TLcfShopScene::UpdateBuyList() {
    const int item = UpdateList(BuyWindow);
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        const int price = PriceOf(item);
        const int gold = PartyInfo().Gold();
        const int held = item > 0 ? PartyInfo().ItemCount(item) : 0;
        // The price test alone would let an unknown item through, as its price is 0, so the item
        // itself is looked up too.
        if (ItemOf(item) == nullptr || gold < price || held >= ShopHeldLimit) {
            Env().PlayBuzzerSound();
            return;
        }
        // Gold 500 at a price of 120 allows 4 pieces, further cut to the room left under
        // ShopHeldLimit. A price below 1 skips the division, which would fail on 0.
        const int byGold = price < 1 ? ShopHeldLimit : gold / price;
        OpenQuantity(false, item, std::min(byGold, ShopHeldLimit - held));
    } else if (pressed.Has(TButton::Cancel)) {
        LeaveList();
    }
}

void TLcfShopScene::UpdateSellList() {
    const int item = UpdateList(SellWindow);
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        // Only a priced item sells; an item the database lost has no price either.
        if (item <= 0 || PriceOf(item) == 0) {
            Env().PlayBuzzerSound();
            return;
        }
        OpenQuantity(true, item, PartyInfo().ItemCount(item));
        // Kept apart from NumberWindow.NumberItem, which is cleared after the trade while
        // DrawPartyFit still needs the item during the pause.
        SoldItem = item;
    } else if (pressed.Has(TButton::Cancel)) {
        LeaveList();
    }
}

void TLcfShopScene::UpdateQuantity() {
    NumberWindow.Update();
    const bool selling = ShopMode == ShopSellQuantity;
    // The two lists are of different types, so the cast to their common base is what lets one
    // reference stand for either.
    TLcfWindow& list = selling ? static_cast<TLcfWindow&>(SellWindow) : BuyWindow;
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        Env().PlayDecisionSound();
        const int item = NumberWindow.NumberItem;
        const int count = NumberWindow.Quantity;
        TLcfgPartyInfo& party = PartyInfo();
        if (selling) {
            // The half is rounded down for each piece before multiplying: three pieces priced 25
            // bring 3 * 12 = 36, not 37.
            party.GainGold(count * (PriceOf(item) / 2));
            party.LoseItem(item, count);
        } else {
            party.LoseGold(count * PriceOf(item));
            party.GainItem(item, count);
        }
        ShopMode = selling ? ShopSold : ShopBought;
        ShowMessage(selling ? MsgSoldThanks : MsgBoughtThanks);
        GoldWindow.Refresh();
        SetResult(0);
        // Follows the change to the party, so the held count already includes this trade.
        ShowHeld(item);
        list.Refresh();
        NumberWindow.NumberItem = 0;
        NumberWindow.Refresh();
        PauseFrames = PauseAfterTrade;
    } else if (pressed.Has(TButton::Cancel)) {
        Env().PlayCancelSound();
        NumberWindow.NumberItem = 0;
        if (selling)
            ShowSellList();
        else
            ShowBuyList();
    }
}

bool TLcfShopScene::Fits(const TLcfgPlayerItem& member, int itemId) {
    const TLcfItemItem* item = ItemOf(itemId);
    if (item == nullptr) return false;
    // A member with two weapons has no use for a shield, because the shield slot holds the second
    // weapon; this is decided before MayWear is asked.
    if (item->ItemType == ItemShield && member.TwoWeapons != 0) return false;
    return member.MayWear(*item);
}

// Puts the item on the member for a moment, compares the parameter sums and gives the old
// equipment back. The member is therefore changed during the call, and each path that tries the
// item on has to restore before returning.
int TLcfShopScene::FitMarker(TLcfgPlayerItem& member, int itemId) {
    const TLcfItemItem* item = ItemOf(itemId);
    if (item == nullptr || !Fits(member, itemId)) return FitNone;
    if (item->ItemType < ItemWeapon || item->ItemType > ItemAccessory) return FitNone;
    // IsEquipped has to be asked before the trial below, when it would be true for any item. This
    // marker stands only if the sum stays equal.
    int marker = member.IsEquipped(itemId) ? FitWorn : FitSame;
    const std::array<std::uint16_t, EquipSlots> kept = member.Equipment;
    const int before = ParameterSum(member);
    const auto restore = [&] {
        for (int slot = 0; slot < EquipSlots; ++slot)
            member.SetEquipmentDirect(slot, kept[static_cast<std::size_t>(slot)]);
    };
    // Item types from weapon to accessory map to slots by subtracting 1; the range test above
    // keeps the slot valid.
    member.SetEquipmentDirect(item->ItemType - 1, itemId);
    const int after = ParameterSum(member);
    if (after > before)
        marker = FitBetter;
    else if (after < before)
        marker = FitWorse;
    restore();
    // A second weapon may help in the other hand, and this trial can only improve the marker. If
    // the sum is 100 before, 95 in the first hand and 106 in the second, worse becomes better.
    if (item->ItemType == ItemWeapon && member.TwoWeapons != 0) {
        member.SetEquipmentDirect(SlotShield, itemId);
        if (ParameterSum(member) > before) marker = FitBetter;
        restore();
    }
    return marker;
}

void TLcfShopScene::DrawPartyFit(int itemId) {
    TVendelBoard& board = Display().Board();
    const int frames = System().GlobalFrameCount;
    const TLcfItemItem* item = ItemOf(itemId);
    for (int i = 0; i < PartyInfo().PartySize(); ++i) {
        TLcfgPlayerItem* member = MenuMember(i);
        // A missing member is skipped, but the others keep their places, since x depends on the
        // index: member 2 stands at 264.
        if (member == nullptr) continue;
        const int x = 32 * i + 200;
        // The walking pattern changes every 12 frames, so frame 30 gives pattern 2. A member who
        // cannot use the item stands still in pattern 1 and is drawn grey.
        int pattern = (frames / 12) % 4;
        bool fits = true;
        if (item != nullptr) {
            fits = Fits(*member, itemId);
            if (!fits) pattern = 1;
        }
        const std::string name = member->CharSpriteName();
        if (!name.empty()) {
            const int sheet = Sprites_.GetCharSet(name);
            Sprites_.SheetAt(sheet).ScreenColor().ResetColor();
            Sprites_.CharGrey = !fits;
            // Set for this one drawing and cleared after it, because Sprites_ carries the value
            // over to the next member.
            Sprites_.CharTransparency = member->CharSpriteTranslucent() ? CharTranslucent : 0;
            Sprites_.DrawCharacter(board, x, 0, pattern, 2, member->CharSpriteIndex(), sheet, 68);
            Sprites_.CharTransparency = 0;
        }
        const int marker = item != nullptr ? FitMarker(*member, itemId) : FitNone;
        if (marker == FitNone) continue;
        TVendelSheet& system = Env().SystemGraphic().SystemSheet();
        const bool transparent = system.Transparent();
        // The system sheet is shared with the windows, so its transparency is saved, switched on
        // for the marker and put back.
        system.SetTransparent(true);
        const int f = (frames / 8) % 4;
        // The marker's value picks the row and f the column of its animation: frame 20 gives f = 2
        // and a source x of 144.
        board.DrawSheet(x + 8, 60, TVendelRect::FromSize(128 + 8 * f, 8 * marker, 8, 8), system);
        system.SetTransparent(transparent);
    }
    Sprites_.CharGrey = false;
}

void TLcfShopScene::Draw() {
    if (!Started) return;
    TVendelBoard& board = Display().Board();
    HelpWindow.Draw(board);
    if (ShopMode == ShopMain) {
        EmptyWindow.Draw(board);
        ShopMessageWindow.Draw(board);
    } else {
        ShopMessageWindow.Draw(board);
        switch (ShopMode) {
        case ShopBuyList:
            BuyWindow.Draw(board);
            break;
        case ShopSellList:
            SellWindow.Draw(board);
            break;
        // Covers both quantity modes and the pause after a trade, when the number window has been
        // refreshed with item 0.
        default:
            NumberWindow.Draw(board);
            break;
        }
        // The sell list takes the full width of 320, so the party, held and gold windows on the
        // right are left out while it shows.
        if (ShopMode != ShopSellList) {
            PartyView.Draw(board);
            HeldView.Draw(board);
            GoldWindow.Draw(board);
            // Selling uses SoldItem, because the sell list is rebuilt after the trade and its
            // selection may then be another item.
            DrawPartyFit(ShopMode == ShopSellQuantity || ShopMode == ShopSold ? SoldItem
                                                                              : BuyWindow.SelectedItem());
        }
    }
    // Drawn last so that the face lies over the message window, on the side the text position set
    // in Start leaves free.
    if (TVendelSheet* face = Env().MessageFace()) {
        face->SetTransparent(true);
        board.DrawSheet(Env().MessageFaceRight() ? 256 : 16, 176, face->BoundsRect(), *face);
    }
}

} // namespace tavrel
