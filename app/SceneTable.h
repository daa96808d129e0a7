// The nine scene objects by number; scenes not built yet are empty and draw nothing.
#pragma once

#include "gfx/LcfScene.h"

#include <array>
#include <functional>
#include <memory>

namespace tavrel {

using TSceneFactory = std::function<std::unique_ptr<TLcfScene>()>;

// How a scene gets its number: register a factory for it before the form is shown (the
// program wires the scenes in WireServices; tests register their own).
void RegisterSceneFactory(int id, TSceneFactory factory);
void ClearSceneFactories();

class TSceneTable {
public:
    // Makes the nine scenes in number order (0 to 8), each with its Create run once.
    void CreateAll();
    void FreeAll();
    // Slot id (0..8); an empty scene when nothing was registered for it.
    TLcfScene& Scene(int id);
    bool Registered(int id) const;

private:
    std::array<std::unique_ptr<TLcfScene>, SceneCount> Scenes_;
    std::array<bool, SceneCount> Registered_{};
};

} // namespace tavrel
