/*
 * Makes draggable picture items for the base adapter and pairs each with a drop area by index,
 * whether the areas arrive before or after the items.
 */
#include "common/DragBtnAdapter.h"

#include "common/LQPolygon.h"
#include "common/MoveSprite.h"

namespace KDS {

DragBtnAdapter* DragBtnAdapter::create(const std::vector<std::string>& paths) {
    return engine::createWithInit<DragBtnAdapter>(paths);
}

void DragBtnAdapter::setRects(const std::vector<LQPolygon*>& rects) {
    m_rects.clear();
    for (LQPolygon* rect : rects)
        m_rects.pushBack(rect);
    for (size_t index = 0; index < madeItems().size(); ++index)
        static_cast<MoveSprite*>(madeItems().at(index))->setTarget(rectFor(index));
}

// Fewer areas than items is allowed: with two areas, item 2 gets a null target.
LQPolygon* DragBtnAdapter::rectFor(size_t index) const {
    return index < m_rects.size() ? m_rects.at(index) : nullptr;
}

MoveSprite* DragBtnAdapter::getMoveItem(size_t index) {
    // The cast relies on createItem() making MoveSprites.
    return static_cast<MoveSprite*>(getItem(index));
}

EventSprite* DragBtnAdapter::createItem(size_t index) {
    MoveSprite* item = MoveSprite::create(getPath(index));
    if (!item)
        return nullptr;
    item->setMoveType(0);
    item->setTarget(rectFor(index));
    return item;
}

}  // namespace KDS
