/*
 * Queues node drawing into an off-screen framebuffer and reads the result back as images, pixel
 * counts or files. begin() and end() bracket the drawing on the current GL renderer, which is also
 * given the shared bounds record that getDrawnRect() reports. The work in between is only queued,
 * so the reading methods flush the renderer before they look at the framebuffer or the bounds.
 * Rectangles to read pass through one helper that fits them to the picture.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenFramebuffer.h"
#include "engine/render/Pixels.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

const char* const TAG = "render";

GLRenderer* rendererOrLog() {
    GLRenderer* renderer = GLRenderer::current();
    if (!renderer)
        logTagged(LogPriority::Warn, TAG, "render texture used without a GL renderer");
    return renderer;
}

// `rect` rounded outward to whole pixels and cut to a picture of `width` x `height`.
PixelRect pixelRectInside(const Rect& rect, int width, int height) {
    // floor and ceil widen the rectangle so that a partly covered pixel counts as inside: x from
    // 1.2 to 3.5 gives left 1 and right 4, a width of 3. The clamps keep the read within the
    // framebuffer.
    int left = std::max(0, static_cast<int>(std::floor(rect.getMinX())));
    int bottom = std::max(0, static_cast<int>(std::floor(rect.getMinY())));
    int right = std::min(width, static_cast<int>(std::ceil(rect.getMaxX())));
    int top = std::min(height, static_cast<int>(std::ceil(rect.getMaxY())));
    // A rectangle wholly outside ends with crossed edges, such as left 120 and right 100 in a
    // picture 100 wide. The default PixelRect has zero size, so isEmpty() holds for it.
    if (right <= left || top <= bottom)
        return PixelRect();
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

RenderTexture* RenderTexture::create(float width, float height) {
    int pixelsWide = static_cast<int>(width), pixelsHigh = static_cast<int>(height);
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        logTagged(LogPriority::Warn, TAG, "render texture of %gx%g has no pixels", width, height);
        return nullptr;
    }
    auto* target = new RenderTexture();
    // A target that fails here has not been autoreleased yet, so it can be deleted directly.
    if (!target->initWithSize(pixelsWide, pixelsHigh)) {
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

RenderTexture::RenderTexture() : m_drawn(std::make_shared<DrawnBounds>()) {}
RenderTexture::~RenderTexture() = default;

bool RenderTexture::initWithSize(int width, int height) {
    m_framebuffer = std::make_unique<OffscreenFramebuffer>();
    if (!init() || !m_framebuffer->init(width, height))
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(float(width), float(height)));
    // GL rows run bottom-up in the texture, so the sprite shows it flipped to stand upright.
    m_sprite = Sprite::createWithTexture(m_framebuffer->getTexture());
    // Sprite::init() anchors at the centre; a zero anchor lines the picture's lower-left corner up
    // with this node's instead.
    m_sprite->setAnchorPoint(Vec2::ZERO);
    m_sprite->setFlippedY(true);
    addChild(m_sprite);
    return true;
}

// m_framebuffer is filled by initWithSize(), so this and the size getters need a target that came
// from create().
Texture2D* RenderTexture::getTexture() const {
    return m_framebuffer->getTexture();
}

int RenderTexture::getPixelsWide() const {
    return m_framebuffer->getWidth();
}

int RenderTexture::getPixelsHigh() const {
    return m_framebuffer->getHeight();
}

// Needs a matching end(). Without a renderer it logs a warning and draws nothing.
void RenderTexture::begin() {
    if (GLRenderer* renderer = rendererOrLog())
        renderer->beginTarget(m_framebuffer->getFramebuffer(), getPixelsWide(), getPixelsHigh(),
                              m_drawn);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // The clear colour is premultiplied to match what the framebuffer holds: straight red 1 with
    // alpha 0.5 clears to (0.5, 0, 0, 0.5). A missing renderer was already logged by begin(),
    // hence the plain lookup.
    if (GLRenderer* renderer = GLRenderer::current())
        renderer->clearTarget(Color4F(r * a, g * a, b * a, a));
}

void RenderTexture::end() {
    if (GLRenderer* renderer = GLRenderer::current())
        renderer->endTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::drawNode(Node* node) {
    GLRenderer* renderer = GLRenderer::current();
    if (node && renderer)
        node->visit(renderer, AffineTransform::IDENTITY);
}

// Without a renderer the flush is skipped and the bounds recorded so far are returned.
Rect RenderTexture::getDrawnRect() {
    if (GLRenderer* renderer = GLRenderer::current())
        renderer->flush();
    return m_drawn->toRect();
}

Image* RenderTexture::newImage() {
    return newImage(Rect(0, 0, float(getPixelsWide()), float(getPixelsHigh())));
}

Image* RenderTexture::newImage(const Rect& pixels) {
    GLRenderer* renderer = rendererOrLog();
    if (!renderer)
        return nullptr;
    // Draws still in the queue would be missing from the image if the read came first.
    renderer->flush();
    PixelRect rect = pixelRectInside(pixels, getPixelsWide(), getPixelsHigh());
    auto* image = new Image();
    // An empty rectangle skips the read and leaves the image without data, which keeps null for
    // the case of no renderer.
    if (!rect.isEmpty())
        image->initWithRawData(readStraightPixels(m_framebuffer->getFramebuffer(), rect),
                               rect.width, rect.height);
    return image;
}

size_t RenderTexture::countVisiblePixels(const Rect& pixels) {
    GLRenderer* renderer = rendererOrLog();
    if (!renderer)
        return 0;
    renderer->flush();
    return countVisibleFramebufferPixels(m_framebuffer->getFramebuffer(),
                                         pixelRectInside(pixels, getPixelsWide(), getPixelsHigh()));
}

bool RenderTexture::saveToFile(const std::string& name, Format format, bool withAlpha) {
    Image* image = newImage();
    if (!image)
        return false;
    std::string fullPath = FileUtils::getInstance()->getWritablePath() + name;
    // withAlpha matters to the PNG branch alone.
    bool saved = format == Format::JPEG
                     ? image->saveJpeg(fullPath)
                     : image->savePng(fullPath, withAlpha, Image::PngEncoding::Fast);
    // newImage() gave this method a reference of its own, so it is dropped whether or not the
    // encoding succeeded.
    image->release();
    return saved;
}

}  // namespace engine
