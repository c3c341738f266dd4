/*
 * Fades a list of pictures in one after another over the owner, on a timer that runs only between
 * start and stop. setFrameFile makes the hidden stage sprites and placeStages hangs them on the
 * owner, in whichever order owner and files arrive. Each timer tick calls stepStage, which fades
 * the old picture out and the next one in, and each finished fade calls checkEnd. After the last
 * stage a sprite owner takes over the final picture, the stages are removed and "TimerChangeEnd"
 * is sent.
 */
#include "common/TimerChangeComponent.h"

#include "common/SoundPlayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/render/Sprite.h"

DYN_IMPLEMENT_CLASS(TimerChangeComponent)

namespace {

const char* const kStepKey = "stepStage";
const float kFadeDuration = 0.2f;
const uint8_t kStageStartOpacity = 100;
const int kStageZOrder = 1;

// A missing picture still takes its place in the sequence, so the stages keep their timing
// and the listeners their numbering.
engine::Sprite* stageSprite(const std::string& path) {
    if (engine::Sprite* sprite = engine::Sprite::create(path))
        return sprite;
    engine::log("TimerChangeComponent: stage picture \"%s\" missing, shown empty", path.c_str());
    return engine::Sprite::create();
}

}  // namespace

TimerChangeComponent::~TimerChangeComponent() {
    // The loop plays in the audio engine, not in this object, and would otherwise outlive it.
    stopLoop();
}

void TimerChangeComponent::setFrameFile(const std::vector<std::string>& paths) {
    // Minus one means that no stage has been shown yet, so the first step lands on 0.
    m_stageIndex = -1;
    for (engine::Sprite* stage : m_stages)
        stage->removeFromParent();
    m_stages.clear();
    for (const std::string& path : paths) {
        engine::Sprite* stage = stageSprite(path);
        stage->setOpacity(0);
        m_stages.pushBack(stage);
    }
    // Without an owner this does nothing, and onAdd places the stages later.
    placeStages();
}

void TimerChangeComponent::onAdd() {
    LQComponent::onAdd();
    placeStages();
}

void TimerChangeComponent::placeStages() {
    engine::Node* owner = getOwner();
    if (!owner)
        return;
    const engine::Size& size = owner->getContentSize();
    for (engine::Sprite* stage : m_stages) {
        // Stages that already hang on a node are passed over, so repeated calls are harmless.
        if (stage->getParent())
            continue;
        owner->addChild(stage, kStageZOrder);
        // The stages are centred: a 200 x 100 owner puts them at (100, 50).
        stage->setPosition(size.width / 2.0f, size.height / 2.0f);
    }
}

void TimerChangeComponent::onResume() {
    LQComponent::onResume();
    // Coming back on stage does not restart a stopped mixture.
    if (!m_started)
        getComponentScheduler()->pauseTarget(this);
}

bool TimerChangeComponent::isLastStage() const {
    // The cast keeps the subtraction signed. With no stages it gives -1, which equals the starting
    // index, so an empty list counts as finished and stepStage does nothing.
    return m_stageIndex == static_cast<int>(m_stages.size()) - 1;
}

void TimerChangeComponent::start() {
    if (!isEnabled() || m_stageIndex >= static_cast<int>(m_stages.size()) - 1)
        return;
    m_started = true;
    playSound();
    // stop only pauses this timer, so a restart finds it and goes on with it. The delay is read
    // when the timer is made; a later setDelayPerUnit does not change a running one.
    if (!isSchedule(kStepKey))
        schedule([this](float) { stepStage(); }, m_delayPerUnit, kStepKey);
    // Off stage the timer stays paused; m_started tells onResume not to hold it back later.
    if (isResumed())
        getComponentScheduler()->resumeTarget(this);
    if (getOwner())
        getOwner()->resumeActions();
    setStagesPaused(false);
    // The flag keeps repeated starts from layering a second loop over the first.
    if (!m_soundPath.empty() && !m_loopPlaying) {
        m_loopId = SoundPlayer::getInstance()->playEffectLoop(m_soundPath);
        m_loopPlaying = true;
    }
}

void TimerChangeComponent::stop() {
    m_started = false;
    pauseSound();
    getComponentScheduler()->pauseTarget(this);
    if (getOwner())
        getOwner()->pauseActions();
    setStagesPaused(true);
    stopLoop();
}

// The stage fades are part of the sequence: a stop mid-fade holds that picture too.
void TimerChangeComponent::setStagesPaused(bool paused) {
    for (engine::Sprite* stage : m_stages) {
        if (paused)
            stage->pauseActions();
        else
            stage->resumeActions();
    }
}

void TimerChangeComponent::stopLoop() {
    if (m_loopPlaying)
        SoundPlayer::getInstance()->stopEffectLoop(m_loopId);
    m_loopPlaying = false;
    m_loopId = -1;
}

void TimerChangeComponent::stepStage() {
    engine::Node* owner = getOwner();
    if (!owner || isLastStage())
        return;
    // The stages are children of the owner, so with cascading opacity they would vanish along with
    // it when it fades to 0.
    owner->setCascadeOpacityEnabled(false);
    ++m_stageIndex;
    if (m_stageIndex == 0) {
        // What stood in the bowl before fades away under the first stage.
        for (engine::Node* child : owner->getChildren())
            child->runAction(engine::FadeTo::create(kFadeDuration, 0));
        owner->runAction(engine::FadeTo::create(kFadeDuration, 0));
    } else {
        m_stages.at(m_stageIndex - 1)->runAction(engine::FadeTo::create(kFadeDuration, 0));
    }
    showStage(m_stages.at(m_stageIndex));
    dispatcherEventWithData("TimerChangeFrame", m_stageIndex);
}

void TimerChangeComponent::showStage(engine::Sprite* stage) {
    // For stage 0 this also drops the fade to 0 that stepStage has just given to every child of
    // the owner, the stage itself included.
    stage->stopAllActions();
    stage->setOpacity(kStageStartOpacity);
    // checkEnd runs after every stage's fade, but only the last stage gets past its test. The end
    // therefore waits until the final picture is fully visible.
    stage->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeDuration, 255),
                                              engine::CallFunc::create([this] { checkEnd(); })));
}

void TimerChangeComponent::checkEnd() {
    engine::Node* owner = getOwner();
    if (!owner || !isLastStage())
        return;
    owner->stopAllActions();
    unSchedule(kStepKey);
    stopLoop();
    auto* sprite = dynamic_cast<engine::Sprite*>(owner);
    engine::Sprite* last = m_stages.at(m_stageIndex);
    // The last picture's texture must be taken over before the stages are cleared. An owner that
    // is not a sprite keeps its stages, so the final one stays visible on top. m_stageIndex is
    // left as it is, which makes start refuse until setFrameFile resets it.
    if (sprite) {
        if (last->getTexture())
            sprite->setTexture(last->getTexture());
        for (engine::Sprite* stage : m_stages)
            stage->removeFromParent();
        m_stages.clear();
    }
    // The first step faded the owner to 0, so it has to be made visible again to show its new
    // texture.
    owner->setOpacity(255);
    stopSound();
    // Sent last, so listeners find the owner already in its final state.
    dispatcherEvent("TimerChangeEnd");
}
