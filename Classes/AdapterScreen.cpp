/*
 * Works out how a fixed design frame sits on the real screen, and turns design coordinates into
 * screen ones. setUpScreenAdapter has to run first: it sets the engine's resolution and stores the
 * offsets and the background scale that later calls read. Until then the offsets are 0 and the
 * scale is 1.
 */
#include "AdapterScreen.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace {

// Screens much longer than 2:3 get their backgrounds scaled further, as if the design frame
// were 768 units high: a plain ratio would leave the long side uncovered.
constexpr double kLongScreenRatio = 1.3;
constexpr float kLongScreenDesignHeight = 768.0f;

}  // namespace

float AdapterScreen::s_realDesignScale = 1.0f;

AdapterScreen* AdapterScreen::getInstance() {
    static AdapterScreen* instance = new AdapterScreen();
    return instance;
}

// The smaller scale makes the tighter side fit exactly, and the other side gains design units.
// With a 640 x 960 design on a 1080 x 1920 frame the scales are 1.6875 and 2, so the resolution
// becomes 640 x 1137.8.
void AdapterScreen::setUpScreenAdapter(float designWidth, float designHeight) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const float scaleX = frame.width / designWidth;
    const float scaleY = frame.height / designHeight;
    const float scale = std::min(scaleX, scaleY);
    director->setDesignResolutionSize(frame.width / scale, frame.height / scale,
                                      engine::ResolutionPolicy::NoBorder);

    // Read only after the resolution is set, since the offsets are in the new units. In the
    // example above m_offsetX is 0 and m_offsetY is about 88.9.
    const engine::Size window = director->getWinSize();
    m_offsetX = (window.width - designWidth) * 0.5f;
    m_offsetY = (window.height - designHeight) * 0.5f;

    // The ratio is at least 1. At 1080 x 2400 it is 2.5 / 1.6875 = 1.48, which is above 1.3, so it
    // is divided by 768 / 960 = 0.8 and gives about 1.85.
    const float ratio = std::max(scaleX, scaleY) / scale;
    s_realDesignScale =
        double(ratio) > kLongScreenRatio ? ratio / (kLongScreenDesignHeight / designHeight) : ratio;
}

float AdapterScreen::exactX(float x, int flags) const {
    engine::Director* director = engine::Director::getInstance();
    if (flags & Centered)
        return x + m_offsetX;
    if (flags & Left)
        return director->getVisibleOrigin().x + x;
    // Subtracting makes a positive x point inwards: with origin 0 and width 640, x = 20 gives 620.
    // A value without a horizontal flag falls through and leaves x unchanged.
    if (flags & Right)
        return director->getVisibleOrigin().x + director->getVisibleSize().width - x;
    return x;
}

float AdapterScreen::exactY(float y, int flags) const {
    engine::Director* director = engine::Director::getInstance();
    if (flags & Centered)
        return y + m_offsetY;
    if (flags & Bottom)
        return director->getVisibleOrigin().y + y;
    if (flags & Top)
        return director->getVisibleOrigin().y + director->getVisibleSize().height - y;
    return y;
}

void AdapterScreen::setExactPosition(engine::Node* node, float x, float y,
                                     const engine::Vec2& anchor, BorderType horizontal,
                                     BorderType vertical) const {
    node->setAnchorPoint(anchor);
    node->setPosition(exactX(x, horizontal), exactY(y, vertical));
}

engine::Vec2 AdapterScreen::getExactPostion(const engine::Vec2& point) const {
    return engine::Vec2(point.x + m_offsetX, point.y + m_offsetY);
}

engine::Vec2 AdapterScreen::getCenterFromNode(const engine::Node* node, int x, int y) {
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(x + size.width * 0.5f, y + size.height * 0.5f);
}
