/*
 * Tests the component that plays one sound file through the AudioEngine. play starts an effect and
 * remembers its id, pause, resume and stop act on that id, and -1 means there is none. The engine
 * uses its silent backend, so effect states can be checked without a sound device. The last test
 * reaches such a component through a loaded scene file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StudioTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/scene/Node.h"
#include "engine/studio/AudioComponent.h"
#include "engine/studio/SceneReader.h"

using namespace engine;

namespace {

class AudioComponentTest : public studio_test::StudioTest {
  protected:
    // The base goes first because it sets the resource root under which the sound files are found.
    // TearDown runs in the opposite order.
    void SetUp() override {
        StudioTest::SetUp();
        audio()->useSilentBackend();
    }
    void TearDown() override {
        // The engine is a singleton, so an effect still playing would carry on into the next test.
        audio()->stopAllEffects();
        StudioTest::TearDown();
    }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }
};

TEST_F(AudioComponentTest, IsNamedAudioAndKeepsItsFileAndLoopFlag) {
    AudioComponent* sound = AudioComponent::create("sounds/click.wav", true);
    EXPECT_EQ(sound->getName(), "Audio");
    EXPECT_EQ(sound->getFile(), "sounds/click.wav");
    EXPECT_TRUE(sound->isLoop());
    // Creating the component starts nothing, so there is no id yet.
    EXPECT_EQ(sound->getEffectId(), -1);
}

TEST_F(AudioComponentTest, PlayPauseResumeAndStopActOnTheEffectItStarted) {
    // A looping sound cannot end by itself before its state has been checked.
    AudioComponent* sound = AudioComponent::create("sounds/click.wav", true);
    int id = sound->play();
    ASSERT_GT(id, 0);
    EXPECT_EQ(sound->getEffectId(), id);
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
    sound->pause();
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Paused);
    sound->resume();
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
    sound->stop();
    // The engine is asked with the local copy of the id, because the component has dropped its own
    // by now.
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Stopped);
    EXPECT_EQ(sound->getEffectId(), -1);
}

TEST_F(AudioComponentTest, EachPlayIsANewEffect) {
    AudioComponent* sound = AudioComponent::create("sounds/click.wav", false);
    int first = sound->play();
    int second = sound->play();
    EXPECT_NE(first, second);
    // The component follows the latest play, so only the caller still knows the first id.
    EXPECT_EQ(sound->getEffectId(), second);
}

TEST_F(AudioComponentTest, NothingToPlayGivesMinusOne) {
    // An empty name and a missing file both fail in play. pause and stop then have to cope with
    // having no effect to act on.
    for (const char* file : {"", "sounds/missing.wav"}) {
        AudioComponent* sound = AudioComponent::create(file, false);
        EXPECT_EQ(sound->play(), -1) << file;
        sound->pause();
        sound->stop();
        EXPECT_EQ(sound->getEffectId(), -1) << file;
    }
}

// The way a screen plays a button's sound: its child "Audio", that child's component "Audio".
TEST_F(AudioComponentTest, ASceneFileSoundPlaysFromItsNode) {
    Node* root = SceneReader::createNode("kitchen.csb");
    Node* holder = root->getChildByName("btn_next")->getChildByName("Audio");
    ASSERT_NE(holder, nullptr);
    auto* sound = dynamic_cast<AudioComponent*>(holder->getComponent(AudioComponent::NAME));
    // dynamic_cast gives null for a component of another type as well as for none, so this check
    // covers both.
    ASSERT_NE(sound, nullptr);
    std::vector<std::string> tracedPaths;
    // Installed after the scene is loaded, so only events from play are recorded. It refers to the
    // local vector and is therefore removed right after the call.
    setTraceSink([&tracedPaths](const std::string&, const TraceFields& fields) {
        tracedPaths.push_back(fields.at(0).second);
    });
    int id = sound->play();
    setTraceSink(nullptr);
    EXPECT_GT(id, 0);
    EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
    EXPECT_EQ(tracedPaths, std::vector<std::string>{"sounds/click.wav"})
        << "named as the scene file names it, wherever the pack lies";
}

}  // namespace
