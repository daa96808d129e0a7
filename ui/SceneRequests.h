// What the shop and name-entry commands hand to their scenes: set before the scene becomes active, read
// by the scene when it opens. The result goes through a function that finds the command's frame again.
#pragma once

#include <functional>
#include <vector>

namespace tavrel {

struct TShopRequest {
    int Kind = 0;
    int MessageSet = 0;
    std::vector<int> Items;
    // Receives 0 when something was bought or sold, else 1.
    std::function<void(int)> StoreResult;
};

struct TNameEntryRequest {
    int ActorId = 0;
    int FirstTable = 0;
    bool StartFromName = false;
};

TShopRequest& ShopRequest();
TNameEntryRequest& NameEntryRequest();

} // namespace tavrel
