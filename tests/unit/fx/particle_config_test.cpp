/*
 * Reads particle settings from property list text and checks the values, the fallbacks and the log
 * lines. Each test hands the reader a text and the name to use in messages, and gets either a full
 * configuration or nothing. A bad value costs only itself and is logged with its line, while text
 * that is not XML or lacks the expected dictionary gives no configuration at all.
 */
#include <cmath>

#include "FxTestSupport.h"
#include "engine/fx/ParticleConfig.h"

using namespace engine;
using fx_test::LogCapture;

namespace {

// Uses the full path, so it works without a resource root. That matters because the parameters at
// the end of the file are built before any test's SetUp runs.
std::string readData(const std::string& relative) {
    return FileUtils::getInstance()->getStringFromFile(PELMORA_TEST_DATA "/fx/" + relative);
}

TEST(ParticleConfigTest, ReadsEveryKeyOfTheFixture) {
    const std::optional<ParticleConfig> config =
        readParticleConfig(readData("sparkle.plist"), "sparkle.plist");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->mode, EmitterMode::Gravity);
    EXPECT_EQ(config->positionType, ParticlePositionType::Grouped);
    EXPECT_EQ(config->totalParticles, 40);
    EXPECT_FLOAT_EQ(config->duration, ParticleConfig::DURATION_FOR_EVER);
    // Many settings are pairs: a middle value and how far a particle may vary from it, here 2 s
    // give or take 0.5 s. The missing rate follows from the middle value: 40 particles / 2 s = 20
    // a second.
    EXPECT_FLOAT_EQ(config->life.value, 2.0f);
    EXPECT_FLOAT_EQ(config->life.variance, 0.5f);
    // No emissionRate key: as many per second as fill the system over one life.
    EXPECT_FLOAT_EQ(config->emissionRate, 20.0f);
    EXPECT_FLOAT_EQ(config->angle.value, 90.0f);
    EXPECT_FLOAT_EQ(config->angle.variance, 10.0f);
    EXPECT_FLOAT_EQ(config->speed.value, 50.0f);
    EXPECT_FLOAT_EQ(config->speed.variance, 5.0f);
    EXPECT_EQ(config->gravity, Vec2(0, -20));
    EXPECT_FLOAT_EQ(config->radialAcceleration.value, 1.0f);
    EXPECT_FLOAT_EQ(config->tangentialAcceleration.value, 2.0f);
    EXPECT_FLOAT_EQ(config->tangentialAcceleration.variance, 0.5f);
    EXPECT_EQ(config->sourcePositionVariance, Vec2(8, 4));
    EXPECT_FLOAT_EQ(config->startSize.value, 12.0f);
    EXPECT_FLOAT_EQ(config->startSize.variance, 2.0f);
    // A marker, not a size: particles keep the size they started with.
    EXPECT_FLOAT_EQ(config->finishSize.value, ParticleConfig::SIZE_SAME_AS_START);
    EXPECT_FLOAT_EQ(config->startSpin.value, 15.0f);
    EXPECT_FLOAT_EQ(config->finishSpin.value, 90.0f);
    EXPECT_FLOAT_EQ(config->startColor.value.g, 0.5f);
    EXPECT_FLOAT_EQ(config->startColor.value.b, 0.25f);
    EXPECT_FLOAT_EQ(config->startColor.variance.a, 0.1f);
    EXPECT_FLOAT_EQ(config->finishColor.value.a, 0.0f);
    EXPECT_EQ(config->blendFunc, BlendFunc::ADDITIVE);
    EXPECT_EQ(config->textureFileName, "spark.png");
}

TEST(ParticleConfigTest, ReadsTheRadiusEmitter) {
    const std::optional<ParticleConfig> config =
        readParticleConfig(readData("swirl.plist"), "swirl.plist");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->mode, EmitterMode::Radius);
    EXPECT_FLOAT_EQ(config->startRadius.value, 100.0f);
    EXPECT_FLOAT_EQ(config->finishRadius.value, 0.0f);
    EXPECT_FLOAT_EQ(config->rotatePerSecond.value, 180.0f);
    // Particles here circle the emitter, so the settings are radii and an angular speed in degrees
    // a second.
    EXPECT_FLOAT_EQ(config->emissionRate, 5.0f);
    EXPECT_EQ(config->positionType, ParticlePositionType::Free);
}

TEST(ParticleConfigTest, BadValuesAreLoggedWithTheirLineAndFallBack) {
    LogCapture log;
    const std::optional<ParticleConfig> config =
        readParticleConfig(readData("faults.plist"), "faults.plist");
    ASSERT_TRUE(config);
    // A total beyond the limit is cut down to it, not refused.
    EXPECT_EQ(config->totalParticles, ParticleConfig::MAX_TOTAL_PARTICLES);
    EXPECT_TRUE(log.has({"faults.plist:4:", "maxParticles"}));
    // The text "lots" is no number, so the life falls back to 0. The rate is the total divided by
    // the life, and a zero life has to be caught before that division.
    EXPECT_FLOAT_EQ(config->life.value, 0.0f);
    EXPECT_TRUE(log.has({"faults.plist:5:", "particleLifespan", "lots"}));
    // Without a life there is no rate to derive: nothing is emitted.
    EXPECT_FLOAT_EQ(config->emissionRate, 0.0f);
    EXPECT_EQ(config->positionType, ParticlePositionType::Free);
    EXPECT_TRUE(log.has({"faults.plist:6:", "positionType 7"}));
    EXPECT_EQ(config->blendFunc.src, GLenum(GL_SRC_ALPHA));
    EXPECT_TRUE(log.has({"faults.plist:7:", "blend factor 12345"}));
    EXPECT_FLOAT_EQ(config->speed.value, 0.0f);
    // A key without a value is logged as well, and the speed stays 0.
    EXPECT_TRUE(log.has({"faults.plist:8:", "\"speed\" has no value"}));
}

struct UnreadableCase {
    const char* name;
    std::string text;
    const char* logged;
};

// GoogleTest finds this by argument lookup, so it has to share the namespace of the type. It
// prints the short name instead of the whole text.
void PrintTo(const UnreadableCase& unreadable, std::ostream* out) {
    *out << unreadable.name;
}

class UnreadablePlistTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadablePlistTest, GivesNothingAndALogLine) {
    LogCapture log;
    EXPECT_FALSE(readParticleConfig(GetParam().text, "bad.plist"));
    EXPECT_TRUE(log.has({"bad.plist", GetParam().logged}));
}

// The last case is well-formed XML, but its dictionary has no plist element around it. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadablePlistTest,
    ::testing::Values(
        UnreadableCase{"Empty", "", "XML"},
        UnreadableCase{"BrokenTag", readData("broken.plist"), "bad.plist:6: not readable XML"},
        UnreadableCase{"NoDictionary", readData("nodict.plist"), "no <plist><dict>"},
        UnreadableCase{"NotAPlist", "<dict><key>a</key><real>1</real></dict>", "no <plist><dict>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
