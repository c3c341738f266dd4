/*
 * Checks the easing curves at two levels: as plain functions against a table of reference values,
 * and as wrapper actions that bend the progress of an inner action. The wrapper tests take
 * expected positions from the same tween functions, so a wrong curve shows in the table test and a
 * wrong wrapper in the others. Some curves leave the range 0 to 1 between their ends, and inner
 * actions have to follow them there.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTest.h"

using namespace engine;

namespace {

struct CurveRow {
    const char* name;
    // std::function takes both the plain curves and the lambdas that fix a period or rate.
    std::function<float(float)> curve;
    // Values at t = 0, 0.1, 0.25, 0.5, 0.75, 0.9, 1, computed independently (double
    // precision) from Penner's equations.
    std::vector<double> expected;
};

// The times for the columns of `expected`: a value added here needs one in the same place in every
// row.
const float kSamples[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};

std::vector<CurveRow> curveTable() {
    using namespace tween;
    // In and out curves mirror each other, out(t) = 1 - in(1 - t), which helps to check a row:
    // elasticIn with period 0.3 is -0.25 at 0.9, so elasticOut is 1.25 at 0.1. The rate is an
    // exponent: easeIn gives 0.5^2 = 0.25, easeOut the root of 0.5, 0.7071.
    return {
        {"elasticIn p0.3",
         [](float t) { return elasticIn(t, 0.3f); },
         {0, 0.0019531, -0.0055243, -0.0156250, 0.0883883, -0.2500000, 1}},
        {"elasticOut p0.3",
         [](float t) { return elasticOut(t, 0.3f); },
         {0, 1.2500000, 0.9116117, 1.0156250, 1.0055243, 0.9980469, 1}},
        {"elasticInOut p0.3",
         [](float t) { return elasticInOut(t, 0.3f); },
         {0, -0.0009766, -0.0078125, 0.5, 1.0078125, 1.0009766, 1}},
        {"elasticIn p1.0",
         [](float t) { return elasticIn(t, 1.0f); },
         {0, 0.0015801, 0.0, -0.0312500, 0.0, 0.4045085, 1}},
        {"elasticOut p1.0",
         [](float t) { return elasticOut(t, 1.0f); },
         {0, 0.5954915, 1.0, 1.0312500, 1.0, 0.9984199, 1}},
        {"elasticInOut p1.0",
         [](float t) { return elasticInOut(t, 1.0f); },
         {0, 0.0006035, -0.0156250, 0.5, 1.0156250, 0.9993965, 1}},
        {"backIn", backIn, {0, -0.0143142, -0.0641366, -0.0876975, 0.1825903, 0.5911720, 1}},
        {"backOut", backOut, {0, 0.4088280, 0.8174097, 1.0876975, 1.0641366, 1.0143142, 1}},
        {"backInOut", backInOut, {0, -0.0375186, -0.0996818, 0.5, 1.0996818, 1.0375186, 1}},
        {"exponentialIn", exponentialIn, {0, 0.0019531, 0.0055243, 0.0312500, 0.1767767, 0.5, 1}},
        {"exponentialOut", exponentialOut, {0, 0.5, 0.8232233, 0.9687500, 0.9944757, 0.9980469, 1}},
        {"exponentialInOut",
         exponentialInOut,
         {0, 0.0019531, 0.0156250, 0.5, 0.9843750, 0.9980469, 1}},
        {"sineIn", sineIn, {0, 0.0123117, 0.0761205, 0.2928932, 0.6173166, 0.8435655, 1}},
        {"sineOut", sineOut, {0, 0.1564345, 0.3826834, 0.7071068, 0.9238795, 0.9876883, 1}},
        {"sineInOut", sineInOut, {0, 0.0244717, 0.1464466, 0.5, 0.8535534, 0.9755283, 1}},
        {"easeIn rate 2",
         [](float t) { return easeIn(t, 2.0f); },
         {0, 0.01, 0.0625, 0.25, 0.5625, 0.81, 1}},
        {"easeOut rate 2",
         [](float t) { return easeOut(t, 2.0f); },
         {0, 0.3162278, 0.5, 0.7071068, 0.8660254, 0.9486833, 1}},
    };
}

TEST(TweenCurves, MatchPennerAtSamplePoints) {
    for (const CurveRow& row : curveTable()) {
        // The loop indexes kSamples by the row's length, so a longer row must end the test before
        // it reads past the array.
        ASSERT_EQ(row.expected.size(), std::size(kSamples)) << row.name;
        for (size_t i = 0; i < row.expected.size(); ++i) {
            float t = kSamples[i];
            // The table is rounded to seven decimals and the curves work in float, so the match
            // cannot be exact.
            EXPECT_NEAR(row.curve(t), row.expected[i], 2e-6) << row.name << " at t=" << t;
        }
        // The ends are exact, so eased actions end exactly where they should.
        EXPECT_EQ(row.curve(0.0f), 0.0f) << row.name;
        // The bare formula does not always give this: 1 - 2^(-10 t) is about 0.99902 at t = 1, so
        // the exponential curve needs its end set apart.
        EXPECT_EQ(row.curve(1.0f), 1.0f) << row.name;
    }
}

// Adds nothing to the fixture; it separates the wrapper tests from the plain curve tests, which
// need no scene.
class EaseActionTest : public ActionTest {};

// A wrapper feeds the curve of its own progress to the inner action.
TEST_F(EaseActionTest, WrapperAppliesTheCurveToAnIntervalAction) {
    // Pairs a wrapper with the curve it should apply. Both are plain function pointers, so the
    // lambdas below may not capture anything.
    struct Case {
        const char* name;
        ActionInterval* (*make)(ActionInterval*);
        float (*curve)(float);
    };
    // The elastic wrappers made without a period are compared with 0.3, which pins that value as
    // their default.
    const Case cases[] = {
        {"ElasticOut",
         [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a); },
         [](float t) { return tween::elasticOut(t, 0.3f); }},
        {"ElasticIn 1.0",
         [](ActionInterval* a) -> ActionInterval* { return EaseElasticIn::create(a, 1.0f); },
         [](float t) { return tween::elasticIn(t, 1.0f); }},
        {"ElasticInOut",
         [](ActionInterval* a) -> ActionInterval* { return EaseElasticInOut::create(a); },
         [](float t) { return tween::elasticInOut(t, 0.3f); }},
        {"BackInOut", [](ActionInterval* a) -> ActionInterval* { return EaseBackInOut::create(a); },
         tween::backInOut},
        {"ExponentialIn",
         [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); },
         tween::exponentialIn},
        {"SineIn", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); },
         tween::sineIn},
    };
    for (const Case& c : cases) {
        // A new node for each case, so it starts at 0 with no earlier action on it.
        Node* node = addNode(0, 0);
        node->runAction(c.make(MoveBy::create(1.0f, Vec2(1000, 0))));
        for (int f = 1; f <= 60; ++f) {
            frame();
            float t = std::min(1.0f, f / 60.0f);
            // Over 1000 units the tolerance of 0.05 is 0.00005 of the curve, fine enough to tell
            // similar curves apart.
            EXPECT_NEAR(node->getPositionX(), 1000.0f * c.curve(t), 0.05f)
                << c.name << " frame " << f;
        }
        EXPECT_EQ(node->getPositionX(), 1000.0f) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

// Part 1.8's pulse: exponential ease-out around "scale to 1.1 over 0.65 s, then to 1.0 over 0.5".
TEST_F(EaseActionTest, WrapsASequence) {
    Node* node = addNode();
    node->runAction(EaseExponentialOut::create(
        Sequence::create(ScaleTo::create(0.65f, 1.1f), ScaleTo::create(0.5f, 1.0f))));
    // 1.15 s is 69 frames. The eased time reaches the end of step one (0.65 / 1.15 = 0.565)
    // when 1 - 2^(-10 t) = 0.565, at t = 0.12 (frame 9 of 69).
    frames(8);
    // At frame 8 the curve gives 1 - 2^(-80/69) = 0.552, or 0.635 s of the sequence. That is just
    // short of 0.65 s, so the scale is about 1.098.
    EXPECT_LT(node->getScale(), 1.1f);
    EXPECT_GT(node->getScale(), 1.09f);
    frame();
    EXPECT_LT(node->getScale(), 1.1f);  // now in step two, coming down
    float t = 9.0f / 69.0f;
    // The eased time within the 1.15 s sequence, about 0.684 s. Step two has then run for 0.034 of
    // its 0.5 s and taken the scale from 1.1 down to about 1.093.
    double tau = tween::exponentialOut(t) * 1.15;
    EXPECT_NEAR(node->getScale(), 1.1 - 0.1 * (tau - 0.65) / 0.5, 1e-4);
    // 9 + 59 = 68 frames. The eased time is almost at its end by now, but the action has to last
    // its full 69 frames.
    frames(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Overshooting curves reach the first and last steps of a sequence.
TEST_F(EaseActionTest, OvershootReachesTheLastStepOfASequence) {
    Node* node = addNode();
    node->runAction(EaseBackOut::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(100, 0)))));
    float maxX = 0.0f;
    for (int f = 0; f < 60; ++f) {
        frame();
        maxX = std::max(maxX, node->getPositionX());
    }
    // Past 200 the last step must be carried beyond its own end. At t = 0.5 the curve is about
    // 1.0877, so the second move is at (1.0877 - 0.5) / 0.5 = 1.175 of its way and x is about
    // 217.5.
    EXPECT_GT(maxX, 210.0f);  // back-out overshoots by about 10 %
    EXPECT_NEAR(node->getPositionX(), 200.0f, 1e-3);
}

TEST_F(EaseActionTest, ReverseMirrorsTheCurve) {
    ActionEase* ease = EaseExponentialIn::create(MoveBy::create(1.0f, Vec2(10, 0)));
    ActionEase* reversed = ease->reverse();
    // Played backwards, an ease-in becomes an ease-out, so the wrapper's type has to change along
    // with the inner move. The check also stops the test before a null action is used.
    ASSERT_NE(dynamic_cast<EaseExponentialOut*>(reversed), nullptr);
    // Starts where the forward move would have ended, so the reversed move of -10 brings it back
    // to 0.
    Node* node = addNode(10, 0);
    node->runAction(reversed);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-5);
}

}  // namespace
