#pragma once

#include <functional>

#include "common/DragBtnAdapter.h"

// The bar of cookie cutters: cutter i is picture "cutter_small<i>", and a cutter dropped on
// its area reaches the drop handler with its number, which is the shape it cuts.
class CutterAdapter : public KDS::DragBtnAdapter {
  public:
    static constexpr const char* kIconFolder = "png/cookies/4/cutter_big/cutter_small";
    using DropHandler = std::function<void(KDS::MoveSprite* cutter, unsigned number)>;

    static CutterAdapter* create(unsigned count);
    using DragBtnAdapter::init;
    bool init(unsigned count);

    void setDropHandler(DropHandler handler);
};
