/*
 * Checks how LQComponent drives a sound that sits somewhere below its owner node. Each test builds
 * the node tree with an AudioComponent in it, attaches an LQComponent to the owner, and then reads
 * the effect id and its state from the shared audio engine. The id tells whether a call went on
 * with the running effect or began a new one.
 */
#include "ComponentTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/studio/AudioComponent.h"

using namespace component_test;
using engine::EffectState;

namespace {

class ComponentSoundTest : public ComponentTest {
  protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // The sound is named by a path relative to this root, so the root has to be set before a
        // sound is created. The macro must expand to a string literal, as it is joined to the text
        // behind it.
        ASSERT_TRUE(
            engine::FileUtils::getInstance()->setResourceRoot(PELMORA_TEST_DATA "/studio/"));
        audio()->useSilentBackend();
    }
    void TearDown() override {
        // The engine is a shared instance, so effects left playing would reach into the next test.
        audio()->stopAllEffects();
        ComponentTest::TearDown();
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

    // The sound sits on an "Audio" node below a child, as a container's picture may hold it.
    engine::AudioComponent* addSound(engine::Node* owner, bool loop) {
        // The sound lies two levels below the owner, so the component must search the whole
        // subtree and not just its direct children.
        engine::Node* picture = addNode("picture", engine::Vec2(), engine::Size(), owner);
        engine::Node* audioNode = addNode("Audio", engine::Vec2(), engine::Size(), picture);
        engine::AudioComponent* sound = engine::AudioComponent::create("sounds/click.wav", loop);
        audioNode->addComponent(sound);
        return sound;
    }
};

TEST_F(ComponentSoundTest, LoopingSoundPlaysOnceAndResumesWhereItPaused) {
    engine::Node* spoon = addNode("spoon", engine::Vec2(100, 100));
    engine::AudioComponent* sound = addSound(spoon, true);
    auto* component = LQComponent::create();
    spoon->addComponent(component);

    component->playSound();
    int id = sound->getEffectId();
    // The checks that follow look up states by this id, so they mean something only if the effect
    // did start.
    ASSERT_GT(id, 0);
    component->playSound();
    EXPECT_EQ(sound->getEffectId(), id);
    component->pauseSound();
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Paused);
    // Playing after a pause must resume the same effect. A new id here would mean that the loop
    // began again from its start.
    component->playSound();
    EXPECT_EQ(sound->getEffectId(), id);
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
    component->stopSound();
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Stopped);
}

TEST_F(ComponentSoundTest, OneShotSoundStartsAgainEachTime) {
    engine::Node* flour = addNode("flour", engine::Vec2(100, 100));
    engine::AudioComponent* sound = addSound(flour, false);
    auto* component = LQComponent::create();
    flour->addComponent(component);
    component->playSound();
    int first = sound->getEffectId();
    component->playSound();
    // The id is compared and not the state, since a one-shot sound is started afresh even while
    // the earlier one may still be playing.
    EXPECT_NE(sound->getEffectId(), first);
}

TEST_F(ComponentSoundTest, RemovingTheComponentStopsItsSoundAndNoSoundIsNoFault) {
    engine::Node* spoon = addNode("spoon", engine::Vec2(100, 100));
    engine::AudioComponent* sound = addSound(spoon, true);
    auto* component = LQComponent::create();
    spoon->addComponent(component);
    component->playSound();
    int id = sound->getEffectId();
    spoon->removeComponent(component);
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Stopped);

    auto* silent = LQComponent::create();
    addNode("butter", engine::Vec2(200, 200))->addComponent(silent);
    // This owner has no sound below it. The three calls have no expectation of their own; they
    // must simply return.
    silent->playSound();
    silent->pauseSound();
    silent->stopSound();
}

}  // namespace
