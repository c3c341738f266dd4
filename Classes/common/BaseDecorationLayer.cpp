#include "common/BaseDecorationLayer.h"

#include "PelmoraFoodData.h"
#include "common/CategoryReader.h"
#include "common/EventSprite.h"
#include "common/FilePathUtil.h"
#include "common/MyBaseAdapter.h"
#include "common/MyDialog.h"
#include "common/MyScollView.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Sprite.h"

namespace {

const char* const kPlateIconFolder = "png/cake/dec/icon/icon_plates";
constexpr int kSelectionFrameZOrder = -1;

}  // namespace

BaseDecorationLayer::~BaseDecorationLayer() {
    engine::releaseAndNull(m_selectionFrame);
}

bool BaseDecorationLayer::init() {
    if (!BaseStepLayer::init())
        return false;
    m_categories = PelmoraFoodData::getDecorateCategore();
    m_selectionFrame = engine::Sprite::create(kSelectionFrame);
    if (!m_selectionFrame) {
        engine::log("BaseDecorationLayer: no selection frame \"%s\"", kSelectionFrame);
        m_selectionFrame = engine::Sprite::create();
    }
    m_selectionFrame->retain();
    return true;
}

std::vector<std::string> BaseDecorationLayer::iconPaths(const std::string& category) {
    if (category == "icing")
        return PelmoraFoodData::getIcingIcon();
    if (category == "plates") {
        std::vector<std::string> paths;
        const int count = FilePathUtil::getFileNum(kPlateIconFolder);
        for (int i = 0; i < count; ++i)
            paths.push_back(std::string(kPlateIconFolder) + "/plates" + std::to_string(i) + ".png");
        return paths;
    }
    return CategoryReader::getIconPath(category);
}

void BaseDecorationLayer::creatIcon(size_t index) {
    m_selectionFrame->removeFromParent();
    if (index >= m_categories.size()) {
        engine::log("BaseDecorationLayer: there is no category %zu of %zu", index,
                    m_categories.size());
        return;
    }
    m_category = m_categories[index];
    if (!m_itemList)
        return;
    KDS::MyBaseAdapter* adapter = KDS::MyBaseAdapter::create(iconPaths(m_category));
    adapter->setItemClick([this](KDS::EventSprite* item, size_t at, KDS::MyScollView* list) {
        catagoreClick(item, at, list);
    });
    m_itemList->changeAdapter(adapter);
    // Scripts and tests name the items by their place in the column.
    for (size_t i = 0; i < m_itemList->getItemCount(); ++i)
        m_itemList->getItem(i)->setName("item" + std::to_string(i));
    engine::Node* container = m_itemList->getContainer();
    container->stopAllActions();
    m_containerRest = container->getPosition();
    const bool vertical = m_itemList->getDirection() == engine::ui::ScrollDirection::VERTICAL;
    container->setPosition(m_containerRest + (vertical ? engine::Vec2(0, kSlideDistance)
                                                       : engine::Vec2(-kSlideDistance, 0)));
}

void BaseDecorationLayer::playClip(const char* clip, void (BaseDecorationLayer::*atEnd)()) {
    if (!m_studioLayer || !m_studioLayer->playAction(clip, [this, atEnd] { (this->*atEnd)(); })) {
        engine::log("BaseDecorationLayer: no clip \"%s\"; going on at once", clip);
        (this->*atEnd)();
    }
}

void BaseDecorationLayer::showCatagore() {
    playClip(kShowIconClip, &BaseDecorationLayer::showEnd);
}

void BaseDecorationLayer::hideCatagore() {
    playClip(kHideIconClip, &BaseDecorationLayer::hideEnd);
}

void BaseDecorationLayer::showEnd() {
    if (!m_itemList)
        return;
    engine::Node* container = m_itemList->getContainer();
    container->stopAllActions();
    container->runAction(engine::MoveTo::create(kSlideSeconds, m_containerRest));
}

void BaseDecorationLayer::catagoreClick(KDS::EventSprite* item, size_t index,
                                        KDS::MyScollView* list) {
    m_selectionFrame->removeFromParent();
    const engine::Size size = item->getContentSize();
    m_selectionFrame->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    item->addChild(m_selectionFrame, kSelectionFrameZOrder);
    SoundPlayer::getInstance()->playEffect(kSelectionSound);
    freeClick(item, index, list);
}

void BaseDecorationLayer::touchEnd(engine::ui::Widget* widget) {
    if (widget->getName() == kResetButton)
        askToReset();
}

void BaseDecorationLayer::askToReset() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    MyDialog* dialog = MyDialog::create(kResetQuestion, MyDialog::twoBtnPath);
    if (!dialog || !running)
        return;
    dialog->setCallback([this](MyDialog*, int result) {
        if (result == MyDialog::kFirstAnswer)
            reset();
    });
    running->addChild(dialog);
}
