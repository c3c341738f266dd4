/*
 * Lets the child pick a fruit from the column and tap it onto the tart. init builds the scene, the
 * item list and a clip inside "food"; the entrance flies the tart in, and tartArrived then fills
 * the column and brings the buttons. freeClick remembers the chosen fruit in m_fruitIndex, and
 * taps on "fruitLayer" stamp it into m_rimClip, the node that reset empties. next saves a picture
 * of the result and moves on to DecorationLayer.
 */
#include "FruitTartAddFruit/FruitTartAddFruit.h"

#include "ChangeLoading.h"
#include "DecorationLayer/DecorationLayer.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/CategoryReader.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace {

const char* const kFlySound = "sound/ingredients_fly_in.mp3";
const char* const kOtherFlySound = "sound/general/ingredients_fly_in.mp3";
const char* const kSwishSound = "sound/note_swish.mp3";
const char* const kButtonSound = "sound/general/button_general.mp3";
const char* const kDropSound = "sound/category_selection_1.mp3";
const char* const kNextSound = "sound/next.mp3";
const char* const kResetSound = "sound/Sound/reset.mp3";

// The stencil's middle is the middle of the 444 x 482.4 "food".
const engine::Vec2 kRimStencilPlace(222.0f, 241.2f);
constexpr float kEntrySeconds = 0.75f;
constexpr float kTartInSeconds = 0.65f;

void play(const char* sound) {
    SoundPlayer::getInstance()->playEffect(sound);
}

}  // namespace

bool FruitTartAddFruit::init() {
    if (!BaseDecorationLayer::init())
        return false;
    setName("FruitTartAddFruit");
    // The single category is why tartArrived asks for icon list 0.
    m_categories = {kCategory};
    m_studioLayer = StudioLayer::create(kSceneFile);
    // init still succeeds without the scene file; the entrance then stops at its check of
    // m_studioLayer.
    if (!m_studioLayer) {
        engine::log("FruitTartAddFruit: scene file \"%s\" gave no studio scene", kSceneFile);
        return true;
    }
    addChild(m_studioLayer);
    if (auto* finger = dynamic_cast<engine::Sprite*>(sceneNode("finger")))
        m_prompt = finger;
    addItemList(sceneNode("icon_bg"));
    addRim();
    return true;
}

void FruitTartAddFruit::addRim() {
    // Without "food" m_rimClip is not set, and dropFruit and reset test for that.
    engine::Node* food = sceneNode("food");
    if (!food) {
        engine::log("FruitTartAddFruit: \"%s\" has no \"food\"; fruit cannot be dropped",
                    kSceneFile);
        return;
    }
    m_rimClip = addRimClip(food, kRimStencilPlace);
}

// --- Entrance --------------------------------------------------------------------------------

void FruitTartAddFruit::onEnterTransitionDidFinish() {
    BaseDecorationLayer::onEnterTransitionDidFinish();
    if (!m_studioLayer)
        return;
    if (engine::Node* next = sceneNode("btn_next"))
        next->stopAllActions();
    if (engine::Node* text = sceneNode("text")) {
        text->setVisible(true);
        ActionHelper::showBackInOut(text, text->getPosition(), ActionHelper::kShowFromTop, nullptr,
                                    kEntrySeconds);
    }
    play(kOtherFlySound);
    play(kSwishSound);
    play(kFlySound);
    engine::Node* tart = sceneNode("foodCotainer");
    if (!tart) {
        engine::log("FruitTartAddFruit: \"%s\" has no \"foodCotainer\"", kSceneFile);
        // Called directly, since no flight will end to call it; the column and buttons must come
        // either way.
        tartArrived();
        return;
    }
    tart->setVisible(true);
    ActionHelper::showBezier(
        tart, tart->getPosition(), ActionHelper::kShowFromLeft, [this] { tartArrived(); },
        kTartInSeconds);
}

// The fruit column slides in and the buttons come.
void FruitTartAddFruit::tartArrived() {
    creatIcon(0);
    showCatagore();
    play(kFlySound);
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

// --- Fruit -----------------------------------------------------------------------------------

void FruitTartAddFruit::freeClick(KDS::EventSprite*, size_t index, KDS::MyScollView*) {
    play(kButtonSound);
    rockPrompt();
    // Kept until another fruit is picked, so one choice serves several taps.
    m_fruitIndex = static_cast<int>(index);
}

void FruitTartAddFruit::touchEnd(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    if (name == "fruitLayer") {
        // While no fruit is chosen a tap does nothing; the cast to size_t in dropFruit relies on
        // this test.
        if (m_fruitIndex != kNoFruit)
            dropFruit(widget);
    } else if (name == "btn_next") {
        next();
    } else {
        BaseDecorationLayer::touchEnd(widget);
    }
}

// The touch is turned into a point of "food": its middle gives (222, 241.2), where the stencil is
// centred, wherever the tart stands on screen. The prompt stops and the sound plays even when
// there is no clip to drop into.
void FruitTartAddFruit::dropFruit(engine::ui::Widget* fruitLayer) {
    stopPrompt();
    play(kDropSound);
    engine::Node* food = sceneNode("food");
    if (!food || !m_rimClip)
        return;
    const std::string path =
        CategoryReader::getCategoryPath(kCategory, static_cast<size_t>(m_fruitIndex));
    // The clip stands at the origin of "food" untransformed: a point of "food" is its point.
    placeStamp(path, m_rimClip, food->convertToNodeSpace(fruitLayer->getTouchEndPosition()), false);
}

// --- Next and reset --------------------------------------------------------------------------

void FruitTartAddFruit::next() {
    // A second tap during the curtain would save the picture and start the change again.
    if (m_goingOn)
        return;
    m_goingOn = true;
    // Saved before the curtain starts; without a picture the screen still goes on.
    if (engine::RenderTexture* picture = drawFood())
        PelmoraFoodData::saveAddFruitFritTart(picture);
    play(kNextSound);
    ChangeLoading::curtainThenFade([] { return createScene<DecorationLayer>(); });
}

void FruitTartAddFruit::reset() {
    play(kResetSound);
    // The clip itself stays on the tart and m_fruitIndex is kept, so the next tap drops the same
    // fruit again.
    if (m_rimClip)
        m_rimClip->removeAllChildren();
}
