/*
 * Tests the settings store that the UserDefault singleton keeps in a JSON file. Setters write the
 * file at once, and getters return the caller's default for a missing key or a value of the wrong
 * type. Calling resetInstance and then getInstance plays the part of a restart. The later tests
 * make the file unwritable or unreadable: values then stay in memory or go to a fallback file, and
 * bad contents are moved to a .corrupt name on the first set.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

using engine::UserDefault;
using platform_test::LogCapture;
using platform_test::readFile;
using platform_test::TempFolder;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override { UserDefault::resetInstance(file); }
    // Without a path the singleton returns to its default file, so later tests do not keep using
    // one in this test's folder.
    void TearDown() override { UserDefault::resetInstance(); }

    // A new process reading the same file.
    UserDefault* restart() {
        // Callers have to use the returned pointer in place of any they held before the reset.
        UserDefault::resetInstance(file);
        return UserDefault::getInstance();
    }

    // Has to be declared before file, whose initializer uses it, because members are initialized
    // in the order of declaration.
    TempFolder folder;
    std::string file = folder.path() + "UserDefault.json";
};

TEST_F(UserDefaultTest, MissingKeysReadAsTheirDefaults) {
    UserDefault* settings = UserDefault::getInstance();
    EXPECT_FALSE(settings->getBoolForKey("Lanched"));
    EXPECT_TRUE(settings->getBoolForKey("Lanched", true));
    EXPECT_EQ(settings->getIntegerForKey("count"), 0);
    EXPECT_EQ(settings->getFloatForKey("musicVolume", 0.8f), 0.8f);
    EXPECT_EQ(settings->getStringForKey("name", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading alone writes nothing";
}

TEST_F(UserDefaultTest, ValuesSurviveARestartWithoutAnExplicitFlush) {
    UserDefault* settings = UserDefault::getInstance();
    settings->setBoolForKey("Lanched", true);
    settings->setBoolForKey("effect", false);
    settings->setIntegerForKey("count", -42);
    settings->setFloatForKey("musicVolume", 0.8f);
    settings->setStringForKey("name", "tart \"fruit\"");
    settings->setIntegerForKey("count", 7);  // a second set replaces the first

    UserDefault* reread = restart();
    EXPECT_TRUE(reread->getBoolForKey("Lanched"));
    // The default is the opposite of the stored value, so a lost setting would show up as true.
    EXPECT_FALSE(reread->getBoolForKey("effect", true));
    EXPECT_EQ(reread->getIntegerForKey("count"), 7);
    // Compared exactly: the float has to come back from the JSON text without any rounding.
    EXPECT_EQ(reread->getFloatForKey("musicVolume"), 0.8f);
    EXPECT_EQ(reread->getStringForKey("name"), "tart \"fruit\"");
    EXPECT_EQ(platform_test::entriesOf(folder.path()),
              std::vector<std::string>{"UserDefault.json"});
}

TEST_F(UserDefaultTest, AValueOfAnotherTypeReadsAsTheDefaultAndIsLoggedOnce) {
    UserDefault* settings = UserDefault::getInstance();
    settings->setStringForKey("music", "yes");
    settings->setIntegerForKey("volume", 3);
    LogCapture log;
    EXPECT_TRUE(settings->getBoolForKey("music", true));
    EXPECT_EQ(settings->getIntegerForKey("music", 5), 5);
    EXPECT_EQ(settings->getFloatForKey("volume"), 3.0f) << "an integer is a number too";
    EXPECT_EQ(settings->getStringForKey("volume", "d"), "d");
    EXPECT_TRUE(log.has({"\"music\"", file}));
    EXPECT_TRUE(log.has({"\"volume\"", file}));
    // There are three mismatched reads, two of "music" and one of "volume", but only two lines.
    // The float read of "volume" is no mismatch.
    EXPECT_EQ(log.lines().size(), 2u) << "one line per key, however often it is read";
}

TEST_F(UserDefaultTest, TheDefaultFileLivesInTheWritableFolder) {
    // Set before the reset, so that the default path is worked out from this folder.
    engine::FileUtils::getInstance()->setWritablePath(folder.path() + "writable");
    UserDefault::resetInstance();
    UserDefault::getInstance()->setBoolForKey("music", true);
    nlohmann::json saved =
        nlohmann::json::parse(readFile(folder.path() + "writable/UserDefault.json"));
    EXPECT_EQ(saved, (nlohmann::json{{"music", true}}));
}

TEST_F(UserDefaultTest, AnUnwritableFileKeepsTheValueInMemory) {
    // Nothing can be created beneath a regular file, whatever rights the test runs with.
    std::string blocker = folder.write("blocker", "x");
    UserDefault::resetInstance(blocker + "/UserDefault.json");
    UserDefault* settings = UserDefault::getInstance();
    LogCapture log;
    settings->setFloatForKey("effectVolume", 0.5f);
    EXPECT_EQ(settings->getFloatForKey("effectVolume"), 0.5f);
    // The failed write shows in the result of flush and in the log, while the getter above still
    // returns the new value.
    EXPECT_FALSE(settings->flush());
    EXPECT_FALSE(log.lines().empty());
}

// What a run with a read-only settings folder leaves behind, seen from inside that run.
bool readOnlyFolderRunWorks(const std::string& readOnly, const std::string& fallback) {
    LogCapture log;
    // The second path is the fallback, which receives the writes when the first file cannot be
    // written.
    UserDefault::resetInstance(readOnly + "UserDefault.json", fallback + "UserDefault.json");
    UserDefault* settings = UserDefault::getInstance();
    bool readSaved = settings->getBoolForKey("Lanched") && !settings->getBoolForKey("music", true);
    settings->setBoolForKey("effect", false);
    settings->setFloatForKey("musicVolume", 0.5f);
    // The last argument turns exceptions off. A missing or broken file then parses to a discarded
    // value, which compares unequal below and is reported as a failure.
    nlohmann::json written =
        nlohmann::json::parse(readFile(fallback + "UserDefault.json"), nullptr, false);
    // The two values read from the read-only file have to be here beside the two new ones, so the
    // fallback holds the complete settings. 0.5 is exact as float and as double, so it can be
    // compared directly.
    bool wroteAll =
        written ==
        nlohmann::json{
            {"Lanched", true}, {"music", false}, {"effect", false}, {"musicVolume", 0.5}};
    int linesNamingTheFallback = 0;
    for (const std::string& line : log.lines())
        linesNamingTheFallback += line.find(fallback) != std::string::npos;
    bool works = readSaved && wroteAll && linesNamingTheFallback == 1;
    // Runs in the child process of EXPECT_EXIT, where only the exit status reaches the parent
    // test, so the details are printed.
    if (!works) {
        std::fprintf(stderr, "read the saved values: %d, wrote them all: %d, lines:\n", readSaved,
                     wroteAll);
        for (const std::string& line : log.lines())
            std::fprintf(stderr, "  %s\n", line.c_str());
    }
    return works;
}

TEST_F(UserDefaultTest, AReadOnlyFolderIsReadAndTheFallbackTakesTheWrites) {
    const std::string readOnly = folder.path() + "read-only/";
    const std::string fallback = folder.path() + "fallback/";
    const std::string saved = R"({"Lanched":true,"music":false})";
    folder.write("read-only/UserDefault.json", saved);
    std::filesystem::create_directory(fallback);
    // The folders are prepared before the child gives up root. Dropping root is needed because
    // permission bits alone do not stop root from writing.
    platform_test::openToEveryone(folder.path());
    platform_test::openToEveryone(fallback);
    platform_test::makeReadOnly(readOnly);
    // The child process keeps the loss of root away from the other tests. _Exit ends it with the
    // status alone, without running exit handlers or static destructors.
    EXPECT_EXIT(
        {
            platform_test::dropRoot();
            std::_Exit(readOnlyFolderRunWorks(readOnly, fallback) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(readOnly + "UserDefault.json"), saved);
}

TEST_F(UserDefaultTest, AFolderInPlaceOfTheFileIsUnreadable) {
    // Writing a file inside makes UserDefault.json itself a folder, so the path exists but cannot
    // be read as settings.
    folder.write("UserDefault.json/inside", "x");
    LogCapture log;
    UserDefault* settings = restart();
    EXPECT_TRUE(log.has({file}));
    EXPECT_TRUE(settings->getBoolForKey("music", true));
    // The first set moves the folder aside, which frees the name for a real file. The restart
    // below then reads the stored false, not its default of true.
    settings->setBoolForKey("music", false);
    EXPECT_TRUE(std::filesystem::is_directory(file + ".corrupt"));
    EXPECT_FALSE(restart()->getBoolForKey("music", true));
}

class CorruptSettingsTest : public UserDefaultTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(CorruptSettingsTest, DefaultsAreUsedAndTheFileIsKeptUntilTheFirstSet) {
    const std::string bad = GetParam();
    folder.write("UserDefault.json", bad);

    LogCapture log;
    UserDefault* settings = restart();
    EXPECT_TRUE(log.has({file})) << "the log line names the file";
    EXPECT_FALSE(settings->getBoolForKey("music"));
    EXPECT_EQ(settings->getFloatForKey("musicVolume", 1.0f), 1.0f);

    // A second start reads it again and still leaves it alone.
    settings = restart();
    // Nothing has been set yet, so even an explicit flush has to leave the bad contents as they
    // are.
    settings->flush();
    EXPECT_EQ(readFile(file), bad);
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));

    // The old bytes are kept under the .corrupt name, and the new document takes the original one.
    settings->setBoolForKey("music", true);
    EXPECT_EQ(readFile(file + ".corrupt"), bad);
    EXPECT_TRUE(restart()->getBoolForKey("music"));
}

// Cases are numbered: a deeply nested document would make the whole document a test name.
std::string contentsName(const ::testing::TestParamInfo<std::string>& info) {
    // gtest needs unique names made of letters, digits and underscores, which the index provides
    // and the contents would not.
    return "case" + std::to_string(info.index);
}

// Covers cut-off text, an array in place of an object, an empty file, bytes that are not UTF-8 and
// nested objects. The length of 10 counts two bytes, the zero and the seven letters of "garbage";
// without it the string would end at the zero.
INSTANTIATE_TEST_SUITE_P(BadContents, CorruptSettingsTest,
                         ::testing::Values("{\"music\": tru", "[true, 1.0]", "",
                                           std::string("\xff\xfe\0garbage", 10),
                                           platform_test::nestedObject(5),
                                           platform_test::nestedObject(60000)),
                         contentsName);

}  // namespace
