/*
 * Runs a decorating screen where the chosen tab and item decide what the next touch does. init()
 * builds the scene hidden; the first finished transition starts comeIn(), whose callbacks lead
 * through arrived() to touchable tabs. A picked item then goes one of three ways from freeClick():
 * an icing canvas clipped to the food, an armed stamp that touchEnd() places, or a flight through
 * flyItem(), landed() and flightOver(). These ways share m_drawing, m_stampIndex and the current
 * category, so freeClick() switches the earlier mode off first. next() saves a picture and pushes
 * the eating screen; reset() empties the food.
 */
#include "DecorationLayer/DecorationLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "EatLayer/EatLayer.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/CategoryReader.h"
#include "common/CheckBoxListView.h"
#include "common/EventSprite.h"
#include "common/LQPolygon.h"
#include "common/MoveInVisibleRectComponent.h"
#include "common/MyScollView.h"
#include "common/NodeHelper.h"
#include "common/ScribbleWithCallBack.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "common/TouchScaleRoteComponent.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionFade.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/StudioLayout.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

namespace {

const char* const kFlySound = "sound/ingredients_fly_in.mp3";
const char* const kButtonSound = "sound/general/button_general.mp3";
const char* const kStampSound = "sound/category_selection_1.mp3";
const char* const kLandSound = "sound/other/draw_success.mp3";
const char* const kLandSparkleSound = "sound/general/draw_success.mp3";
const char* const kNextSound = "sound/next.mp3";
const char* const kResetSound = "sound/UI/reset.mp3";
const char* const kZoomClose = "ui/dec/zoombox/x.png";
const char* const kZoomScale = "ui/dec/zoombox/Y.png";
const char* const kZoomBox = "ui/dec/zoombox/box.png";
const char* const kPlatePicture = "png/cake/dec/plates/plates%zu.png";

// Just above zero, so that even the faint edge pixels of the food's outline let the icing through.
constexpr float kClipThreshold = 0.01f;
// Both lie below zero: the icing clip covers the food picture, yet stays under those children of
// "food" that have an order of zero or more.
constexpr int kFoodPictureZOrder = -2;
constexpr int kFoodClipZOrder = -1;
constexpr int kFlyingZOrder = 10;
constexpr int kParticleZOrder = 30;
constexpr int kFirstTouchZOrder = 99999;
const engine::Vec2 kRimStencilPlace(303.0f, 256.65f);
// The food index that gets a rim clip; for other foods m_rimClip stays null, and stamp() tells the
// two cases apart by that.
constexpr unsigned kTart = 2;

constexpr float kFoodInSeconds = 0.65f;
constexpr float kEntrySeconds = 0.75f;
constexpr float kTabRowSeconds = 0.8f;
constexpr float kTabRowPeriod = 1.0f;
constexpr float kPromptHideSeconds = 0.6f;
constexpr float kNextButtonDrop = 60.0f;
constexpr float kSwipeSeconds = 0.8f;
constexpr float kSwipeBelow = 160.0f;
constexpr float kSwipeRight = 200.0f;
constexpr float kFlightRise = 50.0f;
constexpr float kPlateMoveIn = 0.1f;
constexpr float kPlateLandScale = 0.5f;
constexpr int kFruitScatter = 60;
constexpr float kFruitRectRight = 25.0f;
constexpr float kFruitRectLower = 100.0f;

// The node's anchor in world space.
engine::Vec2 worldPosition(engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

void play(const char* sound) {
    SoundPlayer::getInstance()->playEffect(sound);
}

// A scene file's tree, without layout; null (logged by the reader and here) when it is missing.
engine::Node* loadTree(const std::string& file) {
    engine::LoadedScene scene = engine::SceneReader::createScene(file);
    if (scene.root->getChildrenCount() == 0)
        engine::log("DecorationLayer: \"%s\" gave nothing to show", file.c_str());
    return scene.root;
}

// Index 3 gives "png/cake/dec/plates/plates3.png". The fixed text takes 30 characters and a 64-bit
// index at most 20 digits, so 64 bytes hold every result; a longer pattern needs this sum done
// again.
std::string platePath(size_t index) {
    char path[64];
    std::snprintf(path, sizeof path, kPlatePicture, index);
    return path;
}

}  // namespace

DecorationLayer::~DecorationLayer() {
    engine::releaseAndNull(m_tabs);
}

bool DecorationLayer::init() {
    if (!BaseDecorationLayer::init())
        return false;
    setName("DecorationLayer");
    if (!loadStudioScene(kSceneFile))
        return false;
    if (!sceneNode("foodCotainer"))
        engine::log("DecorationLayer: \"%s\" has no \"foodCotainer\"; the screen stays bare",
                    kSceneFile);
    m_studioLayer->changeNode("text", PelmoraFoodData::getDecorateTtitle());
    // The prompt has to be taken before its place is read. chooseIcing() moves it about, and
    // armStamp() uses m_promptHome to bring it back.
    takeScenePrompt();
    m_promptHome = m_prompt->getPosition();
    loadTabs();
    loadEatLayer();
    m_tabs = CheckBoxListView::create();
    // The list is held by this pointer and not added to the node tree here, so the retain keeps it
    // alive until the destructor releases it.
    m_tabs->retain();
    m_tabs->setSelectCallback(
        [this](engine::ui::CheckBox* box, size_t index) { touchListView(box, index); });
    m_tabs->setUnselectCallback(
        [this](engine::ui::CheckBox* box, size_t index) { unSelect(box, index); });
    m_tabs->setUserGary(true);
    for (const char* name : {"viewBg", "btn_next", "btn_reset"}) {
        if (engine::Node* node = sceneNode(name))
            node->setVisible(false);
    }
    addItemList(sceneNode("icon_bg"));
    // "foodCotainer" being hidden also means that the entrance has not run yet;
    // onEnterTransitionDidFinish() reads it that way, so nothing may show it before comeIn().
    for (const char* name : {"foodCotainer", "listView"}) {
        if (engine::Node* node = sceneNode(name))
            node->setVisible(false);
    }
    addStartOverButton();
    return true;
}

void DecorationLayer::loadTabs() {
    engine::Node* holder = sceneNode("viewBg");
    engine::Node* tabs = loadTree(PelmoraFoodData::getListViewPath());
    if (!holder) {
        engine::log("DecorationLayer: no \"viewBg\" for the tabs");
        return;
    }
    holder->addChild(tabs);
    if (engine::Node* layer = tabs->getChildByName("Layer")) {
        // The layer is stretched to the visible width and its children are laid out again, since
        // loadTree() returns a tree without layout. The height stays as the scene file gives it.
        const float width = engine::Director::getInstance()->getVisibleSize().width;
        layer->setContentSize(engine::Size(width, layer->getContentSize().height));
        engine::layoutChildren(layer);
    }
}

void DecorationLayer::loadEatLayer() {
    engine::Node* holder = sceneNode("foodCotainer");
    engine::Node* eatLayer = loadTree(PelmoraFoodData::getEatLayerPath());
    if (!holder)
        return;
    // The tree joins the scene before the lookups below, which search for nodes that come from it,
    // such as "food" and "food_0".
    holder->addChild(eatLayer);
    engine::Node* food = sceneNode("food");
    if (!food) {
        engine::log("DecorationLayer: \"%s\" has no \"food\"",
                    PelmoraFoodData::getEatLayerPath().c_str());
        return;
    }
    // Without these, stamps, plates and forks have nowhere to go; said once, not at every use.
    for (const char* name : {"food_0", "plates", "forks"}) {
        if (!sceneNode(name))
            engine::log("DecorationLayer: \"%s\" has no \"%s\"",
                        PelmoraFoodData::getEatLayerPath().c_str(), name);
    }
    // One picture is loaded twice: once to be seen and once as the stencil, at the same centre, so
    // that the icing ends exactly at the food's edge.
    const std::string picture = PelmoraFoodData::getDecorationFood();
    engine::Sprite* foodPicture = engine::Sprite::create(picture);
    engine::Sprite* stencil = engine::Sprite::create(picture);
    if (!foodPicture || !stencil) {
        engine::log("DecorationLayer: no food picture \"%s\"", picture.c_str());
        // Empty sprites stand in for a picture that fails to load, so m_foodClip is still created.
        // It stays null only when the holder or "food" is absent, and chooseIcing() checks for
        // that.
        foodPicture = engine::Sprite::create();
        stencil = engine::Sprite::create();
    }
    foodPicture->setPosition(NodeHelper::getNodeCenterLocal(food));
    food->addChild(foodPicture, kFoodPictureZOrder);
    stencil->setPosition(NodeHelper::getNodeCenterLocal(food));
    m_foodClip = engine::ClippingNode::create(stencil);
    m_foodClip->setAlphaThreshold(kClipThreshold);
    food->addChild(m_foodClip, kFoodClipZOrder);
    if (PelmoraFoodData::getFoodIndex() == kTart)
        m_rimClip = addRimClip(food, kRimStencilPlace);
}

// --- Entrance --------------------------------------------------------------------------------

void DecorationLayer::onEnterTransitionDidFinish() {
    BaseDecorationLayer::onEnterTransitionDidFinish();
    // Runs after each finished transition, also on the way back from the eating screen. comeIn()
    // shows the container at once, so the entrance is played a single time.
    engine::Node* food = sceneNode("foodCotainer");
    // Back from a pushed screen: everything is where the child left it.
    if (!food || food->isVisible())
        return;
    comeIn();
}

void DecorationLayer::comeIn() {
    engine::Node* next = sceneNode("btn_next");
    // An action still running on the button would go on moving it while its resting place is
    // lowered below.
    if (next)
        next->stopAllActions();
    if (auto* row = dynamic_cast<engine::ui::ScrollView*>(sceneNode("listView"))) {
        // The container is set before setTabsTouchable(), which goes through the boxes that m_tabs
        // holds at that moment. A row that is no ScrollView is accepted too, only without the
        // scroll bar setting.
        m_tabs->setContainer(row);
        row->setScrollBarEnabled(false);
    } else if (engine::Node* row = sceneNode("listView")) {
        m_tabs->setContainer(row);
    } else {
        engine::log("DecorationLayer: no tab row \"listView\"");
    }
    // The tabs swing past their places as they come in; they answer once they are there.
    setTabsTouchable(false);
    play(kFlySound);
    engine::Node* food = sceneNode("foodCotainer");
    food->setVisible(true);
    ActionHelper::showBezier(
        food, food->getPosition(), ActionHelper::kShowFromRight, [this] { arrived(); },
        kFoodInSeconds);
    // arrived() slides the button to whatever position it has by then, so the drop must come
    // before that. It is relative: a second run of comeIn() would lower the button by another 60.
    if (next)
        next->setPositionY(next->getPositionY() - kNextButtonDrop);
}

void DecorationLayer::arrived() {
    // Called once the food is in place. Three chains start side by side: the title, the tab row
    // and the two buttons. Each waits for its own slides only, so they may end in a different
    // order.
    play(kFlySound);
    if (engine::Node* text = sceneNode("text")) {
        text->setVisible(true);
        // The first-touch catcher is added when the title has settled, or at once when there is no
        // title, so a touch during the slide does not yet send the prompt away.
        ActionHelper::showBackInOut(
            text, text->getPosition(), ActionHelper::kShowFromTop, [this] { addFirstTouchNode(); },
            kEntrySeconds);
    } else {
        addFirstTouchNode();
    }
    engine::Node* row = sceneNode("viewBg");
    engine::Node* tabs = sceneNode("listView");
    if (row) {
        row->setVisible(true);
        // The row rises first and the tabs slide in from its callback; the boxes become touchable
        // in the callback after that, which undoes the lock set in comeIn().
        ActionHelper::show(
            row, row->getPosition(), ActionHelper::kShowFromBottom,
            [this, tabs] {
                if (!tabs)
                    return;
                tabs->setVisible(true);
                ActionHelper::showBackInOut(
                    tabs, tabs->getPosition(), ActionHelper::kShowFromLeft,
                    [this] { setTabsTouchable(true); }, kEntrySeconds);
            },
            kTabRowSeconds, kTabRowPeriod);
    }
    const std::pair<const char*, int> buttons[] = {{kResetButton, ActionHelper::kShowFromLeft},
                                                   {"btn_next", ActionHelper::kShowFromRight}};
    for (const auto& [name, direction] : buttons) {
        if (engine::Node* button = sceneNode(name)) {
            button->setVisible(true);
            ActionHelper::showBackInOut(button, button->getPosition(), direction, nullptr,
                                        kEntrySeconds);
        }
    }
}

// A renderer's first stamp waits for the painting program's draw code to be compiled, which
// on a software renderer takes longer than a frame. One stamp on a small canvas of no screen,
// with the brush as its own picture to paint through, takes that wait away from the child's
// first stroke: it is made when the icings' column starts to slide in, once per screen.
void DecorationLayer::warmUpPainting() {
    if (m_paintingWarm)
        return;
    // Set before the canvas is made, so a failed attempt is not repeated at every later visit to
    // the icing tab.
    m_paintingWarm = true;
    ScribbleNode* canvas = ScribbleNode::create(engine::Size(8, 8));
    if (!canvas || !canvas->useBrush(kBrush, Scribble::BrushType(0), 1.0f))
        return;
    canvas->setAntiAliasingBrush(true);
    canvas->useBrush(Scribble::BrushType(0));
    canvas->useTarget(kBrush);
    canvas->paint(NodeHelper::getNodeCenterWorld(canvas));
}

void DecorationLayer::setTabsTouchable(bool touchable) {
    for (size_t i = 0; i < m_tabs->getBoxCount(); ++i)
        m_tabs->getBox(i)->setTouchEnabled(touchable);
}

// At the first touch anywhere the prompt goes away, once.
void DecorationLayer::addFirstTouchNode() {
    engine::Node* catcher = engine::Node::create();
    addChild(catcher, kFirstTouchZOrder);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The touch is watched, not consumed: with swallowing off and false returned from
    // onTouchBegan, it still reaches the widget under the finger.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this, catcher, listener](engine::Touch*, engine::Event*) {
        ActionHelper::hide(m_prompt, ActionHelper::kShowFromBottom, nullptr, false,
                           kPromptHideSeconds);
        // Listener and catcher both go within the same touch, which is what makes the prompt leave
        // only once.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        catcher->removeFromParent();
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, catcher);
}

// --- Tabs and items --------------------------------------------------------------------------

void DecorationLayer::touchListView(engine::ui::CheckBox*, size_t index) {
    play(kButtonSound);
    showCatagore();
    creatIcon(index);
    // A stamp index means something only within its category, as stamp() joins it with the current
    // one. Left at 3 from an earlier tab, it would pick picture 3 of the new tab.
    m_stampIndex = kNoStamp;
    if (getCurrentCategory() == "icing")
        warmUpPainting();
}

void DecorationLayer::unSelect(engine::ui::CheckBox*, size_t) {
    play(kButtonSound);
    hideCatagore();
    m_stampIndex = kNoStamp;
}

// Switches the resize box and the drag of every piece on the food. freeClick() turns them off, and
// they return when a flight ends or cannot start; after an icing or stamp choice they stay off, so
// touches paint or stamp instead of dragging fruit.
void DecorationLayer::setPiecesActive(bool active) {
    engine::Node* food0 = sceneNode("food_0");
    if (!food0)
        return;
    for (engine::Node* piece : food0->getChildren()) {
        for (const char* name : {"TouchScaleRoteComponent", "MoveInVisibleRectComponent"}) {
            if (engine::Component* component = piece->getComponent(name))
                component->setEnabled(active);
        }
    }
}

void DecorationLayer::freeClick(KDS::EventSprite* item, size_t index, KDS::MyScollView*) {
    play(kButtonSound);
    // Everything that reacts to touches on the food is turned off first; the branch chosen below
    // turns on just what it needs. The painted icing stays visible but takes no more strokes.
    if (m_drawing)
        m_drawing->m_bTouchEnabled = false;
    auto* food0 = dynamic_cast<engine::ui::Widget*>(sceneNode("food_0"));
    if (food0)
        food0->setEnabled(false);
    setPiecesActive(false);
    const std::string& category = getCurrentCategory();
    if (category == "icing")
        chooseIcing(index);
    else if (category == "plates" || category == "forks" || category == "cookie_fruit")
        flyItem(item, index);
    else
        armStamp(index);
}

// The parent gives up the canvas and the pointer is cleared with it. Otherwise the next
// freeClick() would write to a canvas that may be gone.
void DecorationLayer::removeDrawing() {
    if (!m_drawing)
        return;
    m_drawing->removeFromParent();
    m_drawing = nullptr;
}

void DecorationLayer::chooseIcing(size_t index) {
    // There is one icing at a time. The old canvas goes before the new picture is checked, so a
    // picture that fails to load leaves the food without icing.
    removeDrawing();
    engine::Node* food = sceneNode("food");
    const std::string icing = PelmoraFoodData::getDecIcing(static_cast<unsigned>(index));
    engine::Sprite* picture = engine::Sprite::create(icing);
    if (!food || !m_foodClip || !picture) {
        engine::log("DecorationLayer: cannot paint the icing \"%s\"", icing.c_str());
        return;
    }
    // The canvas takes the size of the icing picture, and as a child of m_foodClip it shows only
    // inside the food's outline.
    m_drawing = ScribbleWithCallBack::create(picture->getContentSize());
    if (!m_drawing)
        return;
    m_drawing->setName("icing");
    m_drawing->setPosition(NodeHelper::getNodeCenterLocal(food));
    m_foodClip->addChild(m_drawing);
    m_drawing->setAntiAliasingBrush(true);
    m_drawing->useBrush(kBrush, Scribble::BrushType(0), 1.0f);
    // The prompt keeps swiping through a mere tap and stops when the finger actually moves, that
    // is, when the child has understood the gesture.
    m_drawing->m_callback = [this](engine::Touch*, int phase) {
        if (phase == ScribbleWithCallBack::kPhaseMoved)
            stopPrompt();
    };
    m_drawing->useTarget(icing);
    m_drawing->m_bTouchEnabled = true;
    // A rocking prompt can be stopped at a tilt, so its rotation is set to zero before the swipe
    // starts.
    m_prompt->stopAllActions();
    m_prompt->setRotation(0.0f);
    engine::Node* parent = m_prompt->getParent();
    // The swipe is worked out in the space of the prompt's parent. With the food at (400, 500)
    // there, it runs from (400, 340) to (600, 340).
    const engine::Vec2 from =
        parent->convertToNodeSpace(worldPosition(food)) - engine::Vec2(0, kSwipeBelow);
    ActionHelper::runMoveHideAction(m_prompt, from, from + engine::Vec2(kSwipeRight, 0),
                                    kSwipeSeconds);
}

void DecorationLayer::armStamp(size_t index) {
    // Stamping needs both the index and an enabled "food_0": freeClick() has just disabled the
    // widget, and touchEnd() ignores it for stamping while the index is kNoStamp. The index is
    // kept after a stamp, so one choice serves many taps.
    m_stampIndex = static_cast<int>(index);
    if (auto* food0 = dynamic_cast<engine::ui::Widget*>(sceneNode("food_0")))
        food0->setEnabled(true);
    m_prompt->stopAllActions();
    // An icing chosen earlier may have left the prompt in the middle of its swipe below the food.
    m_prompt->setPosition(m_promptHome);
    rockPrompt();
}

// --- Flights ---------------------------------------------------------------------------------

void DecorationLayer::flyItem(KDS::EventSprite* item, size_t index) {
    const std::string& category = getCurrentCategory();
    const bool plate = category == "plates";
    const std::string path =
        plate ? platePath(index) : CategoryReader::getCategoryPath(category, index);
    // Plates and forks land on the scene node named like their category and later give it their
    // picture. Fruit has no such node, so the null destination leads to the scatter below and to
    // placeFruit().
    engine::Node* destination = category == "cookie_fruit" ? nullptr : sceneNode(category);
    engine::Node* food0 = sceneNode("food_0");
    engine::Node* landing = destination ? destination : food0 ? food0 : sceneNode("food");
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(item->getSpriteFrame());
    // The full picture is loaded here merely as a test, before touches are locked, so a flight
    // that starts has something to show at its end.
    if (!landing || !copy || !engine::Sprite::create(path)) {
        engine::log("DecorationLayer: nothing to fly for \"%s\" (%s)", category.c_str(),
                    path.c_str());
        // freeClick() has switched the pieces off, and without a flight flightOver() will not
        // switch them on again.
        setPiecesActive(true);
        return;
    }
    // Touches stay locked until flightOver(). landed() and flightOver() ask for the current
    // category again, so it must not change while the copy is in the air.
    setAllTouches(false);
    engine::Vec2 target =
        destination ? NodeHelper::getNodeCenterWorld(destination) : worldPosition(landing);
    if (!destination) {
        // The remainder is 0 to 59, so each offset lies between -60 and -1. A random 75 gives 15 -
        // 60 = -45; pieces therefore spread to one side of the landing node's position and seldom
        // cover each other fully.
        const float dx = static_cast<float>(std::rand() % kFruitScatter - kFruitScatter);
        const float dy = static_cast<float>(std::rand() % kFruitScatter - kFruitScatter);
        target += engine::Vec2(dx, dy);
    }
    // Both ends are brought into this layer's space, because the copy is its child when the flight
    // begins.
    const engine::Vec2 start = convertToNodeSpace(NodeHelper::getNodeCenterWorld(item));
    const engine::Vec2 end = convertToNodeSpace(target);
    copy->setPosition(start);
    addChild(copy, kFlyingZOrder);
    // Used for both control points, straight above the end and 50 over the higher of the two ends.
    // From y 100 to y 300 it sits at 350, so the copy rises in an arc and drops onto its place.
    const engine::Vec2 control(end.x, std::max(start.y, end.y) + kFlightRise);
    copy->runAction(engine::Sequence::create(
        engine::BezierTo::create(kFlySeconds, engine::BezierConfig{control, control, end}),
        engine::CallFunc::create(
            [this, copy, path, destination] { landed(copy, path, destination); })));
    if (plate) {
        PelmoraFoodData::setPlatePath(path);
        engine::Node* holder = sceneNode("foodCotainer");
        // Shortly after take-off the plate moves into the food's container at order -1, so it
        // slides in behind the children there that have order zero or more, not over the food.
        ActionHelper::delayFunc(copy, kPlateMoveIn, [copy, holder] {
            NodeHelper::reAddNode(copy, holder);
            holder->reorderChild(copy, -1);
        });
    } else if (category == "forks") {
        PelmoraFoodData::setForksPath(path);
    }
}

void DecorationLayer::landed(engine::Sprite* copy, const std::string& path,
                             engine::Node* destination) {
    play(kLandSound);
    if (destination) {
        // reset() hides the forks, so the node has to be shown again, and its parent too, as a
        // hidden parent would keep it from being drawn.
        destination->setVisible(true);
        if (destination->getParent())
            destination->getParent()->setVisible(true);
    }
    if (engine::ParticleSystem* sparkle =
            engine::ParticleSystem::createWithFile(kLandingParticles)) {
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition(convertToNodeSpace(NodeHelper::getNodeCenterWorld(copy)));
        addChild(sparkle, kParticleZOrder);
    }
    play(kLandSparkleSound);
    // A plate needs one more step: the small list picture is exchanged for the full one at half
    // size, which grows to full size in 0.4 s. Only then does flightOver() run, so the touch lock
    // lasts that much longer.
    if (getCurrentCategory() != "plates") {
        flightOver(copy, path, destination);
        return;
    }
    copy->setTexture(path);
    copy->setScale(kPlateLandScale);
    copy->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPlatePopSeconds, 1.0f),
                                 engine::CallFunc::create([this, copy, path, destination] {
                                     flightOver(copy, path, destination);
                                 })));
}

void DecorationLayer::flightOver(engine::Sprite* copy, const std::string& path,
                                 engine::Node* destination) {
    // Each started flight ends here, where what flyItem() and freeClick() locked is released.
    setPiecesActive(true);
    if (destination)
        m_studioLayer->changeNode(destination->getName(), path);
    else if (getCurrentCategory() == "cookie_fruit")
        placeFruit(copy, path);
    // The copy goes last, because placeFruit() reads its place in the world and needs it still in
    // the tree.
    copy->removeFromParent();
    setAllTouches(true);
}

void DecorationLayer::placeFruit(engine::Sprite* copy, const std::string& path) {
    engine::Node* food0 = sceneNode("food_0");
    engine::Sprite* fruit = engine::Sprite::create(path);
    if (!food0 || !fruit)
        return;
    // The piece is named after its file without folder and ending: "a/b/berry3.png" becomes
    // "berry3".
    fruit->setName(std::filesystem::path(path).stem().string());
    fruit->setPosition(food0->convertToNodeSpace(worldPosition(copy)));
    // As a child of "food_0" the piece is found by setPiecesActive() and cleared by reset().
    food0->addChild(fruit);
    auto* box = TouchScaleRoteComponent::create();
    box->setCloseButtonPath(kZoomClose);
    box->setEventButtonPath(kZoomScale);
    box->setUiBgPath(kZoomBox);
    fruit->addComponent(box);
    auto* mover = MoveInVisibleRectComponent::create();
    engine::Rect area = NodeHelper::getNodeRectInWorld(food0);
    // The drag area is moved 25 to the right with its width unchanged, and made 100 less high. A
    // node area of 500 by 400 at x 100 becomes 500 by 300 at x 125.
    area.origin.x += kFruitRectRight;
    area.size.height -= kFruitRectLower;
    mover->setTarget(LQRect::create(area));
    fruit->addComponent(mover);
}

// --- Stamps ----------------------------------------------------------------------------------

void DecorationLayer::touchEnd(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    // "food_0" counts only while a stamp is armed; without one its touch goes on to the base class
    // like that of other widgets.
    if (name == "food_0" && m_stampIndex != kNoStamp)
        stamp(widget);
    else if (name == "btn_next")
        next();
    else
        BaseDecorationLayer::touchEnd(widget);
}

void DecorationLayer::stamp(engine::ui::Widget* food0) {
    stopPrompt();
    play(kStampSound);
    const std::string& category = getCurrentCategory();
    const std::string path =
        CategoryReader::getCategoryPath(category, static_cast<size_t>(m_stampIndex));
    // Pictures of a category with "cream" in its name are placed without the turn; placeStamp()
    // gets true for all others.
    const bool turned = category.find("cream") == std::string::npos;
    // With a rim clip the stamp goes into that clip, which was built on "food", so the touch point
    // is converted to the space of "food"; otherwise the widget is both parent and space.
    if (m_rimClip)
        placeStamp(path, m_rimClip,
                   sceneNode("food")->convertToNodeSpace(food0->getTouchEndPosition()), turned);
    else
        placeStamp(path, food0, food0->convertToNodeSpace(food0->getTouchEndPosition()), turned);
}

// --- Next and reset --------------------------------------------------------------------------

void DecorationLayer::next() {
    // The picture is taken before the eating screen is created and before the tabs are reset. If
    // drawFood() gives none, nothing new is saved, but the screen is still pushed.
    if (engine::RenderTexture* picture = drawFood())
        PelmoraFoodData::saveFood(picture);
    engine::Director::getInstance()->pushScene(engine::TransitionFade::create(
        EatLayer::kFadeSeconds, EatLayer::createScene(), engine::Color3B::WHITE));
    m_tabs->resetState();
    play(kNextSound);
    hideCatagore();
    m_tabs->resetState();
}

void DecorationLayer::reset() {
    // The icing hangs in m_foodClip and not in "food_0", so emptying "food_0" would leave it
    // behind.
    removeDrawing();
    if (engine::Node* food0 = sceneNode("food_0"))
        food0->removeAllChildren();
    // The plate node is never emptied: it gets the tray picture back, while the forks are just
    // hidden until landed() shows them again.
    m_studioLayer->changeNode("plates", kTray);
    if (engine::Node* forks = sceneNode("forks"))
        forks->setVisible(false);
    play(kResetSound);
    PelmoraFoodData::setPlatePath("");
    PelmoraFoodData::setForksPath("");
    // On the food with a rim clip the stamps are children of that clip, so they need a clearing of
    // their own.
    if (m_rimClip)
        m_rimClip->removeAllChildren();
}
