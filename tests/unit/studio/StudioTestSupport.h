/*
 * Shared fixture for the studio tests. It makes sure there is a GL context, points file lookup at
 * the studio test data and registers a recording factory for three node kinds. TearDown removes
 * those registrations and resets the Director, so neither carries over into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/studio/NodeKindRegistry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SharedGLContext.h"

namespace studio_test {

using test_support::LogCapture;

// Stands for the kinds other modules register: it keeps what its factory was given.
class RecordingKindNode : public engine::Node {
  public:
    static RecordingKindNode* create(const engine::NodeBlueprint& blueprint) {
        // The parts are copied into the node, so a test can inspect them without the blueprint,
        // which is only passed by reference.
        auto* node = engine::createWithInit<RecordingKindNode>();
        node->kind = blueprint.kind;
        node->picture = blueprint.picture;
        node->properties = blueprint.properties;
        return node;
    }
    std::string kind;
    std::string picture;
    nlohmann::json properties;
};

// SetUp and TearDown both walk this list, so a kind added here is registered and unregistered
// alike.
inline constexpr const char* kOtherModulesKinds[] = {"Button", "Particle", "Armature"};

// Sprites need a GL context for their textures.
inline bool ensureGLContext() {
    return test_support::sharedGLContext() != nullptr;
}

// Scene files and their pictures and sounds come from tests/data/studio.
class StudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(ensureGLContext());
        ASSERT_TRUE(
            engine::FileUtils::getInstance()->setResourceRoot(PELMORA_TEST_DATA "/studio/"));
        engine::FileUtils::getInstance()->setSearchPaths({});
        for (const char* kind : kOtherModulesKinds)
            engine::NodeKindRegistry::getInstance()->registerKind(kind, RecordingKindNode::create);
    }
    void TearDown() override {
        for (const char* kind : kOtherModulesKinds)
            engine::NodeKindRegistry::getInstance()->unregisterKind(kind);
        engine::Director::getInstance()->reset();
    }
};

}  // namespace studio_test
