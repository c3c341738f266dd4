#pragma once

#include <string>
#include <vector>

#include "engine/fx/ParticleConfig.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// An emitter of textured quads. It runs on a per-frame timer that it sets up whenever it
// enters the stage, so moving it to another parent (removed without clean-up, added elsewhere)
// keeps it going where it left off. Draws one quad per particle in one submission.
class ParticleSystem : public Node {
  public:
    // Null (logged) when the file is missing or is not an emitter property list. The picture
    // is looked up beside the file first, then along the search paths; without one the
    // particles are soft round dots.
    static ParticleSystem* createWithFile(const std::string& path);
    // A system with this config and picture (null: soft round dots).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);
    // An empty gravity emitter with room for `count` particles, to be set up by hand.
    static ParticleSystem* createWithTotalParticles(int count);

    // The type test scene code uses on nodes it finds by name.
    static bool isParticleSystem(const Node* node);
    static ParticleSystem* from(Node* node);

    ~ParticleSystem() override;
    using Node::init;
    bool init(const ParticleConfig& config, Texture2D* texture);

    // --- Life -----------------------------------------------------------------------------------
    // Stops emitting; the living particles play out.
    void stopSystem();
    // Drops the living particles and starts emitting from the beginning.
    void resetSystem();
    // Emitting (its duration has not run out and it was not stopped).
    bool isActive() const { return m_active; }
    // Removes itself (with clean-up) once it is no longer active and the last particle is gone.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    int getParticleCount() const { return int(m_particles.size()); }
    // Advances the particles; the frame timer calls it.
    void update(float dt) override;

    // --- Properties ---------------------------------------------------------------------------
    const ParticleConfig& getConfig() const { return m_config; }
    // Seconds of emission, DURATION_FOR_EVER (-1) for ever. Counts from the last reset.
    void setDuration(float seconds) { m_config.duration = seconds; }
    float getDuration() const { return m_config.duration; }
    // Living particles beyond a smaller total are dropped.
    void setTotalParticles(int count);
    int getTotalParticles() const { return m_config.totalParticles; }
    void setEmissionRate(float perSecond) { m_config.emissionRate = perSecond; }
    float getEmissionRate() const { return m_config.emissionRate; }
    void setEmitterMode(EmitterMode mode) { m_config.mode = mode; }
    void setPositionType(ParticlePositionType type) { m_config.positionType = type; }
    ParticlePositionType getPositionType() const { return m_config.positionType; }
    void setLife(const Varied& seconds) { m_config.life = seconds; }
    void setAngle(const Varied& degrees) { m_config.angle = degrees; }
    void setSpeed(const Varied& unitsPerSecond) { m_config.speed = unitsPerSecond; }
    void setGravity(const Vec2& gravity) { m_config.gravity = gravity; }
    void setSourcePositionVariance(const Vec2& variance) {
        m_config.sourcePositionVariance = variance;
    }
    void setStartSize(const Varied& size) { m_config.startSize = size; }
    void setFinishSize(const Varied& size) { m_config.finishSize = size; }
    void setStartSpin(const Varied& degrees) { m_config.startSpin = degrees; }
    void setFinishSpin(const Varied& degrees) { m_config.finishSpin = degrees; }
    void setStartColor(const VariedColor& color) { m_config.startColor = color; }
    void setFinishColor(const VariedColor& color) { m_config.finishColor = color; }
    // GL factors as an emitter file gives them, for straight colours; see drawBlendFunc().
    void setBlendFunc(const BlendFunc& blend) { m_config.blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_config.blendFunc; }
    // The factors used on screen: pictures and vertex colours are premultiplied, so a source
    // factor of GL_SRC_ALPHA becomes GL_ONE.
    BlendFunc drawBlendFunc() const;
    // Null: soft round dots.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }

    // Particle positions in this node's space, for tests and tools.
    std::vector<Vec2> getParticlePositions() const;

    void onEnter() override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

  private:
    struct Particle {
        // Where it was emitted, in the space its position type keeps it in.
        Vec2 origin;
        // How far it has moved from there, in node units.
        Vec2 offset;
        Color4F color, colorPerSecond;
        float size = 0.0f, sizePerSecond = 0.0f;
        float spin = 0.0f, spinPerSecond = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration = 0.0f, tangentialAcceleration = 0.0f;
        // Radius mode (angle in radians).
        float angle = 0.0f, anglePerSecond = 0.0f;
        float radius = 0.0f, radiusPerSecond = 0.0f;
    };

    void emit(float dt);
    void addParticle();
    void initMotion(Particle& particle, float life) const;
    void move(Particle& particle, float dt) const;
    // The emitter's origin in the space particles of the current position type keep.
    Vec2 currentOrigin() const;
    // Takes particle origins to this node's space.
    AffineTransform originToNodeTransform() const;
    void finishIfDone();

    ParticleConfig m_config;
    Texture2D* m_texture = nullptr;  // retained
    std::vector<Particle> m_particles;
    std::vector<V3F_C4B_T2F_Quad> m_quads;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
};

}  // namespace engine
