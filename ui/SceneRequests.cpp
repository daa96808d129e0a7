/*
 * Keeps one request per scene in a function-local static, so what a caller sets stays until
 * overwritten.
 */
#include "ui/SceneRequests.h"

namespace tavrel {

TShopRequest& ShopRequest() {
    static TShopRequest request;
    return request;
}

TNameEntryRequest& NameEntryRequest() {
    static TNameEntryRequest request;
    return request;
}

} // namespace tavrel
