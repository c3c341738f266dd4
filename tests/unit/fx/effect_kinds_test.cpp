/*
 * Builds a node tree from scene text whose children are particle systems and armatures, and checks
 * that they arrive configured and run. SetUp registers both kinds with the shared node registry;
 * the scene reader then creates each child from its kind and properties. Children whose file or
 * armature cannot be found are logged and left out, while the rest of the tree is still built.
 */
#include "FxTestSupport.h"
#include "engine/fx/Armature.h"
#include "engine/fx/EffectKinds.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/studio/NodeKindRegistry.h"
#include "engine/studio/SceneReader.h"

using namespace engine;
using fx_test::FxTest;
using fx_test::LogCapture;

namespace {

// Two children are good and two are broken: one names a file that does not exist, the other a good
// file but an unknown armature. Paths are relative to the test data folder.
const char* const SCENE = R"({
  "version": 1,
  "root": {
    "kind": "Node",
    "name": "root",
    "children": [
      { "kind": "Particle", "name": "particle", "position": [20, 30],
        "properties": { "file": "sparkle.plist" } },
      { "kind": "Armature", "name": "people", "scale": 0.8,
        "properties": { "file": "armatures/mascot.ExportJson", "armature": "mascot" } },
      { "kind": "Particle", "name": "lost", "properties": { "file": "absent.plist" } },
      { "kind": "Armature", "name": "stranger",
        "properties": { "file": "armatures/mascot.ExportJson", "armature": "dragon" } }
    ]
  }
})";

class EffectKindsTest : public FxTest {
  protected:
    void SetUp() override {
        FxTest::SetUp();
        registerEffectKinds();
    }
    // The registry and the armature data are singletons, so both are put back for the tests that
    // follow.
    void TearDown() override {
        NodeKindRegistry::getInstance()->unregisterKind("Particle");
        NodeKindRegistry::getInstance()->unregisterKind("Armature");
        ArmatureDataManager::getInstance()->clear();
        FxTest::TearDown();
    }
};

TEST_F(EffectKindsTest, SceneFilesHoldParticleSystemsAndArmatures) {
    LogCapture log;
    // The second argument is only the name that log lines give for the text.
    Node* root = SceneReader::createNodeFromText(SCENE, "effects.csb");
    // Four children are listed, and the two broken ones leave no empty node behind.
    ASSERT_EQ(root->getChildrenCount(), 2u);

    auto* particle = ParticleSystem::from(root->getChildByName("particle"));
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getTotalParticles(), 40);
    EXPECT_EQ(particle->getPosition(), Vec2(20, 30));

    auto* people = dynamic_cast<Armature*>(root->getChildByName("people"));
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(people->getArmatureData().name, "mascot");
    EXPECT_FLOAT_EQ(people->getScale(), 0.8f);
    // The reader's name wins over the armature's own.
    EXPECT_EQ(people->getName(), "people");

    EXPECT_TRUE(log.has({"effects.csb", "absent.plist"}));
    EXPECT_TRUE(log.has({"effects.csb", "dragon"}));
}

TEST_F(EffectKindsTest, AParticleNodeFromASceneFileRunsOnStage) {
    Node* root = SceneReader::createNodeFromText(SCENE, "effects.csb");
    m_scene->addChild(root);
    frames(4);
    // Four steps are 0.5 s, and at 20 particles a second about ten have been emitted. Their life
    // is at least 1.5 s, so none has ended.
    EXPECT_GT(ParticleSystem::from(root->getChildByName("particle"))->getParticleCount(), 0);
}

}  // namespace
