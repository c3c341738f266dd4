/*
 * Turns a list of sprites into menu items for a grid. loadPictures() prepares the list, the
 * adapter keeps it, and getView() wraps one sprite in a new item at each call, so the sprites are
 * reused while the items are not.
 */
#include "common/KSSimpleAdapter.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace {
constexpr float kWobbleStepSeconds = 0.1f;
}  // namespace

KSSimpleAdapter* KSSimpleAdapter::create(const engine::Vector<engine::Sprite*>& pictures) {
    return engine::createWithInit<KSSimpleAdapter>(pictures);
}

bool KSSimpleAdapter::init(const engine::Vector<engine::Sprite*>& pictures) {
    m_pictures = pictures;
    return true;
}

engine::Vector<engine::Sprite*> KSSimpleAdapter::loadPictures(
    const std::vector<std::string>& files) {
    std::vector<engine::Sprite*> loaded;
    engine::Size cell;
    for (const std::string& file : files) {
        engine::Sprite* picture = engine::Sprite::create(file);
        // The first picture that loads sets the size for the gaps; if none loads it stays 0 by 0.
        if (picture && cell.width == 0 && cell.height == 0)
            cell = picture->getContentSize();
        if (!picture)
            engine::logTagged(engine::LogPriority::Warn, "game",
                              "grid picture \"%s\" is missing; its cell stays empty", file.c_str());
        loaded.push_back(picture);
    }
    engine::Vector<engine::Sprite*> pictures;
    // A second pass, because a gap may come before the first loaded picture: with the first file
    // missing and the second 80 by 60, index 0 gets an empty 80 by 60 sprite.
    for (engine::Sprite* picture : loaded) {
        if (!picture) {
            picture = engine::Sprite::create();
            picture->setContentSize(cell);
        }
        pictures.pushBack(picture);
    }
    return pictures;
}

float KSSimpleAdapter::getItemWidth() const {
    return m_pictures.empty() ? 0.0f : m_pictures.at(0)->getContentSize().width;
}

float KSSimpleAdapter::getItemHeight() const {
    return m_pictures.empty() ? 0.0f : m_pictures.at(0)->getContentSize().height;
}

engine::MenuItem* KSSimpleAdapter::getView(int index, engine::MenuItem* /*reuse*/,
                                           engine::Node* /*parent*/) {
    if (index < 0 || size_t(index) >= m_pictures.size())
        return nullptr;
    engine::Sprite* picture = m_pictures.at(size_t(index));
    // After an earlier layout the sprite may still hang under its old item; it must leave before a
    // new item takes it. m_pictures keeps it alive meanwhile.
    picture->removeFromParentAndCleanup(true);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture);
    item->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kWobbleStepSeconds, 1.08f, 0.9f),
                                 engine::ScaleTo::create(kWobbleStepSeconds, 0.9f, 1.08f),
                                 engine::ScaleTo::create(kWobbleStepSeconds, 1.0f, 1.0f)));
    return item;
}
