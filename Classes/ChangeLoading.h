#pragma once

#include <functional>

#include "engine/scene/Scene.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

// The curtain that covers the slow hand-overs: it closes over the stage, the beads drop, the
// mascot does a trick, and about 3.1 s after the curtain shows, the done callback hands over.
class ChangeLoading : public engine::Layer {
  public:
    static constexpr const char* kMascotFile =
        "kelvra/png/Home page/ACG/pelmora/pelmora/pelmora.ExportJson";
    static constexpr const char* kMascotName = "pelmora";

    ENGINE_CREATE_FUNC(ChangeLoading)
    bool init() override;

    // Pops to the root scene and replaces it with the curtain; `callback` runs when it is done,
    // or at once (logged) when the curtain cannot be built.
    static void loading(std::function<void()> callback);
    // The curtain, then the scene that `nextScene` makes fades in through white.
    static void curtainThenFade(std::function<engine::Scene*()> nextScene);

    void onEnter() override;
    void show();

    std::function<void()> m_doneCallback;

  private:
    void addMascot();
    void addTable();
    void addCurtain();
    void addBeads();
    void dropBeadsThenPerform();

    engine::Sprite* m_curtain = nullptr;
    engine::Sprite* m_beads = nullptr;
    engine::Armature* m_mascot = nullptr;
};
