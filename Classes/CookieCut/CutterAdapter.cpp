/*
 * Builds the cutter bar's icons in number order, so that an item's index in the bar is also the
 * shape it cuts.
 */
#include "CookieCut/CutterAdapter.h"

#include <string>
#include <vector>

#include "common/MoveSprite.h"

CutterAdapter* CutterAdapter::create(unsigned count) {
    return engine::createWithInit<CutterAdapter>(count);
}

bool CutterAdapter::init(unsigned count) {
    std::vector<std::string> icons;
    // With a count of 10 the files must run from cutter_small0 to cutter_small9 without a gap.
    for (unsigned number = 0; number < count; ++number)
        icons.push_back(std::string(kIconFolder) + "/cutter_small" + std::to_string(number) +
                        ".png");
    return DragBtnAdapter::init(icons);
}

void CutterAdapter::setDropHandler(DropHandler handler) {
    setItemClick(
        [handler = std::move(handler)](KDS::EventSprite* item, size_t index, KDS::MyScollView*) {
            // An empty handler ignores the drop.
            if (handler)
                handler(static_cast<KDS::MoveSprite*>(item), static_cast<unsigned>(index));
        });
}
