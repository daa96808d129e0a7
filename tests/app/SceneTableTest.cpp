#include "app/SceneTable.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class TCountingScene : public TLcfScene {
public:
    explicit TCountingScene(int& creates) : Creates(creates) {}
    void Create() override { ++Creates; }
    void Draw() override {}
    int& Creates;
};

TEST(SceneTableTest, RegisteredScenesAreMadeOnceAndTheRestAreEmpty) {
    ClearSceneFactories();
    int creates = 0;
    RegisterSceneFactory(SceneTitle, [&] { return std::make_unique<TCountingScene>(creates); });
    TSceneTable table;
    table.CreateAll();
    EXPECT_EQ(creates, 1);
    EXPECT_TRUE(table.Registered(SceneTitle));
    EXPECT_FALSE(table.Registered(SceneMap));
    EXPECT_NE(dynamic_cast<TCountingScene*>(&table.Scene(SceneTitle)), nullptr);
    table.Scene(SceneMap).Update(); // an empty slot: nothing happens
    table.Scene(SceneMap).Draw();
    // A scene number from damaged data is a reported failure, not a read past the table.
    EXPECT_THROW(table.Scene(9), ETavrelError);
    EXPECT_THROW(table.Scene(-1), ETavrelError);
    EXPECT_THROW(RegisterSceneFactory(9, nullptr), EAssertionFailure);
    ClearSceneFactories();
}

} // namespace
} // namespace tavrel
