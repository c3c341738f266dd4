/*
 * Shows a photo of the table with buttons to save, mail or close it. init loads the page, then
 * setRender must hand in a picture, from which both the shown sprite and the image for saving and
 * mailing are made. Touches are off while the in and out clips play, and touchEnd picks the action
 * by the widget's name.
 */
#include "EatLayer/AblumLayer.h"

#include <algorithm>

#include "common/FilePathUtil.h"
#include "common/MyDialog.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

DYN_IMPLEMENT_CLASS(AblumLayer)

AblumLayer::~AblumLayer() {
    if (m_photo)
        m_photo->release();
}

bool AblumLayer::init() {
    if (!BaseStepLayer::init())
        return false;
    m_studioLayer = StudioLayer::create(kSceneFile);
    if (!m_studioLayer)
        return false;
    // Checked before addChild, so a failed page has no child attached and no studio layer pointer
    // left.
    for (const char* needed : {"container", "btn_close"}) {
        if (!sceneNode(needed)) {
            engine::log("AblumLayer: \"%s\" has no \"%s\"", kSceneFile, needed);
            m_studioLayer = nullptr;
            return false;
        }
    }
    addChild(m_studioLayer);
    return true;
}

void AblumLayer::setRender(engine::RenderTexture* renderTexture) {
    if (!renderTexture)
        return;
    if (m_photo)
        m_photo->release();
    if (m_photoSprite)
        m_photoSprite->removeFromParent();
    // The old file holds the previous picture; an empty path makes share write a new one.
    m_sharePath.clear();
    m_photo = renderTexture->newImage();
    engine::Node* container = sceneNode("container");
    m_photoSprite = engine::Sprite::createWithTexture(renderTexture->getTexture());
    // The rendered texture has its rows upside down, so the sprite is flipped.
    m_photoSprite->setFlippedY(true);
    const engine::Size& frame = container->getContentSize();
    const engine::Size& picture = m_photoSprite->getContentSize();
    // The larger ratio covers the frame: a 1000 x 500 picture in a 400 x 300 frame gets max(0.4,
    // 0.6) = 0.6 and becomes 600 x 300, overhanging at the sides.
    m_photoSprite->setScale(std::max(frame.width / picture.width, frame.height / picture.height));
    m_photoSprite->setPosition(frame.width * 0.5f, frame.height * 0.5f);
    container->addChild(m_photoSprite);
}

void AblumLayer::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    setAllTouches(false);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kInDelay),
        engine::CallFunc::create([this] { playOrAtOnce("in", [this] { setAllTouches(true); }); })));
}

// Runs done even when the clip is missing; otherwise touches would stay off and the page could not
// close.
void AblumLayer::playOrAtOnce(const std::string& clip, std::function<void()> done) {
    if (m_studioLayer->playAction(clip, done))
        return;
    engine::log("AblumLayer: no clip \"%s\" in \"%s\"", clip.c_str(), kSceneFile);
    done();
}

void AblumLayer::touchEnd(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    if (name == "btn_ablum")
        saveToAlbum();
    else if (name == "btn_share")
        share();
    else if (name == "btn_close")
        close();
}

void AblumLayer::saveToAlbum() {
    setAllTouches(false);
    m_device.saveToAlbum(
        m_photo,
        [this](bool saved) {
            MyDialog* dialog =
                MyDialog::create(saved ? kSavedMessage : kFailedMessage, MyDialog::oneBtnPath);
            if (dialog && getScene())
                getScene()->addChild(dialog);
            setAllTouches(true);
        },
        kAlbumName);
}

void AblumLayer::share() {
    // The PNG is written on the first share and reused until setRender clears the path; a failed
    // write leaves it empty, so the next tap tries again.
    if (m_sharePath.empty() && m_photo) {
        const std::string path = FilePathUtil::newSharePath();
        if (!path.empty() && m_photo->savePng(path, false))
            m_sharePath = path;
    }
    if (m_sharePath.empty()) {
        engine::log("AblumLayer: the photo could not be written for sharing; nothing is sent");
        return;
    }
    m_device.sendEmailAndFilePic(kMailSubject, kMailMessage, m_sharePath);
}

void AblumLayer::close() {
    setAllTouches(false);
    // Removed by its own action: the clip that calls back belongs to the page.
    playOrAtOnce("out", [this] {
        setAllTouches(true);
        runAction(engine::RemoveSelf::create());
    });
}
