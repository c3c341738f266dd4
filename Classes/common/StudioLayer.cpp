/*
 * Loads a studio scene file into a layer and gives access to its nodes, pictures, sounds and clips
 * by name. Every load ends in loadFile, which swaps m_root and m_timeline, and the lookups and
 * playAction then work on these two. Widget touches run through touchBtn, which calls clickBtn,
 * the click sound and the click callback in that order. The listeners exist only between the end
 * of the enter transition and the start of the exit one, and isChange blocks touchBtn outside that
 * span.
 */
#include "common/StudioLayer.h"

#include "common/ActionHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/studio/AudioComponent.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/StudioLayout.h"
#include "engine/studio/Timeline.h"
#include "engine/ui/ImageView.h"

DYN_IMPLEMENT_CLASS(StudioLayer)

const std::string StudioLayer::generalBtnSound = "sound/general/button_general.mp3";

namespace {

constexpr const char* kSoundNodeName = "Audio";

// Walks the tree depth first, a node before its children. Nodes that are not widgets are skipped
// but still searched, so a button inside a plain node is found. A null node ends the walk, which
// covers a layer without a root.
template <typename Visitor>
void forEachWidget(engine::Node* node, const Visitor& visit) {
    if (!node)
        return;
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node))
        visit(widget);
    for (engine::Node* child : node->getChildren())
        forEachWidget(child, visit);
}

bool isPressable(engine::ui::Widget* widget) {
    const engine::ui::WidgetKind kind = widget->getWidgetKind();
    return kind == engine::ui::WidgetKind::Button || kind == engine::ui::WidgetKind::CheckBox;
}

// The sound component of the node's child named "Audio", or null.
engine::AudioComponent* nodeSound(engine::Node* node) {
    engine::Node* holder = node ? node->getChildByName(kSoundNodeName) : nullptr;
    if (!holder)
        return nullptr;
    return dynamic_cast<engine::AudioComponent*>(holder->getComponent(kSoundNodeName));
}

}  // namespace

StudioLayer* StudioLayer::create(const std::string& file) {
    auto* layer = new StudioLayer();
    // The name must be set before init, which reads it to decide whether there is a file to load.
    layer->m_fileName = file;
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

StudioLayer* StudioLayer::createNoLayout(const std::string& file) {
    // Made empty first, so the file is read (and a bad one logged) once.
    StudioLayer* layer = create("");
    if (layer && !layer->initWithFileNoLayout(file))
        return nullptr;
    return layer;
}

StudioLayer::~StudioLayer() {
    engine::releaseAndNull(m_timeline);
}

bool StudioLayer::init() {
    if (!Layer::init())
        return false;
    // An empty name counts as success and leaves the layer without a root; createNoLayout builds
    // on this.
    return m_fileName.empty() || initWithFile(m_fileName);
}

bool StudioLayer::initWithFile(const std::string& file) {
    return loadFile(file, true);
}

bool StudioLayer::initWithFileNoLayout(const std::string& file) {
    return loadFile(file, false);
}

// A file that cannot be read leaves an empty root (logged by the reader): the screen shows
// nothing, but it still works.
bool StudioLayer::loadFile(const std::string& file, bool fitToVisibleSize) {
    m_fileName = file;
    // The old timeline and root go first, so a second load replaces the scene instead of stacking
    // another on top.
    engine::releaseAndNull(m_timeline);
    if (m_root)
        m_root->removeFromParent();

    engine::LoadedScene scene = engine::SceneReader::createScene(file);
    m_root = scene.root;
    // Either the root is stretched to the visible size and its children are laid out again, or the
    // layer takes over the root's authored size: a 600 x 400 root then gives a 600 x 400 layer.
    if (fitToVisibleSize) {
        m_root->setContentSize(engine::Director::getInstance()->getVisibleSize());
        engine::layoutChildren(m_root);
    } else {
        setContentSize(m_root->getContentSize());
    }
    addChild(m_root);

    if (scene.timeline) {
        engine::assignRetained(m_timeline, scene.timeline);
        m_root->runAction(m_timeline);
        // The scene stands still on its first frame until playAction starts a clip.
        m_timeline->gotoFrameAndPause(0);
    }
    return true;
}

engine::Node* StudioLayer::getNodeByName(const std::string& name) const {
    if (!m_root)
        return nullptr;
    // The root is compared by itself because the search covers only what lies below it.
    return m_root->getName() == name ? m_root : m_root->findDescendantByName(name);
}

engine::Vec2 StudioLayer::getPosinWord(const std::string& name) const {
    engine::Node* node = getNodeByName(name);
    if (!node || !node->getParent())
        return engine::Vec2();
    // A node's position is given in its parent's space, so the parent does the conversion. With an
    // unscaled, unrotated parent whose origin is at world (100, 50), a node at (20, 30) gives
    // (120, 80).
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// All changeNode overloads end here. An unknown name, a null frame or a node that is neither an
// image view nor a sprite leaves the screen as it was.
void StudioLayer::replacePicture(const std::string& name, engine::SpriteFrame* frame) {
    engine::Node* node = getNodeByName(name);
    if (!node || !frame)
        return;
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
        // An image view draws through an inner renderer, so the frame is set on that and not on
        // the widget.
        image->getVirtualRenderer()->setSpriteFrame(frame);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setSpriteFrame(frame);
    }
}

void StudioLayer::changeNode(const std::string& name, engine::Texture2D* texture) {
    replacePicture(name, texture ? engine::SpriteFrame::createWithTexture(texture) : nullptr);
}

void StudioLayer::changeNode(const std::string& name, engine::SpriteFrame* frame) {
    replacePicture(name, frame);
}

void StudioLayer::changeNode(const std::string& name, const std::string& pictureFile) {
    // The texture overload takes over from here, and a null texture keeps the old picture.
    changeNode(name, engine::TextureCache::getInstance()->addImage(pictureFile));
}

void StudioLayer::changeNode(const std::string& name, engine::Sprite* sprite) {
    replacePicture(name, sprite ? sprite->getSpriteFrame() : nullptr);
}

int StudioLayer::playNodeSound(const std::string& name) {
    engine::AudioComponent* sound = nodeSound(getNodeByName(name));
    return sound ? sound->play() : -1;
}

bool StudioLayer::playAction(const std::string& name, std::function<void()> callback, bool loop) {
    if (!m_timeline || !m_timeline->findClip(name)) {
        engine::logTagged(engine::LogPriority::Warn, "studio", "%s: no clip \"%s\" to play",
                          m_fileName.c_str(), name.c_str());
        return false;
    }
    // The callback is parked in a member and the timeline gets a small lambda that fetches it.
    // With loop set it still runs just once, because the lambda unhooks itself at the first last
    // frame.
    if (callback) {
        m_pendingActionCallback = std::move(callback);
        m_timeline->setLastFrameCallback([this] {
            m_timeline->clearLastFrameCallback();
            // Taken out first: the callback may play the next clip with a callback of its own.
            std::function<void()> pending = std::move(m_pendingActionCallback);
            // A moved-from std::function has an unspecified value, so it is emptied explicitly.
            // This must happen before pending runs, or it would wipe a callback set by the next
            // playAction.
            m_pendingActionCallback = nullptr;
            if (pending)
                pending();
        });
    }
    return m_timeline->play(name, loop);
}

// Every widget is hooked up, not just buttons; touchBtn sorts out the kinds. Only widgets present
// at the time of the call are covered, so one added later needs a call of its own.
void StudioLayer::registLisnter(engine::Node* node) {
    forEachWidget(node, [this](engine::ui::Widget* widget) {
        widget->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            touchBtn(sender, type);
        });
    });
}

void StudioLayer::removeLesner(engine::Node* node) {
    forEachWidget(node, [](engine::ui::Widget* widget) { widget->addTouchEventListener(nullptr); });
}

void StudioLayer::playPressFeedback(engine::Node* button) {
    // A quick second press replaces the running feedback instead of adding another to it.
    button->stopActionByTag(ActionHelper::kPressFeedbackTag);
    button->runAction(ActionHelper::createPressFeedback());
}

void StudioLayer::playClickSound(engine::ui::Widget* button) {
    // A button with its own "Audio" child plays that sound in place of the general one.
    if (engine::AudioComponent* own = nodeSound(button)) {
        own->play();
        return;
    }
    engine::AudioEngine::getInstance()->playEffect(generalBtnSound);
}

void StudioLayer::touchBtn(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (isChange || !widget)
        return;
    if (type == engine::ui::TouchEventType::BEGAN) {
        // Buttons and check boxes both react to the press, but further down only a button gets the
        // click sound.
        if (isPressable(widget))
            playPressFeedback(widget);
        return;
    }
    // Moves and cancelled touches end here, so a finger that slides off and cancels makes no
    // click.
    if (type != engine::ui::TouchEventType::ENDED)
        return;
    // The handlers below may close this layer; both stay alive until they are done.
    retain();
    widget->retain();
    clickBtn(widget);
    if (widget->getWidgetKind() == engine::ui::WidgetKind::Button)
        playClickSound(widget);
    if (m_clickCallback)
        m_clickCallback(widget);
    widget->release();
    // This may drop the last reference to the layer, so no member may be used after it.
    release();
}

void StudioLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // isChange starts out true, so touches count only from here on.
    registLisnter(m_root);
    isChange = false;
}

void StudioLayer::onExitTransitionDidStart() {
    // The flag is set before the listeners go, so a direct call of touchBtn is ignored during the
    // exit as well.
    isChange = true;
    removeLesner(m_root);
    Layer::onExitTransitionDidStart();
}
