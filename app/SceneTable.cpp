#include "app/SceneTable.h"

#include "platform/Errors.h"
#include "platform/GameServices.h"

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

void RegisterSceneFactory(int id, TSceneFactory factory) {
    if (id < 0 || id >= SceneCount) AssertionFailure("LS_Scene", __LINE__);
    Factories()[id] = std::move(factory);
}

void ClearSceneFactories() {
    Factories() = {};
}

void TSceneTable::CreateAll() {
    // Scenes that run another scene's fade find it here while the table has its scenes.
    Services().SceneObject = [this](int id) -> TLcfScene* {
        return Registered(id) ? Scenes_[id].get() : nullptr;
    };
    for (int id = 0; id < SceneCount; ++id) {
        Registered_[id] = static_cast<bool>(Factories()[id]);
        Scenes_[id] = Registered_[id] ? Factories()[id]() : std::make_unique<TEmptyScene>();
        if (!Scenes_[id]) Scenes_[id] = std::make_unique<TEmptyScene>();
        Scenes_[id]->Create();
    }
}

void TSceneTable::FreeAll() {
    Services().SceneObject = nullptr;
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
