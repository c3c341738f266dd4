#pragma once

#include <vector>

#include "common/BaseStepLayer.h"
#include "engine/math/Geometry.h"

namespace engine {
class Scene;
}
namespace KDS {
class MoveSprite;
class MyScollView;
}  // namespace KDS

// The rolled dough under a bar of cookie cutters: a cutter pulled out of the bar and dropped
// on one of the six free places is stamped there, and the bar gets its cutter back; when all
// six are cut their shapes go into the food record and the next button comes in.
class CookieCut : public BaseStepLayer {
  public:
    static constexpr const char* kSceneFile = "CookieCut.csb";
    static constexpr int kPlaceCount = 6;
    // More would run the decoration's icings per shape into its fixed icings.
    static constexpr int kMostCutters = 10;

    ENGINE_CREATE_FUNC(CookieCut)

    CookieCut();
    ~CookieCut() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    // What a cutter dropped with its centre on a free place does; elsewhere it glides back.
    void dropCutter(KDS::MoveSprite* cutter, unsigned number);

    KDS::MyScollView* getCutterList() const { return m_cutterList; }
    // The place whose rectangle holds the world point, -1 for none; used places hold nothing.
    int freePlaceAt(const engine::Vec2& worldPoint) const;

  private:
    void takePlaces();
    void addCutterList();
    void barArrived();
    void showText();
    void sendTextAway();
    void stamp(KDS::MoveSprite* cutter, int place, unsigned number);
    bool everyPlaceCut() const;
    void allCut();
    void firstCut();
    void playBurst();

    KDS::MyScollView* m_cutterList = nullptr;  // retained: it leaves with its bar at the end
    std::vector<engine::Rect> m_freePlaces;
    std::vector<unsigned> m_shapes;
    int m_cuts = 0;
    bool m_textLeft = false;
};
