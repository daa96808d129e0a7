/*
 * Keeps the scene factories and the subsystem hooks in program-wide storage and builds one scene
 * object per number from them. Factories have to be registered before CreateAll, which reads them
 * once; later registrations do not touch scenes already made.
 */
#include "app/SceneTable.h"

#include "app/GameHooks.h"
#include "platform/Errors.h"

namespace tavrel {

namespace {

class TEmptyScene final : public TLcfScene {
public:
    void Draw() override {}
};

std::array<TSceneFactory, SceneCount>& Factories() {
    // A local static is built on first use, so registering works however early it is called.
    static std::array<TSceneFactory, SceneCount> factories;
    return factories;
}

} // namespace

TGameHooks& GameHooks() {
    static TGameHooks hooks;
    return hooks;
}

void RegisterSceneFactory(int id, TSceneFactory factory) {
    if (id < 0 || id >= SceneCount) AssertionFailure("LS_Scene", __LINE__);
    Factories()[id] = std::move(factory);
}

void ClearSceneFactories() {
    Factories() = {};
}

TSceneTable* TSceneTable::Current_ = nullptr;

TSceneTable* TSceneTable::Current() {
    return Current_;
}

void TSceneTable::CreateAll() {
    // Set before the loop, so a scene's Create can already look up the table, though higher
    // numbers are not filled yet.
    Current_ = this;
    for (int id = 0; id < SceneCount; ++id) {
        Registered_[id] = static_cast<bool>(Factories()[id]);
        Scenes_[id] = Registered_[id] ? Factories()[id]() : std::make_unique<TEmptyScene>();
        // A factory may return null; the slot then gets an empty scene but still counts as
        // registered.
        if (!Scenes_[id]) Scenes_[id] = std::make_unique<TEmptyScene>();
        Scenes_[id]->Create();
    }
}

void TSceneTable::FreeAll() {
    // Cleared before the scenes go, and just if no other table has taken over since. Afterwards
    // Scene throws for every number until CreateAll runs again.
    if (Current_ == this) Current_ = nullptr;
    for (auto& scene : Scenes_)
        scene.reset();
}

TLcfScene& TSceneTable::Scene(int id) {
    // The active-scene byte comes from saved games too: a number no scene has is a fault of
    // the data, not a reason to read past the table.
    if (id < 0 || id >= SceneCount || !Scenes_[id])
        throw ETavrelError("Assertion failure (LS_Scene, scene " + std::to_string(id) + ")");
    return *Scenes_[id];
}

bool TSceneTable::Registered(int id) const {
    return id >= 0 && id < SceneCount && Registered_[id];
}

} // namespace tavrel
