/*
 * Stamps cutter shapes into the six places of the rolled dough. init measures the places and
 * builds the cutter bar; after the transition the bar drops in, and its arrival slides the cutters
 * out and brings the hint and the text. A drop then runs from the adapter's handler through
 * dropCutter to stamp, which empties the place in m_freePlaces and writes the shape at the same
 * index of m_shapes. Once no place is free, allCut stores the shapes and brings in the next
 * button.
 */
#include "CookieCut/CookieCut.h"

#include <algorithm>
#include <string>

#include "ChangeLoading.h"
#include "CookieBake/CookieBake.h"
#include "CookieCut/CutterAdapter.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/FilePathUtil.h"
#include "common/LQPolygon.h"
#include "common/MoveSprite.h"
#include "common/MyScollView.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kListHeight = 129.0f;
constexpr float kListGap = 20.0f;
constexpr float kListSlide = 400.0f;
constexpr float kListSlideSeconds = 0.6f;
constexpr float kDropSeconds = 0.75f;
constexpr float kLeaveSeconds = 0.6f;
constexpr float kButtonRaise = 60.0f;
constexpr float kHintSeconds = 1.3f;
constexpr float kTextStays = 2.5f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 0.8f;
constexpr float kRegrowWait = 0.2f;
constexpr float kRegrowSeconds = 0.2f;
constexpr float kDoughGrowWait = 0.4f;
constexpr float kDoughGrowSeconds = 0.7f;
constexpr float kDoughGrowScale = 1.2f;
constexpr float kDoughRise = 70.0f;
// Above everything on the screen, so that it hears the first touch before the bar.
constexpr int kTextTouchZOrder = 99999;

const char* const kStampFolder = "png/cookies/4/cutter_big/";

std::string placeName(int place) {
    return "limit_" + std::to_string(place);
}

// A used place is the empty rectangle, which holds no point (not even its own corner).
bool isFree(const engine::Rect& place) {
    return place.size.width > 0 && place.size.height > 0;
}

}  // namespace

// Starts from a copy of the stored shapes, cut or padded with 0 to six entries, so that stamp can
// write at any place index. A place that is not stamped this time keeps its earlier shape.
CookieCut::CookieCut() : m_shapes(PelmoraFoodData::getCookieShapes()) {
    m_shapes.resize(kPlaceCount, 0);
}

CookieCut::~CookieCut() {
    // Balances the retain taken in addCutterList; by now the bar that held the list may have left
    // the screen.
    engine::releaseAndNull(m_cutterList);
}

bool CookieCut::init() {
    if (!BaseStepLayer::init())
        return false;
    setName("CookieCut");
    // Without its scene the screen stays empty.
    if (!loadStudioScene(kSceneFile))
        return true;
    stopSceneParticles();
    takeScenePrompt();
    // The last rolling picture, so the dough looks as the rolling screen left it. back() needs at
    // least one picture in that list.
    if (sceneNode("dough"))
        m_studioLayer->changeNode("dough", PelmoraFoodData::getRollCookie().back());
    else
        engine::log("CookieCut: the scene has no \"dough\"");
    takePlaces();
    addCutterList();
    return true;
}

// The rectangles are taken once, in world space, and hold only while the dough stays where it is
// now. allCut moves it only after the last place is used.
void CookieCut::takePlaces() {
    m_freePlaces.clear();
    for (int place = 0; place < kPlaceCount; ++place) {
        engine::Node* limit = sceneNode(placeName(place));
        if (!limit)
            engine::log("CookieCut: the scene has no \"%s\"; that place counts as cut",
                        placeName(place).c_str());
        // A missing place still gets an entry; otherwise the later ones would move down and stamp
        // would write their shapes at the wrong index.
        m_freePlaces.push_back(limit ? NodeHelper::getNodeRectInWorld(limit) : engine::Rect::ZERO);
    }
}

void CookieCut::addCutterList() {
    engine::Node* bar = sceneNode("toolBg");
    if (!bar) {
        engine::log("CookieCut: the scene has no \"toolBg\" for the cutters");
        return;
    }
    // This count also fixes the cutters' numbers: 10 icons give cutters 0 to 9, and those numbers
    // are stored as shapes.
    const int count = FilePathUtil::getFileNum(CutterAdapter::kIconFolder);
    if (count == 0)
        engine::logTagged(engine::LogPriority::Error, "CookieCut",
                          "no cutter icons in \"%s\": the bar stays empty and the step cannot end",
                          CutterAdapter::kIconFolder);
    else if (count > kMostCutters)
        engine::logTagged(engine::LogPriority::Warn, "CookieCut",
                          "%d cutter icons; the decoration has icings for %d shapes only", count,
                          kMostCutters);
    engine::assignRetained(
        m_cutterList, KDS::MyScollView::create(
                          engine::Director::getInstance()->getVisibleSize().width, kListHeight));
    m_cutterList->setDirection(engine::ui::ScrollDirection::HORIZONTAL);
    m_cutterList->setSpace(kListGap);
    m_cutterList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_cutterList->setPosition(NodeHelper::getNodeCenterLocal(bar));
    bar->addChild(m_cutterList);

    CutterAdapter* cutters = CutterAdapter::create(static_cast<unsigned>(count));
    engine::Node* dough = sceneNode("dough");
    // Every cutter shares the whole dough as its drop area. The area does not tell the places
    // apart; dropCutter does that, so a drop between two places still glides back.
    LQRect* doughArea =
        LQRect::create(dough ? NodeHelper::getNodeRectInWorld(dough) : engine::Rect::ZERO);
    cutters->setRects(std::vector<LQPolygon*>(static_cast<size_t>(count), doughArea));
    m_cutterList->changeAdapter(cutters);
    // Starts 400 to the left; barArrived moves it 400 to the right, which ends at 0. Both use
    // kListSlide and must stay equal.
    m_cutterList->getContainer()->setPositionX(-kListSlide);
    cutters->setDropHandler(
        [this](KDS::MoveSprite* cutter, unsigned number) { dropCutter(cutter, number); });
}

// --- Entry ---------------------------------------------------------------------------------

void CookieCut::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    // init succeeds without a scene, so this check keeps the code below from using a null
    // m_studioLayer.
    if (!m_studioLayer)
        return;
    playBurst();
    SoundPlayer::getInstance()->playEffect("sound/ingredients_fly_in.mp3");
    if (engine::Node* bar = sceneNode("toolBg")) {
        ActionHelper::showBackInOut(
            bar, bar->getPosition(), ActionHelper::kShowFromTop, [this] { barArrived(); },
            kDropSeconds);
        bar->setVisible(true);
    }
    // Must come before the first cut, because firstCut slides the button in to the position it has
    // then.
    if (engine::Node* reset = sceneNode("btn_reset"))
        reset->setPositionY(reset->getPositionY() + kButtonRaise);
}

void CookieCut::playBurst() {
    if (auto* burst = dynamic_cast<engine::ParticleSystem*>(sceneNode("mixEndPraticle")))
        burst->resetSystem();
    m_studioLayer->playNodeSound("mixEndPraticle");
}

void CookieCut::barArrived() {
    if (m_cutterList)
        m_cutterList->getContainer()->runAction(
            engine::MoveBy::create(kListSlideSeconds, engine::Vec2(kListSlide, 0)));
    if (engine::Node* finger = sceneNode("finger")) {
        const engine::Size& size = getContentSize();
        ActionHelper::runBezierMoveHideAction(finger, finger->getPosition(),
                                              engine::Vec2(size.width / 2, size.height / 2),
                                              kHintSeconds);
        finger->setVisible(true);
    }
    showText();
}

// The timer and the touch watcher are both set up only when the text has arrived, so neither can
// send it away while it is still dropping in.
void CookieCut::showText() {
    engine::Node* text = sceneNode("text");
    if (!text)
        return;
    ActionHelper::showBackInOut(
        text, text->getPosition(), ActionHelper::kShowFromTop,
        [this, text] {
            ActionHelper::delayFunc(text, kTextStays, [this] { sendTextAway(); });
            // The first touch after its arrival sends it away too, and still goes on to
            // whatever it touched.
            engine::Node* watcher = engine::Node::create();
            watcher->setName("textTouch");
            addChild(watcher, kTextTouchZOrder);
            auto* listener = engine::EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
                sendTextAway();
                // Returning false leaves the touch unclaimed, so the same touch can also pick up a
                // cutter.
                return false;
            };
            engine::Director::getInstance()
                ->getEventDispatcher()
                ->addEventListenerWithSceneGraphPriority(listener, watcher);
        },
        kDropSeconds);
    text->setVisible(true);
}

void CookieCut::sendTextAway() {
    // Both the timer and a touch end here, and the flag lets only the first through: after a touch
    // at 1 second, the timer at 2.5 seconds finds it set.
    if (m_textLeft)
        return;
    m_textLeft = true;
    if (engine::Node* watcher = getChildByName("textTouch"))
        watcher->removeFromParent();
    if (engine::Node* text = sceneNode("text"))
        ActionHelper::hide(text, ActionHelper::kShowFromTop, nullptr, true, kLeaveSeconds);
}

// --- Cutting -------------------------------------------------------------------------------

int CookieCut::freePlaceAt(const engine::Vec2& worldPoint) const {
    // If two places overlap, the one with the lower number wins.
    for (size_t place = 0; place < m_freePlaces.size(); ++place) {
        if (isFree(m_freePlaces[place]) && m_freePlaces[place].containsPoint(worldPoint))
            return static_cast<int>(place);
    }
    return -1;
}

void CookieCut::dropCutter(KDS::MoveSprite* cutter, unsigned number) {
    // The cutter's own check point decides, not the finger's position.
    const int place = freePlaceAt(cutter->getCheckPointInWorld());
    if (place < 0) {
        cutter->moveBack();
        return;
    }
    stamp(cutter, place, number);
}

// Uses up the place and returns the cutter to the bar, where it regrows from nothing. Touches stay
// off for 0.2 + 0.2 = 0.4 seconds, so no other cutter can be dropped meanwhile.
void CookieCut::stamp(KDS::MoveSprite* cutter, int place, unsigned number) {
    m_studioLayer->playNodeSound("dough");
    setAllTouches(false);
    cutter->setScale(0.0f);
    cutter->moveBack();
    // Read before the place is set to the empty rectangle below, which would lose its centre.
    const engine::Vec2 centre = m_freePlaces[static_cast<size_t>(place)].center();
    // Cutter 3 gives "png/cookies/4/cutter_big/cutter_big3.png".
    const std::string picture =
        kStampFolder + std::string("cutter_big") + std::to_string(number) + ".png";
    engine::Node* dough = sceneNode("dough");
    if (engine::Sprite* stamped = engine::Sprite::create(picture); stamped && dough) {
        // The picture is a child of the dough, so its world position is converted, and it later
        // grows and rises with the dough in allCut.
        stamped->setPosition(dough->convertToNodeSpace(centre));
        dough->addChild(stamped);
        stamped->runAction(
            engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                     engine::ScaleTo::create(kPulseSeconds, 1.0f)));
    } else {
        engine::log("CookieCut: no stamped cutter \"%s\"; shape %u is kept all the same",
                    picture.c_str(), number);
    }
    // Done even when no picture could be shown, so a missing file does not keep the step from
    // ending. It has to come before everyPlaceCut is asked below.
    m_freePlaces[static_cast<size_t>(place)] = engine::Rect::ZERO;
    m_shapes[static_cast<size_t>(place)] = number;
    ++m_cuts;
    engine::traceEvent("cut",
                       {{"place", std::to_string(place)}, {"shape", std::to_string(number)}});
    cutter->runAction(engine::Sequence::create(engine::DelayTime::create(kRegrowWait),
                                               engine::ScaleTo::create(kRegrowSeconds, 1.0f)));
    // On the screen itself: the cutter leaves with its bar after the last cut.
    ActionHelper::delayFunc(this, kRegrowWait + kRegrowSeconds, [this] { setAllTouches(true); });
    if (everyPlaceCut())
        allCut();
    engine::Node* reset = sceneNode("btn_reset");
    // The button's visibility marks the first cut, since firstCut shows it. Without a button the
    // counter decides, and it is already 1 at the first stamp.
    if (reset ? !reset->isVisible() : m_cuts == 1)
        firstCut();
}

bool CookieCut::everyPlaceCut() const {
    // Places missing from the scene are empty rectangles too: with "limit_5" absent, five cuts are
    // enough.
    return std::none_of(m_freePlaces.begin(), m_freePlaces.end(), isFree);
}

void CookieCut::allCut() {
    playBurst();
    if (engine::Node* dough = sceneNode("dough")) {
        // The growth waits 0.4 seconds and takes 0.7, so it ends 1.1 seconds after the last cut.
        // Scaling and rising run side by side.
        dough->runAction(engine::Sequence::create(
            engine::DelayTime::create(kDoughGrowWait),
            engine::Spawn::create(
                engine::ScaleTo::create(kDoughGrowSeconds, kDoughGrowScale),
                engine::MoveBy::create(kDoughGrowSeconds, engine::Vec2(0, kDoughRise)))));
    }
    if (engine::Node* next = sceneNode("btn_next")) {
        ActionHelper::showBackInOut(
            next, next->getPosition(), ActionHelper::kShowFromRight,
            [this] {
                // The glow waits for the button's arrival, so it does not light up an empty spot.
                if (engine::Node* glow = sceneNode("btn_next_light"))
                    glow->setVisible(true);
            },
            kDropSeconds);
        next->setVisible(true);
    }
    // The only write to the food record on this screen; starting over before the last cut leaves
    // the stored shapes as they were.
    PelmoraFoodData::setCookieShapes(m_shapes);
    // The cutter list leaves with the bar; the screen's own retain keeps m_cutterList valid until
    // the destructor.
    if (engine::Node* bar = sceneNode("toolBg"))
        ActionHelper::hide(bar, ActionHelper::kShowFromTop, nullptr, true, kLeaveSeconds);
}

void CookieCut::firstCut() {
    stopPrompt();
    if (engine::Node* reset = sceneNode("btn_reset")) {
        ActionHelper::showBackInOut(reset, reset->getPosition(), ActionHelper::kShowFromLeft,
                                    nullptr, kDropSeconds);
        reset->setVisible(true);
    }
}

// --- Buttons -------------------------------------------------------------------------------

void CookieCut::touchEnd(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    if (name == "btn_next")
        ChangeLoading::curtainThenFade([] { return createScene<CookieBake>(); });
    else if (name == "btn_reset")
        engine::Director::getInstance()->replaceScene(createScene<CookieCut>());
}
