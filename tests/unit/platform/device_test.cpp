/*
 * Exercises the static services of Device: language choice, opening of addresses, process exit,
 * clock and random seed. Locale names are tested first as plain text, then through the environment
 * and through the explicit setter. Handlers take the place of the launch and the exit, so the
 * tests record what was asked for. Handlers and the trace sink are process-wide, so each one
 * installed here is cleared again before the next test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/base/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"

using engine::Device;
using engine::LanguageType;
using platform_test::LogCapture;

namespace {

TEST(DeviceLanguage, CodeFromLocaleNames) {
    // The part before the first separator is taken and lower-cased, so ZH_TW gives zh and fil_PH
    // keeps its three letters. C, POSIX, a single letter and a start with digits give an empty
    // code, which means that no language was named.
    const std::map<std::string, std::string> cases{
        {"zh_CN.UTF-8", "zh"}, {"en_US", "en"}, {"pt-BR", "pt"},   {"de", "de"}, {"fr:en", "fr"},
        {"sr@latin", "sr"},    {"ZH_TW", "zh"}, {"fil_PH", "fil"}, {"C", ""},    {"C.UTF-8", ""},
        {"POSIX", ""},         {"", ""},        {"12_AB", ""},     {"e", ""},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(Device::languageCodeFromLocale(locale), code) << locale;
}

TEST(DeviceLanguage, CodeToLanguageType) {
    EXPECT_EQ(Device::languageTypeFromCode("zh"), LanguageType::CHINESE);
    EXPECT_EQ(Device::languageTypeFromCode("en"), LanguageType::ENGLISH);
    EXPECT_EQ(Device::languageTypeFromCode("ja"), LanguageType::JAPANESE);
    // nl has no type of its own in this mapping and comes out as English.
    EXPECT_EQ(Device::languageTypeFromCode("nl"), LanguageType::ENGLISH);
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
  public:
    // Saves and changes the four variables in one pass. A name absent from values is unset, so the
    // locale of the machine running the tests cannot influence the result.
    explicit LocaleEnvironment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // The text is copied because a later setenv or unsetenv may invalidate the pointer
            // from getenv. nullopt records a variable that was not set, which is different from
            // one set to an empty string.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            auto wanted = values.find(name);
            apply(name, wanted == values.end() ? std::nullopt : wanted->second);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : m_saved)
            apply(name, value);
    }

  private:
    // The constructor walks this list, so a name in values that is not listed here has no effect.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    static void apply(const std::string& name, const std::optional<std::string>& value) {
        value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(DeviceLanguage, EnvironmentIsReadInPrecedenceOrder) {
    {
        // LANGUAGE is empty and C names no language, so both are passed over. LC_MESSAGES then
        // decides with zh, before the fr in LANG is considered.
        LocaleEnvironment env({{"LANGUAGE", ""},
                               {"LC_ALL", "C"},
                               {"LC_MESSAGES", "zh_CN.UTF-8"},
                               {"LANG", "fr_FR.UTF-8"}});
        EXPECT_EQ(Device::languageCodeFromEnvironment(), "zh");
    }
    {
        // LANGUAGE outranks LC_ALL and its first entry counts, so the answer is de, not en or ja.
        LocaleEnvironment env({{"LANGUAGE", "de:en"}, {"LC_ALL", "ja_JP"}});
        EXPECT_EQ(Device::languageCodeFromEnvironment(), "de");
    }
    {
        LocaleEnvironment env({});
        EXPECT_EQ(Device::languageCodeFromEnvironment(), "en");
    }
}

TEST(DeviceLanguage, FrontendChoiceWinsAndBadValuesAreRefused) {
    ASSERT_TRUE(Device::setLanguageCode("zh_CN.UTF-8"));
    EXPECT_EQ(Device::getCurrentLanguageCode(), "zh");
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::CHINESE);
    // Neither value yields a code, so the setter returns false and the zh chosen above stays in
    // force.
    EXPECT_FALSE(Device::setLanguageCode("C"));
    EXPECT_FALSE(Device::setLanguageCode(""));
    EXPECT_EQ(Device::getCurrentLanguageCode(), "zh");

    ASSERT_TRUE(Device::setLanguageCode("EN"));
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::ENGLISH);
}

// Records launches and trace events instead of starting a program. Both lambdas hold this, so
// TearDown has to remove them before the fixture is destroyed.
class OpenURLTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Device::setOpenURLHandler([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return true;
        });
        // Flattens an event and its first field into one string, such as "url url=" followed by
        // the address. An event without fields would make at(0) throw.
        engine::setTraceSink([this](const std::string& event, const engine::TraceFields& fields) {
            traced.push_back(event + " " + fields.at(0).first + "=" + fields.at(0).second);
        });
    }
    void TearDown() override {
        Device::setOpenURLHandler(nullptr);
        engine::setTraceSink(nullptr);
    }

    std::vector<std::vector<std::string>> launches;
    std::vector<std::string> traced;
};

// The address has to arrive as one unchanged element of argv, so the spaces, the semicolon and the
// $( ) of the first case stay plain text. The upper-case HTTP shows that the scheme is matched
// regardless of case.
TEST_F(OpenURLTest, TheAddressIsOneArgumentOfXdgOpen) {
    const std::vector<std::string> urls{
        "https://example.org/privacy?a=1&b=2 $(touch /tmp/x); echo `id`",
        "HTTP://example.org/terms",
        "mailto:help@example.org?subject=Pelmora Food",
    };
    for (const std::string& url : urls) {
        // Emptied in each round, so the comparisons below prove exactly one launch and one trace
        // event per address.
        launches.clear();
        traced.clear();
        EXPECT_TRUE(Device::openURL(url)) << url;
        EXPECT_EQ(launches, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
        EXPECT_EQ(traced, std::vector<std::string>{"url url=" + url});
    }
}

TEST_F(OpenURLTest, OtherSchemesAreRefusedWithALogLine) {
    const std::vector<std::string> urls{"file:///etc/passwd",
                                        "javascript:alert(1)",
                                        "ftp://example.org",
                                        "example.org",
                                        "-help",
                                        ""};
    for (const std::string& url : urls) {
        LogCapture log;
        EXPECT_FALSE(Device::openURL(url)) << url;
        // The log puts the address in quotes, so even the empty one can be found, as a bare pair
        // of quotes.
        EXPECT_TRUE(log.has({"\"" + url + "\""})) << url;
    }
    EXPECT_TRUE(launches.empty());
    EXPECT_TRUE(traced.empty());
}

TEST_F(OpenURLTest, AFailedLaunchIsReported) {
    // Replaces the recording handler from SetUp. openURL has to hand this false on to its caller
    // even though the address itself is acceptable.
    Device::setOpenURLHandler([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(Device::openURL("https://example.org"));
}

TEST(DeviceProcess, ExitGoesThroughTheHandler) {
    std::vector<int> statuses;
    // With a handler installed exitProcess returns, which lets the test make a second call and
    // compare both statuses in order.
    Device::setExitHandler([&statuses](int status) { statuses.push_back(status); });
    Device::exitProcess(0);
    Device::exitProcess(3);
    Device::setExitHandler(nullptr);
    EXPECT_EQ(statuses, (std::vector<int>{0, 3}));
}

TEST(DeviceProcess, DefaultExitEndsTheProcessWithTheStatus) {
    // EXPECT_EXIT runs the call in a child process, so the real exit does not end the test
    // program. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(Device::exitProcess(7), ::testing::ExitedWithCode(7), "");
}

TEST(DeviceClock, MillisecondsSince1970) {
    using namespace std::chrono;
    // Two readings of the system clock enclose the one under test, so no tolerance is needed. The
    // bounds are inclusive because all three can fall within the same millisecond.
    auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::int64_t now = Device::currentTimeMillis();
    auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(DeviceRandom, SeedMakesRandRepeatable) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(std::rand());
        return values;
    };
    Device::seedRandom(1234);
    std::vector<int> first = draw();
    // Another seed in between shows that the later repeat comes from seeding again with 1234, and
    // that the seed really changes the sequence.
    Device::seedRandom(99);
    std::vector<int> other = draw();
    Device::seedRandom(1234);
    EXPECT_EQ(draw(), first);
    EXPECT_NE(other, first);
}

}  // namespace
