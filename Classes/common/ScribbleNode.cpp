/*
 * Keeps an off-screen canvas as a child node and stamps a brush into it. The useBrush() and
 * useTarget() calls supply the painter; paint() with a point then converts it to canvas space,
 * places the brush and draws it, and the line form splits a stroke into such stamps. Painting a
 * whole picture goes around the painter and needs neither brush nor target. Each draw is flushed
 * before the next one starts, because stamps reuse one brush sprite and one set of program values.
 */
#include "common/ScribbleNode.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

const char* const TAG = "scribble";

void flushNow() {
    Director::getInstance()->flushRenderer();
}

// `picture` drawn at `scale`, centred, into a picture of its own; null (logged) when no pixel
// is left.
Texture2D* drawnAtScale(Texture2D* picture, float scale, const std::string& path) {
    const float width = float(picture->getPixelsWide()) * scale;
    const float height = float(picture->getPixelsHigh()) * scale;
    // Written as a negation so that a NaN scale is refused as well, since every comparison with
    // NaN is false. A 50 pixel wide picture at scale 0.01 would be half a pixel wide and is
    // refused too.
    if (!(width >= 1.0f && height >= 1.0f)) {
        logTagged(LogPriority::Warn, TAG, "brush \"%s\" at scale %g has no pixel; brush unchanged",
                  path.c_str(), scale);
        return nullptr;
    }
    RenderTexture* target = RenderTexture::create(width, height);
    if (!target)
        return nullptr;
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(float(target->getPixelsWide()) / 2, float(target->getPixelsHigh()) / 2);
    // Drawn upside down: the target's rows run bottom-up, so its first row then holds the
    // picture's top, and the brush stands upright like a loaded picture. The painting program
    // looks the target up from the brush's top row down.
    sprite->setScale(scale, -scale);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(sprite);
    target->end();
    flushNow();
    return target->getTexture();
}

}  // namespace

ScribbleNode* ScribbleNode::create(const Size& size) {
    return createWithInit<ScribbleNode>(size);
}

// The brush starts without a picture, so stamps are skipped until both a brush picture and a
// target have been set.
ScribbleNode::ScribbleNode() : m_scribble(std::make_unique<Scribble>(Sprite::create())) {
    m_scribble->setBrushShader();
    m_scribble->setBrushType(Scribble::kBrushPaint);
    m_scribble->setBrushSolid(true, 1.0f);
}

ScribbleNode::~ScribbleNode() {
    // Balances the retain in keptTarget(). The painter is destroyed after this body and holds its
    // own reference to the current target, so that sprite lives until then.
    for (auto& [path, target] : m_targets)
        target->release();
}

bool ScribbleNode::init(const Size& size) {
    if (!Node::init())
        return false;
    // The truncated size serves the texture, the content size and the bounds test in paint()
    // alike: 300.7 by 200.2 becomes 300 by 200 in all three.
    m_canvasSize = Size(std::trunc(size.width), std::trunc(size.height));
    // A new render texture starts transparent.
    m_canvas = RenderTexture::create(m_canvasSize.width, m_canvasSize.height);
    if (!m_canvas)
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(m_canvasSize);
    m_canvas->setPosition(m_canvasSize.width / 2, m_canvasSize.height / 2);
    addChild(m_canvas);
    return true;
}

bool ScribbleNode::useBrush(const std::string& path, Scribble::BrushType type, float scale) {
    if (path.empty()) {
        logTagged(LogPriority::Warn, TAG, "brush without a picture; brush unchanged");
        return false;
    }
    Texture2D* picture = TextureCache::getInstance()->addImage(path);
    if (!picture) {
        logTagged(LogPriority::Warn, TAG, "brush \"%s\" cannot be loaded; brush unchanged",
                  path.c_str());
        return false;
    }
    // A scale such as 1.0005 counts as 1 and uses the cached picture itself. Any other scale draws
    // a new picture at each call, since the scaled ones are not kept here by path.
    Texture2D* brush =
        std::fabs(scale - 1.0f) <= 0.001f ? picture : drawnAtScale(picture, scale, path);
    if (!brush)
        return false;
    // The type after the picture, so that its blending is what stays in force.
    m_scribble->setBrush(brush);
    m_scribble->setBrushType(type);
    return true;
}

void ScribbleNode::useBrush(Scribble::BrushType type) {
    m_scribble->setBrushType(type);
}

void ScribbleNode::useTarget(const std::string& path) {
    // On a failed load the painter is not called at all, because passing null on would take the
    // old target away.
    if (Sprite* target = keptTarget(path))
        useTarget(target);
}

void ScribbleNode::useTarget(const std::string& path, const Vec2& pos) {
    if (Sprite* target = keptTarget(path))
        useTarget(target, pos);
}

void ScribbleNode::useTarget(Sprite* target) {
    // Null removes the target, after which stamps are skipped until another is set.
    m_scribble->setTarget(target);
}

void ScribbleNode::useTarget(Sprite* target, const Vec2& pos) {
    if (target)
        target->setPosition(pos);
    useTarget(target);
}

Sprite* ScribbleNode::keptTarget(const std::string& path) {
    auto found = m_targets.find(path);
    // A kept sprite comes back where it was last moved, not at the centre: after a call with
    // `pos`, a later call with the path alone still uses that place.
    if (found != m_targets.end())
        return found->second;
    Sprite* target = Sprite::create(path);
    // A failure is not remembered, so the next call with this path tries to load it again.
    if (!target) {
        logTagged(LogPriority::Warn, TAG, "target \"%s\" cannot be loaded; target unchanged",
                  path.c_str());
        return nullptr;
    }
    target->setPosition(m_canvasSize.width / 2, m_canvasSize.height / 2);
    target->retain();
    m_targets.emplace(path, target);
    return target;
}

void ScribbleNode::paint(Sprite* picture) {
    if (picture)
        drawIntoCanvas(picture);
}

void ScribbleNode::paint(const std::string& path) {
    Sprite* picture = Sprite::create(path);
    if (!picture)
        return;
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setPosition(Vec2::ZERO);
    drawIntoCanvas(picture);
}

void ScribbleNode::paint(const Vec2& point) {
    if (!canPaint())
        return;
    const Vec2 local = m_canvas->convertToNodeSpace(point);
    // Only the brush's centre is tested. On a canvas 300 wide, x = 300 still stamps and x = 301
    // does not, and a stamp near the edge paints just the part that falls inside.
    if (local.x < 0 || local.y < 0 || local.x > m_canvasSize.width || local.y > m_canvasSize.height)
        return;
    m_scribble->placeBrush(local);
    drawIntoCanvas(m_scribble->getBrush());
}

void ScribbleNode::paint(const Vec2& from, const Vec2& to) {
    paint(linePoints(from, to));
}

void ScribbleNode::paint(const std::vector<Vec2>& points) {
    for (const Vec2& point : points)
        paint(point);
}

std::vector<Vec2> ScribbleNode::linePoints(const Vec2& from, const Vec2& to) const {
    std::vector<Vec2> points;
    const float distance = from.distance(to);
    const int whole = static_cast<int>(distance);
    const int step = m_scribble->lineStep();
    // From (0, 0) to (10, 0) with a step of 4 this gives x = 0, 4 and 8. A distance below 1
    // truncates to 0 and gives no points, which also keeps the division away from a zero distance.
    // The step is never below 1, so the loop ends.
    for (int i = 0; i < whole; i += step)
        points.push_back(from + (to - from) * (float(i) / distance));
    return points;
}

void ScribbleNode::resetCanvas() {
    // Brush, target and settings stay, so painting can go on at once.
    m_canvas->clear(0, 0, 0, 0);
}

void ScribbleNode::setAntiAliasingBrush(bool on) {
    m_scribble->setAntiAliasingBrush(on);
}

void ScribbleNode::setBrushSolid(bool solid, float rate) {
    m_scribble->setBrushSolid(solid, rate);
}

void ScribbleNode::setBrushAlphaTestValue(float value) {
    m_scribble->setBrushAlphaTestValue(value);
}

void ScribbleNode::setTargetAlphaTestValue(float value) {
    m_scribble->setTargetAlphaTestValue(value);
}

void ScribbleNode::drawIntoCanvas(Node* picture) {
    m_canvas->begin();
    m_canvas->drawNode(picture);
    m_canvas->end();
    // The next stamp moves the same brush sprite and overwrites the same program values, so a draw
    // still waiting by then could come out with the wrong ones.
    flushNow();
}

bool ScribbleNode::canPaint() {
    if (m_scribble->canPaint())
        return true;
    // Logged once in the node's life, since a moving finger asks for every stamp. The flag is not
    // reset, so a later cause stays silent, and a missing painting program ends here as well.
    if (!m_reportedCannotPaint) {
        logTagged(LogPriority::Warn, TAG, "painting needs a brush picture and a target; skipped");
        m_reportedCannotPaint = true;
    }
    return false;
}
