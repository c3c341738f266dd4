/*
 * Runs the home screen as a chain of animations. The table, button bar and logo are first placed
 * kSlideDistance away from their resting places; the table slides in, its callback brings the bar
 * and the logo, and the bar's callback spins in the play button. A tap on that button spins it
 * away, sinks the bar and pushes the food choice on top of this screen. On devices set to Chinese,
 * a link in the corner also opens a contact panel.
 */
#include "HomeLayer.h"

#include "AdapterScreen.h"
#include "ChooseFood.h"
#include "common/MySpriteButton.h"
#include "common/SoundPlayer.h"
#include "common/SpriteLoader.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureData.h"
#include "engine/platform/Device.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

DYN_IMPLEMENT_CLASS(HomeLayer)

const std::string HomeLayer::kPictureFolder = "kelvra/png/Home page/";
const std::string HomeLayer::userAgreementUrl = PELMORA_USER_AGREEMENT_URL;
const std::string HomeLayer::privacyPolicyUrl = PELMORA_PRIVACY_POLICY_URL;
const std::string HomeLayer::serviceEmail = PELMORA_SERVICE_EMAIL;

namespace {

constexpr int kBackgroundZ = 1000;
// One step below the table, so the table is drawn over the mascot wherever they overlap.
constexpr int kMascotZ = 1499;
constexpr int kTableZ = 1500;
constexpr int kBarZ = 2000;
constexpr int kContactLinkZ = 10086;
constexpr int kContactPanelZ = 10087;

const char* const kMascotFile = "kelvra/png/Home page/ACG/pelmora/pelmora/pelmora.ExportJson";
const char* const kMascotName = "pelmora";
const char* const kMusic = "sound/start page.mp3";
const char* const kFlyInSound = "sound/ingredients_fly_in.mp3";
const char* const kSpinSound = "sound/play button_spin magnify.mp3";
const char* const kOutSound = "sound/ingredients_out.mp3";

// On tall screens the logo would crowd the top edge.
constexpr float kTallScreenScale = 1.3f;
constexpr float kTallScreenLogoDrop = 80.0f;
constexpr float kPlayButtonRaise = 130.0f;
constexpr float kPushFadeSeconds = 0.8f;

// The foods on the table, in the table's own coordinates.
struct TableFood {
    const char* name;
    const char* picture;
    float x, y;
};
// Each position is that of the picture's lower left corner, because initView sets the anchor to
// (0, 0). The cake's corner lies 110 to the right of the table's own corner and 212 above it.
constexpr TableFood kTableFoods[] = {{"cake", "cake.png", 110, 212},
                                     {"cookies", "cookies.png", 267, 187},
                                     {"fruit-tart", "fruit-tart.png", 7, 171}};

const engine::Color3B kLinkBlue(0, 186, 255);
const engine::Color3B kMailViolet(169, 139, 255);

// The callers use the result without a null check, so this has to return a sprite even when the
// picture cannot be loaded.
engine::Sprite* homePicture(const std::string& name) {
    return SpriteLoader::loadOrEmpty(HomeLayer::kPictureFolder + name);
}

// The move is relative: it ends in the right place only if the node starts exactly `delta` away,
// and running it twice would shift the node twice.
engine::ActionInterval* elasticMove(const engine::Vec2& delta) {
    return engine::EaseElasticOut::create(engine::MoveBy::create(1.0f, delta), 1.0f);
}

void playSound(const char* path) {
    SoundPlayer::getInstance()->playEffect(path);
}

}  // namespace

bool HomeLayer::init() {
    if (!BaseHomeLayer::init())
        return false;
    // initView has to come first, since it creates the table that initUI sets in motion through
    // showTable.
    initView();
    initUI();
    return true;
}

void HomeLayer::onEnter() {
    BaseHomeLayer::onEnter();
    // Runs on each entry, so the music also starts again when the player returns from a screen
    // pushed above this one.
    SoundPlayer::getInstance()->playBackGroundMusic(kMusic);
}

void HomeLayer::initView() {
    AdapterScreen* adapter = AdapterScreen::getInstance();
    engine::Sprite* background = homePicture("bg.jpg");
    background->setName("bg");
    background->setPosition(adapter->getExactPostion(engine::Vec2(320, 480)));
    background->setScale(AdapterScreen::getRealDesignScale());
    addChild(background, kBackgroundZ);

    m_table = homePicture("table.png");
    m_table->setName("table");
    adapter->setExactPosition(m_table, 0, 0, engine::Vec2(0, 0), Left, Bottom);
    // Starts one slide distance left of its resting place; showTable moves it right by the same
    // constant, so the two must change together. The foods are children of the table and travel
    // with it.
    m_table->setPositionX(m_table->getPositionX() - kSlideDistance);
    addChild(m_table, kTableZ);
    for (const TableFood& food : kTableFoods) {
        engine::Sprite* sprite = homePicture(food.picture);
        sprite->setName(food.name);
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(food.x, food.y);
        m_table->addChild(sprite);
    }

    addMascot();
    startMascotLoop();
}

// A missing armature file is logged by the loader; the screen goes on without the mascot.
void HomeLayer::addMascot() {
    // The armature is created by name from the loaded data, so the file has to be registered
    // before the create call.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kMascotFile);
    m_mascot = engine::Armature::create(kMascotName);
    if (!m_mascot)
        return;
    m_mascot->setName(kMascotName);
    // Anchored at its lower right corner with a right margin of -150, the mascot reaches 150 past
    // the right edge, partly out of view.
    AdapterScreen::getInstance()->setExactPosition(m_mascot, -150, 50, engine::Vec2(1, 0), Right,
                                                   Bottom);
    addChild(m_mascot, kMascotZ);
}

void HomeLayer::startMascotLoop() {
    auto wave = engine::CallFunc::create([this] {
        // The loop runs on the screen and not on the mascot, so it also turns when there is no
        // mascot to animate.
        if (m_mascot)
            m_mascot->getAnimation()->play("Animation3");
    });
    // With a wait on both sides, the first wave comes after 2 s and the following ones every 4 s:
    // at 2, 6, 10 and so on.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.0f), wave, engine::DelayTime::create(2.0f))));
}

void HomeLayer::initUI() {
    AdapterScreen* adapter = AdapterScreen::getInstance();
    adapter->setUpScreenAdapter(640, 960);

    m_buttonBar = homePicture("home_bg.png");
    m_buttonBar->setName("button_bar");
    adapter->setExactPosition(m_buttonBar, 320, 50, engine::Vec2(0.5f, 0), Centered, Bottom);
    // The bar waits below its resting place and the logo, further down, above its own. The signs
    // are the reverse of those in showUIBar and showLogo.
    m_buttonBar->setPositionY(m_buttonBar->getPositionY() - kSlideDistance);
    addChild(m_buttonBar, kBarZ);

    m_playButton = MySpriteButton::create(
        kPictureFolder + "home_btn_play.png", [this](MySpriteButton* button) { clickBtn(button); },
        true, false);
    if (m_playButton) {
        const engine::Size& bar = m_buttonBar->getContentSize();
        m_playButton->setTag(kPlayTag);
        m_playButton->setName("btn_play");
        // The position is in the bar's own space, 130 above its middle. As a child of the bar, the
        // button also rises and sinks with it.
        m_playButton->setPosition(bar.width * 0.5f, bar.height * 0.5f + kPlayButtonRaise);
        // Scaled to nothing and disabled, the button can be neither seen nor tapped until showUI
        // has brought it in.
        m_playButton->setScale(0.0f);
        m_playButton->setEnabled(false);
        m_buttonBar->addChild(m_playButton);
    }

    m_logo = homePicture("home_logo.png");
    m_logo->setName("logo");
    // The comparison is strict: a scale of 1.4 moves the logo down by 80, while exactly 1.3 leaves
    // it at the top edge.
    const float logoTop =
        AdapterScreen::getRealDesignScale() > kTallScreenScale ? kTallScreenLogoDrop : 0.0f;
    adapter->setExactPosition(m_logo, 320, logoTop, engine::Vec2(0.5f, 1), Centered, Top);
    m_logo->setPositionY(m_logo->getPositionY() + kSlideDistance);
    addChild(m_logo, kBarZ);

    showTable();
    if (usesChinese())
        addContactLink();
}

bool HomeLayer::usesChinese() {
    // Both the language and its code must match, so a Chinese device that reports any code other
    // than "zh" gets no contact link.
    return engine::Device::getCurrentLanguage() == engine::LanguageType::CHINESE &&
           engine::Device::getCurrentLanguageCode() == "zh";
}

void HomeLayer::showTable() {
    // The table takes 1 s and the pause 0.5 s, so the bar and the logo set off together at 1.5 s.
    m_table->runAction(
        engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(kSlideDistance, 0)),
                                 engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                     showUIBar();
                                     showLogo();
                                 })));
}

void HomeLayer::showUIBar() {
    m_buttonBar->runAction(engine::Sequence::create(elasticMove(engine::Vec2(0, kSlideDistance)),
                                                    engine::CallFunc::create([this] {
                                                        // The bar's sound comes when it has landed; the
                                                        // logo's plays as it sets off.
                                                        playSound(kFlyInSound);
                                                        showUI();
                                                    })));
}

void HomeLayer::showLogo() {
    playSound(kFlyInSound);
    m_logo->runAction(elasticMove(engine::Vec2(0, -kSlideDistance)));
}

// The button takes taps only once it has spun in, then breathes to invite one.
void HomeLayer::showUI() {
    if (!m_playButton)
        return;
    // The bar lands about 2.5 s after the table set off. With the wait of 0.8 s and the spin of 1
    // s, taps count from about 4.3 s. The spin of 1080 degrees is three whole turns, so the button
    // ends upright.
    m_playButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f),
        engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.0f),
                              engine::RotateBy::create(1.0f, 1080.0f)),
        engine::CallFunc::create([this] {
            m_playButton->setEnabled(true);
            // An endless action has no finish and cannot be a step of a Sequence, so the breathing
            // is started on its own from the callback. One breath takes 3 s.
            m_playButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(1.5f, 1.1f), engine::ScaleTo::create(1.5f, 1.0f))));
        })));
}

void HomeLayer::clickBtn(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or not a node fails the cast and is ignored, as is a node with another
    // tag.
    if (!button || button->getTag() != kPlayTag)
        return;
    // The breathing loop also sets the scale and would fight the shrinking below. Disabling the
    // button keeps a second tap from pushing the food choice twice.
    m_playButton->stopAllActions();
    m_playButton->setEnabled(false);
    playSound(kSpinSound);
    m_playButton->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(1.0f, 0.0f),
                                                       engine::RotateBy::create(1.0f, 1440.0f)),
                                 engine::CallFunc::create([this] { leaveForFoodChoice(); })));
}

// The bar sinks away while the food choice fades in over this screen, which stays below it.
void HomeLayer::leaveForFoodChoice() {
    // Two sequences start together. On the bar's side the sound plays at 0.5 s and the sinking
    // lasts until 1.5 s; the screen's side waits those same 1.5 s before it pushes the food
    // choice. Changing one timing means changing the other.
    m_buttonBar->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([] { playSound(kOutSound); }),
        engine::EaseElasticIn::create(
            engine::MoveBy::create(1.0f, engine::Vec2(0, -kSlideDistance)), 1.0f)));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::CallFunc::create([] {
            engine::Director::getInstance()->pushScene(engine::TransitionFade::create(
                kPushFadeSeconds, BaseStepLayer::createScene<ChooseFood>(),
                engine::Color3B::WHITE));
        })));
}

void HomeLayer::addContactLink() {
    m_contactLink = engine::ui::Button::create();
    m_contactLink->setName("btn_contact");
    m_contactLink->setTitleText("联系我们");
    m_contactLink->setTitleFontSize(30);
    m_contactLink->setTitleColor(kLinkBlue);
    m_contactLink->setContentSize(engine::Size(80, 40));
    m_contactLink->setTouchEnabled(true);
    // With the anchor at the upper right corner, the link's right edge lies 15 from the screen's
    // right edge and its top 5 from the top.
    AdapterScreen::getInstance()->setExactPosition(m_contactLink, 15, 5, engine::Vec2(1, 1), Right,
                                                   Top);
    m_contactLink->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED)
            showContactPanel();
    });
    addChild(m_contactLink, kContactLinkZ);
}

// A card with the two pages and the service address over a dark veil; a release anywhere
// off the links closes it.
void HomeLayer::showContactPanel() {
    // The pointer also serves as the sign that the panel is open, so a second release of the link
    // does not stack another one.
    if (m_contactPanel)
        return;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    m_contactPanel = engine::ui::Layout::create();
    m_contactPanel->setName("contact_panel");
    m_contactPanel->setContentSize(engine::Size(1500, 1500));
    m_contactPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_contactPanel->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    // The panel must take touches itself, both to notice the release that closes it and to cover
    // the buttons underneath.
    m_contactPanel->setTouchEnabled(true);
    m_contactPanel->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED)
            closeContactPanel();
    });
    addChild(m_contactPanel, kContactPanelZ);

    // Half of the panel's 1500, so (centre, centre) is the middle of the visible area. Colour
    // layers are placed by their lower left corner, hence the subtraction of half their size: the
    // card covers 600 to 900 across and 550 to 950 up.
    const float centre = 750.0f;
    auto* veil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), 1600, 1600);
    veil->setPosition(centre - 800, centre - 800);
    m_contactPanel->addChild(veil);
    auto* card = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 300, 400);
    card->setPosition(centre - 150, centre - 200);
    m_contactPanel->addChild(card);

    // The three texts stand at heights 850, 750 and 650, evenly spaced around the card's middle.
    addPanelLink("link_agreement", "《用户协议》", centre + 100, userAgreementUrl);
    addPanelLink("link_privacy", "《隐私政策》", centre, privacyPolicyUrl);
    auto* mail = engine::ui::Text::create("客服邮箱\n" + serviceEmail, "Arial", 20);
    mail->setTextColor(engine::Color4B(kMailViolet.r, kMailViolet.g, kMailViolet.b, 255));
    mail->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    mail->setPosition(centre, centre - 100);
    m_contactPanel->addChild(mail);
}

void HomeLayer::addPanelLink(const std::string& name, const std::string& text, float y,
                             const std::string& url) {
    auto* link = engine::ui::Text::create(text, "Arial", 30);
    link->setName(name);
    link->setTextColor(engine::Color4B(kLinkBlue.r, kLinkBlue.g, kLinkBlue.b, 255));
    // The same middle as `centre` in showContactPanel; the two have to change together if the
    // panel's size does.
    link->setPosition(750.0f, y);
    link->setTouchEnabled(true);
    // The address is captured by value, because the listener lives on long after the reference
    // passed in has gone. Opening a page leaves the panel open.
    link->addTouchEventListener([url](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED)
            engine::Device::openURL(url);
    });
    m_contactPanel->addChild(link);
}

void HomeLayer::closeContactPanel() {
    m_contactPanel->removeFromParent();
    // Clearing the pointer lets showContactPanel build a new panel next time; the old one left the
    // screen with its card and links.
    m_contactPanel = nullptr;
}
