/*
 * Runs particle systems through the frame loop and checks how many particles live, where they are
 * and when the system ends. Most tests start from a configuration whose particles stand still and
 * live for 100 s, then change the one setting they are about. At 8 particles a second and 0.125 s
 * a step, each step emits exactly one, so counts equal steps until the total is reached. Further
 * tests cover loading from files, moving between parents and repeating a seeded run.
 */
#include "FxTestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using fx_test::FxTest;
using fx_test::LogCapture;

namespace {

// Particles that stand still where they are emitted and live long: positions only change
// through the emitter, and counts only through emission.
ParticleConfig stillParticles(float perSecond, int total) {
    // What is not set here keeps its default, with no speed and no gravity.
    ParticleConfig config;
    config.totalParticles = total;
    config.emissionRate = perSecond;
    config.life = {100.0f, 0.0f};
    config.startSize = {4.0f, 0.0f};
    return config;
}

class ParticleSystemTest : public FxTest {};

TEST_F(ParticleSystemTest, CreatesFromAFileWithThePictureBesideIt) {
    ParticleSystem* system = ParticleSystem::createWithFile("sparkle.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 40);
    EXPECT_EQ(system->getPositionType(), ParticlePositionType::Grouped);
    ASSERT_NE(system->getTexture(), nullptr);
    // The width of 4 shows that the file's own picture is in use; the soft dot that replaces a
    // missing one is 32 wide.
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
    // Additive in the file; the pictures are premultiplied, so the source factor is one.
    EXPECT_EQ(system->drawBlendFunc(), (BlendFunc{GL_ONE, GL_ONE}));
}

TEST_F(ParticleSystemTest, AMissingPictureGivesSoftDotsAndALogLine) {
    LogCapture log;
    ParticleSystem* system = ParticleSystem::createWithFile("swirl.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 32);
    EXPECT_TRUE(log.has({"swirl.plist", "no_such_picture.png", "soft dots"}));
}

TEST_F(ParticleSystemTest, MissingOrMalformedFilesGiveNullAndALogLine) {
    for (const char* file : {"absent.plist", "broken.plist", "nodict.plist"}) {
        LogCapture log;
        EXPECT_EQ(ParticleSystem::createWithFile(file), nullptr) << file;
        EXPECT_TRUE(log.has({file})) << file;
    }
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUntilFull) {
    ParticleSystem* system = ParticleSystem::createWithConfig(stillParticles(8.0f, 12), nullptr);
    m_scene->addChild(system);
    for (int expected : {1, 2, 3, 4}) {
        frames(1);
        EXPECT_EQ(system->getParticleCount(), expected);
    }
    frames(4);
    EXPECT_EQ(system->getParticleCount(), 8);  // one second at 8 a second
    // Sixteen steps would give 16 particles, but the total of 12 stops emission, and no particle
    // ends early enough to make room.
    frames(8);
    EXPECT_EQ(system->getParticleCount(), 12);  // full
}

TEST_F(ParticleSystemTest, ALongFrameEmitsNoMoreThanTheTotal) {
    ParticleSystem* system = ParticleSystem::createWithConfig(stillParticles(1000.0f, 50), nullptr);
    m_scene->addChild(system);
    // 60 s at 1000 a second would ask for 60000 particles in one step. The life of 100 s is longer
    // than the step, so the 50 emitted are still there.
    frames(1, 60.0f);
    EXPECT_EQ(system->getParticleCount(), 50);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAutoRemoveTakesItAwayWhenEmpty) {
    ParticleConfig config = stillParticles(8.0f, 100);
    config.life = {0.5f, 0.0f};
    config.duration = 0.5f;
    ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
    system->setAutoRemoveOnFinish(true);
    // The system is the only child of this layer, so the layer's child count tells whether it is
    // still there.
    Node* layer = Node::create();
    m_scene->addChild(layer);
    layer->addChild(system);

    frames(4);
    // Four steps use up the 0.5 s of emission. The particle of the fourth step lives another 0.5
    // s, so after six steps the system must stay and after ten, at 1.25 s, it is gone.
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 4);
    frames(2);
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // still playing out
    frames(4);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStays) {
    ParticleConfig config = stillParticles(8.0f, 100);
    config.life = {0.25f, 0.0f};
    config.duration = 0.25f;
    ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
    m_scene->addChild(system);
    // Emission and the last life are over after 0.5 s; ten steps run well past that.
    frames(10);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), m_scene);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutAndResetStartsAgain) {
    ParticleSystem* system = ParticleSystem::createWithConfig(stillParticles(8.0f, 100), nullptr);
    m_scene->addChild(system);
    frames(4);
    EXPECT_TRUE(system->isActive());

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    frames(4);
    // The count shows that stopping ends emission only: the four particles live on, and four more
    // steps add none.
    EXPECT_EQ(system->getParticleCount(), 4);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // Unlike a stop, a reset drops the living particles at once.
    EXPECT_EQ(system->getParticleCount(), 0);
    frames(2);
    EXPECT_EQ(system->getParticleCount(), 2);
}

TEST_F(ParticleSystemTest, ResetRestartsTheDuration) {
    ParticleConfig config = stillParticles(8.0f, 100);
    config.duration = 0.25f;
    ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
    m_scene->addChild(system);
    frames(4);
    EXPECT_FALSE(system->isActive());
    system->setDuration(1.0f);
    system->resetSystem();
    // Seven steps are 0.875 s of the new 1 s duration, and the eighth ends it.
    frames(7);
    EXPECT_TRUE(system->isActive());
    frames(1);
    EXPECT_FALSE(system->isActive());
    // The step that ends the duration still emits its particle. The two from before the reset are
    // gone, or the count would be 10.
    EXPECT_EQ(system->getParticleCount(), 8);
}

// Both places are where the same particle is expected in the system's own coordinates; the second
// includes both moves.
struct PositionCase {
    ParticlePositionType type;
    Vec2 afterEmitterMoves;  // node space, emitter moved by (+50, 0) in its parent
    Vec2 afterParentMoves;   // then the parent moved by (0, +30)
};

// FxTest is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ParticlePositionTest : public FxTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ParticlePositionTest, ParticlesFollowTheirPositionType) {
    Node* parent = Node::create();
    m_scene->addChild(parent);
    ParticleSystem* system = ParticleSystem::createWithConfig(stillParticles(8.0f, 1), nullptr);
    system->setPositionType(GetParam().type);
    system->setPosition(100, 100);
    parent->addChild(system);
    frames(1);
    ASSERT_EQ(system->getParticlePositions(), std::vector<Vec2>{Vec2::ZERO});

    // No frame runs between the moves and the checks, so the positions have to follow the nodes
    // without an update.
    system->setPosition(150, 100);
    EXPECT_TRUE(
        system->getParticlePositions().at(0).fuzzyEquals(GetParam().afterEmitterMoves, 1e-3f));
    parent->setPosition(0, 30);
    EXPECT_TRUE(
        system->getParticlePositions().at(0).fuzzyEquals(GetParam().afterParentMoves, 1e-3f));
}

// Grouped particles move with the emitter. Relative ones stay behind in the parent, so moving the
// emitter by +50 puts them at -50, and the parent then carries them along. Free ones stay put in
// the world, so the parent's move of +30 also shows, as -30.
INSTANTIATE_TEST_SUITE_P(
    Types, ParticlePositionTest,
    ::testing::Values(PositionCase{ParticlePositionType::Grouped, {0, 0}, {0, 0}},
                      PositionCase{ParticlePositionType::Relative, {-50, 0}, {-50, 0}},
                      PositionCase{ParticlePositionType::Free, {-50, 0}, {-50, -30}}));

TEST_F(ParticleSystemTest, MovingToAnotherParentWithoutCleanUpKeepsItRunning) {
    Node* first = Node::create();
    Node* second = Node::create();
    m_scene->addChild(first);
    m_scene->addChild(second);
    ParticleSystem* system = ParticleSystem::createWithConfig(stillParticles(8.0f, 100), nullptr);
    first->addChild(system);
    frames(2);

    // Removal takes away the parent's hold, so this reference keeps the system alive until the
    // second parent has it.
    system->retain();
    system->removeFromParentAndCleanup(false);
    second->addChild(system);
    system->release();
    frames(2);
    EXPECT_EQ(system->getParent(), second);
    // Two particles from each parent: the move neither restarts the system nor loses what it
    // emitted.
    EXPECT_EQ(system->getParticleCount(), 4);
}

TEST_F(ParticleSystemTest, OffStageItStandsStill) {
    ParticleSystem* system = ParticleSystem::createWithConfig(stillParticles(8.0f, 100), nullptr);
    system->retain();
    m_scene->addChild(system);
    frames(2);
    system->removeFromParentAndCleanup(false);
    frames(4);
    EXPECT_EQ(system->getParticleCount(), 2);
    m_scene->addChild(system);
    frames(1);
    // One step back on stage adds one particle. The four steps spent off stage are not made up
    // for, or there would be seven.
    EXPECT_EQ(system->getParticleCount(), 3);
    system->release();
}

TEST_F(ParticleSystemTest, TypeTestTellsParticleSystemsApart) {
    Node* plain = Node::create();
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(5);
    EXPECT_TRUE(ParticleSystem::isParticleSystem(system));
    EXPECT_FALSE(ParticleSystem::isParticleSystem(plain));
    EXPECT_FALSE(ParticleSystem::isParticleSystem(nullptr));
    EXPECT_EQ(ParticleSystem::from(plain), nullptr);
    EXPECT_EQ(ParticleSystem::from(system), system);
}

TEST_F(ParticleSystemTest, SeededRunsRepeat) {
    auto run = [this] {
        // Seeding inside the run gives both runs the same random numbers from their first particle
        // on.
        Device::seedRandom(7);
        ParticleSystem* system = ParticleSystem::createWithFile("sparkle.plist");
        m_scene->addChild(system);
        frames(8);
        std::vector<Vec2> positions = system->getParticlePositions();
        // Taken off so that the first system does not go on emitting beside the second.
        system->removeFromParent();
        return positions;
    };
    const std::vector<Vec2> first = run();
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleSystemTest, GravityPullsAndRadiusModeSpirals) {
    ParticleConfig falling = stillParticles(8.0f, 1);
    falling.gravity = {0.0f, -16.0f};
    ParticleSystem* gravity = ParticleSystem::createWithConfig(falling, nullptr);
    ParticleConfig spiral = stillParticles(8.0f, 1);
    spiral.mode = EmitterMode::Radius;
    spiral.startRadius = {40.0f, 0.0f};
    spiral.finishRadius = {40.0f, 0.0f};
    spiral.rotatePerSecond = {90.0f, 0.0f};
    ParticleSystem* radius = ParticleSystem::createWithConfig(spiral, nullptr);
    m_scene->addChild(gravity);
    m_scene->addChild(radius);
    // With a total of 1 the same particle is watched throughout. It does not move in the step that
    // emits it, so eight steps of motion follow.
    frames(1);  // emitted
    frames(8);  // one second later
    const Vec2 fallen = gravity->getParticlePositions().at(0);
    EXPECT_FLOAT_EQ(fallen.x, 0.0f);
    // Velocity first, then position: g dt^2 n (n + 1) / 2 after n steps (g t^2 / 2 = 8 exactly).
    EXPECT_FLOAT_EQ(fallen.y, -9.0f);
    // A quarter turn from angle 0 on a circle of 40.
    EXPECT_TRUE(radius->getParticlePositions().at(0).fuzzyEquals(Vec2(0, 40), 1e-3f));
}

TEST_F(ParticleSystemTest, ASmallerTotalDropsParticles) {
    ParticleSystem* system = ParticleSystem::createWithConfig(stillParticles(8.0f, 100), nullptr);
    m_scene->addChild(system);
    frames(6);
    system->setTotalParticles(3);
    // Six particles are alive, and the surplus goes at once without waiting for a frame.
    EXPECT_EQ(system->getParticleCount(), 3);
    system->setTotalParticles(-5);
    // A negative total is raised to zero.
    EXPECT_EQ(system->getTotalParticles(), 0);
}

// The stand-in pack's emitter files load cleanly; pictures are soft dots for now.
TEST_F(ParticleSystemTest, ThePacksEmitterFilesLoadWithoutComplaint) {
    const std::string folder = PELMORA_TEST_DATA "/../../assets/particles/particles/";
    const std::vector<std::string> files = FileUtils::getInstance()->listFiles(folder);
    // An empty list would let the loop below pass without testing anything.
    ASSERT_GE(files.size(), 5u);
    for (const std::string& file : files) {
        LogCapture log;
        ParticleSystem* system = ParticleSystem::createWithFile(folder + file);
        ASSERT_NE(system, nullptr) << file;
        // The message is built only when the check fails, and then there is at least one line, so
        // front() is valid.
        EXPECT_TRUE(log.lines().empty()) << file << ": " << log.lines().front();
        EXPECT_GT(system->getEmissionRate(), 0.0f) << file;
    }
}

}  // namespace
