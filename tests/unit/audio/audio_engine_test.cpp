/*
 * Drives the one AudioEngine instance on its silent and its mixer backend and checks effect
 * states, music, volumes, traces and log lines. The base fixture writes a tone into a temporary
 * folder and hooks the trace and log sinks; a test then plays files and reads back what the engine
 * reported. Derived fixtures pick a backend after that base set-up. The engine outlives each test,
 * so tear-down returns to the silent backend and unhooks the sinks before the folder goes.
 * FileUtils is shared in the same way, so tests that move the resource root put the old one back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

// One call of the trace sink, stored so that a test can check it after the engine call has
// returned.
struct TraceRecord {
    std::string event;
    TraceFields fields;
};

// Gives the value of the first field with this name. A missing key yields a marker text instead of
// an empty string, so an absent field and an empty one stay distinct in a failure message.
std::string field(const TraceRecord& record, const std::string& key) {
    for (const auto& [name, value] : record.fields)
        if (name == key)
            return value;
    return "<absent>";
}

// Writes the lowest byte first by shifting 8 bits further each round, whatever the byte order of
// the host. 22050 is 0x5622, so two bytes come out as 22 56. Higher bits that do not fit are
// dropped, and bytes may be at most 4, since a 32-bit value cannot be shifted by 32.
void writeLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM sine tone.
void writeSineWav(const std::filesystem::path& path, float seconds) {
    const uint32_t rate = 22050;
    // The cast drops a fraction of a sample: 2 seconds give 44100 samples, 0.05 seconds give 1102.
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 header bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus 2 bytes a sample. The two-second tone gives 36 + 88200 =
    // 88236.
    writeLittleEndian(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    writeLittleEndian(out, 16, 4);        // fmt chunk size
    writeLittleEndian(out, 1, 2);         // PCM
    writeLittleEndian(out, 1, 2);         // channels
    writeLittleEndian(out, rate, 4);      // sample rate
    // Follows from one channel of 2 bytes: 22050 * 2 = 44100 bytes a second. Another channel count
    // or sample width must change this, the block align and both size fields together.
    writeLittleEndian(out, rate * 2, 4);  // byte rate
    writeLittleEndian(out, 2, 2);         // block align
    writeLittleEndian(out, 16, 2);        // bits per sample
    out.write("data", 4);
    writeLittleEndian(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        // 2 * M_PI makes the product a double before it is divided by rate, so the phase is not
        // cut to a whole number. The peak of 8000 stays well inside the int16_t range.
        auto value = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        // The cast keeps the two's complement bits of a negative sample: -2 becomes 0xFFFE and is
        // written as FE FF.
        writeLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
}

// Selects no backend in SetUp. A derived fixture calls this SetUp first and then chooses one, so
// the sinks already listen during the switch.
class AudioTestBase : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        // Tests within one process reuse the name in turn, as TearDown removes the folder.
        m_folder =
            std::filesystem::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_tone = (m_folder / "tone.wav").string();
        writeSineWav(m_tone, 2.0f);
        // Both sinks capture the fixture, so they must be unhooked before it is destroyed.
        setTraceSink([this](const std::string& event, const TraceFields& fields) {
            m_trace.push_back({event, fields});
        });
        setLogSink([this](LogPriority, const std::string& tag, const std::string& line) {
            if (tag == "audio")
                m_logLines.push_back(line);
        });
    }
    // The engine leaves the mixer before the sound files are deleted, and the sinks are cleared
    // while the fixture they point to still exists.
    void TearDown() override {
        AudioEngine::getInstance()->useSilentBackend();
        setTraceSink(nullptr);
        setLogSink(nullptr);
        std::filesystem::remove_all(m_folder);
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int logLinesMentioning(const std::string& text) const {
        int count = 0;
        for (const auto& line : m_logLines)
            count += line.find(text) != std::string::npos;
        return count;
    }

    // Not owned. Volumes outlast a backend switch, so a value set in one test can still be there
    // in the next test of the same process.
    AudioEngine* audio = AudioEngine::getInstance();
    std::filesystem::path m_folder;
    std::string m_tone;
    std::vector<TraceRecord> m_trace;
    std::vector<std::string> m_logLines;
};

class SilentAudioTest : public AudioTestBase {
  protected:
    void SetUp() override {
        AudioTestBase::SetUp();
        audio->useSilentBackend();
    }
};

TEST_F(SilentAudioTest, EffectIdsArePositiveAndDistinct) {
    int first = audio->playEffect(m_tone);
    int second = audio->playEffect(m_tone, true);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(audio->getEffectState(first), EffectState::Playing);
    EXPECT_EQ(audio->getEffectState(second), EffectState::Playing);
    // Asking about the invalid id is allowed and reads like an effect that has ended.
    EXPECT_EQ(audio->getEffectState(AudioEngine::INVALID_EFFECT_ID), EffectState::Stopped);
}

// One operation on an effect and the state it must leave. apply is a plain function pointer, so
// the lambdas passed in cannot capture anything.
struct ByIdCase {
    const char* name;
    void (*apply)(AudioEngine*, int id);
    EffectState expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ByIdCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const ByIdCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class EffectByIdTest : public SilentAudioTest, public ::testing::WithParamInterface<ByIdCase> {};

TEST_P(EffectByIdTest, TouchesOnlyThatEffect) {
    int target = audio->playEffect(m_tone, true);
    // Same file and same loop flag as the target, so an operation that went by path instead of id
    // would change this effect too.
    int bystander = audio->playEffect(m_tone, true);
    GetParam().apply(audio, target);
    EXPECT_EQ(audio->getEffectState(target), GetParam().expected);
    EXPECT_EQ(audio->getEffectState(bystander), EffectState::Playing);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Operations, EffectByIdTest,
    ::testing::Values(
        ByIdCase{"stop", [](AudioEngine* a, int id) { a->stopEffect(id); }, EffectState::Stopped},
        ByIdCase{"pause", [](AudioEngine* a, int id) { a->pauseEffect(id); }, EffectState::Paused},
        ByIdCase{"pauseThenResume",
                 [](AudioEngine* a, int id) {
                     a->pauseEffect(id);
                     a->resumeEffect(id);
                 },
                 EffectState::Playing},
        ByIdCase{"stopThenResume",
                 [](AudioEngine* a, int id) {
                     // Resume acts on a paused effect and does not restart a stopped one.
                     a->stopEffect(id);
                     a->resumeEffect(id);
                 },
                 EffectState::Stopped}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SilentAudioTest, AllEffectsPauseResumeAndStopTogether) {
    // One plain and one looping effect, so the calls for all effects are checked on both kinds.
    std::vector<int> ids = {audio->playEffect(m_tone), audio->playEffect(m_tone, true)};
    audio->pauseAllEffects();
    for (int id : ids)
        EXPECT_EQ(audio->getEffectState(id), EffectState::Paused);
    audio->resumeAllEffects();
    for (int id : ids)
        EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);
    audio->stopAllEffects();
    for (int id : ids)
        EXPECT_EQ(audio->getEffectState(id), EffectState::Stopped);
}

TEST_F(SilentAudioTest, MusicPausesResumesAndStops) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(m_tone);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A paused and a stopped track both read as not playing; resuming tells them apart. After the
    // pause it brought the music back, after the stop it must not.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SilentAudioTest, VolumesAreKeptWithinZeroToOne) {
    // A request outside the range moves to the nearer end: -0.5 becomes 0 and 1.7 becomes 1, while
    // 0.8 and 0 stay as they are.
    const std::vector<std::pair<float, float>> requestedAndKept = {
        {0.8f, 0.8f}, {0.0f, 0.0f}, {-0.5f, 0.0f}, {1.7f, 1.0f}};
    for (const auto& [requested, kept] : requestedAndKept) {
        audio->setBackgroundMusicVolume(requested);
        audio->setEffectsVolume(requested);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), kept) << requested;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), kept) << requested;
    }
}

TEST_F(SilentAudioTest, VolumesSurviveABackendSwitch) {
    // Two different values, so a switch that mixed up music and effects would show.
    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(0.5f);
    audio->useSilentBackend();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
}

TEST_F(SilentAudioTest, EverySoundStartIsTracedWithPathAndLoopFlag) {
    audio->playBackgroundMusic(m_tone, true);
    audio->playEffect(m_tone, false);
    audio->playEffect(m_tone, true);
    audio->stopAllEffects();  // stopping is not a start and is not traced
    // Fatal on a mismatch, because the lines below index into the vector.
    ASSERT_EQ(m_trace.size(), 3u);
    EXPECT_EQ(m_trace[0].event, "music");
    EXPECT_EQ(field(m_trace[0], "loop"), "1");
    EXPECT_EQ(m_trace[1].event, "effect");
    EXPECT_EQ(field(m_trace[1], "loop"), "0");
    EXPECT_EQ(m_trace[2].event, "effect");
    EXPECT_EQ(field(m_trace[2], "loop"), "1");
    for (const auto& record : m_trace)
        EXPECT_EQ(field(record, "path"), m_tone);
}

TEST_F(SilentAudioTest, MissingEffectPlaysNothingLogsOnceAndStillTraces) {
    const std::string missing = (m_folder / "nothing-here.mp3").string();
    EXPECT_EQ(audio->playEffect(missing), AudioEngine::INVALID_EFFECT_ID);
    // The log speaks once per missing file, even though the loop flag differs, while the trace
    // gets a record for both calls.
    EXPECT_EQ(audio->playEffect(missing, true), AudioEngine::INVALID_EFFECT_ID);
    EXPECT_EQ(logLinesMentioning(missing), 1);
    ASSERT_EQ(m_trace.size(), 2u);
    EXPECT_EQ(field(m_trace[1], "path"), missing);
}

TEST_F(SilentAudioTest, MissingMusicEndsTheCurrentMusic) {
    const std::string missing = (m_folder / "no-music.mp3").string();
    audio->playBackgroundMusic(m_tone);
    // Starting a missing track still ends the tone. The trace then holds three records: the tone
    // and both failed starts.
    audio->playBackgroundMusic(missing);
    audio->playBackgroundMusic(missing);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(logLinesMentioning(missing), 1);
    EXPECT_EQ(m_trace.size(), 3u);
}

TEST_F(SilentAudioTest, RelativePathsResolveThroughTheSearchPaths) {
    FileUtils* files = FileUtils::getInstance();
    const std::string previousRoot = files->getResourceRoot();
    std::filesystem::create_directories(m_folder / "kelvra" / "sound");
    writeSineWav(m_folder / "kelvra" / "sound" / "click.wav", 0.1f);
    ASSERT_TRUE(files->setResourceRoot(m_folder.string()));
    files->setSearchPaths({"kelvra/"});
    // Found as resource root, then "kelvra/", then the given path. The trace keeps the path as it
    // was passed.
    int found = audio->playEffect("sound/click.wav");
    int missing = audio->playEffect("sound/none.wav");
    files->setSearchPaths({});
    files->setResourceRoot(previousRoot);
    EXPECT_GT(found, 0);
    EXPECT_EQ(missing, AudioEngine::INVALID_EFFECT_ID);
    EXPECT_EQ(field(m_trace[0], "path"), "sound/click.wav");
}

// Traces of the same play are the same wherever the pack lies.
TEST_F(SilentAudioTest, TracedPathsAreRelativeToTheResourceRoot) {
    FileUtils* files = FileUtils::getInstance();
    const std::string previousRoot = files->getResourceRoot();
    const std::filesystem::path pack = m_folder / "pack";
    std::filesystem::create_directories(pack / "kelvra" / "sound");
    writeSineWav(pack / "kelvra" / "sound" / "click.wav", 0.1f);
    ASSERT_TRUE(files->setResourceRoot(pack.string()));
    files->setSearchPaths({"kelvra/"});
    // Joined without a separator, so this relies on the reported root ending in one.
    const std::string inThePack = files->getResourceRoot() + "kelvra/sound/click.wav";
    // A relative path is traced unchanged, even though it is found under kelvra/. An absolute path
    // inside the root loses the root, and one outside stays whole.
    const std::pair<std::string, std::string> givenAndTraced[] = {
        {"sound/click.wav", "sound/click.wav"},
        {inThePack, "kelvra/sound/click.wav"},
        {m_tone, m_tone},  // outside the pack
    };
    for (const auto& [given, traced] : givenAndTraced) {
        // Leaves just this round's records, so index 0 is the effect and index 1 the music.
        m_trace.clear();
        audio->playEffect(given);
        audio->playBackgroundMusic(given);
        ASSERT_EQ(m_trace.size(), 2u);
        EXPECT_EQ(field(m_trace[0], "path"), traced) << given;
        EXPECT_EQ(field(m_trace[1], "path"), traced) << given;
    }
    files->setSearchPaths({});
    files->setResourceRoot(previousRoot);
}

TEST_F(SilentAudioTest, EmptyPathIsAMissingFile) {
    EXPECT_EQ(audio->playEffect(""), AudioEngine::INVALID_EFFECT_ID);
    EXPECT_EQ(m_trace.size(), 1u);
}

// The driver variable must be set before the mixer opens its device. The last argument 0 keeps a
// driver the environment already names.
class MixerAudioTest : public AudioTestBase {
  protected:
    void SetUp() override {
        // Tests run under ctest with the dummy driver; a direct run must not need a device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioTestBase::SetUp();
        // A fatal failure in SetUp skips the test body, so no mixer test runs on another backend.
        ASSERT_TRUE(audio->useMixerBackend());
    }
    // The dummy driver plays in real time, so a short effect ends after its length.
    bool waitUntilStopped(int id, std::chrono::milliseconds limit) {
        // Polls about every 10 ms against the steady clock, which changes to the system time do
        // not move, and gives up with false once the limit has passed.
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (audio->getEffectState(id) == EffectState::Stopped)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(MixerAudioTest, OpensOnTheDummyDevice) {
    EXPECT_STREQ(audio->getBackendName(), "sdl2_mixer");
}

TEST_F(MixerAudioTest, LoopingEffectPausesResumesAndStopsById) {
    // Looping keeps the tone from running out between the checks, so the final Stopped comes from
    // stopEffect.
    int id = audio->playEffect(m_tone, true, 1.0f, -0.5f, 0.5f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);
    audio->pauseEffect(id);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Paused);
    audio->resumeEffect(id);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);
    audio->stopEffect(id);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Stopped);
}

TEST_F(MixerAudioTest, OneShotEffectEndsByItself) {
    const std::string blip = (m_folder / "blip.wav").string();
    writeSineWav(blip, 0.05f);
    int id = audio->playEffect(blip);
    ASSERT_GT(id, 0);
    // The sound lasts 50 ms; the 2000 ms limit leaves room for a slow machine and is not waited
    // out on success.
    EXPECT_TRUE(waitUntilStopped(id, std::chrono::milliseconds(2000)));
}

TEST_F(MixerAudioTest, AllEffectsPauseAndResumeTogether) {
    std::vector<int> ids = {audio->playEffect(m_tone, true), audio->playEffect(m_tone, true)};
    audio->pauseAllEffects();
    for (int id : ids)
        EXPECT_EQ(audio->getEffectState(id), EffectState::Paused);
    audio->resumeAllEffects();
    for (int id : ids)
        EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);
    audio->stopAllEffects();
    for (int id : ids)
        EXPECT_EQ(audio->getEffectState(id), EffectState::Stopped);
}

TEST_F(MixerAudioTest, MusicPlaysPausesAndStops) {
    audio->playBackgroundMusic(m_tone, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // Mix_PlayingMusic by itself still reports a paused track as playing, so the pause has to be
    // taken into account for this to be false.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// Headless runs must show the same faults as the window: both backends turn away the same
// files with the same line.
class UndecodableSoundTest : public AudioTestBase,
                             public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioTestBase::SetUp();
        if (GetParam() == "sdl2_mixer")
            ASSERT_TRUE(audio->useMixerBackend());
        else
            audio->useSilentBackend();
    }
};

TEST_P(UndecodableSoundTest, PlaysNothingAndIsReportedOnce) {
    // Plain text, no bytes at all, a header cut after 4 bytes, and 64 zero bytes. The last needs
    // the length constructor, as a literal would end at its first zero.
    const std::pair<const char*, std::string> files[] = {
        {"garbage.mp3", "this is not a sound"},
        {"empty.mp3", ""},
        {"cut.wav", "RIFF"},
        {"zeros.mp3", std::string(64, '\0')},
    };
    for (const auto& [name, contents] : files) {
        const std::string file = (m_folder / name).string();
        // The temporary stream closes at the end of this statement, so the contents are on disk
        // before the engine opens the file.
        std::ofstream(file, std::ios::binary) << contents;
        EXPECT_EQ(audio->playEffect(file), AudioEngine::INVALID_EFFECT_ID) << name;
        EXPECT_EQ(audio->playEffect(file, true), AudioEngine::INVALID_EFFECT_ID) << name;
        // Two effect plays give one line. Music has its own wording and is counted separately
        // below.
        EXPECT_EQ(logLinesMentioning("cannot decode effect \"" + file + "\": "), 1) << name;
        audio->playBackgroundMusic(file);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << name;
        EXPECT_EQ(logLinesMentioning("cannot decode music \"" + file + "\": "), 1) << name;
    }
    EXPECT_GT(audio->playEffect(m_tone), 0) << "a good file still plays";
}

// The backend name is both the parameter and the test name suffix, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, UndecodableSoundTest, ::testing::Values("silent", "sdl2_mixer"),
                         [](const auto& info) { return info.param; });

// Uses the base fixture directly, because the test makes the backend choice itself.
TEST_F(AudioTestBase, MissingDeviceFallsBackToSilence) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, since the pointer from getenv may no longer hold the old value once setenv has run.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    bool mixer = audio->useMixerBackend();
    // A variable that was absent is removed again, not left as an empty string, so later tests
    // find the environment as it was.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(mixer);
    // A failed switch still leaves a working engine: the silent backend is active and hands out
    // valid ids.
    EXPECT_STREQ(audio->getBackendName(), "silent");
    EXPECT_GT(audio->playEffect(m_tone), 0);
}

}  // namespace
