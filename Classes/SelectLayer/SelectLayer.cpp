/*
 * Lets the player pick one of five cake flavours from a horizontal strip of pictures and leaves
 * the choice in g_choose_waste before opening the batter screen. init builds the strip disabled;
 * when the entry transition ends, chooseAction sweeps it sideways, fontAction brings it back and
 * then lets taps in. A tap runs typeItemClick, which records the flavour and reveals the next
 * button, and touchEvent then changes the scene. The back key asks a question first, and its
 * answer comes back through onNegativeClick or onPositiveClick.
 */
#include "SelectLayer/SelectLayer.h"

#include <cmath>
#include <string>
#include <vector>

#include "ActionUtils.h"
#include "AdapterScreen.h"
#include "AudioHelp.h"
#include "SceneManager.h"
#include "SharedGlobals.h"
#include "common/ActionHelper.h"
#include "common/KDGridView.h"
#include "common/KSSimpleAdapter.h"
#include "common/StartOverQuestion.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/base/Trace.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"

// The position here is the key shared by picture tags, labels and tapped indices. The words are
// also parts of file names, such as choose_vanilla.png and brand_vanilla.png, so changing one
// means changing its pictures too.
const char* const SelectLayer::tastPath[kFlavourCount] = {"chocolate", "vanilla", "strawberry",
                                                          "greentea", "blueberry"};

namespace {
const char* const kBackground = "kelvra/png/cookies/1/bg.jpg";
const char* const kHint = "kelvra/ui/tips/text_flavor.png";
const char* const kSparkle = "kelvra/particles/knifeParticl.plist";
constexpr float kStripHeight = 600.0f;
constexpr int kStripZOrder = 7;
// The strip's bottom sits on this point of the background on every screen shape.
constexpr float kStripBaseOnBackground = 325.0f;
constexpr float kSweepTo = -1020.0f;
constexpr float kSweepSeconds = 1.0f;
constexpr float kSweepBackSeconds = 0.5f;
constexpr int kNextZOrder = 20;
constexpr int kLabelZOrder = 50;
const engine::Vec2 kLabelOnPicture(43, 45);
constexpr int kHintZOrder = 200;
constexpr float kHintDrop = 1000.0f;
constexpr int kSparkleZOrder = 4;
}  // namespace

SelectLayer::~SelectLayer() {
    engine::releaseAndNull(m_knifeParticle);
}

bool SelectLayer::init() {
    if (!BaseLayer::init())
        return false;
    initData();
    initUI();
    m_selectedItem = nullptr;
    // -1 matches no index, so a first tap on picture 0 is not taken for a repeat.
    m_chosenIndex = -1;
    m_hint = nullptr;
    return true;
}

void SelectLayer::initData() {
    std::vector<std::string> files;
    for (const char* flavour : tastPath)
        files.push_back(engine::format("%sselect/choose_%s.png", g_path.c_str(), flavour));
    m_pictures = KSSimpleAdapter::loadPictures(files);
    for (int i = 0; i < kFlavourCount; ++i) {
        // Relies on loadPictures giving one picture per file in the same order: picture 2 gets tag
        // 2 and the name choose_strawberry.
        engine::Sprite* picture = m_pictures.at(size_t(i));
        picture->setTag(i);
        picture->setName(std::string("choose_") + tastPath[i]);
    }
}

// The order matters: the strip takes its height from the placed background, and the labels take
// their places from the pictures in the filled strip.
void SelectLayer::initUI() {
    addBackground();
    addStrip();
    addNextButton();
    m_knifeParticle = engine::ParticleSystem::createWithFile(kSparkle);
    if (m_knifeParticle) {
        m_knifeParticle->setPositionType(engine::ParticlePositionType::Grouped);
        // The extra reference, given up in the destructor, keeps the sparkle alive while it has no
        // parent: before the first tap and each time it moves to another item.
        m_knifeParticle->retain();
    }
    m_grid->getScrollView()->setContentOffset(engine::Vec2(-520, 0));
    addBrandLabels();
}

void SelectLayer::addBackground() {
    m_background = engine::Sprite::create(kBackground);
    // An empty sprite stands in for a missing picture, because addStrip still needs a node to
    // convert coordinates through.
    if (!m_background)
        m_background = engine::Sprite::create();
    AdapterScreen::getInstance()->setExactPosition(m_background, 320, 480, engine::Vec2(0.5f, 0.5f),
                                                   Centered, Centered);
    addChild(m_background);
    m_background->setScale(AdapterScreen::getRealDesignScale());
}

void SelectLayer::addStrip() {
    m_grid = KDGridView::create(engine::Size(m_visibleSize.width, kStripHeight));
    m_grid->setDirection(engine::ui::ScrollDirection::HORIZONTAL);
    m_grid->m_iRows = 1;
    m_grid->m_fSpaceX = 100;
    m_grid->m_fMarginTop = 50;
    m_grid->m_fMarginLeft = 100;
    m_grid->m_fMarginRight = 100;
    m_grid->m_bSnapToStep = false;
    m_grid->getScrollView()->setBounceEnabled(true);
    // Stays disabled until the opening sweep has run out and back; fontAction turns it on.
    m_grid->setEnable(false);
    AdapterScreen::getInstance()->setExactPosition(m_grid, 0, 250, engine::Vec2(0, 0), Left,
                                                   Bottom);
    addChild(m_grid, kStripZOrder);
    // Replaces only the y set above. The world height is used directly as a position in this
    // layer, which holds while the layer sits unscaled at the world origin; the background must
    // already be placed and scaled.
    m_grid->setPositionY(
        m_background->convertToWorldSpace(engine::Vec2(0, kStripBaseOnBackground)).y);
    m_grid->setAdapter(KSSimpleAdapter::create(m_pictures));
    m_grid->m_fnItemClick = [this](int gridTag, engine::MenuItem* item, int index) {
        typeItemClick(gridTag, item, index);
    };
}

void SelectLayer::addNextButton() {
    m_nextButton = engine::ui::Button::create(g_path_ui + "public_btn_next.png");
    m_nextButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { touchEvent(sender, type); });
    m_nextButton->setTag(kNextButtonTag);
    m_nextButton->setName("btn_next");
    // Shown by the first choice, so that g_choose_waste is set before the player can go on.
    m_nextButton->setVisible(false);
    const engine::Size& size = m_nextButton->getContentSize();
    AdapterScreen::getInstance()->setExactPosition(m_nextButton, size.width * 0.5f + 10,
                                                   size.height * 0.5f + 160,
                                                   engine::Vec2(0.5f, 0.5f), Right, Bottom);
    addToUILayer(m_nextButton, kNextZOrder);
    ActionHelper::glowAndSwell(m_nextButton);
}

// Each label sits on its cake's lower left but belongs to the strip, so it scrolls with the
// cake and stays put while the cake hops.
void SelectLayer::addBrandLabels() {
    engine::Node* container = m_grid->getContainer();
    for (size_t k = 0; k < m_pictures.size(); ++k) {
        engine::Sprite* picture = m_pictures.at(k);
        engine::log("%d", picture->getTag());
        engine::Sprite* label = engine::Sprite::create(
            engine::format("%sselect/brand_%s.png", g_path.c_str(), tastPath[k]));
        if (!label)
            continue;
        // Going through world space into the container's space cancels the current scroll offset,
        // so the labels land right although the strip is already scrolled to -520.
        label->setPosition(
            container->convertToNodeSpace(picture->convertToWorldSpace(kLabelOnPicture)));
        container->addChild(label, kLabelZOrder);
    }
}

void SelectLayer::onEnter() {
    BaseLayer::onEnter();
    m_grid->refresh();
    // With no previous item, the next tap skips putting an old picture back to rest.
    m_selectedItem = nullptr;
}

void SelectLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    chooseAction();
    showTap();
}

// --- Opening ------------------------------------------------------------------------------

void SelectLayer::chooseAction() {
    m_grid->getScrollView()->setContentOffsetInDuration(engine::Vec2(kSweepTo, 0), kSweepSeconds);
    // The delay equals the sweep's length, so the way back starts as the strip reaches -1020.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSweepSeconds),
                                       engine::CallFunc::create([this] { fontAction(); })));
}

void SelectLayer::fontAction() {
    m_grid->getScrollView()->setContentOffsetInDuration(engine::Vec2::ZERO, kSweepBackSeconds);
    // Taps are let in about 1.5 s after the transition ends: 1.0 s out plus 0.5 s back.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kSweepBackSeconds),
                                 engine::CallFunc::create([this] { m_grid->setEnable(true); })));
}

void SelectLayer::showTap() {
    // This runs whenever an entry transition finishes, so a hint that still hangs is kept instead
    // of adding a second one.
    if (m_hint)
        return;
    m_hint = engine::Sprite::create(kHint);
    if (!m_hint)
        return;
    AdapterScreen::getInstance()->setExactPosition(m_hint, 320, -1100, engine::Vec2(0.5f, 1.0f),
                                                   Centered, Top);
    addChild(m_hint, kHintZOrder);
    ActionUtils::moveByElasticOut(m_hint, engine::Vec2(0, -kHintDrop), 1.0f, nullptr);
}

void SelectLayer::sendHintAway() {
    if (!m_hint)
        return;
    // Undoes the drop of 1000, then the sprite removes itself. Clearing m_hint right away makes
    // later taps skip this and lets showTap make a new hint.
    ActionUtils::moveByElasticIn(m_hint, engine::Vec2(0, kHintDrop), 1.0f,
                                 engine::RemoveSelf::create());
    m_hint = nullptr;
}

// --- Choosing -----------------------------------------------------------------------------

void SelectLayer::typeItemClick(int /*gridTag*/, engine::MenuItem* item, int index) {
    sendHintAway();
    auto* menuItem = static_cast<engine::MenuItemSprite*>(item);
    engine::Node* picture = menuItem->getNormalImage();
    const float restY = picture->getPositionY();
    engine::log("------>%f", m_grid->getScrollView()->getContentOffset().x);
    // A repeat tap on the chosen flavour only sends the hint away; the hop, sound and sparkle do
    // not start again.
    if (index == m_chosenIndex)
        return;
    if (m_selectedItem) {
        engine::Node* previous =
            static_cast<engine::MenuItemSprite*>(m_selectedItem)->getNormalImage();
        // The previous picture may still be hopping, so its actions stop before its height is set.
        // That height is the newly tapped picture's, read before its own hop starts, which relies
        // on the pictures sharing one rest height. The fraction is dropped: 300.6 becomes 300.
        ActionHelper::stopActionsToRest(previous);
        previous->setPositionY(std::trunc(restY));
    }
    m_selectedItem = item;
    m_chosenIndex = index;
    // Index 3, for example, stores "greentea".
    g_choose_waste = tastPath[index];
    engine::log("%s", g_choose_waste.c_str());
    engine::traceEvent("flavour", {{"name", g_choose_waste}});
    if (m_knifeParticle) {
        // One sparkle serves the whole strip. It must leave its old item before it can join the
        // new one, and passing false keeps it running through the move.
        m_knifeParticle->removeFromParentAndCleanup(false);
        m_knifeParticle->setVisible(true);
        const engine::Size& size = item->getContentSize();
        m_knifeParticle->setPosition(size.width * 0.5f, size.height * 0.5f);
        m_knifeParticle->setScale(1.5f);
        item->addChild(m_knifeParticle, kSparkleZOrder);
    }
    AudioHelp::getInstance()->playEffect("choose.mp3");
    m_nextButton->setVisible(true);
    ActionUtils::jumpAction(picture, 2, nullptr, 0.4f);
}

void SelectLayer::touchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The listener is called for every phase of a touch; only a release that ends on the next
    // button goes further.
    if (type != engine::ui::TouchEventType::ENDED ||
        static_cast<engine::Node*>(sender)->getTag() != kNextButtonTag)
        return;
    AudioHelp::getInstance()->playEffect("button_general.mp3");
    SceneManager::getInstance()->enterMakeScene();
}

// --- Going home ---------------------------------------------------------------------------

void SelectLayer::onKeyReleasedCallBack(engine::KeyCode code, engine::Event* /*event*/) {
    if (!engine::isBackKey(code) || m_dialogLock)
        return;
    // The lock keeps a second back key press from stacking another question. If ask returns null,
    // it stays open and the key can try again.
    m_dialogLock = StartOverQuestion::ask(this, this, StartOverQuestion::kCakeUserData,
                                          StartOverQuestion::kCakeQuestion) != nullptr;
}

// Declining only frees the back key; the chosen flavour and the strip stay as they are.
void SelectLayer::onNegativeClick(void* /*userData*/) {
    m_dialogLock = false;
}

void SelectLayer::onPositiveClick(void* /*userData*/) {
    m_dialogLock = false;
    StartOverQuestion::goHomeAtOnce();
}
