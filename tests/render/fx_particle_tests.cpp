// Particles on screen: one quad per particle, premultiplied colours, the file's blend
// function adapted to premultiplied pictures.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

using namespace engine;
using namespace render_test;

namespace {

// One square particle of 40 units in the middle of the screen, standing still.
ParticleSystem* oneParticle(const Color4F& color, const BlendFunc& fileBlend) {
    ParticleConfig config;
    // One slot caps the system at a single particle, so the pixels checked are never a blend of
    // two overlapping quads.
    config.totalParticles = 1;
    config.emissionRate = 8.0f;
    config.life = {10.0f, 0.0f};
    config.startSize = {40.0f, 0.0f};
    const Color4F noVariance(0, 0, 0, 0);
    // Start and finish colours are equal and have no variance, so the colour under test does not
    // depend on the particle's age or on chance.
    config.startColor = {color, noVariance};
    config.finishColor = {color, noVariance};
    config.blendFunc = fileBlend;
    // White texels leave the particle's colour unchanged when multiplied with it, so the expected
    // values follow from colour, opacity and blend alone.
    Texture2D* white = makeTexture(4, 4, [](int, int) { return Color4B::WHITE; });
    ParticleSystem* system = ParticleSystem::createWithConfig(config, white);
    system->setPosition(FRAME_WIDTH / 2.0f, FRAME_HEIGHT / 2.0f);
    // One step emits the particle: 8 per second * 0.125 s = 1. A shorter step would not add up to
    // a whole particle, and with a life of 10 s it is still there when drawn.
    system->update(0.125f);
    return system;
}

struct BlendCase {
    const char* name;
    // Straight colour, not premultiplied: half-transparent red is written {1, 0, 0, 0.5}.
    Color4F color;
    BlendFunc fileBlend;
    uint8_t opacity;
    Color4B background;
    Color4B expectedInside;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlendCase; without it a failing case would print as raw bytes.
void PrintTo(const BlendCase& blendCase, std::ostream* out) {
    *out << blendCase.name;
}

class ParticleBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(ParticleBlendTest, ShowsTheParticleWithItsBlend) {
    const BlendCase& param = GetParam();
    Node* root = Node::create();
    ParticleSystem* system = oneParticle(param.color, param.fileBlend);
    system->setOpacity(param.opacity);
    root->addChild(system);
    renderer()->setClearColor(Color4F(param.background));
    Image* image = renderToScreen(root);
    // The renderer outlives this test, so opaque black is put back before the checks.
    renderer()->setClearColor(Color4F(0, 0, 0, 1));
    EXPECT_TRUE(pixelNear(*image, FRAME_WIDTH / 2, FRAME_HEIGHT / 2, param.expectedInside, 2));
    // The quad reaches 20 units from its middle, so 25 to the right must show bare background.
    EXPECT_TRUE(pixelNear(*image, FRAME_WIDTH / 2 + 25, FRAME_HEIGHT / 2, param.background));
    // Near the corner, about 25 units from the middle: a round particle of radius 20 would miss
    // this point.
    EXPECT_TRUE(
        pixelNear(*image, FRAME_WIDTH / 2 + 18, FRAME_HEIGHT / 2 - 18, param.expectedInside, 2));
}

// Mid gray leaves headroom: the additive case reaches 100 + 128 = 228, so no channel clips at 255
// and hides an error.
const Color4B GRAY_BACKGROUND{100, 100, 100, 255};

// The last argument names each case after its row, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ParticleBlendTest,
                         ::testing::Values(BlendCase{"OpaqueRed",
                                                     {1, 0, 0, 1},
                                                     BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                                     255,
                                                     GRAY_BACKGROUND,
                                                     {255, 0, 0, 255}},
                                           // Half-transparent red over gray: 0.5 red + 0.5 gray.
                                           BlendCase{"HalfRed",
                                                     {1, 0, 0, 0.5f},
                                                     BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                                     255,
                                                     GRAY_BACKGROUND,
                                                     {178, 50, 50, 255}},
                                           // The node's opacity fades the particles too.
                                           BlendCase{"FadedNode",
                                                     {1, 0, 0, 1},
                                                     BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                                     128,
                                                     GRAY_BACKGROUND,
                                                     {178, 50, 50, 255}},
                                           // Additive: gray + half of green.
                                           BlendCase{"AdditiveGreen",
                                                     {0, 1, 0, 0.5f},
                                                     BlendFunc::ADDITIVE,
                                                     255,
                                                     GRAY_BACKGROUND,
                                                     {100, 228, 100, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
