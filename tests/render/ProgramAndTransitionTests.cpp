// Custom programs with named uniforms and two samplers; the colour fade between scenes.
#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TransitionFade.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace render_test;

namespace {

// Red from the sprite's own texture scaled by a float, green sampled from a second texture
// at a vec2, blue from the vec2, all only when the switch is on.
const char* const TWO_TEXTURE_FRAGMENT = R"(#version 100
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_second;
uniform float f_gain;
uniform vec2 v_where;
uniform int b_on;
void main() {
    if (b_on == 0) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    float red = texture2D(u_texture, v_texCoord).r * f_gain;
    float green = texture2D(s_second, v_where).g;
    gl_FragColor = vec4(red, green, v_where.x, 1.0);
}
)";

// The sprite's texture is white, so red comes out as f_gain itself. The anchor at zero makes the
// position the lower-left corner.
Sprite* programSprite(GLProgram* program) {
    Sprite* sprite =
        Sprite::createWithTexture(makeTexture(8, 8, [](int, int) { return Color4B::WHITE; }));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setGLProgram(program);
    return sprite;
}

}  // namespace

TEST(Programs, NamedUniformsAndASecondSamplerReachTheFragmentStage) {
    GLProgram* program = GLProgram::createWithFragmentSource(TWO_TEXTURE_FRAGMENT);
    ASSERT_NE(program, nullptr);
    Texture2D* second = makeTexture(
        2, 1, [](int x, int) { return x == 0 ? Color4B(0, 0, 0, 255) : Color4B(0, 204, 0, 255); });
    // Without filtering, 0.8 of a 2-texel row (1.6) falls in the right texel and gives its 204
    // unmixed.
    second->setLinearFiltering(false);
    program->setUniformTexture("s_second", second, 1);
    program->setUniformFloat("f_gain", 0.5f);
    program->setUniformVec2("v_where", 0.8f, 0.5f);
    program->setUniformBool("b_on", true);

    RenderTexture* target = RenderTexture::create(16, 8);
    // Both sprites share one program, so only the moment of drawing can tell their gains apart.
    Sprite* left = programSprite(program);
    Sprite* right = programSprite(program);
    right->setPositionX(8);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(left);
    // Quads queued earlier keep the values they were queued with.
    program->setUniformFloat("f_gain", 1.0f);
    target->drawNode(right);
    target->end();
    Image* image = target->newImage();
    // Left: red 0.5 * 255 = 127.5, green the texel's 204, blue 0.8 * 255 = 204. Right: the same
    // with gain 1, so red 255.
    EXPECT_TRUE(pixelNear(*image, 4, 4, Color4B(128, 204, 204, 255), 1));
    EXPECT_TRUE(pixelNear(*image, 12, 4, Color4B(255, 204, 204, 255), 1));
    image->release();

    // With the switch off the program writes opaque black over a transparent clear, so alpha 255
    // shows that it ran and took the branch.
    program->setUniformBool("b_on", false);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(left);
    target->end();
    image = target->newImage();
    EXPECT_TRUE(pixelNear(*image, 4, 4, Color4B(0, 0, 0, 255), 0));
    image->release();
}

TEST(Programs, BrokenSourcesGiveNoProgramAndALogLine) {
    LogCapture log;
    EXPECT_EQ(GLProgram::createWithFragmentSource("#version 100\nvoid main() { oops }\n"), nullptr);
    EXPECT_TRUE(log.has({"does not compile"}));
    GLProgram* program = GLProgram::createWithFragmentSource(TWO_TEXTURE_FRAGMENT);
    // A name that the source does not declare has to leave a log line.
    program->setUniformFloat("no_such_uniform", 1.0f);
    EXPECT_TRUE(log.has({"no_such_uniform"}));
}

TEST(Programs, TheRendererSharesOneProgramPerSource) {
    GLRenderer other;
    GLProgram* program = renderer()->getSharedProgram(TWO_TEXTURE_FRAGMENT);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(renderer()->getSharedProgram(TWO_TEXTURE_FRAGMENT), program);
    // Programs are kept per renderer and keyed by the whole source text: another renderer makes
    // its own, and one added newline is enough for a new program.
    EXPECT_NE(other.getSharedProgram(TWO_TEXTURE_FRAGMENT), program);
    EXPECT_NE(renderer()->getSharedProgram(std::string(TWO_TEXTURE_FRAGMENT) + "\n"), program);
    LogCapture log;
    EXPECT_EQ(renderer()->getSharedProgram("#version 100\nvoid main() { oops }\n"), nullptr);
    EXPECT_TRUE(log.has({"does not compile"}));
}

TEST(TransitionFade, CoversTheOutgoingSceneThenUncoversTheIncomingOne) {
    Director* director = Director::getInstance();
    Scene* outgoing = Scene::create();
    outgoing->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    Scene* incoming = Scene::create();
    incoming->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    incoming->retain();  // frames drain the autorelease pool
    director->runWithScene(outgoing);
    // This frame makes the outgoing scene the running one, so that the fade has a picture to start
    // from.
    director->mainLoop(0.0f);
    director->replaceScene(TransitionFade::create(1.0f, incoming, Color3B(0, 0, 255)));

    struct Step {
        float dt;
        Color4B expected;
    };
    // Each dt is added to the ones before: 0, 0.25, 0.75 and 1.05 of a 1-second fade. Blue covers
    // the old scene during the first half, so 0.25 leaves 255 * 0.5 = 127 of red; it clears from
    // the new one during the second, half gone at 0.75.
    const Step steps[] = {
        {0.0f, Color4B(255, 0, 0, 255)},     // starts: nothing covered yet
        {0.25f, Color4B(127, 0, 128, 255)},  // half covered
        {0.5f, Color4B(0, 127, 128, 255)},   // the incoming scene, half covered
        {0.3f, Color4B(0, 255, 0, 255)},     // done
    };
    for (const Step& step : steps) {
        director->mainLoop(step.dt);
        Image* frame = renderer()->readScreen();
        EXPECT_TRUE(pixelNear(*frame, 80, 120, step.expected, 2)) << "after " << step.dt;
        frame->release();
    }
    // One more frame of no length, after which the incoming scene must run on its own and not
    // inside the transition.
    director->mainLoop(0.0f);
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_FALSE(director->isInTransition());
    // Clears the running scene for the next test before this test's own reference goes.
    director->reset();
    incoming->release();
}
