/*
 * Shows a modal card on a dimming veil and reports the answer to a callback. init builds the card
 * before the menu, because the menu hangs on the card's background; the texts may be set
 * afterwards. The card stays invisible until the entering transition ends and then springs open. A
 * button release reaches onClick, which locks the menu, shrinks the card and ends in onBack or
 * dismiss. Both go through closeAndReport, which removes the dialog before it calls the callback.
 */
#include "common/Dialog.h"

#include <cstdint>

#include "AdapterScreen.h"
#include "SharedGlobals.h"
#include "common/DialogTrace.h"
#include "common/MyDialog.h"
#include "common/SpriteLoader.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace {

const engine::Color4B kVeilColour(0, 0, 0, 150);
const engine::Vec2 kCardDesignCentre(320, 480);
constexpr float kTitleFontSize = 40.0f;
constexpr float kContentFontSize = 36.0f;
constexpr float kCaptionFontSize = 30.0f;
const engine::Color3B kCaptionColour(0, 0, 128);
constexpr float kButtonSpacing = 50.0f;
constexpr int kMenuZOrder = 88;
constexpr float kSpringSeconds = 0.5f;
constexpr float kSpringPeriod = 1.0f;

// Every touch stops at the veil, so nothing under an open dialog reacts.
void swallowAllTouches(engine::Node* veil) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Scene graph priority offers a touch first to what is drawn on top, so the menu on the card
    // still gets its touches before the veil swallows the rest.
    veil->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, veil);
}

}  // namespace

Dialog* Dialog::create(const engine::Size& size, int userData, DialogFuncType funcType) {
    return engine::createWithInit<Dialog>(size, userData, funcType);
}

bool Dialog::init(const engine::Size& size, int userData, DialogFuncType funcType) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (!LayerColor::initWithColor(kVeilColour, window.width, window.height))
        return false;
    m_size = size;
    m_userData = userData;
    m_funcType = funcType;
    swallowAllTouches(this);
    buildCard();
    buildMenu();
    return true;
}

void Dialog::buildCard() {
    m_area = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), m_size.width, m_size.height);
    m_area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // At scale 1 its own space is the veil's, so the card can sit at a design point.
    m_area->setIgnoreAnchorPointForPosition(true);
    m_area->setPosition(0, 0);
    m_area->setScale(0.1f);
    addChild(m_area);

    m_background = SpriteLoader::loadOrEmpty(g_path + "dialog/popup_bg.png");
    m_background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_background->setPosition(AdapterScreen::getInstance()->getExactPostion(kCardDesignCentre));
    // Scale 0 hides the card with its labels and buttons until onEnterTransitionDidFinish runs the
    // spring.
    m_background->setScale(0.0f);
    m_area->addChild(m_background);

    const engine::Size& card = m_background->getContentSize();
    m_title = engine::Label::createWithTTF("", g_dialog_font, kTitleFontSize);
    // The width comes from the requested size and the height from the picture: a width of 400 and
    // a picture 300 high put the title at (200, 270).
    m_title->setPosition(m_size.width * 0.5f, card.height * 0.9f);
    m_background->addChild(m_title);

    m_content = engine::Label::createWithSystemFont(
        "", "Verdana", kContentFontSize, engine::Size(m_size.width * 0.85f, m_size.height * 0.3f),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    // Anchored at its top edge, the text box hangs down from the point that refreshPosition
    // computes.
    m_content->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_content->setTextColor(engine::Color4B(0, 0, 0, 255));
    m_background->addChild(m_content);
    refreshPosition();
}

engine::Label* Dialog::addCaption(engine::Node* button) {
    engine::Label* caption = engine::Label::createWithTTF("", g_dialog_font, kCaptionFontSize);
    caption->setColor(kCaptionColour);
    const engine::Size& size = button->getContentSize();
    caption->setPosition(size.width * 0.5f, size.height * 0.5f);
    button->addChild(caption);
    return caption;
}

void Dialog::buildMenu() {
    auto onRelease = [this](engine::Ref* sender) { onClick(sender); };
    // A single-button dialog consists of the negative item alone, drawn as OK. Its OK is therefore
    // reported through onNegativeClick, not onPositiveClick.
    const std::string negativePicture =
        g_path +
        (m_funcType == DIALOG_TYPE_SINGLE ? "dialog/popup_btn_ok.png" : "dialog/popup_btn_no.png");
    engine::MenuItemImage* negative =
        engine::MenuItemImage::create(negativePicture, negativePicture, onRelease);
    negative->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // onClick tells the two items apart by this user data, not by their names.
    negative->setUserData(kNegativeItem);
    // Named as the framework dialog's buttons, so scripts tap either dialog the same way.
    negative->setName(m_funcType == DIALOG_TYPE_SINGLE ? MyDialog::okName : MyDialog::noName);
    m_negativeCaption = addCaption(negative);

    // The order in the list is the order on screen from left to right, so the negative button
    // stands left of the positive one.
    std::vector<engine::MenuItem*> items = {negative};
    if (m_funcType == DIALOG_TYPE_DOUBLE) {
        engine::MenuItemImage* positive = engine::MenuItemImage::create(
            g_path + "dialog/popup_btn_yes.png", g_path + "dialog/ui02_btn_yes.png", onRelease);
        positive->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        positive->setUserData(kPositiveItem);
        positive->setName(MyDialog::yesName);
        m_positiveCaption = addCaption(positive);
        items.push_back(positive);
    }
    m_menu = engine::Menu::createWithItems(items);
    m_menu->alignItemsHorizontallyWithPadding(kButtonSpacing);
    // A size of 400 x 400 puts the menu at (200, 40) on the card.
    m_menu->setPosition(m_size.width * 0.5f, m_size.height * 0.05f + 20.0f);
    m_background->addChild(m_menu, kMenuZOrder);
}

void Dialog::setContentText(const std::string& text) {
    m_content->setString(text);
    refreshPosition();
}

void Dialog::setTitleText(const std::string& text) {
    m_title->setString(text);
    refreshPosition();
}

void Dialog::setPositiveBtnText(const std::string& text) {
    // A single-button dialog builds no positive caption, so the text has nowhere to go and is
    // ignored.
    if (m_positiveCaption)
        m_positiveCaption->setString(text);
}

void Dialog::setNegativeBtnText(const std::string& text) {
    m_negativeCaption->setString(text);
}

// The content hangs below the title by the title's current height, so each text change calls this
// again. With a size of 400 x 400 and a title 40 high, the top of the content is at (210, 200).
void Dialog::refreshPosition() {
    m_content->setPosition(m_size.width * 0.5f + 10.0f,
                           m_size.height * 0.6f - m_title->getContentSize().height);
}

void Dialog::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    // The area was built at scale 0.1; it has to be at 1 before the card's design position and
    // spring come out at their true size.
    m_area->setScale(1.0f);
    m_background->setPosition(AdapterScreen::getInstance()->getExactPostion(kCardDesignCentre));
    m_background->runAction(engine::EaseElasticOut::create(
        engine::ScaleTo::create(kSpringSeconds, 1.0f), kSpringPeriod));
    refreshPosition();
    // Traced here and not in init, so that the text set after create is the one recorded.
    DialogTrace::shown(m_content->getString(), m_userData);
}

void Dialog::onClick(engine::Ref* sender) {
    // A second tap while the card closes must not answer again.
    if (!m_menu->isEnabled())
        return;
    // The buttons are not enabled again, so they yield one answer per dialog.
    m_menu->setEnabled(false);
    const bool positive = static_cast<engine::Node*>(sender)->getUserData() != kNegativeItem;
    // The answer is reported only after 0.6 s: 0.5 s of shrinking and a 0.1 s pause.
    m_background->runAction(engine::Sequence::create(
        engine::EaseElasticIn::create(engine::ScaleTo::create(kSpringSeconds, 0.0f), kSpringPeriod),
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this, positive] {
            if (positive)
                onBack();
            else
                dismiss();
        })));
}

// Counts as the positive answer. A direct call skips the closing animation and reports at once.
void Dialog::onBack() {
    closeAndReport(true);
}

// Counts as the negative answer, which for a single-button dialog is its OK.
void Dialog::dismiss() {
    closeAndReport(false);
}

void* Dialog::userDataPointer() const {
    // The number itself travels in the pointer, which must not be dereferenced. A receiver casts
    // it back to intptr_t, as BaseStepLayer::onPositiveClick does, so 10086 arrives as 10086.
    return reinterpret_cast<void*>(static_cast<intptr_t>(m_userData));
}

const char* Dialog::answerName(bool positive) const {
    if (positive)
        return DialogTrace::kYes;
    return m_funcType == DIALOG_TYPE_SINGLE ? DialogTrace::kOk : DialogTrace::kNo;
}

// The callback may replace the scene, so the dialog leaves first and stays alive until the
// callback is done.
void Dialog::closeAndReport(bool positive) {
    // Removal may drop the last other reference, while the content label, the callback and the
    // user data are still read below.
    retain();
    removeFromParent();
    DialogTrace::answered(m_content->getString(), answerName(positive));
    // Without a callback the dialog simply closes, though the answer is still traced.
    if (m_callback) {
        if (positive)
            m_callback->onPositiveClick(userDataPointer());
        else
            m_callback->onNegativeClick(userDataPointer());
    }
    release();
}
