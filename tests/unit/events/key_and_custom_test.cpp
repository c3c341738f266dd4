/*
 * Checks how the dispatcher delivers key events and named custom events. Listeners are tied to a
 * node, and then follow draw order, or have a fixed priority, and each writes its name into the
 * fixture's log when called. Keys enter through the input functions and custom events go straight
 * to the dispatcher; both arrive before the call returns, so the log can be compared at once. A
 * scene is put on stage before each test because listeners of nodes off stage are paused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Input.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class KeyAndCustomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        director()->runWithScene(scene);
        // The scene is only entered by a frame; without this one, nodes added to it would still be
        // off stage.
        director()->mainLoop(1.0f / 60.0f, false);
    }
    void TearDown() override {
        dispatcher()->setEnabled(true);
        director()->reset();
        // Fixed-priority listeners belong to no node, so they do not leave with the scene. Their
        // callbacks hold a pointer to this fixture and must be gone before it is destroyed.
        dispatcher()->removeAllEventListeners();
    }
    static Director* director() { return Director::getInstance(); }
    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    EventListenerCustom* onBackRecorder(const std::string& name) {
        return EventListenerCustom::create("onBack",
                                           [this, name](EventCustom*) { log.push_back(name); });
    }
    // Adds a named child with an "onBack" listener. The name is both the log entry and the key for
    // getChildByName().
    EventListenerCustom* onBackNode(Node* parent, const std::string& name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        EventListenerCustom* listener = onBackRecorder(name);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // A press logs the same text for any key; only the release tells the back key from the others.
    EventListenerKeyboard* keyRecorder(const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](KeyCode, Event*) {
            log.push_back(name + ".pressed");
        };
        listener->onKeyReleased = [this, name](KeyCode code, Event*) {
            log.push_back(name + (isBackKey(code) ? ".back" : ".other"));
        };
        return listener;
    }
    // Clears the log first, so the result holds just the listeners reached by this one event, in
    // the order they were called.
    Log sendOnBack() {
        log.clear();
        dispatcher()->dispatchCustomEvent("onBack");
        return log;
    }

    Scene* scene = nullptr;
    Log log;
};

TEST_F(KeyAndCustomTest, OnBackGoesTopMostFirstAndLeavesWithItsNode) {
    Node* dialog = Node::create();
    scene->addChild(dialog, 10);
    EventListenerCustom* dialogListener = onBackNode(dialog, "dialog");
    onBackNode(scene, "screen");
    onBackNode(scene->getChildByName("screen"), "button");
    dispatcher()->addEventListenerWithFixedPriority(onBackRecorder("keyBack"), 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("onOther", [this](EventCustom*) { log.push_back("other"); }),
        scene);
    // The dialog wins by its parent's z of 10, the button comes before the screen as its child,
    // and fixed priority 1 follows all nodes. The "onOther" listener sits on the stage too but is
    // left out because its name differs.
    EXPECT_EQ(sendOnBack(), (Log{"dialog", "button", "screen", "keyBack"}));

    // Keeps the listener alive after its node is gone, so that isRegistered() can still be asked.
    dialogListener->retain();
    dialog->removeFromParent();
    director()->mainLoop(1.0f / 60.0f, false);  // nothing holds the dialog and its child now
    EXPECT_FALSE(dialogListener->isRegistered());
    dialogListener->release();
    EXPECT_EQ(sendOnBack(), (Log{"button", "screen", "keyBack"}));
}

TEST_F(KeyAndCustomTest, CustomEventCarriesItsUserData) {
    int payload = 7;
    void* received = nullptr;
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("ping",
                                    [&received](EventCustom* e) { received = e->getUserData(); }),
        1);
    dispatcher()->dispatchCustomEvent("ping", &payload);
    // The very pointer that was sent arrives, so the payload has to stay alive for the length of
    // the dispatch.
    EXPECT_EQ(received, &payload);
}

// A key and the whole log entry its release must produce.
struct KeyCase {
    KeyCode code;
    const char* released;
};

class KeyReleaseTest : public KeyAndCustomTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyReleaseTest, EscapeAndBackAreTheBackKey) {
    dispatcher()->addEventListenerWithFixedPriority(keyRecorder("k"), 1);
    input::keyPressed(GetParam().code);
    input::keyReleased(GetParam().code);
    EXPECT_EQ(log, (Log{"k.pressed", GetParam().released}));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyReleaseTest,
                         ::testing::Values(KeyCase{KeyCode::KEY_ESCAPE, "k.back"},
                                           KeyCase{KeyCode::KEY_BACK, "k.back"},
                                           KeyCase{KeyCode::KEY_NONE, "k.other"}));

TEST_F(KeyAndCustomTest, EveryKeyboardListenerHearsTheKey) {
    dispatcher()->addEventListenerWithFixedPriority(keyRecorder("fixed"), 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyRecorder("layer"), scene);
    input::keyReleased(KeyCode::KEY_BACK);
    // Hearing a key does not claim it: the node's listener goes first and the fixed one with
    // priority 1 still gets it.
    EXPECT_EQ(log, (Log{"layer.back", "fixed.back"}));
}

TEST_F(KeyAndCustomTest, GlobalSwitchOffBlocksKeysButNotCustomEvents) {
    dispatcher()->addEventListenerWithFixedPriority(keyRecorder("k"), 1);
    onBackNode(scene, "screen");
    dispatcher()->setEnabled(false);
    input::keyPressed(KeyCode::KEY_BACK);
    input::keyReleased(KeyCode::KEY_BACK);
    EXPECT_TRUE(log.empty());
    // Only input is held back by the switch; a custom event sent by the game still reaches its
    // listener.
    EXPECT_EQ(sendOnBack(), (Log{"screen"}));
    dispatcher()->setEnabled(true);
    // sendOnBack() left "screen" in the log, which would otherwise precede the key entry.
    log.clear();
    input::keyReleased(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(log, (Log{"k.back"}));
}

}  // namespace
