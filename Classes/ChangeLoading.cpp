/*
 * Covers a scene change with a curtain scene. loading() swaps that scene in and stores the
 * callback; onEnter() then starts show(), which builds the pictures and runs one sequence on the
 * curtain sprite. That sequence sets the timing: it plays the curtain frames, starts the beads,
 * waits, and runs the stored callback, which brings the next scene. The mascot may be missing, but
 * the curtain and the beads must exist before the sequence starts.
 */
#include "ChangeLoading.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "SharedGlobals.h"
#include "common/SpriteLoader.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/fx/Animation.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureData.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionFade.h"

namespace {

constexpr float kShowDelaySeconds = 0.1f;
constexpr int kCurtainFrames = 6;
constexpr float kCurtainFrameSeconds = 0.25f;
constexpr float kBeadsDrop = 500.0f;
constexpr float kBeadsDropSeconds = 1.0f;
// Must outlast the beads' drop: 1.5 s less the 1.0 s fall leaves 0.5 s for the mascot's trick
// before the hand-over.
constexpr float kWaitAfterCurtainSeconds = 1.5f;
constexpr int kMascotTricks = 4;
// The next screen fades in through white after the curtain.
constexpr float kFadeSeconds = 0.8f;

std::string curtainPicture(int frame) {
    return g_path + "loadingAnimation/curtain" + std::to_string(frame) + ".png";
}

engine::Vec2 visibleCentre() {
    // The origin counts because the visible area may start away from (0, 0): origin (0, 50) with
    // size 640 x 960 gives (320, 530).
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

}  // namespace

// Without its background the curtain would show an empty screen for three seconds.
bool ChangeLoading::init() {
    if (!Layer::init())
        return false;
    engine::Sprite* background = engine::Sprite::create(g_path + "loadingAnimation/bg.jpg");
    if (!background)
        return false;
    background->setPosition(visibleCentre());
    background->setScale(AdapterScreen::getRealDesignScale());
    addChild(background);
    return true;
}

void ChangeLoading::loading(std::function<void()> callback) {
    engine::Director* director = engine::Director::getInstance();
    // The stack is cut to the root first, so that replaceScene swaps out the root itself and no
    // earlier screen stays beneath the curtain.
    director->popToRootScene();
    ChangeLoading* curtain = create();
    if (!curtain) {
        engine::logTagged(engine::LogPriority::Warn, "game",
                          "the curtain cannot be built; the next screen comes without it");
        if (callback)
            callback();
        return;
    }
    curtain->m_doneCallback = std::move(callback);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(curtain);
    director->replaceScene(scene);
}

void ChangeLoading::curtainThenFade(std::function<engine::Scene*()> nextScene) {
    // nextScene is called inside the callback, so the next scene is built when the curtain ends,
    // not when it starts. It must not rely on the caller's screen, which loading() has replaced by
    // then.
    loading([nextScene = std::move(nextScene)] {
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kFadeSeconds, nextScene(), engine::Color3B::WHITE));
    });
}

void ChangeLoading::onEnter() {
    Layer::onEnter();
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowDelaySeconds),
                                       engine::CallFunc::create([this] { show(); })));
}

void ChangeLoading::show() {
    // Added from back to front: with equal z-order, later children are drawn over earlier ones.
    addMascot();
    addTable();
    addCurtain();
    addBeads();

    std::vector<std::string> frames;
    for (int frame = 0; frame < kCurtainFrames; ++frame)
        frames.push_back(curtainPicture(frame));
    // From onEnter() to the callback: 0.1 s delay, 6 frames of 0.25 s = 1.5 s, then 1.5 s of
    // waiting, 3.1 s in all. The call that drops the beads takes no time, so they fall during the
    // wait.
    m_curtain->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithFiles(frames, kCurtainFrameSeconds)),
        engine::CallFunc::create([this] { dropBeadsThenPerform(); }),
        engine::DelayTime::create(kWaitAfterCurtainSeconds), engine::CallFunc::create([this] {
            if (m_doneCallback)
                m_doneCallback();
        })));
}

// A missing armature file is logged by the loader; the curtain goes on without the mascot.
void ChangeLoading::addMascot() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kMascotFile);
    m_mascot = engine::Armature::create(kMascotName);
    if (!m_mascot)
        return;
    m_mascot->setPosition(390, 550);
    m_mascot->setScale(0.8f);
    addChild(m_mascot);
}

void ChangeLoading::addTable() {
    engine::Sprite* table = SpriteLoader::loadOrEmpty(g_path + "loadingAnimation/table.png");
    table->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    table->setPosition(engine::Director::getInstance()->getVisibleSize().width * 0.5f, -150.0f);
    addChild(table);
}

void ChangeLoading::addCurtain() {
    m_curtain = SpriteLoader::loadOrEmpty(curtainPicture(0));
    m_curtain->setPosition(visibleCentre());
    m_curtain->setScale(AdapterScreen::getRealDesignScale());
    addChild(m_curtain);
}

// Just above the top edge, ready to drop in.
void ChangeLoading::addBeads() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_beads = SpriteLoader::loadOrEmpty(g_path + "loadingAnimation/beads.png");
    m_beads->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // The anchor is the top edge, so that edge starts 500 above the visible height and the drop of
    // 500 brings it level.
    m_beads->setPosition(visible.width * 0.5f, visible.height + kBeadsDrop);
    addChild(m_beads);
}

void ChangeLoading::dropBeadsThenPerform() {
    m_beads->runAction(engine::Sequence::create(
        engine::MoveBy::create(kBeadsDropSeconds, engine::Vec2(0, -kBeadsDrop)),
        engine::CallFunc::create([this] {
            if (!m_mascot)
                return;
            // The remainder is 0 to 3, so a remainder of 2 plays "Animation3" and the names run
            // from 1 to 4.
            const int trick = std::rand() % kMascotTricks + 1;
            m_mascot->getAnimation()->play("Animation" + std::to_string(trick),
                                           engine::ArmatureAnimation::USE_OWN_SETTING, 0);
        })));
}
