/*
 * Checks the order in which the director enters, leaves, cleans up and destroys scenes when they
 * are run, replaced, pushed or popped, with and without a transition. Scenes write their callbacks
 * into one log owned by the fixture, and the tests compare that log after stepping the main loop
 * by hand. A scene change is only a request until the next frame, so a test asks for it, runs
 * frames and then looks. Time advances by a fixed 1/60 s per frame, which makes the length of a
 * transition a count of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;
// Durations turn into frames through this step: 0.5 s is 30 frames, 0.25 s is 15 and 0.1 s is 6,
// counted after the frame that starts the transition.
constexpr float kFrame = 1.0f / 60.0f;

// Writes its life cycle, its clean-up and its destruction into a shared log.
class RecordingScene : public Scene {
  public:
    static RecordingScene* create(Log* log, const std::string& name) {
        auto* scene = createWithInit<RecordingScene>();
        // The log is attached only after creation, and record() uses it without a check, so no
        // recorded callback may run before this line.
        scene->m_log = log;
        scene->setName(name);
        return scene;
    }
    // Runs before the base class destructors, so getName() can still be called. The log must
    // outlive the scene.
    ~RecordingScene() override { record("dtor"); }
    void onEnter() override {
        Scene::onEnter();
        record("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        record("enterDone");
    }
    void onExitTransitionDidStart() override {
        record("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        record("exit");
        Scene::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Scene::cleanup();
    }

  private:
    void record(const char* what) { m_log->push_back(getName() + "." + what); }
    Log* m_log = nullptr;
};

// Hands over after its duration through a timer; the real fade is drawn elsewhere.
class TimedTransition : public TransitionScene {
  public:
    static TimedTransition* create(float duration, Scene* inScene) {
        auto* transition = new TimedTransition();
        // The object starts with one reference owned here. On failure nobody else has it and it is
        // deleted directly; on success autorelease() passes that reference to the pool, so a
        // caller that keeps the transition past a frame must retain it or give it to the director.
        if (!transition->initWithDuration(duration, inScene)) {
            delete transition;
            return nullptr;
        }
        transition->autorelease();
        return transition;
    }
    void onEnter() override {
        TransitionScene::onEnter();
        // The timer belongs to the transition itself, so it can only run once the transition has
        // been entered.
        scheduleOnce([this](float) { finish(); }, getDuration(), "finish");
    }
};

// Steps once per tick for ever, counting the steps.
class CountingAction : public Action {
  public:
    explicit CountingAction(int* steps) : m_steps(steps) {}
    // A clone counts into the same integer as the original, which must outlive both.
    Action* clone() const override { return new CountingAction(m_steps); }
    bool isDone() const override { return false; }
    void step(float) override { ++*m_steps; }

  private:
    int* m_steps;
};

// Fixture that owns the log and drives the shared director. The helpers create autoreleased
// scenes, so a scene must reach the director, or be retained, before a frame drains the pool.
class SceneStackTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Scenes still on the stack write to the log when they go, so the director is reset here,
        // while the fixture and its log still exist.
        director()->reset();
        director()->setSceneChangeObserver(nullptr);
        // The director and its dispatcher outlive a test, and one test below ends with the
        // dispatcher switched off.
        director()->getEventDispatcher()->setEnabled(true);
    }
    static Director* director() { return Director::getInstance(); }
    static void frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            director()->mainLoop(kFrame, false);
    }
    RecordingScene* scene(const std::string& name) { return RecordingScene::create(&log, name); }
    // Runs the named scenes as a stack, the first at the bottom, and forgets the log so far.
    void stack(const std::vector<RecordingScene*>& scenes) {
        // Held here until the stack holds them: every frame drains the autorelease pool.
        for (Scene* s : scenes)
            s->retain();
        // The list must not be empty, since its first scene is taken without a check.
        director()->runWithScene(scenes.front());
        frames();
        for (size_t i = 1; i < scenes.size(); ++i) {
            // Each push gets its own frame, so that the scene really enters before the next one
            // covers it.
            director()->pushScene(scenes[i]);
            frames();
        }
        for (Scene* s : scenes)
            s->release();
        log.clear();
    }

    Log log;
};

TEST_F(SceneStackTest, RunEntersTheFirstSceneAtTheNextFrame) {
    director()->runWithScene(scene("A"));
    // Asking to run a scene calls nothing on it yet; entry waits for the frame.
    EXPECT_TRUE(log.empty());
    frames();
    EXPECT_EQ(log, (Log{"A.enter", "A.enterDone"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "A");
}

TEST_F(SceneStackTest, ReplaceReleasesTheOldSceneBeforeTheNewOneEnters) {
    stack({scene("A")});
    director()->replaceScene(scene("B"));
    frames();
    // A is destroyed before B enters, so the two scenes are not both on stage during a plain
    // replace.
    EXPECT_EQ(log, (Log{"A.exitStart", "A.exit", "A.cleanup", "A.dtor", "B.enter", "B.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(SceneStackTest, PushKeepsTheSceneBelowAndPopGivesItFreshEntryCallbacks) {
    stack({scene("A")});
    director()->pushScene(scene("B"));
    frames();
    // A leaves the stage but gets no cleanup and no destructor, which is what separates a push
    // from a replace.
    EXPECT_EQ(log, (Log{"A.exitStart", "A.exit", "B.enter", "B.enterDone"}));
    log.clear();
    director()->popScene();
    frames();
    EXPECT_EQ(log, (Log{"B.exitStart", "B.exit", "B.cleanup", "B.dtor", "A.enter", "A.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(SceneStackTest, PopOfTheLastSceneIsIgnored) {
    stack({scene("A")});
    director()->popScene();
    frames();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director()->getRunningScene()->getName(), "A");
}

TEST_F(SceneStackTest, PopToRootReleasesEveryPoppedScene) {
    stack({scene("A"), scene("B"), scene("C")});
    director()->popToRootScene();
    frames();
    // B was not on screen, so it is cleaned up without any exit callbacks, while C was running and
    // goes through the full exit first. A comes back with new entry callbacks.
    EXPECT_EQ(log, (Log{"B.cleanup", "B.dtor", "C.exitStart", "C.exit", "C.cleanup", "C.dtor",
                        "A.enter", "A.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

// One way to go on after popping to the root inside a single callback, with the log and stack size
// it must leave.
struct PopToRootCase {
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture and have to fetch the
    // director themselves.
    void (*follow)(Scene* next);  // what the same callback does after popping to the root
    Log expected;
    size_t stackSize;
};

// GoogleTest finds this overload by the type of its argument and prints the case by name instead
// of dumping its bytes.
void PrintTo(const PopToRootCase& c, std::ostream* os) {
    *os << c.name;
}

class PopToRootTest : public SceneStackTest, public ::testing::WithParamInterface<PopToRootCase> {};

TEST_P(PopToRootTest, FollowedInTheSameCallback) {
    stack({scene("A"), scene("B"), scene("C")});
    // D needs no extra reference although the callback holds a raw pointer: the single frame run
    // below both fires the timer and puts D on screen.
    Scene* d = scene("D");
    // The timer sits on C, the scene about to be popped, so the stack changes while one of C's own
    // callbacks is running. director() and GetParam() are static, which is why capturing d is
    // enough.
    director()->getRunningScene()->scheduleOnce(
        [d](float) {
            director()->popToRootScene();
            GetParam().follow(d);
        },
        0.0f, "leave");
    frames();
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_EQ(director()->getSceneStackSize(), GetParam().stackSize);
    EXPECT_EQ(director()->getRunningScene(), d);
}

// After the pop A is the top of the stack. A replace therefore removes A, without exit callbacks
// because it was not on screen, and leaves only D; a push keeps A below D, giving a size of 2. In
// both cases C leaves before D enters, and A never enters.
INSTANTIATE_TEST_SUITE_P(
    Follows, PopToRootTest,
    ::testing::Values(PopToRootCase{"replace",
                                    [](Scene* next) {
                                        Director::getInstance()->replaceScene(next);
                                    },
                                    {"B.cleanup", "B.dtor", "A.cleanup", "A.dtor", "C.exitStart",
                                     "C.exit", "C.cleanup", "C.dtor", "D.enter", "D.enterDone"},
                                    1},
                      PopToRootCase{"push",
                                    [](Scene* next) { Director::getInstance()->pushScene(next); },
                                    {"B.cleanup", "B.dtor", "C.exitStart", "C.exit", "C.cleanup",
                                     "C.dtor", "D.enter", "D.enterDone"},
                                    2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneStackTest, PopToRootThenReplaceThroughATransitionFadesTheSceneOnScreen) {
    stack({scene("A"), scene("B"), scene("C")});
    director()->popToRootScene();
    director()->replaceScene(TimedTransition::create(0.5f, scene("D")));
    frames();
    // The transition runs from C, which is still on screen, rather than from A, the new top of the
    // stack. C has only started to exit, and A is dropped without being shown.
    EXPECT_EQ(log, (Log{"B.cleanup", "B.dtor", "A.cleanup", "A.dtor", "C.exitStart", "D.enter"}));
    log.clear();
    // Thirty frames make up the 0.5 s and one is to spare.
    frames(31);
    EXPECT_EQ(log, (Log{"C.exit", "C.cleanup", "C.dtor", "D.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(director()->getRunningScene()->getName(), "D");
}

TEST_F(SceneStackTest, ReplaceThroughATransitionHandsOverAfterItsDuration) {
    stack({scene("A")});
    std::vector<Scene*> reported;
    director()->setSceneChangeObserver([&reported](Scene* s) { reported.push_back(s); });
    Scene* b = scene("B");
    director()->replaceScene(TimedTransition::create(0.5f, b));
    frames();
    EXPECT_EQ(log, (Log{"A.exitStart", "B.enter"}));
    EXPECT_TRUE(director()->isInTransition());
    // 29 frames are about 0.483 s, just short of the duration, so the log must still hold its two
    // entries. The next frame makes it 30 and completes the hand-over.
    frames(29);
    EXPECT_EQ(log.size(), 2u) << "handed over before the duration";
    frames();
    EXPECT_EQ(log, (Log{"A.exitStart", "B.enter", "A.exit", "A.cleanup", "A.dtor", "B.enterDone"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), b);
    // The observer hears of the change once and is given B, not the transition that carried it.
    EXPECT_EQ(reported, (std::vector<Scene*>{b}));
}

TEST_F(SceneStackTest, PushThroughATransitionKeepsTheSceneBelow) {
    stack({scene("A")});
    director()->pushScene(TimedTransition::create(0.25f, scene("B")));
    // One frame starts the transition, 15 make up its 0.25 s and one is spare. A exits at the
    // hand-over but is neither cleaned up nor destroyed, so the later pop can bring it back.
    frames(17);
    EXPECT_EQ(log, (Log{"A.exitStart", "B.enter", "A.exit", "B.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    log.clear();
    director()->popScene();
    frames();
    EXPECT_EQ(log, (Log{"B.exitStart", "B.exit", "B.cleanup", "B.dtor", "A.enter", "A.enterDone"}));
}

TEST_F(SceneStackTest, ReplaceFromTheEntryCallbackOfATransitionsSceneWorks) {
    stack({scene("A")});
    RecordingScene* loading = scene("Loading");
    Scene* next = scene("Next");
    next->retain();  // outlives the frames before the loading scene asks for it
    loading->setOnEnterTransitionDidFinishCallback([next] { director()->replaceScene(next); });
    director()->replaceScene(TimedTransition::create(0.1f, loading));
    // One frame starts the transition and six make up 0.1 s; the last leaves room for the replace
    // that Loading asks for from inside its own callback.
    frames(8);
    EXPECT_EQ(log, (Log{"A.exitStart", "Loading.enter", "A.exit", "A.cleanup", "A.dtor",
                        "Loading.enterDone", "Loading.exitStart", "Loading.exit", "Loading.cleanup",
                        "Loading.dtor", "Next.enter", "Next.enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), next);
    // Drops only the reference taken above; the director holds its own for the running scene.
    next->release();
}

TEST_F(SceneStackTest, TheDispatcherSwitchTurnedOffOnEntryStaysOff) {
    stack({scene("A")});
    RecordingScene* b = scene("B");
    b->setOnEnterTransitionDidFinishCallback(
        [] { director()->getEventDispatcher()->setEnabled(false); });
    director()->replaceScene(TimedTransition::create(0.1f, b));
    // Well past the seven frames the transition needs, so anything it did to the switch at its end
    // would show. The value set by the scene's callback has to survive the hand-over.
    frames(20);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(SceneStackTest, ReplacingATransitionBeforeItEndsSendsBothScenesAway) {
    stack({scene("A")});
    director()->replaceScene(TimedTransition::create(1.0f, scene("B")));
    frames();
    log.clear();
    director()->replaceScene(scene("C"));
    // Seventy frames outlast the 60 of the abandoned transition, so a late finish from its timer
    // would appear in the log. A has no exitStart here because it was logged before the clear, and
    // B gets no enterDone because its entry was cut short.
    frames(70);
    EXPECT_EQ(log, (Log{"A.exit", "A.cleanup", "B.exitStart", "B.exit", "B.cleanup", "B.dtor",
                        "A.dtor", "C.enter", "C.enterDone"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "C");
}

TEST_F(SceneStackTest, SceneUnderAPushStaysPausedUntilPopped) {
    RecordingScene* a = scene("A");
    stack({a});
    int steps = 0, ticks = 0;
    // runAction returns the action, so the reference from new can be dropped in the same
    // statement.
    a->runAction(new CountingAction(&steps))->release();
    a->schedule([&ticks](float) { ++ticks; }, "tick");
    auto* listener = EventListenerTouchOneByOne::create();
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, a);
    frames(2);
    // Shows that the action and the timer really ran; otherwise the unchanged counts checked later
    // would prove nothing.
    ASSERT_GT(steps, 0);
    ASSERT_GT(ticks, 0);

    director()->pushScene(scene("B"));
    frames();
    // Taken after the frame that swaps the scenes, since A may still be updated in that frame.
    int stepsAtPush = steps, ticksAtPush = ticks;
    frames(10);
    EXPECT_EQ(steps, stepsAtPush);
    EXPECT_EQ(ticks, ticksAtPush);
    EXPECT_TRUE(listener->isPaused());

    log.clear();
    director()->popScene();
    frames(3);
    // Skips the four entries of B leaving (exitStart, exit, cleanup, dtor) to compare only the two
    // of A coming back.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.begin() + 6),
              (Log{"A.enter", "A.enterDone"}));
    EXPECT_GT(steps, stepsAtPush);
    EXPECT_GT(ticks, ticksAtPush);
    EXPECT_FALSE(listener->isPaused());
}

}  // namespace
