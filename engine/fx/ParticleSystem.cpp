/*
 * Runs and draws a particle emitter as a scene node. Creation reads a config and picks a texture,
 * and onEnter schedules the per-frame update. Each update ages and moves the living particles,
 * then emits new ones while active, and last removes the node if it is finished and asked to. A
 * particle keeps its origin in the space chosen by the position type and its offset in the node's
 * own axes; drawing converts the origin to node space, adds the offset and submits one quad per
 * particle. Random picks happen only at emission, so movement afterwards is fixed by the
 * particle's own rates.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/fx/SoftDotTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Names the timer, so that onEnter can tell whether it is already scheduled.
const char* const UPDATE_KEY = "particle_system_update";

// Uniform in [-1, 1], from the C library's generator so that seeded runs repeat.
float randomMinus1To1() {
    return 2.0f * float(std::rand()) / float(RAND_MAX) - 1.0f;
}

// A value of 10 with variance 2 gives 8 to 12. A random number is drawn even when the variance is
// 0.
float pick(const Varied& varied) {
    return varied.value + varied.variance * randomMinus1To1();
}

// Each channel is picked on its own, so variance can shift the hue as well as the brightness. The
// braces fix the order of the draws as r, g, b, a, which seeded runs depend on.
Color4F pick(const VariedColor& color) {
    auto channel = [](float value, float variance) {
        return std::clamp(value + variance * randomMinus1To1(), 0.0f, 1.0f);
    };
    return {channel(color.value.r, color.variance.r), channel(color.value.g, color.variance.g),
            channel(color.value.b, color.variance.b), channel(color.value.a, color.variance.a)};
}

// The life must be above zero; addParticle returns before this for any other. Going from 1 to 0
// over 4 seconds gives -0.25 per second.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life,
            (to.a - from.a) / life};
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Keeps the slash, so a file name can be appended directly: "fx/fire.plist" gives "fx/", and a
// bare name gives "".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Beside the emitter file first, then along the search paths; null (logged) when neither has it.
Texture2D* loadParticleTexture(const ParticleConfig& config, const std::string& plistPath) {
    // No picture named is a valid choice and is not logged; setTexture turns the null into the
    // soft dot.
    if (config.textureFileName.empty())
        return nullptr;
    FileUtils* files = FileUtils::getInstance();
    std::string picture = folderOf(plistPath) + config.textureFileName;
    if (!files->isFileExist(picture))
        picture = files->fullPathForFilename(config.textureFileName);
    Texture2D* texture = picture.empty() ? nullptr : TextureCache::getInstance()->addImage(picture);
    if (!texture)
        logTagged(LogPriority::Warn, "particles",
                  "%s: picture \"%s\" not usable, drawing soft dots", plistPath.c_str(),
                  config.textureFileName.c_str());
    return texture;
}

// Straight particle colour times the node's displayed colour and opacity, premultiplied.
Color4B premultiplied(const Color4F& color, const Color4F& node) {
    // The clamps are needed because move adds to the channels without limiting them, and a value
    // out of range would not fit a byte. Adding 0.5 rounds to nearest: red 0.5 at alpha 0.5 under
    // an opaque white node gives 64, and alpha gives 128.
    const float alpha = std::clamp(color.a, 0.0f, 1.0f) * node.a;
    auto channel = [alpha](float value, float nodeChannel) {
        return uint8_t(std::clamp(value, 0.0f, 1.0f) * alpha * nodeChannel * 255.0f + 0.5f);
    };
    return {channel(color.r, node.r), channel(color.g, node.g), channel(color.b, node.b),
            uint8_t(alpha * 255.0f + 0.5f)};
}

}  // namespace

ParticleSystem* ParticleSystem::createWithFile(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        logTagged(LogPriority::Warn, "particles", "%s: emitter file not found", path.c_str());
        return nullptr;
    }
    const std::optional<ParticleConfig> config =
        readParticleConfig(FileUtils::getInstance()->getStringFromFile(fullPath), fullPath);
    if (!config)
        return nullptr;
    return createWithConfig(*config, loadParticleTexture(*config, fullPath));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    return createWithInit<ParticleSystem>(config, texture);
}

// All but the count stays at the config's defaults, where emission rate and life are 0, so nothing
// is emitted with these values.
ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    ParticleConfig config;
    config.totalParticles = count;
    return createWithConfig(config, nullptr);
}

bool ParticleSystem::isParticleSystem(const Node* node) {
    return dynamic_cast<const ParticleSystem*>(node) != nullptr;
}

ParticleSystem* ParticleSystem::from(Node* node) {
    return dynamic_cast<ParticleSystem*>(node);
}

ParticleSystem::~ParticleSystem() {
    releaseAndNull(m_texture);
}

bool ParticleSystem::init(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init())
        return false;
    m_config = config;
    // Repeats the count through the setter because a config built in code has not been through the
    // file reader's limits; this also reserves the storage.
    setTotalParticles(config.totalParticles);
    setTexture(texture);
    return true;
}

// Ends emission only: living particles go on moving until their time runs out.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0.0f;
}

// Starts over from an empty system, dropping living particles at once, unlike stopSystem.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

// Lowering the count below the number alive drops the particles at the end of the list
// immediately. The reserve lets emit fill the system without reallocating.
void ParticleSystem::setTotalParticles(int count) {
    m_config.totalParticles = std::clamp(count, 0, ParticleConfig::MAX_TOTAL_PARTICLES);
    if (int(m_particles.size()) > m_config.totalParticles)
        m_particles.resize(size_t(m_config.totalParticles));
    m_particles.reserve(size_t(m_config.totalParticles));
}

// The vertex colours are already multiplied by alpha in premultiplied, so a source factor of
// GL_SRC_ALPHA would apply it twice. Other factors stay as configured.
BlendFunc ParticleSystem::drawBlendFunc() const {
    BlendFunc blend = m_config.blendFunc;
    if (blend.src == GL_SRC_ALPHA)
        blend.src = GL_ONE;
    return blend;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    assignRetained(m_texture, texture ? texture : softDotTexture());
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A node can enter the scene more than once; a timer still scheduled from before is kept and
    // not doubled.
    if (!isScheduled(UPDATE_KEY))
        schedule([this](float dt) { update(dt); }, UPDATE_KEY);
}

void ParticleSystem::update(float dt) {
    for (size_t i = 0; i < m_particles.size();) {
        Particle& particle = m_particles[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0.0f) {
            move(particle, dt);
            ++i;
        } else {
            // The last particle fills the gap, which is cheap but does not keep the list in order.
            // The index stays put so that the one moved in, not yet visited, is aged in this same
            // pass.
            particle = m_particles.back();
            m_particles.pop_back();
        }
    }
    // Emitting after the loop means new particles are neither aged nor moved until the next
    // update.
    if (m_active)
        emit(dt);
    // Has to stay last, since it may take the node out of its parent.
    finishIfDone();
}

void ParticleSystem::emit(float dt) {
    if (m_config.emissionRate > 0.0f) {
        const float interval = 1.0f / m_config.emissionRate;
        m_emitCounter += dt;
        // At 50 per second the interval is 0.02, so a frame of 0.05 emits two particles and
        // carries about 0.01 over to the next frame.
        while (getParticleCount() < m_config.totalParticles && m_emitCounter >= interval) {
            addParticle();
            m_emitCounter -= interval;
        }
        // A full system does not save up emissions for when particles die.
        if (getParticleCount() >= m_config.totalParticles)
            m_emitCounter = 0.0f;
    }
    m_elapsed += dt;
    // A negative duration runs until stopSystem is called. A duration of 0 stops after the first
    // update, which has still emitted its share.
    if (m_config.duration >= 0.0f && m_elapsed >= m_config.duration)
        stopSystem();
}

void ParticleSystem::addParticle() {
    const float life = pick(m_config.life);
    // Later steps divide by the life. Nothing is added here, yet emit still takes one interval off
    // its counter.
    if (life <= 0.0f)
        return;
    Particle particle;
    particle.timeToLive = life;
    particle.origin = currentOrigin();
    particle.offset = {m_config.sourcePositionVariance.x * randomMinus1To1(),
                       m_config.sourcePositionVariance.y * randomMinus1To1()};

    particle.color = pick(m_config.startColor);
    // Colour, size and spin are stored as a start value and a constant rate, so move needs no
    // target. The rates reach the finish values when the life runs out.
    particle.colorPerSecond = perSecond(particle.color, pick(m_config.finishColor), life);

    particle.size = std::max(0.0f, pick(m_config.startSize));
    // The configured value is compared before variance is applied, so the marker is recognised
    // exactly. Otherwise a size going from 10 to 30 over 2 seconds grows by 10 per second.
    if (m_config.finishSize.value != ParticleConfig::SIZE_SAME_AS_START)
        particle.sizePerSecond = (std::max(0.0f, pick(m_config.finishSize)) - particle.size) / life;

    particle.spin = pick(m_config.startSpin);
    particle.spinPerSecond = (pick(m_config.finishSpin) - particle.spin) / life;

    initMotion(particle, life);
    m_particles.push_back(particle);
}

// Fills only the fields that move reads for the current mode. Gravity mode turns the angle and
// speed into a velocity; radius mode keeps the angle and radius with their rates.
void ParticleSystem::initMotion(Particle& particle, float life) const {
    const float angle = radians(pick(m_config.angle));
    if (m_config.mode == EmitterMode::Gravity) {
        particle.velocity = Vec2(std::cos(angle), std::sin(angle)) * pick(m_config.speed);
        particle.radialAcceleration = pick(m_config.radialAcceleration);
        particle.tangentialAcceleration = pick(m_config.tangentialAcceleration);
    } else {
        particle.angle = angle;
        particle.anglePerSecond = radians(pick(m_config.rotatePerSecond));
        particle.radius = pick(m_config.startRadius);
        particle.radiusPerSecond = (pick(m_config.finishRadius) - particle.radius) / life;
    }
}

void ParticleSystem::move(Particle& particle, float dt) const {
    if (m_config.mode == EmitterMode::Gravity) {
        const Vec2 outward = particle.offset.getNormalized();
        const Vec2 radial = outward * particle.radialAcceleration;
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1), so a
        // positive value pushes particles counter-clockwise round their origin.
        const Vec2 tangential = Vec2(-outward.y, outward.x) * particle.tangentialAcceleration;
        // The velocity changes first and the offset then uses the new one, so acceleration shows
        // within the same step.
        particle.velocity += (radial + tangential + m_config.gravity) * dt;
        particle.offset += particle.velocity * dt;
    } else {
        particle.angle += particle.anglePerSecond * dt;
        particle.radius += particle.radiusPerSecond * dt;
        // Computed afresh from angle and radius each step, not added to the previous offset.
        particle.offset =
            Vec2(std::cos(particle.angle), std::sin(particle.angle)) * particle.radius;
    }
    const Color4F& c = particle.colorPerSecond;
    particle.color = {particle.color.r + c.r * dt, particle.color.g + c.g * dt,
                      particle.color.b + c.b * dt, particle.color.a + c.a * dt};
    particle.size = std::max(0.0f, particle.size + particle.sizePerSecond * dt);
    particle.spin += particle.spinPerSecond * dt;
}

// Taken once at emission and stored: world space for Free, the parent's space for Relative, and
// the node's own zero point for Grouped. originToNodeTransform must undo exactly this choice, so
// change the two together.
Vec2 ParticleSystem::currentOrigin() const {
    switch (m_config.positionType) {
        case ParticlePositionType::Free:
            return getNodeToWorldTransform().apply(Vec2::ZERO);
        case ParticlePositionType::Relative:
            return getNodeToParentTransform().apply(Vec2::ZERO);
        case ParticlePositionType::Grouped:
            break;
    }
    return Vec2::ZERO;
}

// Positions are in node space, computed the same way as the quad centres in draw.
std::vector<Vec2> ParticleSystem::getParticlePositions() const {
    std::vector<Vec2> positions;
    positions.reserve(m_particles.size());
    const AffineTransform toNode = originToNodeTransform();
    for (const Particle& particle : m_particles)
        positions.push_back(toNode.apply(particle.origin) + particle.offset);
    return positions;
}

// Evaluated anew for each draw, so when the emitter moves, the stored origins of Free and Relative
// particles shift the opposite way in node space and do not follow it.
AffineTransform ParticleSystem::originToNodeTransform() const {
    switch (m_config.positionType) {
        case ParticlePositionType::Free:
            return getWorldToNodeTransform();
        case ParticlePositionType::Relative:
            return getParentToNodeTransform();
        case ParticlePositionType::Grouped:
            break;
    }
    return AffineTransform::IDENTITY;
}

// Does nothing unless emission has stopped, no particle is left, automatic removal is on and the
// node has a parent to leave.
void ParticleSystem::finishIfDone() {
    if (m_active || !m_particles.empty() || !m_autoRemoveOnFinish || !getParent())
        return;
    // The timer that called us must not outlive this frame's use of the node.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    GLRenderer* gl = GLRenderer::from(renderer);
    if (!gl || m_particles.empty())
        return;
    const AffineTransform toNode = originToNodeTransform();
    const Color4F nodeColor(Color4B(getDisplayedColor(), getDisplayedOpacity()));
    // The list is a member so that its storage is reused from frame to frame.
    m_quads.clear();
    for (const Particle& particle : m_particles) {
        const Vec2 centre = toNode.apply(particle.origin) + particle.offset;
        const float half = particle.size * 0.5f;
        // Clockwise spin in a y-up space.
        const float cosine = std::cos(radians(particle.spin)) * half;
        // Both factors already include half the size, so the corners can be given as -1 and 1.
        // With spin 90 and half size 5, the top left corner lands at (+5, +5) from the centre,
        // which is the top right: a clockwise turn.
        const float sine = std::sin(radians(particle.spin)) * half;
        const Color4B color = premultiplied(particle.color, nodeColor);
        auto corner = [&](float x, float y, float u, float v) {
            return V3F_C4B_T2F{centre.x + x * cosine + y * sine,
                               centre.y - x * sine + y * cosine,
                               0.0f,
                               color.r,
                               color.g,
                               color.b,
                               color.a,
                               u,
                               v};
        };
        // Corners go bottom left, bottom right, top left, top right. The v coordinate is 1 at the
        // bottom and 0 at the top, opposite to the y axis.
        m_quads.push_back(
            {corner(-1, -1, 0, 1), corner(1, -1, 1, 1), corner(-1, 1, 0, 0), corner(1, 1, 1, 0)});
    }
    gl->submitQuads(m_texture, nullptr, drawBlendFunc(), m_quads.data(), m_quads.size(), transform);
}

}  // namespace engine
