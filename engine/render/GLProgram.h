#pragma once

#include <map>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/render/RenderTypes.h"

namespace engine {

class Texture2D;

// A linked `#version 100` program. Every program sees the vertex attributes `a_position`,
// `a_color` (premultiplied) and `a_texCoord`; the renderer sets `u_projection` (mat4) and binds
// the quad's own texture to unit 0 as `u_texture` when the program declares them.
//
// Uniforms set here are kept as values and applied when the renderer draws with the program;
// quads queued before a change keep the values they were queued with.
class GLProgram : public Ref {
  public:
    static constexpr GLuint ATTRIBUTE_POSITION = 0;
    static constexpr GLuint ATTRIBUTE_COLOR = 1;
    static constexpr GLuint ATTRIBUTE_TEX_COORD = 2;

    // Null (and the compiler's log) when a stage fails to compile or the program to link.
    static GLProgram* createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource);
    // With the standard sprite vertex stage: world-space vertices, projection applied,
    // `v_texCoord` and `v_color` passed on.
    static GLProgram* createWithFragmentSource(const std::string& fragmentSource);
    static const char* standardVertexSource();

    ~GLProgram() override;

    GLuint getHandle() const { return m_handle; }
    GLint getUniformLocation(const std::string& name);

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformInt(const std::string& name, int value);
    void setUniformBool(const std::string& name, bool value) { setUniformInt(name, value); }
    // Binds `texture` to `unit` (1 or higher; unit 0 holds the quad's own texture) when drawing.
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit);

    struct UniformValue {
        enum class Kind { Float, Vec2, Int, Texture };
        GLint location = -1;
        Kind kind = Kind::Float;
        float x = 0.0f, y = 0.0f;
        int i = 0;
        Retained<Texture2D> texture;

        bool operator==(const UniformValue& o) const {
            return location == o.location && kind == o.kind && x == o.x && y == o.y && i == o.i &&
                   texture.get() == o.texture.get();
        }
    };
    using UniformValues = std::vector<UniformValue>;
    const UniformValues& getUniformValues() const { return m_values; }
    // Sends the values to GL; the program must be in use.
    static void applyUniformValues(const UniformValues& values);

    GLint getProjectionLocation() const { return m_projectionLocation; }
    GLint getTextureLocation() const { return m_textureLocation; }

  private:
    GLProgram() = default;
    bool link(const std::string& vertexSource, const std::string& fragmentSource);
    void store(const std::string& name, UniformValue value);

    GLuint m_handle = 0;
    GLint m_projectionLocation = -1;
    GLint m_textureLocation = -1;
    std::map<std::string, GLint> m_locations;
    UniformValues m_values;
};

}  // namespace engine
