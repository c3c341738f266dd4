#pragma once

#include <string>

#include "common/KDGridView.h"
#include "engine/render/Sprite.h"

// A grid that fills itself with the icons of one cake decoration category. It is hidden until
// its first category is loaded.
class UnitScrollView : public KDGridView {
  public:
    static UnitScrollView* create(const engine::Size& viewSize);

    // `type` indexes the decoration categories; any other number is logged and ignored.
    void loadingUnitScrollViewWithType(int type);
    const std::string& getCategory() const { return m_category; }
    // Icons the clip hides are not drawn: a long category costs no more than a short one.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) override;

  private:
    std::string m_category;
    engine::Vector<engine::Sprite*> m_icons;
};
