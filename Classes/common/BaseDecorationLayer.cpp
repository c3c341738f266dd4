/*
 * Runs the item column of a decorating screen and supplies the tools for putting pieces on a food
 * and drawing the result. The concrete screen calls addItemList first; creatIcon then fills the
 * column and parks its container away from its rest place, and showCatagore plays a clip whose end
 * slides it in. A tap on an item moves the one shared selection frame there and goes on to
 * freeClick, where a screen adds its own behaviour. Stamps grow under a tag that drawFood uses to
 * bring them to full size before it takes the picture.
 */
#include "common/BaseDecorationLayer.h"

#include <cstdlib>
#include <filesystem>

#include "PelmoraFoodData.h"
#include "common/CategoryReader.h"
#include "common/EventSprite.h"
#include "common/FilePathUtil.h"
#include "common/MyBaseAdapter.h"
#include "common/MyDialog.h"
#include "common/MyScollView.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "common/TouchScaleRoteComponent.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace {

const char* const kPlateIconFolder = "png/cake/dec/icon/icon_plates";
constexpr int kSelectionFrameZOrder = -1;
constexpr int kItemListWidth = 148;
constexpr int kItemListHeight = 500;
constexpr float kItemGap = 20.0f;
constexpr float kItemListBottom = 15.0f;
// Stencil pixels with an alpha at or below this count as empty.
constexpr float kClipThreshold = 0.01f;
constexpr float kRockDegrees = -13.5f;
constexpr float kRockSeconds = 0.3f;
constexpr float kRockPause = 0.7f;
constexpr int kStampTurns = 360;
constexpr float kStampSmallest = 0.7f;
constexpr float kStampScaleStep = 0.1f;
constexpr int kStampSizes = 4;

}  // namespace

BaseDecorationLayer::~BaseDecorationLayer() {
    engine::releaseAndNull(m_selectionFrame);
}

bool BaseDecorationLayer::init() {
    if (!BaseStepLayer::init())
        return false;
    // Loaded after the base layer is ready; a screen can replace the list with setCategories
    // before it calls creatIcon.
    m_categories = PelmoraFoodData::getDecorateCategore();
    m_selectionFrame = engine::Sprite::create(kSelectionFrame);
    if (!m_selectionFrame) {
        engine::log("BaseDecorationLayer: no selection frame \"%s\"", kSelectionFrame);
        // An empty sprite stands in, so the code that moves the frame needs no null check.
        m_selectionFrame = engine::Sprite::create();
    }
    // The frame has no parent until the first tap and loses it again on each change of item or
    // category; this reference keeps it alive in between.
    m_selectionFrame->retain();
    return true;
}

std::vector<std::string> BaseDecorationLayer::iconPaths(const std::string& category) {
    if (category == "icing")
        return PelmoraFoodData::getIcingIcon();
    if (category == "plates") {
        std::vector<std::string> paths;
        // The count is turned into file names: 3 gives plates0.png to plates2.png. The icons must
        // therefore be numbered from 0 without gaps, and other files in the folder would upset the
        // count.
        const int count = FilePathUtil::getFileNum(kPlateIconFolder);
        if (count == 0)
            engine::log("BaseDecorationLayer: no plate icons in \"%s\"", kPlateIconFolder);
        for (int i = 0; i < count; ++i)
            paths.push_back(std::string(kPlateIconFolder) + "/plates" + std::to_string(i) + ".png");
        return paths;
    }
    return CategoryReader::getIconPath(category);
}

void BaseDecorationLayer::creatIcon(size_t index) {
    // Taken off before the items are replaced, so a new category starts with nothing marked, even
    // when the index turns out to be invalid.
    m_selectionFrame->removeFromParent();
    if (index >= m_categories.size()) {
        engine::log("BaseDecorationLayer: there is no category %zu of %zu", index,
                    m_categories.size());
        return;
    }
    m_category = m_categories[index];
    // Without a column the category is still recorded.
    if (!m_itemList)
        return;
    KDS::MyBaseAdapter* adapter = KDS::MyBaseAdapter::create(iconPaths(m_category));
    // The handler holds a bare pointer to this layer, so the list must not report taps after the
    // layer is gone.
    adapter->setItemClick([this](KDS::EventSprite* item, size_t at, KDS::MyScollView* list) {
        catagoreClick(item, at, list);
    });
    m_itemList->changeAdapter(adapter);
    // Scripts and tests name the items by their place in the column.
    for (size_t i = 0; i < m_itemList->getItemCount(); ++i)
        m_itemList->getItem(i)->setName("item" + std::to_string(i));
    engine::Node* container = m_itemList->getContainer();
    // A slide still running would carry the container away from the waiting place set below.
    container->stopAllActions();
    // Read after the adapter change, so it is the place that goes with the new items; showEnd
    // slides back to it.
    m_containerRest = container->getPosition();
    const bool vertical = m_itemList->getDirection() == engine::ui::ScrollDirection::VERTICAL;
    // A vertical column waits 400 higher, a horizontal one 400 to the left: a rest place of (0,
    // -120) gives (0, 280).
    container->setPosition(m_containerRest + (vertical ? engine::Vec2(0, kSlideDistance)
                                                       : engine::Vec2(-kSlideDistance, 0)));
}

// `atEnd` runs when the clip finishes, or before this returns when the clip cannot be played, so
// callers must be ready for both. Called through a member pointer, a virtual such as showEnd still
// reaches the screen's override.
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
    // A repeated call replaces the slide under way; as the goal is an absolute place, the column
    // still ends at rest.
    container->stopAllActions();
    container->runAction(engine::MoveTo::create(kSlideSeconds, m_containerRest));
}

void BaseDecorationLayer::catagoreClick(KDS::EventSprite* item, size_t index,
                                        KDS::MyScollView* list) {
    // A node can have one parent at a time, so the frame leaves the old item before it joins the
    // new one.
    m_selectionFrame->removeFromParent();
    const engine::Size size = item->getContentSize();
    m_selectionFrame->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    item->addChild(m_selectionFrame, kSelectionFrameZOrder);
    SoundPlayer::getInstance()->playEffect(kSelectionSound);
    // Comes last, so an override finds the frame already on the tapped item.
    freeClick(item, index, list);
}

// An override that handles other buttons must pass the reset button on to this method to keep the
// question.
void BaseDecorationLayer::touchEnd(engine::ui::Widget* widget) {
    if (widget->getName() == kResetButton)
        askToReset();
}

void BaseDecorationLayer::askToReset() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    MyDialog* dialog = MyDialog::create(kResetQuestion, MyDialog::twoBtnPath);
    if (!dialog || !running)
        return;
    // The dialog hangs on the running scene, not on this layer, and its callback uses the layer,
    // which must outlive the question. An answer other than the first changes nothing.
    dialog->setCallback([this](MyDialog*, int result) {
        if (result == MyDialog::kFirstAnswer)
            reset();
    });
    running->addChild(dialog);
}

void BaseDecorationLayer::addItemList(engine::Node* holder) {
    m_itemList = KDS::MyScollView::create(kItemListWidth, kItemListHeight);
    m_itemList->setSpace(kItemGap);
    m_itemList->setDirection(engine::ui::ScrollDirection::VERTICAL);
    // Anchored at the middle of its bottom edge: in a holder 200 wide the column stands at (100,
    // 15) and covers x 26 to 174 and y 15 to 515.
    m_itemList->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    if (!holder) {
        engine::log("BaseDecorationLayer: no \"icon_bg\" for the item column");
        return;
    }
    m_itemList->setPosition(engine::Vec2(holder->getContentSize().width / 2, kItemListBottom));
    holder->addChild(m_itemList);
}

engine::ClippingNode* BaseDecorationLayer::addRimClip(engine::Node* food,
                                                      const engine::Vec2& stencilPlace) {
    engine::Sprite* stencil = engine::Sprite::create(kRimStencil);
    if (!stencil) {
        engine::log("BaseDecorationLayer: no rim stencil \"%s\"", kRimStencil);
        stencil = engine::Sprite::create();
    }
    stencil->setPosition(stencilPlace);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    // Inverted, the clip hides its children where the stencil is opaque and shows them elsewhere.
    clip->setInverted(true);
    clip->setAlphaThreshold(kClipThreshold);
    food->addChild(clip);
    if (engine::Sprite* overlay = engine::Sprite::create(kRimOverlay)) {
        overlay->setPosition(NodeHelper::getNodeCenterLocal(food));
        // Added after the clip with the same z-order, so the crust is drawn over the pieces inside
        // it.
        food->addChild(overlay);
    } else {
        engine::log("BaseDecorationLayer: no rim overlay \"%s\"", kRimOverlay);
    }
    return clip;
}

// Needs m_prompt to be set. A round lasts 1 s: a jump to upright, a turn to -13.5 degrees in 0.3 s
// and a hold of 0.7 s.
void BaseDecorationLayer::rockPrompt() {
    // A second choice must not stack a second rocking on the first.
    m_prompt->stopAllActions();
    m_prompt->setOpacity(255);
    m_prompt->setVisible(true);
    m_prompt->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0, 0), engine::RotateTo::create(kRockSeconds, kRockDegrees),
        engine::DelayTime::create(kRockPause))));
}

engine::Sprite* BaseDecorationLayer::placeStamp(const std::string& path, engine::Node* parent,
                                                const engine::Vec2& position, bool turned) {
    engine::Sprite* piece = engine::Sprite::create(path);
    if (!piece) {
        engine::log("BaseDecorationLayer: no stamp picture \"%s\"", path.c_str());
        return nullptr;
    }
    // The piece is named after its file without folder and extension, so "a/rose3.png" gives
    // "rose3".
    piece->setName(std::filesystem::path(path).stem().string());
    if (turned)
        piece->setRotation(static_cast<float>(std::rand() % kStampTurns));
    // The remainder is 0 to 3, so the final scale is 0.7, 0.8, 0.9 or 1.0.
    const float scale =
        kStampSmallest + kStampScaleStep * static_cast<float>(std::rand() % kStampSizes);
    piece->setPosition(position);
    parent->addChild(piece);
    piece->setScale(0.0f);
    engine::Action* grow = engine::ScaleTo::create(kStampGrowSeconds, scale);
    grow->setTag(kStampGrowTag);
    piece->runAction(grow);
    return piece;
}

engine::RenderTexture* BaseDecorationLayer::drawFood() {
    engine::Node* food = sceneNode("food");
    if (!food) {
        engine::log("BaseDecorationLayer: no \"food\" to draw");
        return nullptr;
    }
    // This changes the live scene too: the boxes stay hidden and the stamps stay full-sized after
    // the picture is taken.
    NodeHelper::visitAllNode(food, [](engine::Node* node) {
        if (auto* box = dynamic_cast<TouchScaleRoteComponent*>(
                node->getComponent("TouchScaleRoteComponent")))
            box->hideUI();
        if (engine::Action* grow = node->getActionByTag(kStampGrowTag)) {
            // Progress 1 sets the final scale at once. It has to come before the stop, and without
            // the stop the next frame would set the scale back to part-way.
            grow->update(1.0f);
            node->stopAction(grow);
        }
    });
    const engine::Size size = food->getContentSize();
    engine::RenderTexture* picture = engine::RenderTexture::create(size.width, size.height);
    if (!picture) {
        engine::log("BaseDecorationLayer: no picture of %.0f x %.0f for the food", size.width,
                    size.height);
        return nullptr;
    }
    const engine::Vec2 position = food->getPosition();
    const engine::Vec2 anchor = food->getAnchorPoint();
    // With anchor and position at zero the food's lower left corner falls on the picture's. A food
    // of 600 x 400 centred at (480, 320) would otherwise be drawn from (180, 120) and be cut off.
    food->setAnchorPoint(engine::Vec2::ZERO);
    food->setPosition(engine::Vec2::ZERO);
    picture->beginWithClear(0, 0, 0, 0);
    // Visited directly with the identity transform, so the parents' position and scale do not
    // enter the picture.
    food->visit(engine::Director::getInstance()->getRenderer(), engine::AffineTransform::IDENTITY);
    picture->end();
    // Carries out the queued drawing now, so the picture is filled before it is handed back.
    engine::Director::getInstance()->flushRenderer();
    food->setAnchorPoint(anchor);
    food->setPosition(position);
    return picture;
}
