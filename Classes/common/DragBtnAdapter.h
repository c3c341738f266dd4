#pragma once

#include "common/LQPolygon.h"
#include "common/MyBaseAdapter.h"

namespace KDS {

class MoveSprite;

// Items that are pulled out of the list and dropped: item i is a MoveSprite of picture i,
// with target area i when one was given. A drop inside its area reaches the item click.
class DragBtnAdapter : public MyBaseAdapter {
  public:
    static DragBtnAdapter* create(const std::vector<std::string>& paths);

    // Area i goes to item i, also to items made before.
    void setRects(const std::vector<LQPolygon*>& rects);
    MoveSprite* getMoveItem(size_t index);

  protected:
    EventSprite* createItem(size_t index) override;

  private:
    LQPolygon* rectFor(size_t index) const;

    engine::Vector<LQPolygon*> m_rects;
};

}  // namespace KDS
