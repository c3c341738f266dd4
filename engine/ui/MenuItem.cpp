/*
 * Implements menu items in three steps: a plain item holding a callback and the selected and
 * enabled flags, one that shows one of three child nodes according to those flags, and one that
 * loads these nodes from files. Each step's init builds on the one before. Every change of flag or
 * image ends in showState, so the visible image always follows from the current state.
 */
#include "engine/ui/MenuItem.h"

#include "engine/render/Sprite.h"

namespace engine {

// --- MenuItem -------------------------------------------------------------------------------

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(std::move(callback))) {
        // Deleted directly, because the item has not been handed to autorelease yet.
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_cascadeColorEnabled = true;
    m_cascadeOpacityEnabled = true;
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    // The selected flag plays no part here: code may activate an item that was never touched.
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove the item (and the menu) from the scene.
    retain();
    m_callback(this);
    release();
}

void MenuItem::selected() {
    m_selected = true;
    showState();
}

void MenuItem::unselected() {
    m_selected = false;
    showState();
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    showState();
}

// --- MenuItemSprite -------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithImages(normalImage, selectedImage, disabledImage, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    Callback callback) {
    if (!initWithCallback(std::move(callback)))
        return false;
    // Each setter hides the images that do not fit the state, so the nodes may come in with any
    // visibility.
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must stop here, since removing it below could free the node that
    // is about to be added.
    if (image == slot)
        return;
    // The slot is a plain pointer; the child list holds the reference to the old image.
    if (slot)
        removeChild(slot, true);
    slot = image;
    if (!image)
        return;
    // An image taken from elsewhere (a picture of another screen) moves here; its old parent
    // may hold the only reference.
    image->retain();
    // Detached without cleanup, as the node goes on being used under this item.
    if (image->getParent())
        image->removeFromParentAndCleanup(false);
    // Puts the image's lower left corner on the item's origin, so the normal image exactly covers
    // the content size taken from it.
    image->setAnchorPoint(Vec2::ZERO);
    image->setPosition(Vec2::ZERO);
    addChild(image);
    image->release();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image);
    // Only the normal image sets the size. With a normal image of 80 by 40 and a selected one of
    // 100 by 50, the item stays 80 by 40. Without a normal image the size is zero.
    setContentSize(image ? image->getContentSize() : Size::ZERO);
    showState();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
    showState();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabledImage, image);
    showState();
}

void MenuItemSprite::showState() {
    // The normal image is the fallback. A disabled item that is also selected but has no disabled
    // image shows the normal one, because the selected image needs an enabled item.
    Node* shown = m_normalImage;
    if (!isEnabled() && m_disabledImage)
        shown = m_disabledImage;
    else if (isEnabled() && isSelected() && m_selectedImage)
        shown = m_selectedImage;
    // If the chosen image is null, the comparison fails for every existing image and all of them
    // are hidden.
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (image)
            image->setVisible(image == shown);
    }
}

// --- MenuItemImage --------------------------------------------------------------------------

namespace {

// Null for no file; an empty sprite for a file that cannot be loaded (Sprite logs it).
Sprite* pictureOrEmpty(const std::string& file) {
    // The difference matters to showState: a null slot falls back to the normal image, while an
    // empty sprite counts as an image and is shown in its state.
    if (file.empty())
        return nullptr;
    Sprite* picture = Sprite::create(file);
    return picture ? picture : Sprite::create();
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, Callback callback) {
    return create(normalImage, selectedImage, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithFiles(normalImage, selectedImage, disabledImage, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalImage, const std::string& selectedImage,
                                  const std::string& disabledImage, Callback callback) {
    Sprite* normal = pictureOrEmpty(normalImage);
    // The normal slot gets an empty sprite even when no file is named, so the item has a node to
    // show and to take its size from. The other two may stay null.
    return initWithImages(normal ? normal : Sprite::create(), pictureOrEmpty(selectedImage),
                          pictureOrEmpty(disabledImage), std::move(callback));
}

}  // namespace engine
