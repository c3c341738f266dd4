/*
 * Lets the player decorate the cream cake and hands its picture to the eating screen. A tap in the
 * bottom strip opens a category and slides in a column of its pieces; a tap there flies a piece
 * onto the cake or a plate onto the stand. m_pIndex holds the open category, -1 for none, and the
 * piece paths are built from it. The strip is switched off while a panel slides or something
 * flies, and the end of that motion switches it on again. Going on draws the cake and the placed
 * pieces into a picture, saves it, and then pushes the eating scene.
 */
#include "SL_DecorationLayer/SL_DecorationLayer.h"

#include <cstdlib>

#include "AdapterScreen.h"
#include "AudioHelp.h"
#include "EatLayer/EatLayer.h"
#include "PelmoraFoodData.h"
#include "SharedGlobals.h"
#include "common/ActionHelper.h"
#include "common/BezierCreator.h"
#include "common/FillMaterialModel.h"
#include "common/KDGridView.h"
#include "common/KSDecorationAdapter.h"
#include "common/NodeHelper.h"
#include "common/StartOverQuestion.h"
#include "common/UnitScrollView.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"

namespace {

constexpr int kDecorationZOrder = 5;
constexpr int kBackgroundZOrder = 1;
constexpr int kSceneRootZOrder = 2;
constexpr int kStandZOrder = 10;
// Both places are in the scene root's own coordinates, as the stand is its child.
const engine::Vec2 kStandStart(-50, -200);
const engine::Vec2 kStandRest(333, 348);
constexpr float kStandFlySeconds = 0.65f;
constexpr int kCakeTag = 0;
// What the layout keeps when a picture is missing, so the rest still has its place.
const engine::Size kBackgroundSize(768, 1136);
const engine::Size kStandSize(488, 440);
const engine::Size kButtonArea(120, 120);

constexpr int kCategoryPanelZOrder = 9;
constexpr float kStripHeight = 150.0f;
const engine::Vec2 kStripPlace(0, 120);
// A scroll offset, not a position: the icons wait 1000 to the left inside the strip until
// startAnimtion scrolls them back to zero.
const engine::Vec2 kStripHidden(-1000, 0);
constexpr float kStripInSeconds = 0.5f;

constexpr int kItemPanelZOrder = 5;
const engine::Size kColumnSize(140, 487);
const engine::Vec2 kColumnPlace(5, 20);
constexpr float kColumnDrop = 50.0f;
constexpr float kColumnBackSeconds = 0.25f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kAlreadyThereSeconds = 0.3f;
// Positions are floats after an eased move, so a panel within half a unit of its target counts as
// being there.
constexpr float kAtHomeTolerance = 0.5f;
constexpr int kSlideTag = 1601;

constexpr int kButtonZOrder = 10;
constexpr float kButtonMargin = 10.0f;
constexpr float kNextLockSeconds = 0.5f;

constexpr int kBannerZOrder = 20;
// The banner waits this far above its resting place, and sendBannerAway lifts it by the same
// distance.
constexpr float kBannerDrop = 1000.0f;
constexpr float kStartDelay = 0.8f;
constexpr float kOpeningDelay = 0.25f;
constexpr float kBannerWait = 0.5f;
constexpr float kBannerSeconds = 1.0f;
constexpr float kElasticPeriod = 1.0f;

constexpr float kJumpSeconds = 1.0f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kJumpHeight = 0.0f;
constexpr float kJumpAngle = 60.0f;
constexpr float kPlateStartScale = 0.5f;
constexpr int kPlateZOrder = 0;
constexpr int kPlateSparkleZOrder = 300;
constexpr float kPlateSparkleLeft = 50.0f;
constexpr int kItemZOrder = 10;
constexpr int kItemSparkleZOrder = 30;
const engine::Vec2 kLanding(280, 480);
constexpr int kLandingSpots = 4;
constexpr float kLandingStep = 45.0f;
constexpr float kItemBottomMargin = 100.0f;
constexpr float kEatFadeSeconds = 0.8f;

// Both casts are unchecked, so the item must be a MenuItemSprite whose normal image is a Sprite.
engine::Sprite* pictureOf(engine::MenuItem* item) {
    return static_cast<engine::Sprite*>(
        static_cast<engine::MenuItemSprite*>(item)->getNormalImage());
}

std::string oneDecimal(float value) {
    return engine::format("%.1f", value);
}

// A picture, or an empty sprite of the size the layout counts on (logged).
engine::Sprite* pictureOrPlace(const std::string& file, const engine::Size& size) {
    if (engine::Sprite* sprite = engine::Sprite::create(file))
        return sprite;
    engine::log(
        "SL_DecorationLayer: \"%s\" is missing; an empty place of %.0f x %.0f keeps its "
        "spot",
        file.c_str(), size.width, size.height);
    // Callers use the result without a null check: they read its size, place it and hang children
    // on it, which an empty sprite allows as well.
    engine::Sprite* empty = engine::Sprite::create();
    empty->setContentSize(size);
    return empty;
}

}  // namespace

SL_DecorationLayer::~SL_DecorationLayer() {
    engine::log("SL_DecorationLayer-----%d", decorationLayer->getReferenceCount());
    // Gives back the reference that init took with retain.
    engine::releaseAndNull(decorationLayer);
    engine::log("······················~SL_DecorationLayer()");
}

bool SL_DecorationLayer::init() {
    if (!BaseLayer::init())
        return false;
    decorationLayer = engine::Layer::create();
    // The layer holds its own reference besides the one of the parent, so the pointer stays valid
    // until the destructor.
    decorationLayer->retain();
    // The icons must be loaded first, because initUI hands them to the strip's adapter.
    initData();
    initUI();
    // Has to be -1 before the layer is first entered, or onEnter would load a column for a
    // category nobody opened.
    m_pIndex = -1;
    m_highlight = nullptr;
    return true;
}

std::string SL_DecorationLayer::categoryIconPath(int category) const {
    return engine::format("%sdec_icon_%s.png", g_path_dec.c_str(), DEC_ITEM[category]);
}

// Needs an open category, since -1 is no index into DEC_ITEM; onUnitCallback turns such taps away
// before any path is built. The category name serves twice, as the folder and as the start of the
// file name.
std::string SL_DecorationLayer::itemPath(int index) const {
    const char* category = DEC_ITEM[m_pIndex];
    return engine::format("%s%s/%s%d.png", g_path_dec.c_str(), category, category, index);
}

// Used both for the cake on the stand and for the one drawn into the saved picture, so the two
// match.
std::string SL_DecorationLayer::cakePath() const {
    return engine::format("%scream/cream_%s.png", g_path.c_str(), g_choose_waste.c_str());
}

// The files are listed in DEC_ITEM order, and that order must hold: the index the strip reports
// for a tapped icon is used directly as the category number.
void SL_DecorationLayer::initData() {
    std::vector<std::string> files;
    for (int i = 0; i < DEC_ITEM_COUNT; ++i) {
        files.push_back(categoryIconPath(i));
        engine::log("%s", files.back().c_str());
    }
    m_categoryIcons = KSSimpleAdapter::loadPictures(files);
    for (int i = 0; i < DEC_ITEM_COUNT; ++i)
        m_categoryIcons.at(size_t(i))->setName(std::string("dec_icon_") + DEC_ITEM[i]);
}

void SL_DecorationLayer::initUI() {
    addToContentLayer(decorationLayer, kDecorationZOrder);
    addBackground();
    addStand();
    addCategoryPanel();
    addItemPanel();
    m_resetButton = addButton(g_path_ui + "public_btn_reset.png", "btn_reset", kResetTag,
                              engine::Vec2(0, 1), Left);
    m_nextButton = addButton(g_path_ui + "public_btn_next.png", "btn_next", kNextTag,
                             engine::Vec2(1, 1), Right);
    // By the time this fires, 0.8 seconds on, the banner added on the next line exists, so
    // startAnimtion can drop it.
    ActionHelper::delayFunc(this, kStartDelay, [this] { startAnimtion(); });
    addBanner();
}

// The unscaled copy over the scaled one holds the stand, so the stand keeps its place in the
// picture on every screen shape.
void SL_DecorationLayer::addBackground() {
    AdapterScreen* adapter = AdapterScreen::getInstance();
    if (engine::Sprite* scaled = engine::Sprite::create(kBackground)) {
        adapter->setExactPosition(scaled, 320, 480, engine::Vec2(0.5f, 0.5f), Centered, Centered);
        scaled->setScale(AdapterScreen::getRealDesignScale());
        addToBackGroundLayer(scaled, kBackgroundZOrder);
    }
    // Unlike the scaled copy, this one is made even without its picture, because the stand and the
    // flying plates are its children.
    m_sceneRoot = pictureOrPlace(kBackground, kBackgroundSize);
    adapter->setExactPosition(m_sceneRoot, 320, 480, engine::Vec2(0.5f, 0.5f), Centered, Centered);
    addToBackGroundLayer(m_sceneRoot, kSceneRootZOrder);
}

void SL_DecorationLayer::addStand() {
    m_stand = pictureOrPlace(g_path + "cream/stands.png", kStandSize);
    m_stand->setName("stand");
    m_stand->setPosition(kStandStart);
    m_sceneRoot->addChild(m_stand, kStandZOrder);
    // The cake is a child of the stand, so it flies in with it and stays on top when a plate
    // replaces the stand's texture. Without its picture there is no child with this tag, which
    // reset allows for.
    if (engine::Sprite* cake = engine::Sprite::create(cakePath())) {
        cake->setName("cake");
        cake->setPosition(kCakeX, kCakeY);
        m_stand->addChild(cake, 0, kCakeTag);
    }
}

void SL_DecorationLayer::addCategoryPanel() {
    m_categoryPanel = pictureOrPlace(g_path_dec + "dec_bg1.png", engine::Size(640, 272));
    m_categoryPanel->setName("category_panel");
    AdapterScreen::getInstance()->setExactPosition(m_categoryPanel, 320, 0, engine::Vec2(0.5f, 0),
                                                   Centered, Bottom);
    addToUILayer(m_categoryPanel, kCategoryPanelZOrder);
    m_strip =
        KDGridView::create(engine::Size(m_categoryPanel->getContentSize().width, kStripHeight));
    m_strip->setDirection(engine::ui::ScrollDirection::HORIZONTAL);
    // One row, so the icons run in a single line along the scrolling direction.
    m_strip->m_iRows = 1;
    m_strip->m_fSpaceX = 30;
    m_strip->m_fMarginLeft = 60;
    m_strip->m_fMarginRight = 60;
    m_strip->setAnchorPoint(engine::Vec2::ZERO);
    m_strip->setPosition(kStripPlace);
    m_categoryPanel->addChild(m_strip);
    m_stripAdapter = KSDecorationAdapter::create(m_categoryIcons);
    m_strip->setAdapter(m_stripAdapter);
    // The strip calls back for every tap on an icon; opening, switching and closing are all
    // decided in typeItemClick.
    m_strip->m_fnItemClick = [this](int gridTag, engine::MenuItem* item, int index) {
        typeItemClick(gridTag, item, index);
    };
    m_strip->getScrollView()->setContentOffset(kStripHidden);
}

void SL_DecorationLayer::addItemPanel() {
    m_itemPanel = pictureOrPlace(g_path_dec + "dec_bg2.png", engine::Size(150, 530));
    m_itemPanel->setName("item_panel");
    AdapterScreen::getInstance()->setExactPosition(m_itemPanel, 10, 150, engine::Vec2(1, 1), Right,
                                                   Top);
    addToUILayer(m_itemPanel, kItemPanelZOrder);
    // Read after the panel has been placed for this screen and before it is pushed aside. Both
    // slide targets are worked out from it, so a later reading would shift the open position.
    m_itemPanelHome = m_itemPanel->getPosition();
    m_itemPanel->setPosition(m_itemPanelHome + engine::Vec2(kPanelAway, 0));
    m_column = UnitScrollView::create(kColumnSize);
    m_column->m_fnItemClick = [this](int gridTag, engine::MenuItem* item, int index) {
        onUnitCallback(gridTag, item, index);
    };
    m_column->setDirection(engine::ui::ScrollDirection::VERTICAL);
    m_column->setAnchorPoint(engine::Vec2::ZERO);
    m_column->setPosition(kColumnPlace);
    m_column->m_iColumns = 1;
    m_column->m_fSpaceY = 20;
    m_column->m_fMarginTop = 10;
    m_column->m_bSnapToStep = false;
    m_itemPanel->addChild(m_column);
}

engine::ui::Button* SL_DecorationLayer::addButton(const std::string& picture,
                                                  const std::string& name, int tag,
                                                  const engine::Vec2& anchor, BorderType side) {
    engine::ui::Button* button = engine::ui::Button::create(picture);
    // A button without its picture has no width and could not be hit, so it gets a 120 by 120 area
    // before it is placed.
    if (button->getContentSize().width <= 0) {
        engine::log(
            "SL_DecorationLayer: the button picture \"%s\" is missing; its place still "
            "takes taps",
            picture.c_str());
        button->setContentSize(kButtonArea);
    }
    button->setName(name);
    button->setTag(tag);
    // Both buttons share this listener, and touchEvent tells them apart by the tag set above.
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { touchEvent(sender, type); });
    AdapterScreen::getInstance()->setExactPosition(button, kButtonMargin, kButtonMargin, anchor,
                                                   side, Top);
    addToUILayer(button, kButtonZOrder);
    return button;
}

void SL_DecorationLayer::addBanner() {
    m_banner = engine::Sprite::create(g_path_dec + "text_cake.png");
    // m_banner stays null without its picture; the opening and sendBannerAway both check for that.
    if (!m_banner)
        return;
    m_banner->setName("title");
    AdapterScreen::getInstance()->setExactPosition(m_banner, 320, -(kBannerDrop + 50),
                                                   engine::Vec2(0.5f, 1), Centered, Top);
    addToUILayer(m_banner, kBannerZOrder);
}

// Runs again when the eating scene on top is popped. It gives back the column and the next button,
// which may have been left locked, and reloads the category that was open.
void SL_DecorationLayer::onEnter() {
    BaseLayer::onEnter();
    m_column->setEnable(true);
    m_nextButton->setTouchEnabled(true);
    if (m_pIndex != -1)
        loadColumn(m_pIndex);
}

void SL_DecorationLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    AdapterScreen::getInstance()->setExactPosition(m_nextButton, kButtonMargin, kButtonMargin,
                                                   engine::Vec2(1, 1), Right, Top);
}

// --- Opening ---------------------------------------------------------------------------------

void SL_DecorationLayer::startAnimtion() {
    ActionHelper::showBezier(m_stand, kStandRest, ActionHelper::kShowFromLeft, nullptr,
                             kStandFlySeconds);
    // Counted from the layer's start, the strip begins to scroll at 0.8 + 0.25 = 1.05 seconds; the
    // banner starts falling half a second later and settles at about 2.55.
    ActionHelper::delayFunc(this, kOpeningDelay, [this] {
        AudioHelp::getInstance()->playEffect("banner drop.mp3");
        m_strip->getScrollView()->setContentOffsetInDuration(engine::Vec2::ZERO, kStripInSeconds);
        // Null when the picture is missing or when a category tap has already sent the banner
        // away.
        if (m_banner)
            m_banner->runAction(engine::Sequence::create(
                engine::DelayTime::create(kBannerWait),
                engine::EaseElasticOut::create(
                    engine::MoveBy::create(kBannerSeconds, engine::Vec2(0, -kBannerDrop)),
                    kElasticPeriod)));
    });
}

// --- Categories ------------------------------------------------------------------------------

void SL_DecorationLayer::typeItemClick(int /*gridTag*/, engine::MenuItem* item, int index) {
    sendBannerAway();
    AudioHelp::getInstance()->playSelectEffect();
    // The icon chosen before loses its grey tint first, whether this tap closes its category or
    // opens another.
    if (m_selectedIcon && m_pIndex != -1) {
        pictureOf(m_selectedIcon)->setColor(engine::Color3B::WHITE);
        whitenIcons();
    }
    // A second tap on the chosen icon closes its category. After a piece has been placed no icon
    // is chosen, so a tap on the same category then opens it afresh.
    if (item == m_selectedIcon) {
        // Kept aside because closeCategory sets m_pIndex to -1, which could not be traced by name.
        const int closing = m_pIndex;
        pictureOf(item)->setTexture(categoryIconPath(index));
        closeCategory();
        m_strip->setEnable(false);
        hideIconBg();
        engine::traceEvent("decoration", {{"action", "close"}, {"category", DEC_ITEM[closing]}});
        return;
    }
    // Replaces an open category directly, without closing it first; the panel is already in place
    // then and slidePanel just waits briefly.
    openCategory(item, index);
    engine::traceEvent("decoration", {{"action", "open"}, {"category", DEC_ITEM[index]}});
}

void SL_DecorationLayer::sendBannerAway() {
    if (!m_banner)
        return;
    m_banner->runAction(engine::Sequence::create(
        engine::EaseElasticIn::create(
            engine::MoveBy::create(kBannerSeconds, engine::Vec2(0, kBannerDrop)), kElasticPeriod),
        engine::RemoveSelf::create()));
    // Cleared at once, although the sprite is still flying out: it removes itself at the end, and
    // further taps must neither move it again nor use the pointer afterwards.
    m_banner = nullptr;
}

void SL_DecorationLayer::openCategory(engine::MenuItem* item, int index) {
    engine::Sprite* icon = pictureOf(item);
    // The squash takes 0.156 + 0.132 + 0.084 = 0.372 seconds, and the icon turns grey when it is
    // over.
    item->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.156f, 1.0f, 0.8f), engine::ScaleTo::create(0.132f, 0.82f, 1.0f),
        engine::ScaleTo::create(0.084f, 1.0f, 1.0f),
        engine::CallFunc::create([icon] { icon->setColor(engine::Color3B::GRAY); })));
    loadColumn(index);
    engine::ui::ScrollView* scroll = m_column->getScrollView();
    // Read after loading, as the resting offset belongs to the new content. The column is then set
    // 50 off that offset and glides back within a quarter of a second.
    const engine::Vec2 top = scroll->getContentOffset();
    scroll->setContentOffset(top - engine::Vec2(0, kColumnDrop));
    scroll->setContentOffsetInDuration(top, kColumnBackSeconds);
    m_strip->setEnable(false);
    showIconBg();
    // From here on a tap on this icon means close, and the piece paths are built for this
    // category.
    m_selectedIcon = item;
    m_pIndex = index;
}

void SL_DecorationLayer::loadColumn(int category) {
    // The highlight hangs on an item of the column, so the pointer is dropped before the column is
    // filled anew; otherwise moveHighlightTo could reach for a sprite that went away with its
    // item.
    m_highlight = nullptr;
    m_column->loadingUnitScrollViewWithType(category);
}

void SL_DecorationLayer::whitenIcons() {
    for (engine::Sprite* icon : m_categoryIcons)
        icon->setColor(engine::Color3B::WHITE);
}

// No category open: every icon white and none chosen.
void SL_DecorationLayer::closeCategory() {
    whitenIcons();
    m_selectedIcon = nullptr;
    m_pIndex = -1;
    m_highlight = nullptr;
}

void SL_DecorationLayer::showIconBg() {
    slidePanel(m_itemPanelHome, true);
}

void SL_DecorationLayer::hideIconBg() {
    // The slide that follows enables the strip again when it ends, so no caller has to do it.
    m_strip->setEnable(false);
    slidePanel(m_itemPanelHome + engine::Vec2(kPanelAway, 0), false);
}

// Moves the panel and gives the strip back at the end, in either direction; callers switch the
// strip off beforehand. An elastic-out ease suits the panel's arrival, overshooting at the end,
// and elastic-in its departure.
void SL_DecorationLayer::slidePanel(const engine::Vec2& target, bool elasticOut) {
    // A slide still running would pull towards its old target. Stopping it also drops its
    // callback, but the new slide brings one of its own, so the strip is still enabled in the end.
    m_itemPanel->stopActionByTag(kSlideTag);
    auto* enableStrip = engine::CallFunc::create([this] { m_strip->setEnable(true); });
    engine::Action* slide = nullptr;
    // Nothing needs to move, for instance when one category replaces another, yet the strip still
    // comes back after 0.3 seconds through the same callback.
    if (m_itemPanel->getPosition().distance(target) <= kAtHomeTolerance) {
        slide =
            engine::Sequence::create(engine::DelayTime::create(kAlreadyThereSeconds), enableStrip);
    } else {
        engine::ActionInterval* move = engine::MoveTo::create(kSlideSeconds, target);
        engine::ActionInterval* eased =
            elasticOut ? static_cast<engine::ActionInterval*>(
                             engine::EaseElasticOut::create(move, kElasticPeriod))
                       : engine::EaseElasticIn::create(move, kElasticPeriod);
        slide = engine::Sequence::create(eased, enableStrip);
    }
    slide->setTag(kSlideTag);
    m_itemPanel->runAction(slide);
}

// --- Pieces and plates -----------------------------------------------------------------------

void SL_DecorationLayer::onUnitCallback(int /*gridTag*/, engine::MenuItem* item, int index) {
    AudioHelp::getInstance()->playEffect("add.mp3");
    engine::log("----->m_pIndex  %d", m_pIndex);
    // The column can still be on its way out after its category was closed, and a tap on it then
    // has no category to build a path from.
    if (m_pIndex == -1)
        return;
    // The icon is released but m_pIndex stays, so the category remains open and more pieces can be
    // taken from it.
    if (m_selectedIcon) {
        pictureOf(m_selectedIcon)->setColor(engine::Color3B::WHITE);
        m_selectedIcon = nullptr;
    }
    moveHighlightTo(item);
    // Plates change the stand itself; everything else becomes a separate piece on the cake.
    if (m_pIndex == kPlatesCategory)
        flyPlate(item, index);
    else
        flyItem(item, index);
}

void SL_DecorationLayer::moveHighlightTo(engine::MenuItem* item) {
    // One highlight exists at a time, so the old one leaves its item before the next is made. If
    // the picture is missing the pointer becomes null and the next tap has nothing to remove.
    if (m_highlight)
        m_highlight->removeFromParent();
    m_highlight = engine::Sprite::create(kHighlight);
    if (!m_highlight)
        return;
    const engine::Size& size = item->getContentSize();
    m_highlight->setPosition(size.width * 0.5f, size.height * 0.5f);
    item->addChild(m_highlight);
}

void SL_DecorationLayer::enableGrids(bool enabled) {
    m_strip->setEnable(enabled);
    m_column->setEnable(enabled);
}

void SL_DecorationLayer::flyPlate(engine::MenuItem* item, int index) {
    const std::string path = itemPath(index);
    engine::Sprite* plate = engine::Sprite::create(path);
    if (!plate) {
        engine::log("SL_DecorationLayer: the plate \"%s\" is missing; the stand stays",
                    path.c_str());
        return;
    }
    // Keeps the category from changing during the flight; landPlate switches the strip on again.
    // It comes after the check above, so a missing plate leaves the strip as it was.
    m_strip->setEnable(false);
    // The item lives in the column, so its centre goes through world coordinates into the scene
    // root, where the plate flies.
    const engine::Vec2 start =
        m_sceneRoot->convertToNodeSpace(NodeHelper::getNodeCenterWorld(item));
    plate->setPosition(start);
    plate->setScale(kPlateStartScale);
    m_sceneRoot->addChild(plate, kPlateZOrder);
    // The jump ends on the stand in the plate's own space, the scene root.
    plate->runAction(engine::Sequence::create(
        BezierCreator::createParabola(kJumpSeconds, start, m_stand->getPosition(), kJumpHeight,
                                      kJumpAngle),
        engine::ScaleTo::create(kGrowSeconds, 1.0f), engine::CallFunc::create([this, plate, path] {
            // The path was captured at the tap, because itemPath would by now follow whatever
            // category is open. The plate lands after 1.0 second of flight and 0.5 of growing.
            landPlate(path);
            // Comes last: the flying sprite has done its work once the stand wears its picture,
            // and removing it can destroy the action that holds this callback.
            plate->removeFromParent();
        })));
}

void SL_DecorationLayer::landPlate(const std::string& path) {
    engine::log("0000");
    // The stand takes over the plate's picture, so no second sprite is needed and the cake on it
    // stays where it is.
    m_stand->setTexture(path);
    // Stored for the food chosen at this moment; reset clears the same slot.
    PelmoraFoodData::setPlatePath(path);
    enableGrids(true);
    engine::log("11111");
    // The stand's position is given in its parent's space, so the parent converts it to world
    // coordinates.
    sparkleAt(m_stand->getParent()->convertToWorldSpace(m_stand->getPosition()) -
                  engine::Vec2(kPlateSparkleLeft, 0),
              kPlateSparkleZOrder);
    AudioHelp::getInstance()->playEffect("all star .mp3");
    engine::traceEvent("decoration", {{"action", "plate"}, {"path", path}});
}

void SL_DecorationLayer::flyItem(engine::MenuItem* item, int index) {
    const std::string path = itemPath(index);
    // Tried before the grids go off, so a piece that cannot be made never leaves them off.
    FillMaterialModel* model = engine::TextureCache::getInstance()->addImage(path)
                                   ? FillMaterialModel::create(path.c_str())
                                   : nullptr;
    if (!model) {
        engine::log("SL_DecorationLayer: the piece \"%s\" cannot be placed", path.c_str());
        return;
    }
    engine::log("%s", path.c_str());
    enableGrids(false);
    // Adds 0, 45, 90 or 135, so pieces land between x 280 and 415 and do not all pile up on one
    // spot.
    const float offset = float(std::rand() % kLandingSpots) * kLandingStep;
    model->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    AdapterScreen::getInstance()->setExactPosition(model, kLanding.x + offset, kLanding.y,
                                                   engine::Vec2(0.5f, 0.5f), Centered, Centered);
    // setExactPosition is used here to work out the landing point for this screen. It must be read
    // before the model is moved back to the tapped item, where the flight begins.
    const engine::Vec2 landing = model->getPosition();
    decorationLayer->addChild(model, kItemZOrder);
    // The mark by which saveCake recognises placed pieces among the children of this layer.
    model->setUserData(kPlacedUserData);
    model->setScale(0);
    const engine::Vec2 origin = m_visibleOrigin;
    // The lower edge rises by 100 and the height shrinks by the same amount, so the upper edge
    // stays. With the origin at 0 and a height of 960, the area runs from 100 to 960.
    model->m_limitRect = engine::Rect(origin.x, origin.y + kItemBottomMargin, m_visibleSize.width,
                                      m_visibleSize.height - kItemBottomMargin);
    const engine::Vec2 start =
        decorationLayer->convertToNodeSpace(NodeHelper::getNodeCenterWorld(item));
    model->setPosition(start);
    // Flight and growth start together: the piece has its full size after half a second and lands
    // after one, when landItem gives both grids back.
    model->runAction(engine::Sequence::create(
        engine::Spawn::create(
            BezierCreator::createParabola(kJumpSeconds, start, landing, kJumpHeight, kJumpAngle),
            engine::ScaleTo::create(kGrowSeconds, 1.0f)),
        engine::CallFunc::create([this, model] { landItem(model); })));
}

void SL_DecorationLayer::landItem(FillMaterialModel* model) {
    enableGrids(true);
    // The sparkle and the trace need screen coordinates, while the piece stores its place in the
    // decoration layer.
    const engine::Vec2 at = decorationLayer->convertToWorldSpace(model->getPosition());
    sparkleAt(at, kItemSparkleZOrder);
    AudioHelp::getInstance()->playEffect("all star .mp3");
    engine::traceEvent("decoration", {{"action", "placed"},
                                      {"item", model->getName()},
                                      {"x", oneDecimal(at.x)},
                                      {"y", oneDecimal(at.y)}});
}

// On the screen, never among the decorations, so no sparkle is drawn into the cake's picture.
void SL_DecorationLayer::sparkleAt(const engine::Vec2& world, int zOrder) {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::createWithFile(kSparkle);
    if (!sparkle)
        return;
    // Nobody keeps a pointer to the sparkle, so it has to remove itself when it has burnt out.
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setPosition(convertToNodeSpace(world));
    addChild(sparkle, zOrder);
}

// --- Buttons, questions ----------------------------------------------------------------------

void SL_DecorationLayer::touchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Acts on a completed tap; the press, the move and a cancelled touch are ignored.
    if (type != engine::ui::TouchEventType::ENDED)
        return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kResetTag && !m_dialogLock)
        ask(kResetUserData);
    else if (tag == kNextTag)
        next();
}

void SL_DecorationLayer::onKeyReleasedCallBack(engine::KeyCode code, engine::Event* /*event*/) {
    // The lock keeps a second question from opening over the first when the back key is pressed
    // again.
    if (engine::isBackKey(code) && !m_dialogLock)
        ask(kBackUserData);
}

void SL_DecorationLayer::ask(int userData) {
    // Null means that no question was put up. The lock then stays open, since no answer would ever
    // come to release it.
    m_dialogLock = StartOverQuestion::ask(this, this, userData, kQuestion) != nullptr;
}

void SL_DecorationLayer::onNegativeClick(void* /*userData*/) {
    m_dialogLock = false;
}

void SL_DecorationLayer::onPositiveClick(void* userData) {
    m_dialogLock = false;
    // The pointer is just a carrier for the number given to ask; it is turned back into an integer
    // and not followed.
    const intptr_t asked = reinterpret_cast<intptr_t>(userData);
    if (asked == kResetUserData)
        reset();
    else if (asked == kBackUserData)
        StartOverQuestion::goHomeAtOnce();
}

// Also closes the open category and gives the column back, which a piece still in flight
// would otherwise have left off for good.
void SL_DecorationLayer::reset() {
    AudioHelp::getInstance()->playEffect("reset.mp3");
    PelmoraFoodData::setPlatePath("");
    // There is no such child when the cake's picture was missing at the start.
    if (engine::Node* cake = m_stand->getChildByTag(kCakeTag))
        cake->setVisible(true);
    m_stand->setTexture(g_path + "cream/stands.png");
    // Pieces still in flight go as well, together with their actions, so their landItem is not
    // called any more.
    decorationLayer->removeAllChildren();
    closeCategory();
    // Sends the column out, and the end of that slide switches the strip on again.
    hideIconBg();
    m_column->setEnable(true);
    engine::traceEvent("decoration", {{"action", "reset"}});
}

// --- Next ------------------------------------------------------------------------------------

void SL_DecorationLayer::next() {
    // A quick second tap would save the cake and push the eating scene twice.
    m_nextButton->setTouchEnabled(false);
    // The timer runs on the button and captures nothing but the button, so it does not depend on
    // this layer.
    ActionHelper::delayFunc(m_nextButton, kNextLockSeconds,
                            [button = m_nextButton] { button->setTouchEnabled(true); });
    // Comes before pushEating so that the new picture is already on disk when the eating screen is
    // built.
    saveCake();
    pushEating();
}

void SL_DecorationLayer::saveCake() {
    for (engine::Node* child : decorationLayer->getChildren()) {
        auto* model = dynamic_cast<FillMaterialModel*>(child);
        if (model && model->getUserData() == kPlacedUserData) {
            // Done before drawCake, which draws each piece exactly as it is at that moment.
            // Children without the mark are passed over.
            model->stopTipsFrameStatus();
            model->setNotDeleteSelf();
        }
    }
    // Without a render texture nothing is saved and the record of this food stays as it was; next
    // still goes on to the eating screen.
    if (engine::RenderTexture* picture = drawCake())
        PelmoraFoodData::saveFood(picture);
}

// The plain cake where it stands and the pieces over it, on a transparent picture of the
// screen; neither the stand nor a plate belongs to what is eaten.
engine::RenderTexture* SL_DecorationLayer::drawCake() {
    engine::RenderTexture* picture =
        engine::RenderTexture::create(m_visibleSize.width, m_visibleSize.height);
    if (!picture)
        return nullptr;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    picture->beginWithClear(0, 0, 0, 0);
    // A separate sprite is drawn because visiting the cake on the stand would not by itself leave
    // out the stand's place and transform.
    if (engine::Sprite* cake = engine::Sprite::create(cakePath())) {
        // This sprite has no parent and is visited with the identity transform, so its position
        // has to be the cake's place in world coordinates.
        cake->setPosition(m_stand->convertToWorldSpace(engine::Vec2(kCakeX, kCakeY)));
        cake->visit(renderer, engine::AffineTransform::IDENTITY);
    }
    // Drawn after the cake so that the pieces lie over it.
    decorationLayer->visit(renderer, engine::AffineTransform::IDENTITY);
    picture->end();
    // Carries out the queued drawing now, so the picture is filled before saveFood writes it to a
    // file.
    engine::Director::getInstance()->flushRenderer();
    return picture;
}

// A screen that could not be built is not pushed: an empty scene would have no way back.
void SL_DecorationLayer::pushEating() {
    EatLayer* eating = EatLayer::create();
    if (!eating) {
        engine::log("SL_DecorationLayer: the eating screen cannot be built; the cake stays here");
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(eating);
    // Pushed rather than replaced, so this screen with its pieces stays alive underneath and
    // onEnter picks up from there on return.
    engine::Director::getInstance()->pushScene(
        engine::TransitionFade::create(kEatFadeSeconds, scene, engine::Color3B::WHITE));
}
