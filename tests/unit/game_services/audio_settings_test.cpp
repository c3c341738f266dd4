/*
 * Checks the two sound paths of the game against a temporary settings file and sound pack.
 * AudioHelp plays the cake line's effects, obeys the stored switch and runs one loop at a time;
 * SoundPlayer plays the other effects, loops and music. The tests compare the requests in the
 * trace, or ask the engine for an effect's state when a sound must really be playing. The engine,
 * the file utilities and the settings are singletons, so the fixture redirects them before each
 * test and restores the root, search paths and settings afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioHelp.h"
#include "GameServicesTest.h"
#include "common/SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/SoundStandIn.h"

using namespace engine;
using game_services_test::TraceRecorder;
using platform_test::TempFolder;
using Events = std::vector<std::string>;

namespace {

// A settings file and a pack with the sounds the tests loop, on the silent backend.
class AudioSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::getInstance()->useSilentBackend();
        m_pack.write("kelvra/sound/add milk.mp3", test_support::soundStandIn());
        m_pack.write("kelvra/sound/baking.mp3", test_support::soundStandIn());
        m_pack.write("kelvra/sound/next.mp3", test_support::soundStandIn());
        // The old root is saved before it is replaced so that TearDown can put it back. With
        // "kelvra/" as search path, "sound/next.mp3" finds the file written to
        // "kelvra/sound/next.mp3".
        m_oldRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(m_pack.path());
        FileUtils::getInstance()->setSearchPaths({"kelvra/"});
        UserDefault::resetInstance(settingsFile());
    }
    void TearDown() override {
        AudioEngine::getInstance()->stopAllEffects();
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::getInstance()->setResourceRoot(m_oldRoot);
        // Runs while the temporary folders still exist, since members are destroyed after
        // TearDown; later tests then no longer use a settings file inside them.
        UserDefault::resetInstance();
    }
    std::string settingsFile() const { return m_settings.path() + "UserDefault.json"; }
    // Reads the settings back from the file, as the next launch would.
    UserDefault* reloadedSettings() const {
        UserDefault::resetInstance(settingsFile());
        return UserDefault::getInstance();
    }

    TempFolder m_pack;
    TempFolder m_settings;
    std::string m_oldRoot;
};

TEST_F(AudioSettingsTest, FirstLaunchWritesTheDefaultsToTheStore) {
    AudioHelp help;
    UserDefault* stored = reloadedSettings();
    // The fallbacks here are false and -1, the opposite of what is expected, so a key that was
    // never written fails the check. "Lanched" is the key as stored and has to keep this spelling.
    EXPECT_TRUE(stored->getBoolForKey("Lanched", false));
    EXPECT_TRUE(stored->getBoolForKey("effect", false));
    EXPECT_TRUE(stored->getBoolForKey("music", false));
    EXPECT_FLOAT_EQ(stored->getFloatForKey("effectVolume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(stored->getFloatForKey("musicVolume", -1.0f), 1.0f);
    EXPECT_TRUE(help.isEffectOn());
    EXPECT_FLOAT_EQ(help.getEffectVolume(), 1.0f);
}

TEST_F(AudioSettingsTest, LaterLaunchKeepsWhatTheStoreHolds) {
    UserDefault* settings = UserDefault::getInstance();
    // Marks the store as already launched; without it AudioHelp would write its defaults over the
    // two values set below.
    settings->setBoolForKey("Lanched", true);
    settings->setBoolForKey("effect", false);
    settings->setFloatForKey("effectVolume", 0.25f);
    AudioHelp help;
    EXPECT_FALSE(help.isEffectOn());
    EXPECT_FLOAT_EQ(help.getEffectVolume(), 0.25f);
    EXPECT_FALSE(reloadedSettings()->getBoolForKey("effect", true));
}

TEST_F(AudioSettingsTest, EffectSwitchOffSilencesOnlyTheCakeLinePlayer) {
    UserDefault::getInstance()->setBoolForKey("Lanched", true);
    UserDefault::getInstance()->setBoolForKey("effect", false);
    AudioHelp help;
    TraceRecorder trace;
    help.playSelectEffect();
    // With the switch off the loop is not started at all, so the trace holds just the SoundPlayer
    // effect, which ignores this switch.
    help.playLoofEffect("baking.mp3");
    SoundPlayer player;
    player.playEffect("sound/next.mp3");
    EXPECT_EQ(trace.events(), Events{"effect sound/next.mp3"});
    EXPECT_FALSE(help.isLoopPlaying());
}

TEST_F(AudioSettingsTest, CakeLineEffectsComeFromTheSoundFolder) {
    AudioHelp help;
    TraceRecorder trace;
    help.playSelectEffect();
    // AudioHelp takes a bare file name and puts "kelvra/sound/" in front. Neither file is in the
    // pack, so the trace shows requests and does not prove that a sound was heard.
    help.playEffect("crack egg.mp3");
    EXPECT_EQ(trace.events(),
              (Events{"effect kelvra/sound/select.mp3", "effect kelvra/sound/crack egg.mp3"}));
}

TEST_F(AudioSettingsTest, SecondLoopRequestWhileOnePlaysIsIgnored) {
    AudioHelp help;
    TraceRecorder trace;
    help.playLoofEffect("add milk.mp3");
    // The running loop wins and the new request leaves no trace. After a stop the same request
    // goes through.
    help.playLoofEffect("baking.mp3");
    EXPECT_EQ(trace.events(), Events{"effect kelvra/sound/add milk.mp3"});
    ASSERT_TRUE(help.isLoopPlaying());

    help.stopLoofEffect();
    EXPECT_FALSE(help.isLoopPlaying());
    help.playLoofEffect("baking.mp3");
    EXPECT_EQ(trace.events().back(), "effect kelvra/sound/baking.mp3");
}

TEST_F(AudioSettingsTest, StoppingTheLoopSilencesTheEngineEffect) {
    AudioHelp help;
    TraceRecorder trace;
    SoundPlayer player;
    // SoundPlayer hands the id to its caller, who must keep it to stop this loop; AudioHelp
    // remembers its own, so the two can run side by side.
    int ovenHum = player.playEffectLoop("sound/next.mp3");
    ASSERT_NE(ovenHum, AudioEngine::INVALID_EFFECT_ID);
    help.playLoofEffect("add milk.mp3");
    help.stopLoofEffect();
    // Only the cake line's own loop stops; the studio loop goes on.
    EXPECT_EQ(AudioEngine::getInstance()->getEffectState(ovenHum), EffectState::Playing);
    player.stopEffectLoop(ovenHum);
    EXPECT_EQ(AudioEngine::getInstance()->getEffectState(ovenHum), EffectState::Stopped);
}

TEST_F(AudioSettingsTest, AMissingLoopFileLeavesRoomForTheNextLoop) {
    AudioHelp help;
    TraceRecorder trace;
    // The file is not in the pack, so no loop starts. A failed start must not count as a running
    // loop, or the next request would be ignored.
    help.playLoofEffect("no such pour.mp3");
    EXPECT_FALSE(help.isLoopPlaying());
    help.playLoofEffect("add milk.mp3");
    EXPECT_TRUE(help.isLoopPlaying());
}

TEST_F(AudioSettingsTest, SameMusicIsNotRestarted) {
    SoundPlayer player;
    TraceRecorder trace;
    // Home, then the food choice, then home again: one tune throughout.
    player.playBackGroundMusic("sound/Kids Fun.mp3");
    player.playBackGroundMusic("sound/start page.mp3");
    player.playBackGroundMusic("sound/start page.mp3");
    // The third request in a row for the same tune; just the first is traced, because a name equal
    // to the current music is skipped.
    player.playBackGroundMusic("sound/start page.mp3");
    player.playBackGroundMusic("sound/make stage.mp3");
    EXPECT_EQ(trace.events(), (Events{"music sound/Kids Fun.mp3", "music sound/start page.mp3",
                                      "music sound/make stage.mp3"}));
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.8f);
    EXPECT_EQ(player.getCurrentMusic(), "sound/make stage.mp3");
}

}  // namespace
