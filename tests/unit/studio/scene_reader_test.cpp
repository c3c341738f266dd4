/*
 * Feeds scene documents to SceneReader, from files and from inline JSON, and checks both the node
 * tree that is built and the lines that are logged. A document that cannot be used at all still
 * gives a non-null empty root, while a fault inside it costs just the entry or property concerned.
 * Many tests open a LogCapture before loading, so that it sees what the load reports. The reader's
 * limits and the kind registry are shared between tests, so the fixture puts back the limits and
 * removes the kind it adds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "StudioTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/studio/AudioComponent.h"
#include "engine/studio/NodeKindRegistry.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/StudioLayout.h"
#include "engine/studio/Timeline.h"

using namespace engine;
using studio_test::LogCapture;

namespace {

class SceneReaderTest : public studio_test::StudioTest {
  protected:
    void SetUp() override {
        // The base class sets up first, before this fixture adds its own kind.
        StudioTest::SetUp();
        // A factory that throws, used to show that an exception costs one node and not the whole
        // load. The return type is written out because a body that just throws would otherwise be
        // deduced as returning void.
        NodeKindRegistry::getInstance()->registerKind("Broken", [](const NodeBlueprint&) -> Node* {
            throw std::runtime_error("no texture");
        });
    }
    void TearDown() override {
        NodeKindRegistry::getInstance()->unregisterKind("Broken");
        // A default-constructed SceneReaderLimits restores the standard limits. Without this, a
        // test that lowers them would make later loads fail.
        SceneReader::setLimits(SceneReaderLimits());
        StudioTest::TearDown();
    }

    // A document whose root holds `children` (a JSON list).
    static std::string withChildren(const std::string& children) {
        // The argument is pasted in unchecked, so it may be deliberately wrong. With "[]" the
        // result is {"root": {"name": "root", "children": []}}.
        return R"({"root": {"name": "root", "children": )" + children + "}}";
    }
};

TEST_F(SceneReaderTest, LoadsEveryNodeWithItsProperties) {
    LogCapture log;
    Node* root = SceneReader::createNode("kitchen.csb");
    // A correct file must load silently. The front() call is evaluated only when the expectation
    // fails, so it does not touch an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(640, 960));
    ASSERT_EQ(root->getChildrenCount(), 6u);

    // The cast checks the class that the kind produced, not just that a node of this name exists.
    auto* bg = dynamic_cast<Sprite*>(root->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(bg->getTexture(), nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(640, 960));
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_NE(bg->getComponent(LayoutComponent::NAME), nullptr);

    // Kinds such as Button are built here as recording nodes, which keep what the reader handed
    // over so that it can be compared.
    auto* button = dynamic_cast<studio_test::RecordingKindNode*>(root->getChildByName("btn_next"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind, "Button");
    EXPECT_EQ(button->picture, "pictures/button.png");
    // With value() and a default, a missing title compares as an empty string instead of throwing.
    EXPECT_EQ(button->properties.value("title", ""), "Go");
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getContentSize(), Size(100, 60));

    Node* audioNode = button->getChildByName("Audio");
    ASSERT_NE(audioNode, nullptr);
    // "Audio" is used twice: as the name of the child node and as the name of the component
    // attached to it.
    auto* sound = dynamic_cast<AudioComponent*>(audioNode->getComponent("Audio"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getFile(), "sounds/click.wav");
    EXPECT_FALSE(sound->isLoop());

    Node* panel = root->getChildByName("panel");
    EXPECT_EQ(panel->getOpacity(), 200);
    // Opacity and colour cascade are separate flags; the panel has one on and the other off, so
    // mixing them up would show.
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    EXPECT_FALSE(panel->isCascadeColorEnabled());
    EXPECT_EQ(panel->getColor(), Color3B(255, 204, 0));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.0f));

    auto* particle =
        dynamic_cast<studio_test::RecordingKindNode*>(root->getChildByName("particle"));
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->properties.value("file", ""), "particles/sugar.plist");
    auto* people = dynamic_cast<studio_test::RecordingKindNode*>(root->getChildByName("people"));
    ASSERT_NE(people, nullptr);
    EXPECT_FLOAT_EQ(people->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(people->getScaleY(), 0.8f);

    auto* bowl = dynamic_cast<Sprite*>(root->getChildByName("bowl"));
    ASSERT_NE(bowl, nullptr);
    EXPECT_EQ(bowl->getPosition(), Vec2(100, 200));
    EXPECT_EQ(bowl->getContentSize(), Size(4, 3));
    EXPECT_EQ(bowl->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_NE(bowl->getChildByName("inner"), nullptr);
}

TEST_F(SceneReaderTest, ASceneIsItsTreeAndItsTimelineFromOneReading) {
    LoadedScene scene = SceneReader::createScene("kitchen.csb");
    ASSERT_NE(scene.root, nullptr);
    ASSERT_NE(scene.timeline, nullptr);
    EXPECT_EQ(scene.root->getChildrenCount(), 6u);
    EXPECT_EQ(scene.timeline->getClips().size(), 3u);

    LogCapture log;
    // Even for a missing file the root can be used without a null check, but the timeline is null
    // and callers have to test for it.
    LoadedScene missing = SceneReader::createScene("Missing.csb");
    ASSERT_NE(missing.root, nullptr);
    EXPECT_EQ(missing.root->getChildrenCount(), 0u);
    EXPECT_EQ(missing.timeline, nullptr);
    // One line for one missing file: if the tree and the timeline were read separately, the fault
    // would be reported twice.
    EXPECT_EQ(log.lines().size(), 1u);
}

// The example in the format's documentation stays a valid scene file.
TEST_F(SceneReaderTest, TheDocumentedExampleLoads) {
    // The path climbs from the test data directory to the docs. If the file cannot be opened, the
    // text stays empty and the search for the fence below stops the test.
    std::ifstream doc(PELMORA_TEST_DATA "/../../docs/asset-formats.md");
    std::stringstream text;
    text << doc.rdbuf();
    std::string markdown = text.str();
    size_t start = markdown.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // Skips the opening fence itself: three backticks, "json" and the line break make 8
    // characters.
    start += 8;
    std::string example = markdown.substr(start, markdown.find("```", start) - start);

    LogCapture log;
    // The name passed with the text stands in for a file name in log messages; nothing is opened
    // under it.
    LoadedScene scene = SceneReader::createSceneFromText(example, "example.csb");
    // Its pictures are not in the test data; nothing else may be wrong with it.
    for (const std::string& line : log.lines())
        EXPECT_NE(line.find("picture"), std::string::npos) << line;
    EXPECT_NE(scene.root->getChildByName("btn_next"), nullptr);
    ASSERT_NE(scene.timeline, nullptr);
    EXPECT_EQ(scene.timeline->getLastFrame(), 20);
    EXPECT_EQ(scene.timeline->getTracks().size(), 2u);
}

TEST_F(SceneReaderTest, ChildrenKeepTheirFileOrder) {
    // The names are out of alphabetical order, so a reader that sorted children by name would
    // fail.
    Node* root = SceneReader::createNodeFromText(
        withChildren(R"([{"name": "c"}, {"name": "a"}, {"name": "b"}])"), "order.csb");
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildren().at(0)->getName(), "c");
    EXPECT_EQ(root->getChildren().at(1)->getName(), "a");
    EXPECT_EQ(root->getChildren().at(2)->getName(), "b");
}

TEST_F(SceneReaderTest, AFileThatCannotBeReadGivesAnEmptyRoot) {
    // The fault is a fragment that has to occur in a log line together with the file name, not the
    // full message.
    struct Case {
        const char* what;
        std::string text;
        const char* fault;
    };
    // The malformed text is 22 characters long and ends after a comma, so the parser reports
    // column 23, just past the end. The second case is valid in syntax, but its number does not
    // fit a double.
    const Case cases[] = {
        {"malformed", R"({"root": {"name": "x",)",
         "malformed JSON: parse error at line 1, column 23"},
        {"number too large", R"({"root": {"rotation": 1e99999}})",
         "malformed JSON: number overflow"},
        {"not an object", R"([1, 2])", "the document must be an object"},
        {"no root", R"({"timeline": {}})", "no \"root\" object"},
        {"root of unknown kind", R"({"root": {"kind": "Teapot"}})", "unknown node kind"},
        {"empty text", "", "malformed JSON"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Node* root = SceneReader::createNodeFromText(c.text, "broken.csb");
        ASSERT_NE(root, nullptr) << c.what;
        EXPECT_EQ(root->getChildrenCount(), 0u) << c.what;
        // The malformed case had already given a name, "x", before it broke off. An empty name
        // shows that nothing of a half-read document is kept.
        EXPECT_EQ(root->getName(), "") << c.what;
        EXPECT_TRUE(log.has({"broken.csb", c.fault})) << c.what;
        // Two facts are logged: what was wrong, and what the caller got in its place.
        EXPECT_TRUE(log.has({"broken.csb", "loaded as an empty root"})) << c.what;
    }
}

TEST_F(SceneReaderTest, AMissingFileGivesAnEmptyRootAndNamesTheFile) {
    LogCapture log;
    Node* root = SceneReader::createNode("nowhere/Missing.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(log.has({"nowhere/Missing.csb", "not found"}));
}

TEST_F(SceneReaderTest, AFileOverTheSizeLimitIsNotRead) {
    SceneReaderLimits limits;
    // The limit is in bytes and is set below the size of kitchen.csb. The same file loads without
    // complaint under the default limits.
    limits.maxFileBytes = 100;
    SceneReader::setLimits(limits);
    LogCapture log;
    Node* root = SceneReader::createNode("kitchen.csb");
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(log.has({"kitchen.csb", "too large"}));
}

// Each bad entry is reported with the file and its place; the rest of the file still loads.
TEST_F(SceneReaderTest, BadEntriesAreReportedAndLeftOut) {
    // childrenLoaded is 0 when the fault costs the whole child and 1 when the child survives
    // without the bad part. The check is optional and runs on the surviving child.
    struct Case {
        std::string child;
        std::vector<std::string> logFragments;
        size_t childrenLoaded;
        std::function<void(Node* child)> check;
    };
    // Faults come in two weights. An unknown kind, a throwing factory or an entry that is not an
    // object loses the child, along with its children. A bad property is ignored and the default
    // stays: opacity 300 leaves 255, and a size of [-5, 10] leaves 0 x 0, not 0 x 10. In the
    // reported place, an entry without a name appears by its index, as in "/root/#0".
    const Case cases[] = {
        {R"({"kind": "Teapot", "name": "pot", "children": [{"name": "lid"}]})",
         {"/root/pot", "unknown node kind \"Teapot\"", "skipped with its children"},
         0,
         nullptr},
        {R"({"kind": "Broken", "name": "b"})",
         {"/root/b", "kind 'Broken' failed: no texture"},
         0,
         nullptr},
        {R"(5)", {"/root/#0", "a child must be an object"}, 0, nullptr},
        {R"({"name": "a", "size": [-5, 10]})",
         {"/root/a", "\"size\" must be [x, y]"},
         1,
         [](Node* n) { EXPECT_EQ(n->getContentSize(), Size(0, 0)); }},
        {R"({"name": "a", "position": [1e9, 0]})",
         {"/root/a", "\"position\""},
         1,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 0)); }},
        {R"({"name": "a", "position": [1, 2, 3]})", {"/root/a", "\"position\""}, 1, nullptr},
        {R"({"name": "a", "scale": "big"})",
         {"/root/a", "\"scale\""},
         1,
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.0f); }},
        {R"({"name": "a", "opacity": 300})",
         {"/root/a", "\"opacity\" must be a whole number"},
         1,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {R"({"name": "a", "tag": 1.5})",
         {"/root/a", "\"tag\""},
         1,
         [](Node* n) { EXPECT_EQ(n->getTag(), Node::INVALID_TAG); }},
        {R"({"name": "a", "color": "#12345"})", {"/root/a", "\"color\""}, 1, nullptr},
        {R"({"name": "a", "visible": "no"})",
         {"/root/a", "\"visible\" must be true or false"},
         1,
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {R"({"name": "a", "postion": [1, 2]})", {"/root/a", "unknown key \"postion\""}, 1, nullptr},
        {R"({"name": "a", "children": {"name": "b"}})",
         {"/root/a", "\"children\" must be a list"},
         1,
         [](Node* n) { EXPECT_EQ(n->getChildrenCount(), 0u); }},
        {R"({"name": "a", "layout": {"horizontal": "sideways"}})",
         {"/root/a/layout", "\"horizontal\" must be one of"},
         1,
         nullptr},
        {R"({"name": "a", "layout": []})",
         {"/root/a", "\"layout\" must be an object"},
         1,
         [](Node* n) { EXPECT_EQ(n->getComponent(LayoutComponent::NAME), nullptr); }},
        {R"({"name": "a", "sound": {"loop": true}})",
         {"/root/a/sound", "needs a \"file\""},
         1,
         [](Node* n) { EXPECT_EQ(n->getComponent("Audio"), nullptr); }},
        {R"({"kind": "Sprite", "name": "a", "picture": "pictures/nothing.png"})",
         {"/root/a", "missing picture 'pictures/nothing.png'; the sprite is left empty"},
         1,
         [](Node* n) {
             auto* sprite = dynamic_cast<Sprite*>(n);
             // A failed ASSERT leaves just this lambda; the loop goes on with the remaining cases.
             ASSERT_NE(sprite, nullptr);
             EXPECT_EQ(sprite->getTexture(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Node* root = SceneReader::createNodeFromText(withChildren("[" + c.child + "]"), "bad.csb");
        std::vector<std::string> fragments = c.logFragments;
        // The file name joins the expected fragments, so no case can pass on a message that fails
        // to say which file is at fault.
        fragments.insert(fragments.begin(), "bad.csb");
        EXPECT_TRUE(log.has(fragments))
            << c.child << "\n  log: " << (log.lines().empty() ? "(none)" : log.lines().front());
        // This has to stop the test on a mismatch, because at(0) below needs a child to exist.
        ASSERT_EQ(root->getChildrenCount(), c.childrenLoaded) << c.child;
        if (c.check)
            c.check(root->getChildren().at(0));
    }
}

TEST_F(SceneReaderTest, NodesDeeperThanTheLimitAreLeftOut) {
    std::string nested = R"({"name": "leaf"})";
    // The document is built from the inside out: 200 wrappings around the leaf make a chain of 201
    // nodes, and the outermost one becomes the root.
    for (int i = 0; i < 200; ++i)
        nested = R"({"name": "n", "children": [)" + nested + "]}";
    LogCapture log;
    Node* root = SceneReader::createNodeFromText(R"({"root": )" + nested + "}", "deep.csb");
    int depth = 0;
    // Follows the first child down to a node without children and counts the steps. The root is
    // step 0, so with a limit of 64 there are 64 nodes left below it.
    for (Node* node = root; node->getChildrenCount() > 0; node = node->getChildren().at(0))
        ++depth;
    EXPECT_EQ(depth, SceneReader::getLimits().maxDepth);
    EXPECT_TRUE(log.has({"deep.csb", "deeper than 64 levels"}));
}

TEST_F(SceneReaderTest, NodesPastTheCountLimitAreLeftOutWithOneLogLine) {
    SceneReaderLimits limits;
    // The root counts towards the limit. Of the 20 children, c0 to c8 fit beside it, which makes
    // 9.
    limits.maxNodes = 10;
    SceneReader::setLimits(limits);
    std::string children = "[";
    for (int i = 0; i < 20; ++i)
        children += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) + "\"}";
    LogCapture log;
    Node* root = SceneReader::createNodeFromText(withChildren(children + "]"), "many.csb");
    EXPECT_EQ(root->getChildrenCount(), 9u);
    // Eleven children are dropped, yet the log gets one line, naming c9 as the first that did not
    // fit. A huge file therefore cannot flood the log.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.has({"many.csb", "/root/c9", "more than 10 nodes"}));
}

TEST_F(SceneReaderTest, ALoopingSoundKeepsItsFlag) {
    Node* root = SceneReader::createNodeFromText(
        withChildren(R"([{"name": "Audio", "sound": {"file": "sounds/click.wav", "loop": true}}])"),
        "sound.csb");
    // getComponent returns the general type, so the cast is needed to reach the loop flag.
    auto* sound =
        dynamic_cast<AudioComponent*>(root->getChildByName("Audio")->getComponent("Audio"));
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isLoop());
}

TEST_F(SceneReaderTest, ARegisteredKindReplacesTheOldFactory) {
    auto* registry = NodeKindRegistry::getInstance();
    // Registering a name again takes effect for the next load; the node below comes out as a
    // Sprite.
    registry->registerKind("Button", [](const NodeBlueprint&) { return Sprite::create(); });
    Node* root = SceneReader::createNodeFromText(withChildren(R"([{"kind": "Button"}])"), "k.csb");
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Sprite*>(root->getChildren().at(0)), nullptr);
    registry->unregisterKind("Button");
    // One removal leaves no factory under this name, so registrations overwrite each other and do
    // not stack. Other kinds are unaffected.
    EXPECT_FALSE(registry->hasKind("Button"));
    EXPECT_TRUE(registry->hasKind("Node"));
    EXPECT_TRUE(registry->hasKind("Sprite"));
}

}  // namespace
