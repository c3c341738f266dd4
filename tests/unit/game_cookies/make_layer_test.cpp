// The mixing-bowl base on a small scene of plain nodes: counting the pours, bringing in the
// spoon, approaching the bowl and stirring only while the finger holds the spoon.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "BaseMakeLayer/BaseMakeLayer.h"
#include "CookieTestSupport.h"
#include "common/DistanceToTarget.h"
#include "common/MoveHideShade.h"
#include "common/StudioLayer.h"
#include "common/TimerChangeComponent.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/studio/AudioComponent.h"
#include "engine/ui/Button.h"

namespace {

using cookie_test::CookieTest;
using engine::Vec2;

// The bowl at (300, 300) in a 200 x 200 pour area, its stirring area at the same place, the
// spoon (with a looped stirring sound) waiting to the right, three ingredients above with a
// pose inside the pour area.
const char* const kMakeScene = R"({
  "root": { "name": "root", "size": [640, 960], "children": [
    { "name": "limit", "position": [200, 200], "size": [200, 200] },
    { "name": "spoonLImit", "position": [200, 200], "size": [200, 200] },
    { "name": "bowl", "position": [300, 300], "size": [100, 100], "anchor": [0.5, 0.5],
      "tracks": { "position": [ { "frame": 0, "value": [300, 300] },
                                { "frame": 10, "value": [300, 250] },
                                { "frame": 20, "value": [300, 350] } ] },
      "children": [ { "name": "mixLayer", "size": [100, 100] } ] },
    { "name": "bowlUp", "position": [300, 300], "size": [100, 100], "anchor": [0.5, 0.5] },
    { "name": "spoon", "position": [550, 300], "size": [50, 100], "anchor": [0.2, 0.2],
      "visible": false,
      "children": [ { "name": "Audio", "sound": { "file": "sound/stir.wav", "loop": true } } ] },
    { "name": "mixPrompt", "position": [300, 300], "visible": false },
    { "name": "a", "position": [100, 700], "size": [60, 60], "anchor": [0.5, 0.5],
      "tracks": { "position": [ { "frame": 0, "value": [100, 700] }, { "frame": 30, "value": [300, 300] } ] } },
    { "name": "b", "position": [300, 700], "size": [60, 60], "anchor": [0.5, 0.5],
      "tracks": { "position": [ { "frame": 0, "value": [300, 700] }, { "frame": 30, "value": [300, 300] } ] } },
    { "name": "c", "position": [500, 700], "size": [60, 60], "anchor": [0.5, 0.5],
      "tracks": { "position": [ { "frame": 0, "value": [500, 700] }, { "frame": 30, "value": [300, 300] } ] } }
  ] },
  "timeline": { "frameRate": 60, "clips": { "mixPos": { "start": 10, "end": 10 },
    "addPos": { "start": 20, "end": 20 }, "pouring": { "start": 30, "end": 30 } } }
})";

// Gives the base a scene, five stage pictures and a full tilt of -20 degrees, and counts the calls
// of mixEnd so that a test can tell when the stirring is over.
class TestMakeLayer : public BaseMakeLayer {
  public:
    ENGINE_CREATE_FUNC(TestMakeLayer)
    TestMakeLayer() { m_spoonTilt = -20.0f; }
    bool init() override {
        if (!BaseMakeLayer::init())
            return false;
        inintNecessary("make.csb", {"s0.png", "s1.png", "s2.png", "s3.png", "s4.png"});
        return true;
    }
    // The base does its work first, so once mixEnds has gone up the spoon's mover is already
    // switched off.
    void mixEnd(engine::Node* node, LQComponent* component, OperateListner* listener) override {
        BaseMakeLayer::mixEnd(node, component, listener);
        ++mixEnds;
    }
    using BaseMakeLayer::sceneNode;

    int mixEnds = 0;
};

class MakeLayerTest : public CookieTest {
  protected:
    void SetUp() override {
        CookieTest::SetUp();
        // The scene and its sound must be in the pack before create(), because init() loads the
        // scene by name at once.
        pack.write("kelvra/make.csb", kMakeScene);
        pack.write("kelvra/sound/stir.wav", platform_test::readFile(std::string(PELMORA_TEST_DATA) +
                                                                    "/studio/sounds/click.wav"));
        layer = TestMakeLayer::create();
        ASSERT_NE(layer, nullptr);
        runWith(layer);
        seconds(0.7f);  // the bowl has flown in
        for (const char* name : {"a", "b", "c"}) {
            DragFall* fall = layer->createDraOperate(layer->sceneNode(name));
            // The tests report the end of a pour themselves through fallEnd(), so no ingredient
            // has to be dragged. The order of `falls` is a, b, c, which the pour orders below use
            // as indices 0, 1, 2.
            fall->setInbow(layer->sceneNode(name), engine::DelayTime::create(0.5f));
            falls.push_back(fall);
        }
    }
    engine::Node* spoon() const { return layer->sceneNode("spoon"); }

    // Pours all three, waits for the spoon and brings it into the bowl in one move.
    void spoonIntoBowl() {
        for (DragFall* fall : falls)
            fall->fallEnd();
        // 0.4 s is the wait after the last pour, the rest is the spoon's way in and a little to
        // spare. The mover is only there to be asked for after that, hence the ASSERT that
        // follows.
        seconds(0.4f + 0.75f + 0.1f);
        ASSERT_NE(layer->getSpoonMover(), nullptr);
        // The spoon stands at (550, 300) with its anchor at a fifth of 50 x 100, so its picture
        // covers x 540 to 590 and y 280 to 380 and the finger lands on it. Moving 250 to the left
        // takes it to the middle of the 200 to 400 stirring area.
        engine::input::touchBegan(Vec2(555, 305));
        engine::input::touchMoved(Vec2(305, 305));
        engine::input::touchEnded(Vec2(305, 305));
        frames(1);
        ASSERT_EQ(layer->getSpoonMover()->getMoveType(), 1);
    }
    // Finger down on the spoon and one move inside the bowl: the mixture runs from here.
    void startStirring() {
        // Five units up and right of the anchor point is still on the picture, which reaches 40
        // further right and 80 further up from there.
        const Vec2 at = spoon()->getPosition() + Vec2(5, 5);
        engine::input::touchBegan(at);
        engine::input::touchMoved(at + Vec2(3, 3));
    }
    // The finger keeps the spoon moving in the bowl, a few units every frame.
    void stir(int count) {
        for (int frame = 0; frame < count; ++frame)
            stirOneFrame();
    }
    // One move and one frame. The sign flips every time, so the finger's goals lie in turn on
    // either side of the spoon and no two frames in a row ask for the same place.
    void stirOneFrame() {
        m_wiggle = -m_wiggle;
        engine::input::touchMoved(spoon()->getPosition() + Vec2(m_wiggle, m_wiggle));
        frames(1);
    }
    // Frames of stirring until the mixture shows `stage`, or -1 if it does not within `limit`.
    int framesUntilStage(int stage, int limit) {
        // Counts from 1, so the result is the number of frames really stirred. The comparison is
        // "at least", so a stage that is passed over still ends the loop, and `limit` ends it when
        // the mixture stands still.
        for (int frame = 1; frame <= limit; ++frame) {
            stirOneFrame();
            if (layer->getMixtureTimer()->getStageIndex() >= stage)
                return frame;
        }
        return -1;
    }
    // Asks for the state by the effect id of the spoon's own sound. The casts and lookups are
    // unchecked, so call it only while the spoon is in the scene; after the last stage
    // sceneNode("spoon") gives null.
    engine::EffectState stirringSound() const {
        auto* sound = static_cast<engine::AudioComponent*>(
            spoon()->getChildByName("Audio")->getComponent("Audio"));
        return engine::AudioEngine::getInstance()->getEffectState(sound->getEffectId());
    }

    TestMakeLayer* layer = nullptr;
    std::vector<DragFall*> falls;
    float m_wiggle = 3.0f;
};

class PourOrderTest : public MakeLayerTest,
                      public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(PourOrderTest, TheSpoonSetsOff0_4SecondsAfterTheLastPour) {
    const std::vector<int>& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        falls[order[i]]->fallEnd();
        EXPECT_EQ(layer->getPouredCount(), static_cast<int>(i + 1));
        if (i + 1 < order.size()) {
            // One second is well over the 0.4 s wait, so a spoon that set off after the first or
            // second pour would be seen here.
            seconds(1.0f);
            EXPECT_FALSE(spoon()->isVisible()) << "after pour " << i + 1;
        }
    }
    EXPECT_EQ(layer->getExpectedCount(), 3);
    // 0.4 s are 24 frames at 60 a second: after 23 the spoon must still be hidden, and the 24th
    // shows it.
    frames(23);
    EXPECT_FALSE(spoon()->isVisible());
    frames(1);
    EXPECT_TRUE(spoon()->isVisible());
    EXPECT_NE(layer->getMixtureTimer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AnyOrder, PourOrderTest,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0},
                                           std::vector<int>{1, 0, 2}));

TEST_F(MakeLayerTest, AnIngredientWithoutNodeIsStillWaitedFor) {
    // The operation without a node still raises the expected count from 3 to 4. Three pours then
    // leave one open, and the spoon stays away however long the test waits.
    DragFall* missing = layer->createDraOperate(nullptr);
    EXPECT_EQ(missing->getOwner(), nullptr);
    EXPECT_EQ(layer->getExpectedCount(), 4);
    for (DragFall* fall : falls)
        fall->fallEnd();
    seconds(2.0f);
    EXPECT_FALSE(spoon()->isVisible());
}

TEST_F(MakeLayerTest, APourPulsesTheBowlAndTheLastOneSendsItToItsMixingPlace) {
    falls[0]->fallEnd();
    frames(10);
    EXPECT_GT(layer->sceneNode("bowl")->getScale(), 1.0f);
    EXPECT_GT(layer->sceneNode("bowlUp")->getScale(), 1.0f);
    falls[1]->fallEnd();
    falls[2]->fallEnd();
    seconds(0.4f + 0.8f + 0.1f);
    EXPECT_FLOAT_EQ(layer->sceneNode("bowl")->getScale(), 1.0f);
    // This is the value of the bowl's position track at frame 10, the clip "mixPos". The bowl
    // started from (300, 300).
    EXPECT_EQ(layer->sceneNode("bowl")->getPosition(), Vec2(300, 250));
    // No pose for the rim: it stays where it is.
    EXPECT_EQ(layer->sceneNode("bowlUp")->getPosition(), Vec2(300, 300));
}

TEST_F(MakeLayerTest, DroppedOutsideTheSpoonSpringsBackAndKeepsItsTiltMeasure) {
    for (DragFall* fall : falls)
        fall->fallEnd();
    seconds(0.4f + 0.75f + 0.1f);
    auto* distance = static_cast<DistanceToTarget*>(spoon()->getComponent("DistanceToTarget"));
    ASSERT_NE(distance, nullptr);
    engine::input::touchBegan(Vec2(555, 305));
    engine::input::touchMoved(Vec2(545, 305));
    const float startDistance = distance->getStartDistance();
    EXPECT_GT(startDistance, 0.0f);
    // The finger has gone 75 to the left, so the spoon is near x 475, beyond the area's right edge
    // at 400. It counts as on its way, with a tilt somewhere between 0 and the full -20.
    engine::input::touchMoved(Vec2(480, 305));
    frames(1);
    const float halfWay = spoon()->getRotation();
    EXPECT_LT(halfWay, 0.0f);
    EXPECT_GT(halfWay, -20.0f);
    engine::input::touchEnded(Vec2(480, 305));
    seconds(0.25f);
    EXPECT_EQ(spoon()->getPosition(), Vec2(550, 300));
    // The meter kept running while it sprang back, so the spoon is upright again.
    EXPECT_GT(spoon()->getRotation(), halfWay);
    EXPECT_EQ(layer->getSpoonMover()->getMoveType(), 0);
    engine::input::touchBegan(Vec2(555, 305));
    // The first move of this drag is 25 units, that of the drag before was 10. An equal start
    // distance therefore shows that it was kept and not measured again.
    engine::input::touchMoved(Vec2(530, 305));
    EXPECT_FLOAT_EQ(distance->getStartDistance(), startDistance);
    engine::input::touchEnded(Vec2(530, 305));
}

TEST_F(MakeLayerTest, ReachingTheBowlTiltsTheSpoonUnderTheRim) {
    spoonIntoBowl();
    seconds(0.25f);
    // The full tilt set in TestMakeLayer's constructor. In the drag that stopped short of the bowl
    // it was only partly reached.
    EXPECT_FLOAT_EQ(spoon()->getRotation(), -20.0f);
    EXPECT_EQ(layer->sceneNode("bowlUp")->getLocalZOrder(), BaseMakeLayer::kBowlRimZOrder);
    EXPECT_EQ(spoon()->getLocalZOrder(), 0);
    EXPECT_FALSE(layer->getSpoonMover()->getBrintTop());
    // Reaching the bowl started nothing: the mixture waits for the stirring.
    EXPECT_EQ(layer->getMixtureTimer()->getStageIndex(), -1);
}

TEST_F(MakeLayerTest, TheFirstStageNeeds1_5SecondsOfStirringAcrossALift) {
    spoonIntoBowl();
    startStirring();
    stir(84);  // 1.4 s
    engine::input::touchEnded(spoon()->getPosition());
    // Twice the 1.5 s a first stage takes, so a clock that ran on through the lift would show
    // stage 0 by now.
    seconds(3.0f);
    EXPECT_EQ(layer->getMixtureTimer()->getStageIndex(), -1) << "it ran on without the finger";
    startStirring();
    // 1.5 s are 90 frames and 84 have been stirred, which leaves 6. The bounds allow one frame
    // either way for the moment the touch starts.
    const int more = framesUntilStage(0, 60);
    EXPECT_GE(more, 5);
    EXPECT_LE(more, 7);
    engine::input::touchEnded(spoon()->getPosition());
}

// A finger resting on the spoon, or moving it where the spoon cannot follow, is not stirring:
// 0.2 s after the last move the spoon could follow, the mixture, its turning and the sound
// stop, and the next such move goes on where they stopped.
struct IdleFinger {
    const char* what;
    bool moves;   // a few units every other frame
    Vec2 offset;  // from where the spoon stopped
};

void PrintTo(const IdleFinger& finger, std::ostream* out) {
    *out << finger.what;
}

class IdleFingerTest : public MakeLayerTest, public ::testing::WithParamInterface<IdleFinger> {};

TEST_P(IdleFingerTest, AFingerThatDoesNotStirPausesTheMixture) {
    // 90 degrees a second are 1.5 degrees a frame, so the mixture's rotation serves as a second
    // clock beside the stage index.
    layer->setMixAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
    spoonIntoBowl();
    engine::Node* mixture = layer->sceneNode("mixLayer");
    startStirring();
    stir(30);
    EXPECT_EQ(stirringSound(), engine::EffectState::Playing);
    // Taken once, before the idling starts, so the finger's goals stay fixed and do not follow the
    // spoon. For the finger outside this is 250 below, under the area's lower edge.
    const Vec2 rest = spoon()->getPosition() + GetParam().offset;
    auto idle = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            if (GetParam().moves)
                engine::input::touchMoved(rest + Vec2(frame % 2 * 4.0f, 0));
            frames(1);
        }
    };
    // 0.2 s are 12 frames, counted from the last move. The frame after that move belongs to
    // stir(30), so 10 more make 11 and the sound still plays; the next one is the twelfth and
    // stops it.
    idle(10);
    EXPECT_EQ(stirringSound(), engine::EffectState::Playing) << "still within 0.2 s";
    frames(1);
    EXPECT_NE(stirringSound(), engine::EffectState::Playing) << GetParam().what;
    const float turned = mixture->getRotation();
    // Eight seconds are more than the 7.7 s of the whole mixing. A timer that was not paused would
    // have run through all the stages and called mixEnd.
    idle(8 * 60);
    ASSERT_EQ(layer->getMixtureTimer()->getStageIndex(), -1) << GetParam().what;
    EXPECT_EQ(layer->mixEnds, 0) << GetParam().what;
    EXPECT_FLOAT_EQ(mixture->getRotation(), turned) << GetParam().what;
    EXPECT_NE(stirringSound(), engine::EffectState::Playing) << GetParam().what;

    // 40 frames have counted (30 of moves, then the wait until the pause): 50 more to go.
    engine::input::touchMoved(spoon()->getPosition() + Vec2(3, 3));
    frames(1);
    EXPECT_EQ(stirringSound(), engine::EffectState::Playing);
    // The frame just run after the move counts too, so about 49 of the 50 are left, one within
    // either bound. At 1.5 degrees each they turn the mixture by some 73 degrees, hence the 60
    // below.
    const int more = framesUntilStage(0, 120);
    EXPECT_GE(more, 48) << GetParam().what;
    EXPECT_LE(more, 50) << GetParam().what;
    EXPECT_GT(mixture->getRotation(), turned + 60.0f);
    engine::input::touchEnded(spoon()->getPosition());
}

INSTANTIATE_TEST_SUITE_P(Fingers, IdleFingerTest,
                         ::testing::Values(IdleFinger{"held still", false, Vec2(0, 0)},
                                           IdleFinger{"outside", true, Vec2(0, -250)}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so `what` with its space cannot be used. The names must also
                             // differ: another finger with the same `moves` would need a name of
                             // its own.
                             return std::string(info.param.moves ? "MovingOutside" : "HeldStill");
                         });

TEST_F(MakeLayerTest, FiveStagesMixAfter7_7SecondsOfStirringAndTheSpoonLeaves) {
    spoonIntoBowl();
    startStirring();
    int stirred = 0;
    // mixEnds goes up during a frame, so the loop leaves right after the frame that finished the
    // mixing. 7.7 s are 462 frames; the cap of 600 keeps a mixture that never finishes from
    // hanging the test.
    while (layer->mixEnds == 0 && stirred < 600) {
        stirOneFrame();
        ++stirred;
    }
    EXPECT_GE(stirred, 461);
    EXPECT_LE(stirred, 463);
    EXPECT_EQ(layer->mixEnds, 1);
    EXPECT_FALSE(layer->getSpoonMover()->isEnabled());
    // At mixEnd the spoon is only switched off. It then leaves, and by now both its node and its
    // mover are gone while the bowl stands at the value of "addPos", frame 20.
    seconds(0.7f);
    EXPECT_EQ(layer->sceneNode("spoon"), nullptr);
    EXPECT_EQ(layer->getSpoonMover(), nullptr);
    EXPECT_EQ(layer->sceneNode("bowl")->getPosition(), Vec2(300, 350));
    // The finger is still down from the stirring and comes up with no spoon left to take the
    // touch. The point is written out because there is no spoon position to read.
    engine::input::touchEnded(Vec2(300, 300));
}

TEST_F(MakeLayerTest, TheMixActionTurnsOnlyWhileStirring) {
    layer->setMixAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
    spoonIntoBowl();
    engine::Node* mixture = layer->sceneNode("mixLayer");
    startStirring();
    stir(30);
    EXPECT_EQ(layer->getMixAction()->getTag(), BaseMakeLayer::kMixActionTag);
    EXPECT_EQ(layer->getMixAction()->getTarget(), mixture);
    engine::input::touchEnded(spoon()->getPosition());
    // One frame lets the lift take effect before the angle is noted. After 30 frames of stirring
    // it is near 45 degrees, and a second without the finger must not add to it.
    frames(1);
    const float held = mixture->getRotation();
    EXPECT_GT(held, 30.0f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(mixture->getRotation(), held);
    startStirring();
    stir(30);
    EXPECT_GT(mixture->getRotation(), held + 30.0f);
    engine::input::touchEnded(spoon()->getPosition());
}

TEST_F(MakeLayerTest, ARockingButtonHeldBrieflySpringsBackToItsRestingScale) {
    engine::ui::Button* button = engine::ui::Button::create();
    button->setName("btn_rote");
    layer->getStudioLayer()->getRoot()->addChild(button);
    holdPress(layer, button, 0.1f);
    seconds(1.8f);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);
    EXPECT_NEAR(button->getRotation(), 0.0f, 0.01f);
}

TEST_F(MakeLayerTest, OnlyButtonsNamedRoteRock) {
    struct Case {
        const char* name;
        bool rocks;
    };
    for (const Case& c : {Case{"btn_rote", true}, Case{"roteLeft", true}, Case{"btn_next", false},
                          Case{"Rote", false}}) {
        engine::ui::Button* button = engine::ui::Button::create();
        button->setName(c.name);
        // Starting at 5 tells the two outcomes apart: a button left alone stays at 5, while a
        // rocking one swings to 10 and comes to rest at 0. The name must contain "rote" in small
        // letters, so "Rote" does not rock.
        button->setRotation(5.0f);
        layer->addChild(button);
        layer->touchEnd(button);
        frames(13);  // just short of 0.22 s: nearly at +10
        if (c.rocks) {
            EXPECT_NEAR(button->getRotation(), 10.0f, 0.2f) << c.name;
            seconds(1.8f);
            EXPECT_NEAR(button->getRotation(), 0.0f, 0.01f) << c.name;
            EXPECT_EQ(button->getNumberOfRunningActions(), 0u) << c.name;
        } else {
            EXPECT_FLOAT_EQ(button->getRotation(), 5.0f) << c.name;
        }
    }
}

}  // namespace
