// The shop and name-entry commands: what they hand to their scenes, and the shop's result written at the
// command's frame and depth, where the result cases read it, and nowhere once the interpreter was cleared.
#include "tests/script/ScriptFixture.h"

#include "ui/SceneRequests.h"

namespace tavrel::test {
namespace {

using ScriptShopName = ScriptWorld;

// The shop at depth 1 inside a branch, a wait standing for the visit, then its two result cases.
TLcfEventScriptList ShopScript() {
    return Script({IfVar(1, 0, 0, 0), L(Cmd::OpenShop, {1, 2, 0, 0, 5, 7}, 1), L(Cmd::Wait, {5}, 1),
                   L(Cmd::ShopTradedCase, {}, 1), SetVar(2, 0, 10, 2), L(Cmd::EmptyLine, {}, 2),
                   L(Cmd::ShopNoTradeCase, {}, 1), SetVar(2, 0, 11, 2), L(Cmd::EmptyLine, {}, 2),
                   L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd)});
}

TEST_F(ScriptShopName, TheShopsResultDecidesItsCase) {
    for (const auto& [written, expected] : {std::pair{0, 10}, {1, 11}}) {
        System().Reset();
        ShopRequest() = TShopRequest{};
        RunForeground(ShopScript());
        const TShopRequest& request = ShopRequest();
        EXPECT_EQ(request.Kind, 1);
        EXPECT_EQ(request.MessageSet, 2);
        EXPECT_EQ(request.Items, (std::vector<int>{5, 7}));
        ASSERT_TRUE(request.StoreResult);
        // What the shop writes: 1 when it opens, 0 after a trade.
        request.StoreResult(1);
        if (written == 0) request.StoreResult(0);
        for (int i = 0; i < 60 && Foreground().IsRunning(); ++i)
            Foreground().UpdateForeground();
        EXPECT_EQ(Var(2), expected) << "written " << written;
    }
}

TEST_F(ScriptShopName, AResultAfterTheInterpreterWasClearedWritesNowhere) {
    System().Reset();
    RunForeground(ShopScript());
    const auto store = ShopRequest().StoreResult;
    ASSERT_TRUE(store);
    // A reset clears the interpreter's frames while the function is still held.
    ForegroundScript().Reset();
    store(0);
    EXPECT_EQ(ForegroundScript().FrameTotal(), 0);
}

TEST_F(ScriptShopName, NameEntryHandsItsActorPageAndStart) {
    NameEntryRequest() = TNameEntryRequest{};
    RunForeground(Script({L(Cmd::NameEntry, {3, 1, 1})}));
    EXPECT_EQ(NameEntryRequest().ActorId, 3);
    EXPECT_EQ(NameEntryRequest().FirstTable, 1);
    EXPECT_TRUE(NameEntryRequest().StartFromName);
}

} // namespace
} // namespace tavrel::test
