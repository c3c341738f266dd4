/*
 * Shows one picture through a child sprite, whose size is offered to the widget on loading and
 * which is fitted again whenever the widget's size changes.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/Sprite.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& file) {
    return createWithInit<ImageView>(file);
}

bool ImageView::init() {
    return init("");
}

bool ImageView::init(const std::string& file) {
    if (!Widget::init())
        return false;
    m_picture = Sprite::create();
    addOwnPart(m_picture);
    loadTexture(file);
    return true;
}

void ImageView::loadTexture(const std::string& file) {
    loadPicture(m_picture, file);
    adaptSizeTo(m_picture->getContentSize());
}

void ImageView::onSizeChanged() {
    // Null until init has made the sprite.
    if (m_picture)
        fitRenderer(m_picture);
}

}  // namespace engine::ui
