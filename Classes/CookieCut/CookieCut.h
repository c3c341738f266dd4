#pragma once

#include <vector>

#include "common/BaseStepLayer.h"
#include "engine/math/Geometry.h"

namespace engine {
class Scene;
}

// The rolled dough under a bar of cookie cutters: a cutter pulled out of the bar and dropped
// on one of the six free places is stamped there, and the bar gets its cutter back; when all
// six are cut their shapes go into the food record and the next button comes in.
class CookieCut : public BaseStepLayer {
  public:
    static constexpr const char* kSceneFile = "CookieCut.csb";
    static constexpr int kPlaceCount = 6;

    ENGINE_CREATE_FUNC(CookieCut)
    // A new scene holding a new cutting screen.
    static engine::Scene* createScene();

    CookieCut();
    bool init() override;

  private:
    std::vector<engine::Rect> m_freePlaces;
    std::vector<unsigned> m_shapes;
};
