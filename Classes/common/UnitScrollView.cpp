/*
 * Fills a grid with the numbered icons of a chosen category and limits drawing to those in view.
 * After create the grid stays invisible until a valid category loads its pictures and hands them
 * to a new adapter; visit then works on the grid's items each time it is drawn.
 */
#include "common/UnitScrollView.h"

#include <string>
#include <vector>

#include "SharedGlobals.h"
#include "common/KSDecorationAdapter.h"
#include "common/NodeHelper.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/render/Sprite.h"

UnitScrollView* UnitScrollView::create(const engine::Size& viewSize) {
    auto* grid = new UnitScrollView();
    grid->setVisible(false);
    if (grid->initWithSize(viewSize)) {
        grid->autorelease();
        return grid;
    }
    // Not yet autoreleased at this point, so a failed grid is deleted directly.
    delete grid;
    return nullptr;
}

void UnitScrollView::loadingUnitScrollViewWithType(int type) {
    if (type < 0 || type >= DEC_ITEM_COUNT) {
        engine::logTagged(engine::LogPriority::Warn, "game",
                          "no decoration category %d; the icons stay as they are", type);
        return;
    }
    m_category = DEC_ITEM[type];
    std::vector<std::string> files;
    // File numbers start at 0: a count of 3 asks for the suffixes 0, 1 and 2.
    for (int i = 0; i < DEC_ITEM_Num[type]; ++i)
        files.push_back(engine::format("%sicon/icon_%s/%s%d.png", g_path_dec.c_str(),
                                       m_category.c_str(), m_category.c_str(), i));
    m_icons = KSSimpleAdapter::loadPictures(files);
    for (size_t i = 0; i < m_icons.size(); ++i)
        m_icons.at(i)->setName("item" + std::to_string(i));
    setAdapter(KSDecorationAdapter::create(m_icons));
    setVisible(true);
}

void UnitScrollView::visit(engine::Renderer* renderer,
                           const engine::AffineTransform& parentTransform) {
    const engine::Rect view = NodeHelper::getNodeRectInWorld(this);
    std::vector<engine::MenuItem*> hidden;
    for (engine::MenuItem* item : getItems()) {
        // Items that are already invisible are skipped, so the loop after drawing does not show
        // them by mistake.
        if (item->isVisible() && !view.intersectsRect(NodeHelper::getNodeRectInWorld(item))) {
            item->setVisible(false);
            hidden.push_back(item);
        }
    }
    KDGridView::visit(renderer, parentTransform);
    // Undone right after drawing, so the culling leaves no trace in the items' visibility.
    for (engine::MenuItem* item : hidden)
        item->setVisible(true);
}
